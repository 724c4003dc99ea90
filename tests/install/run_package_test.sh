#!/bin/bash
# Builds the Debian package as a teacher would (cpack -G DEB), checks its dependencies and its
# contents, unpacks it into a temporary root and starts the program from there with its
# start-up check: no missing file.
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
debs=("$WORK"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { ls "$WORK/out"; echo "FAIL: expected one .deb"; exit 1; }
DEB=${debs[0]}
echo "built $(basename "$DEB")"

depends=$(dpkg-deb -f "$DEB" Depends)
# The libraries the program links (from dpkg-shlibdeps) and the faces it takes from the system.
for dep in libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libqt6network6 libqt6sql6 libqt6charts6 \
           libqt6sql6-sqlite libstdc++6 fonts-arphic-ukai fonts-dejavu-core; do
    [[ ", $depends," == *", $dep "* || ", $depends," == *", $dep,"* ]] || fail "Depends lacks $dep: $depends"
done
[ "$(dpkg-deb -f "$DEB" Section)" = education ] || fail "section is not education"

dpkg-deb -c "$DEB" | awk '{print $NF}' >"$WORK/contents"
for f in ./usr/bin/quarb16 ./usr/share/applications/$APPID.desktop ./usr/share/metainfo/$APPID.metainfo.xml \
         ./usr/share/icons/hicolor/16x16/apps/$APPID.png ./usr/share/icons/hicolor/256x256/apps/$APPID.png \
         ./usr/share/quarb16/QUARB16.html ./usr/share/quarb16/Resource/Data/exall.dta \
         ./usr/share/quarb16/Resource/Music/CJBG.wav ./usr/share/doc/quarb16/copyright; do
    grep -q -x -F "$f" "$WORK/contents" || fail "the package lacks $f"
done
outside=$(grep -v -e '^\./$' -e '^\./usr/' "$WORK/contents")
[ -z "$outside" ] || fail "files outside /usr: $outside"

dpkg-deb -x "$DEB" "$WORK/root"
mkdir -p "$WORK/tmp"
out=$(cd / && TMPDIR="$WORK/tmp" QT_QPA_PLATFORM=offscreen timeout 120 "$WORK/root/usr/bin/quarb16" --start-check 2>"$WORK/err")
rc=$?
if [ $rc -ne 0 ] || [ "$out" != "start-up checked, data from $WORK/root/usr/share/quarb16: nothing reported" ]; then
    fail "the packaged program (exit $rc) said: $out"
    cat "$WORK/err"
fi
[ $status -eq 0 ] && echo "package built, depends and contents right, program starts with no missing file"
exit $status
