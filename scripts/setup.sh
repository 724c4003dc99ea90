#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, non-interactively, the Debian 12 packages the classroom needs to build, run and test.
# Only what is missing is installed. Without root it prints the exact apt-get line and stops.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  clang-14 libclang-rt-14-dev
  qt6-base-dev qt6-multimedia-dev
  libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev
  libqt6multimedia6 gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libxkbcommon-dev libgl-dev
  qt6-translations-l10n
  libgtest-dev libsqlite3-dev sqlite3 zlib1g-dev
  postgresql libqt6sql6-psql qtkeychain-qt6-dev
  xvfb xauth x11-utils poppler-utils
  dpkg-dev desktop-file-utils appstream lintian man-db
  fonts-arphic-uming fonts-arphic-ukai fonts-noto-cjk fonts-dejavu-core fontconfig libfontconfig-dev
  libcangjie2-data
  libopencc-dev libopencc-data
  ibus ibus-table-cangjie3 ibus-table-cangjie5 ibus-table-quick3 dbus dbus-x11 xdotool
  weston qt6-wayland
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "These packages are missing: ${missing[*]}" >&2
  echo "Run as root:  apt-get update && $line" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -q
# shellcheck disable=SC2086
apt-get install -y -q --no-install-recommends "${missing[@]}"
