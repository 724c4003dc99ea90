#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix as `cmake --install` does for a teacher, checks that
# every file landed where the desktop and the program look for it, and starts the installed
# program offscreen with its start-up check: it must report no missing file. The whole
# installation is then moved (to a folder with a space in its name) and checked again.
#   run_install_test.sh CMAKE BUILD_DIR BINDIR PROGRAM_DATADIR DATADIR APP_ID
set -u
CMAKE=${1:?cmake} BUILD=${2:?build dir} BINDIR=${3:?bin dir} PROGDATA=${4:?program data dir}
DATADIR=${5:?data dir} APPID=${6:?application id}

WORK=$(mktemp -d)
# The program keeps the learner's history and settings under HOME: a home of its own for the test.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
mkdir -p "$HOME"
trap 'rm -rf "$WORK"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

"$CMAKE" --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 || {
    cat "$WORK/install.log"; echo "FAIL: cmake --install"; exit 1; }
P=$WORK/prefix

[ -x "$P/$BINDIR/quarb16" ] || fail "no program in $BINDIR"
diff -r "$BUILD/Resource" "$P/$PROGDATA/Resource" >"$WORK/diff" || { cat "$WORK/diff"; fail "the Resource folder is not installed whole"; }
cmp -s "$BUILD/QUARB16.html" "$P/$PROGDATA/QUARB16.html" || fail "the help file is not installed"
[ -f "$P/$DATADIR/applications/$APPID.desktop" ] || fail "no desktop entry"
[ -f "$P/$DATADIR/metainfo/$APPID.metainfo.xml" ] || fail "no AppStream file"
# The licence, in the machine-readable form Debian reads, for the program and for its data.
for doc in quarb16 quarb16-data; do
    grep -q -x 'License: GPL-3+' "$P/$DATADIR/doc/$doc/copyright" 2>/dev/null || fail "no licence in doc/$doc"
    [ -s "$P/$DATADIR/doc/$doc/changelog.gz" ] || fail "no changelog in doc/$doc"
done
for man in man/man1 man/zh_TW/man1; do
    [ -s "$P/$DATADIR/$man/quarb16.1.gz" ] || fail "no manual page in $DATADIR/$man"
done
# Each icon is a PNG of the size its folder names (width and height from the IHDR chunk).
for size in 16 22 24 32 48 64 128 256; do
    icon=$P/$DATADIR/icons/hicolor/${size}x${size}/apps/$APPID.png
    if [ ! -f "$icon" ]; then fail "no ${size}px icon"; continue; fi
    read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$w x $h" = "$size x $size" ] || fail "the ${size}px icon is $w x $h"
done
# Nothing lands outside the prefix's usual folders.
extra=$(cd "$P" && find . -mindepth 1 -maxdepth 1 | grep -v -x -e "./${BINDIR%%/*}" -e "./${DATADIR%%/*}")
[ -z "$extra" ] || fail "unexpected files at the top of the prefix: $extra"

check() {  # PREFIX: the installed program's start-up check passes with the data of that prefix
    local prefix=$1 out err rc
    mkdir -p "$WORK/tmp" "$WORK/run"
    chmod 700 "$WORK/run"
    out=$(cd / && XDG_RUNTIME_DIR="$WORK/run" TMPDIR="$WORK/tmp" QT_QPA_PLATFORM=offscreen timeout 120 "$prefix/$BINDIR/quarb16" --start-check 2>"$WORK/err")
    rc=$?
    err=$(cat "$WORK/err")
    if [ $rc -ne 0 ] || [ "$out" != "start-up checked, data from $prefix/$PROGDATA: nothing reported" ]; then
        fail "the program installed in $prefix (exit $rc) said: $out"
        echo "$err"
    fi
}
check "$P"
mv "$P" "$WORK/moved prefix"
check "$WORK/moved prefix"

[ $status -eq 0 ] && echo "installed and started: no missing file"
exit $status
