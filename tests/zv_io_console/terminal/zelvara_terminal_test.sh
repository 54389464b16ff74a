#!/usr/bin/env bash
# zelvara_terminal_test.sh ZELVARA
# The real program's terminal front-end under tmux: prompt and command numbers, a multi-line for
# block with its continuation prompt, Ctrl-C at the prompt and inside running loops, Tab
# completion of a builtin, the history file.
set -u
zelvara=$1
tmux_scrollback=200
source "$(dirname "$0")/../../harness/tmux_session.sh"

mkdir -p "$work/home"
printf 'function r = inc1(x)\n  r = x + 1;\nend\n' > "$work/inc1.m"
tmux -L "$sock" new-session -d -s t -x 120 -y 50 \
  "cd '$work'; HOME='$work/home' TERM=xterm '$zelvara' -nodesktop; echo ZELVARA-EXITED; sleep 30"

wait_for "Input ["
first=$(screen | grep -o 'Input \[[0-9]*\]' | tail -n1 | tr -dc 0-9)
type_text "x = 1 + 2"; keys Enter
wait_for "   3"
wait_for "Input [$((first + 1))] >>"

type_text "for k = 1:2"; keys Enter
wait_for "... >>"
type_text "k"; keys Enter
type_text "end"; keys Enter
wait_for "k = "
wait_for "Input [$((first + 2))] >>"

# Ctrl-C ends a running loop (a scalar while condition, if inside for, calls in a loop) and the
# prompt comes back.
n=$((first + 2))
for loop in "i = 0; while i >= 0, i = i + 1; end" \
            "s = 0; for t = 1:1e15, if t > 0, s = s + 1; else, s = s - 1; end, end" \
            "c = 0; while true, c = inc1(c); end"; do
  type_text "$loop"; keys Enter
  sleep 0.5
  keys C-c
  n=$((n + 1))
  wait_for "Input [$n] >>"
done
type_text "disp([i > 0, s > 0, c > 0])"; keys Enter
wait_for "   1   1   1"
n=$((n + 1))
wait_for "Input [$n] >>"

# Ctrl-C inside a loop that appends to an array: the array keeps every element appended.
type_text "x = []; for t = 1:1e15, x(end+1) = t; j = 0; while j < 1e6, j = j + 1; end, end"; keys Enter
sleep 0.5
keys C-c
n=$((n + 1))
wait_for "Input [$n] >>"
type_text "disp([t > 1, numel(x) == t, isequal(x, 1:t)] + 1)"; keys Enter
wait_for "   2   2   2"
n=$((n + 1))
wait_for "Input [$n] >>"

type_text "abc"; keys C-c
wait_for "abc^C"
type_text "ldivi"; keys Tab
wait_for "Input [$n] >> ldivide"
keys C-u C-d
wait_for "ZELVARA-EXITED"

history="$work/home/.config/zelvara/.history.txt"
if grep -qx "x = 1 + 2" "$history" 2>/dev/null && grep -qx "for k = 1:2" "$history"; then
  echo "ok   history file"
else
  echo "FAIL history file"; cat "$history" 2>/dev/null; fails=$((fails + 1))
fi
echo "$fails failed"
[ "$fails" = 0 ]
