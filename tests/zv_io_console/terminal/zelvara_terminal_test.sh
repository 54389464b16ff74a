#!/usr/bin/env bash
# zelvara_terminal_test.sh ZELVARA
# The real program's terminal front-end under tmux: prompt and command numbers, a multi-line for
# block with its continuation prompt, Ctrl-C, Tab completion of a builtin, the history file.
set -u
zelvara=$1
tmux_scrollback=200
source "$(dirname "$0")/../../harness/tmux_session.sh"

mkdir -p "$work/home"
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

type_text "abc"; keys C-c
wait_for "abc^C"
type_text "ldivi"; keys Tab
wait_for "Input [$((first + 2))] >> ldivide"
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
