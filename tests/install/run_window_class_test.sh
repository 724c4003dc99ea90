#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop matches a running window with its desktop entry by the window's class: the class
# the classroom's window carries on X11 must be the entry's StartupWMClass.
#   run_window_class_test.sh PROGRAM DESKTOP_FILE
# Exit 0 on success, 1 on a mismatch, 77 (skipped) when no X server can be started here.
set -u
PROGRAM=${1:?program} DESKTOP=${2:?desktop file}
. "$(dirname "$0")/x11_session.sh"
x11_require xprop xdotool
x11_work
XPID= PPID_=
cleanup() {
    [ -n "$PPID_" ] && kill "$PPID_" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

x11_display

expected=$(sed -n 's/^StartupWMClass=//p' "$DESKTOP")
[ -n "$expected" ] || { echo "FAIL: $DESKTOP has no StartupWMClass"; exit 1; }

mkdir -p "$WORK/tmp" "$WORK/run"
chmod 700 "$WORK/run"
XDG_RUNTIME_DIR="$WORK/run" TMPDIR="$WORK/tmp" "$PROGRAM" >"$WORK/program.log" 2>&1 &
PPID_=$!
# The splash comes and goes before the classroom: a window that vanishes while it is looked at is
# passed over, and the search goes on until one answers (both carry the program's class).
class= win=
for _ in $(seq 1 300); do
    for win in $(xdotool search --onlyvisible --pid "$PPID_" 2>/dev/null); do
        # WM_CLASS holds the instance name, then the class, each as text (UTF-8 here).
        class=$(xprop -id "$win" -notype -f WM_CLASS 8u '$1' WM_CLASS 2>/dev/null | sed -n 's/^WM_CLASS"\(.*\)"$/\1/p')
        [ -n "$class" ] && break 2
    done
    kill -0 "$PPID_" 2>/dev/null || break
    sleep 0.2
done
[ -n "$class" ] || { echo "FAIL: no window of the classroom showed a class"; cat "$WORK/program.log"; exit 1; }
if [ "$class" != "$expected" ]; then
    echo "FAIL: the window's class is '$class', the desktop entry says '$expected'"
    xprop -id "$win" WM_CLASS 2>&1
    exit 1
fi
echo "window class '$class' matches StartupWMClass"
