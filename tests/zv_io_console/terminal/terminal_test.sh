#!/usr/bin/env bash
# terminal_test.sh FAKE_KERNEL FRONTEND_LIBRARY
# Drives the terminal front-end under tmux: prompt, command numbers, continuation prompt, Ctrl-C,
# Tab completion and the history file written at the end of input.
set -u
kernel=$1 frontend=$2
source "$(dirname "$0")/../../harness/tmux_session.sh"

tmux -L "$sock" new-session -d -s t -x 100 -y 30 \
  "env ZELV_FRONTEND='$frontend' FAKE_DATA_DIR='$work/data' TERM=xterm '$kernel'; echo KERNEL-EXITED; sleep 30"

wait_for "Input [1] >>"
type_text "disp hello"; keys Enter
wait_for "ran: disp hello"
wait_for "Input [2] >>"

type_text "for k=1:3"; keys Enter
wait_for "      ... >>"
type_text "end"
# The continuation prompt: as wide as "Input [2] >> ", then two spaces per level.
wait_for "      ... >>   end"
keys Enter
wait_for "ran: for k=1:3 / end"
wait_for "Input [3] >>"

# Ctrl-C discards the line and shows the same prompt again.
type_text "abc"
wait_for "Input [3] >> abc"
keys C-c
wait_for "abc^C"
type_text "pl"; keys Tab
wait_for "Input [3] >> plot"
keys Enter
wait_for "ran: plot"
wait_for "Input [4] >>"

keys C-d
wait_for "KERNEL-EXITED"
if [ "$(cat "$work/data/.history.txt" 2>/dev/null)" = "$(printf 'disp hello\nfor k=1:3\nend\nplot')" ]; then
  echo "ok   history file"
else
  echo "FAIL history file:"; cat "$work/data/.history.txt" 2>/dev/null; fails=$((fails + 1))
fi
echo "$fails failed"
[ "$fails" = 0 ]
