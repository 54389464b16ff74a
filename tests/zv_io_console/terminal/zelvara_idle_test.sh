#!/usr/bin/env bash
# zelvara_idle_test.sh ZELVARA
# A terminal session waiting at its prompt, after a command that ran the BLAS threads, uses next to
# no CPU: no thread spins or polls fast while nothing computes. The completion list still learns
# a variable the command before defined.
set -u
zelvara=$1
source "$(dirname "$0")/../../harness/tmux_session.sh"

mkdir -p "$work/home"
tmux -L "$sock" new-session -d -s t -x 120 -y 40 \
  "cd '$work'; HOME='$work/home' TERM=xterm '$zelvara' -nodesktop; echo ZELVARA-EXITED; sleep 30"

wait_for "Input ["
type_line "idle_probe_value = sum(sum(rand(300) * rand(300))) > 0"
wait_for "idle_probe_value ="
wait_for "Input [1] >>"
# The names are refreshed when the command ends.
sleep 1
type_text "idle_probe_v"; keys Tab
wait_for "Input [1] >> idle_probe_value"
keys C-u

# The interpreter is the child of the launcher, the pane shell's child. Its CPU time over all its
# threads, user and system, in ms, from its stat file (present on every kernel, unlike the
# scheduler's statistics); empty when it cannot be read.
shell=$(tmux -L "$sock" list-panes -t t -F '#{pane_pid}')
launcher=$(pgrep -P "$shell" | head -n1)
main=$([ -n "$launcher" ] && pgrep -P "$launcher" | head -n1)
ticks=$(getconf CLK_TCK)
cpu_ms() { awk -v hz="$ticks" '{ sub(/^.*\) /, ""); print int(($12 + $13) * 1000 / hz) }' "$1" 2>/dev/null; }
# Times a thread of it went to sleep by itself: each is a wake-up at its end.
sleeps() { cat /proc/"$main"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'; }
if [ -z "$main" ]; then
  fail_with_screen "interpreter process"
else
  sleep 1
  before=$(cpu_ms /proc/"$main"/stat)
  slept_before=$(sleeps)
  sleep 5
  after=$(cpu_ms /proc/"$main"/stat)
  slept=$(( $(sleeps) - slept_before ))
  used_ms=$((${after:-0} - ${before:-0}))
  # Each waiting thread wakes about once a second while nothing happens: a few wake-ups a second
  # each, over its four waiting threads, cost as much CPU as the rest of the wait.
  if [ "$slept" -lt 40 ]; then
    echo "ok   idle session woke $slept times in 5 s"
  else
    echo "FAIL idle session woke $slept times in 5 s"
    for t in /proc/"$main"/task/*; do echo "  thread $(basename "$t"): $(awk '/^voluntary_ctxt_switches/ { print $2 }' "$t"/status) sleeps"; done
    fails=$((fails + 1))
  fi
  # 2% of one core over the 5 s: a spinning thread uses all of it, a poll every millisecond
  # about this much even on an idle machine; waiting at the prompt takes a few milliseconds.
  if [ -z "$before" ] || [ -z "$after" ]; then
    fail_with_screen "the interpreter's CPU time"
  elif [ "$used_ms" -lt 100 ]; then
    echo "ok   idle session used $used_ms ms of CPU in 5 s"
  else
    echo "FAIL idle session used $used_ms ms of CPU in 5 s"
    for t in /proc/"$main"/task/*; do echo "  thread $(basename "$t"): $(cpu_ms "$t"/stat) ms in all"; done
    fails=$((fails + 1))
  fi
fi
keys C-d
wait_for "ZELVARA-EXITED"
echo "$fails failed"
[ "$fails" = 0 ]
