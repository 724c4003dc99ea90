#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages as a teacher would (cpack -G DEB): quarb16, the program, and
# quarb16-data, what it reads. Checks their fields and contents, runs lintian --pedantic on both
# (no error and no warning may remain), unpacks both into a temporary root and starts the program
# from there with its start-up check: no missing file.
#   run_package_test.sh CPACK BUILD_DIR APP_ID
set -u
CPACK=${1:?cpack} BUILD=${2:?build dir} APPID=${3:?application id}
command -v dpkg-deb >/dev/null || { echo "SKIP: dpkg-deb is not installed"; exit 77; }

WORK=$(mktemp -d)
# The program keeps the learner's history and settings under HOME: a home of its own for the test.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
mkdir -p "$HOME"
trap 'rm -rf "$WORK"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

(cd "$BUILD" && "$CPACK" -G DEB -B "$WORK/out" >"$WORK/cpack.log" 2>&1) || { cat "$WORK/cpack.log"; echo "FAIL: cpack"; exit 1; }
arch=$(dpkg --print-architecture)
program=("$WORK"/out/quarb16_*_"$arch".deb)
data=("$WORK"/out/quarb16-data_*_all.deb)
count=$(find "$WORK/out" -maxdepth 1 -name '*.deb' | wc -l)
[ "$count" -eq 2 ] && [ -f "${program[0]}" ] && [ -f "${data[0]}" ] || {
    ls "$WORK/out"; echo "FAIL: expected quarb16_*_$arch.deb and quarb16-data_*_all.deb"; exit 1; }
PROGRAM=${program[0]} DATA=${data[0]}
echo "built $(basename "$PROGRAM") and $(basename "$DATA")"
version=$(dpkg-deb -f "$PROGRAM" Version)

has() {  # FIELD_VALUE ITEM: the comma-separated list holds ITEM (an entry, alternatives and all)
    local list=", $1," item=$2
    [[ $list == *", $item,"* ]]
}
depends=$(dpkg-deb -f "$PROGRAM" Depends)
# The libraries the program links (from dpkg-shlibdeps), its data of the same version, and the
# faces it takes from the system.
for dep in libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libqt6network6 libqt6sql6 libqt6charts6 \
           libstdc++6; do
    [[ ", $depends," == *", $dep "* || ", $depends," == *", $dep,"* ]] || fail "Depends lacks $dep: $depends"
done
for dep in "quarb16-data (= $version)" libqt6sql6-sqlite libqt6sql6-psql fonts-arphic-ukai fonts-dejavu-core; do
    has "$depends" "$dep" || fail "Depends lacks $dep: $depends"
done
# The Wayland plugin; an input method with a Qt 6 front end and a Cangjie table that types
# Traditional characters: ibus or fcitx5.
recommends=$(dpkg-deb -f "$PROGRAM" Recommends)
for rec in qt6-translations-l10n qt6-wayland "ibus-table-cangjie3 | fcitx5-rime" "ibus-table-cangjie3 | rime-data-cangjie5" \
           "ibus | fcitx5-frontend-qt6"; do
    has "$recommends" "$rec" || fail "Recommends lacks $rec: $recommends"
