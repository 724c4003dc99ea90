// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the bytes of a picture or sound file are whole enough to be used. The image reader
// takes a BMP cut short and fills the lost rows with black, and the sound player takes a WAV
// whose header is damaged and plays nothing; neither says so. These checks read only the
// headers and compare what they promise with what the file holds, so such a file can be
// reported like a missing one.
#include <QByteArray>

// A BMP file whose headers make sense and whose pixel rows are all there.
bool bmpComplete(const QByteArray& bytes);

// A RIFF WAVE file of plain or floating-point samples the player can read (8, 16, 24 or
// 32 bits), with its format ahead of a non-empty data chunk that lies wholly in the file.
bool wavPlayable(const QByteArray& bytes);
