# Sourced by the signal test and the kill measurement: an Xvfb display, and the real program
# started on it with a home of its own, its first exercise chosen and answered through the X
# server as a learner types.
#   start_display; start_classroom; answer N; rows_stored; stop_display
skip() { echo "SKIP: $*"; exit 77; }
for tool in Xvfb xdotool sqlite3; do command -v "$tool" >/dev/null || skip "$tool is not installed"; done

WORK=$(mktemp -d)
XPID= CLASSROOM=
stop_display() {
    [ -n "$CLASSROOM" ] && kill -9 "$CLASSROOM" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap stop_display EXIT

start_display() {
    exec 3>"$WORK/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    XPID=$!
    for _ in $(seq 1 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
    [ -s "$WORK/display" ] || skip "Xvfb did not start"
    export DISPLAY=:$(head -1 "$WORK/display")
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    # No session bus: libdbus would launch one for the display, forking from one of the program's
    # threads; under the sanitizers that child can hang for ever on their allocator's lock.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-session-bus"
}

# A new learner each time: no history, no settings. Waits until the classroom has the keyboard.
start_classroom() {
    local program=$1 home=$WORK/home-$RANDOM$RANDOM
    mkdir -p "$home/tmp" "$home/run"
    chmod 700 "$home/run"
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/run \
        TMPDIR=$home/tmp "$program" >"$home/program.log" 2>&1 &
    CLASSROOM=$!
    CLASSROOM_LOG=$home/program.log
    local win=
    for _ in $(seq 1 300); do
        win=$(xdotool search --all --onlyvisible --pid "$CLASSROOM" --name '^雲杉軟體 - 星橋字塾$' 2>/dev/null | head -1)
        [ -n "$win" ] && break
        kill -0 "$CLASSROOM" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$win" ] || { echo "FAIL: the classroom did not come up"; cat "$home/program.log"; exit 1; }
    # The window comes up empty for a moment: what follows it (the history opened, the first
    # question shown) is done by then.
    sleep 1
    xdotool windowfocus --sync "$win"
    # The first basic exercise, chosen as a learner does without the mouse.
    xdotool key ctrl+1; sleep 0.3; xdotool key Return; sleep 0.3
    # The program's data folder is its own affair: the one history file under this home.
    HISTORY_FILE=$(find "$home/.local/share" -name history.sqlite | head -1)
    [ -n "$HISTORY_FILE" ] || { echo "FAIL: no history file under $home"; exit 1; }
}

# One answer: a wrong code and Enter, each graded and recorded.
answer() { xdotool key --delay "${KEY_DELAY_MS:-40}" z x Return; }

rows_stored() { sqlite3 -readonly "$HISTORY_FILE" 'SELECT count(*) FROM answers' 2>/dev/null || echo 0; }