done
[ "$(dpkg-deb -f "$DATA" Architecture)" = all ] || fail "quarb16-data is not Architecture: all"
[ "$(dpkg-deb -f "$DATA" Version)" = "$version" ] || fail "quarb16-data's version is not $version"
[ -z "$(dpkg-deb -f "$DATA" Depends)" ] || fail "quarb16-data depends on something: $(dpkg-deb -f "$DATA" Depends)"
for deb in "$PROGRAM" "$DATA"; do
    [ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "$(basename "$deb"): section is not education"
    # An address is shipped only when one was configured (the default build configures none).
    [ -z "$(dpkg-deb -f "$deb" Homepage)" ] || fail "$(basename "$deb") has a Homepage that was never configured"
done

contents() { dpkg-deb -c "$1" | awk '{print $NF}'; }
contents "$PROGRAM" >"$WORK/program.contents"
contents "$DATA" >"$WORK/data.contents"
for f in ./usr/bin/quarb16 ./usr/share/applications/$APPID.desktop ./usr/share/metainfo/$APPID.metainfo.xml \
         ./usr/share/icons/hicolor/16x16/apps/$APPID.png ./usr/share/icons/hicolor/256x256/apps/$APPID.png \
         ./usr/share/man/man1/quarb16.1.gz ./usr/share/man/zh_TW/man1/quarb16.1.gz \
         ./usr/share/doc/quarb16/copyright ./usr/share/doc/quarb16/changelog.gz; do
    grep -q -x -F "$f" "$WORK/program.contents" || fail "quarb16 lacks $f"
done
for f in ./usr/share/quarb16/QUARB16.html ./usr/share/quarb16/class-server.sql ./usr/share/quarb16/Resource/Data/exall.dta \
         ./usr/share/quarb16/Resource/Music/CJBG.wav \
         ./usr/share/doc/quarb16-data/copyright ./usr/share/doc/quarb16-data/changelog.gz; do
    grep -q -x -F "$f" "$WORK/data.contents" || fail "quarb16-data lacks $f"
done
grep -q '^\./usr/share/quarb16/.' "$WORK/program.contents" && fail "quarb16 carries data of share/quarb16"
grep -q -e '^\./usr/bin/.' -e '^\./usr/share/applications/.' "$WORK/data.contents" && fail "quarb16-data carries the program's files"
outside=$(cat "$WORK/program.contents" "$WORK/data.contents" | grep -v -e '^\./$' -e '^\./usr/')
[ -z "$outside" ] || fail "files outside /usr: $outside"

dpkg-deb -x "$PROGRAM" "$WORK/root"
dpkg-deb -x "$DATA" "$WORK/root"
# The copyright in the machine-readable form, the GPL by its place on every Debian system.
copyright=$WORK/root/usr/share/doc/quarb16/copyright
head -1 "$copyright" | grep -q -x 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
grep -q '/usr/share/common-licenses/GPL-3' "$copyright" || fail "the copyright file does not point at common-licenses/GPL-3"
# The changelog's latest entry is this version.
latest=$(zcat "$WORK/root/usr/share/doc/quarb16/changelog.gz" | head -1 | sed -n 's/^quarb16 (\([^)]*\)).*/\1/p')
[ "$latest" = "$version" ] || fail "the changelog's latest entry is '$latest', the package is $version"
# The manual pages read in English and in Chinese.
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$WORK/root/usr/share/man/man1/quarb16.1.gz" 2>&1 | grep -q -- '--version' ||
    fail "the English manual page does not show"
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$WORK/root/usr/share/man/zh_TW/man1/quarb16.1.gz" 2>&1 | grep -q '學習倉頡輸入法的課室' ||
    fail "the Chinese manual page does not show"
# No address that was never configured is shipped.
grep -q -e '<url' -e '<screenshot' "$WORK/root/usr/share/metainfo/$APPID.metainfo.xml" &&
    fail "the AppStream file names an address that was never configured"

if command -v lintian >/dev/null; then
    lintian --pedantic --tag-display-limit 0 "$PROGRAM" "$DATA" >"$WORK/lintian.log" 2>&1
    cat "$WORK/lintian.log"
    grep -q -E '^(E|W): ' "$WORK/lintian.log" && fail "lintian found errors or warnings"
else
    fail "lintian is not installed (scripts/setup.sh installs it)"
fi

mkdir -p "$WORK/tmp" "$WORK/run"
chmod 700 "$WORK/run"
out=$(cd / && XDG_RUNTIME_DIR="$WORK/run" TMPDIR="$WORK/tmp" QT_QPA_PLATFORM=offscreen timeout 120 \
      "$WORK/root/usr/bin/quarb16" --start-check 2>"$WORK/err")
rc=$?
if [ $rc -ne 0 ] || [ "$out" != "start-up checked, data from $WORK/root/usr/share/quarb16: nothing reported" ]; then
    fail "the packaged program (exit $rc) said: $out"
    cat "$WORK/err"
fi
[ $status -eq 0 ] && echo "packages built, fields and contents right, lintian clean, program starts with no missing file"
exit $status
