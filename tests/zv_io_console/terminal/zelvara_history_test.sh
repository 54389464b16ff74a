#!/usr/bin/env bash
# zelvara_history_test.sh ZELVARA
# Each line typed at the real program's prompt is in the history file as soon as it is entered:
# nothing is lost when the session is killed or its terminal hangs up.
set -u
zelvara=$1
source "$(dirname "$0")/../../harness/tmux_session.sh"

mkdir -p "$work/home"
history="$work/home/.config/zelvara/.history.txt"
in_history() { grep -qxF -- "$1" "$history" 2>/dev/null; }

start() {
  tmux -L "$sock" new-session -d -s t -x 120 -y 40 \
    "cd '$work'; HOME='$work/home' TERM=xterm '$zelvara' -nodesktop; sleep 30"
  wait_for "Input ["
}

# The program killed outright, as a crash would end it.
start
type_line "y = 6 * 7"
wait_for "42"
type_line "z = 5 + 6"
wait_for "11"
shell=$(tmux -L "$sock" display -p -t t '#{pane_pid}')
launcher=$(pgrep -P "$shell" zelvara)
program=$(pgrep -P "$launcher")
kill -KILL "$program"
for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.05; done
if in_history "y = 6 * 7" && in_history "z = 5 + 6"; then echo "ok   lines kept after SIGKILL"; else
  echo "FAIL lines kept after SIGKILL"; cat "$history" 2>/dev/null; fails=$((fails + 1)); fi
end_server

# The terminal goes away while the session waits for the next line.
start
type_line "w = 10 + 20"
wait_for "30"
end_server
sleep 0.5
if in_history "w = 10 + 20" && in_history "y = 6 * 7"; then echo "ok   line kept after a hangup"; else
  echo "FAIL line kept after a hangup"; cat "$history" 2>/dev/null; fails=$((fails + 1)); fi

echo "$fails failed"
[ "$fails" = 0 ]
