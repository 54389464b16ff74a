#!/bin/bash
# Starts the real program with no options under an X server of its own, checks the start page and
# then the desktop, types two commands into the command window and checks what they left. A second
# run from a copy of the program without the start page must still reach the desktop.
set -u
program=$1
work=$(mktemp -d)
xpid=
zpid=
cleanup() {
    [ -n "$zpid" ] && kill "$zpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$work/out.log" ] && cat "$work/out.log"; exit 1; }

for cmd in Xvfb xdotool; do
    command -v $cmd >/dev/null || fail "$cmd is not installed"
done
# A display number nobody holds: the server fails on a taken one, so try a few. It writes its
# number to descriptor 3 once it takes connections; a live server may not take them yet.
for n in $(seq 90 140); do
    [ -e /tmp/.X$n-lock ] && continue
    : > "$work/display"
    Xvfb :$n -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xpid=$!
    for _ in $(seq 200); do
        [ -s "$work/display" ] && break
        kill -0 $xpid 2>/dev/null || break
        sleep 0.05
    done
    if [ -s "$work/display" ]; then export DISPLAY=:$n; break; fi
    kill $xpid 2>/dev/null
    wait $xpid 2>/dev/null
    xpid=
done
[ -n "$xpid" ] || fail "no X server could be started"
export HOME=$work/home
mkdir -p "$HOME"
unset XDG_CONFIG_HOME ZELV_FRONTEND

# Seconds since the epoch with fractions.
now() { date +%s.%N; }
# Waits up to $2 seconds for a visible window titled exactly $1; prints its id.
wait_window() {
    local end=$(( $(date +%s) + $2 )) id
    while [ "$(date +%s)" -le "$end" ]; do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
}

run_desktop() {
    local binary=$1 check_splash=$2
    rm -f "$work/run/ok.txt"
    mkdir -p "$work/run"
    cd "$work/run"
    "$binary" >"$work/out.log" 2>&1 &
    zpid=$!
    if [ "$check_splash" = 1 ]; then
        wait_window Zelvara 30 >/dev/null || fail "no start page"
        local splash_seen=$(now)
    fi
    # The frame carries the same title; it is the window that holds the keyboard focus.
    local frame=
    for i in $(seq 1 300); do
        for id in $(xdotool search --onlyvisible --name '^Zelvara$' 2>/dev/null); do
            w=$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n "s/.*Geometry: \([0-9]*\)x.*/\1/p")
            [ "${w:-0}" -ge 1280 ] && frame=$id
        done
        [ -n "$frame" ] && break
        sleep 0.05
    done
    [ -n "$frame" ] || fail "the desktop frame never showed"
    if [ "$check_splash" = 1 ]; then
        awk -v a="$splash_seen" -v b="$(now)" 'BEGIN { exit !(b - a >= 1.9) }' || fail "the frame came before the 2 s pause ended"
    fi
    sleep 1
    xdotool type --window "$frame" --delay 15 "fclose(fopen('ok.txt','w'))"
    xdotool key --window "$frame" Return
    for i in $(seq 1 100); do [ -f "$work/run/ok.txt" ] && break; sleep 0.1; done
    [ -f "$work/run/ok.txt" ] || fail "the typed command did not run"
    # Keys typed while a command runs are dropped: wait for the prompt to come back.
    sleep 1.5
    xdotool type --window "$frame" --delay 15 "exit"
    xdotool key --window "$frame" Return
    local rc=
    for i in $(seq 1 100); do
        if ! kill -0 $zpid 2>/dev/null; then wait $zpid; rc=$?; break; fi
        sleep 0.1
    done
    [ -n "$rc" ] || fail "the program did not end after exit"
    zpid=
    [ "$rc" = 0 ] || fail "exit status $rc"
}

run_desktop "$program" 1
history=$HOME/.config/zelvara/HistoricalOperation.txt
[ -f "$history" ] || fail "no history file"
grep -q '^%-- .* --%$' "$history" || fail "no date line in the history"
grep -qxF "fclose(fopen('ok.txt','w'))" "$history" || fail "the first command is not in the history"
grep -qx "exit" "$history" || fail "exit is not in the history"

# The same program from a tree without the start page.
root=$(cd "$(dirname "$program")/.." && pwd)
mkdir -p "$work/tree/bin"
cp "$program" "$work/tree/bin/"
for d in lib config locale modules share; do [ -e "$root/$d" ] && ln -s "$root/$d" "$work/tree/$d"; done
run_desktop "$work/tree/bin/$(basename "$program")" 0
echo "PASS"
