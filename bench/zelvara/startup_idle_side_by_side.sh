#!/usr/bin/env bash
# Start-up and an idle terminal session of the real binary, beside /usr/bin/python3 and lua5.4.
# Start-up: whole processes of `zelvara -r "x=1;"`, `python3 -c pass` and `lua5.4 -e "x=1"` in
# turn (medians of paired runs), then the CPU time each process takes against its wall time,
# from /usr/bin/time over a batch of runs (its 10 ms steps are too coarse for one run).
# Idle: a terminal session in tmux, waiting at its prompt after one command; the CPU time of its
# threads and the times they went to sleep over 10 s. All without the OpenBLAS tuning variables.
# With a second program (an earlier build), its start-up is timed beside this one's and its idle
# session measured too.
#   [ZV_BENCH_PAIRS=31] bash bench/zelvara/startup_idle_side_by_side.sh [path/to/zelvara] [path/to/other/zelvara]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
pairs=${ZV_BENCH_PAIRS:-31}
other=${2:+$(realpath "$2")}
source "$(dirname "$0")/../paired_runs.sh"
work=$(mktemp -d)
sock="zv-idle-$$"
trap 'tmux -L "$sock" kill-server 2> /dev/null || true; rm -rf "$work"' EXIT
cd "$work"
export HOME="$work/home"
mkdir -p "$HOME"
unset OPENBLAS_CORETYPE OPENBLAS_L2_SIZE

run_zelvara() { "$zelvara" -r "x=1;"; }
run_python() { /usr/bin/python3 -c pass; }
run_lua() { lua5.4 -e "x=1"; }
run_other() { "$other" -r "x=1;"; }

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-34s %10s %10s %8s\n' pair 'A s' 'B s' 'A/B'
read -r a b r < <(paired_wall "$pairs" run_zelvara run_python)
printf '%-34s %10s %10s %8s\n' 'zelvara -r / python3 -c' "$a" "$b" "$r"
if [ -n "$other" ]; then
    read -r a b r < <(paired_wall "$pairs" run_zelvara run_other)
    printf '%-34s %10s %10s %8s\n' "zelvara -r / other build's" "$a" "$b" "$r"
fi
if command -v lua5.4 > /dev/null; then
    read -r a b r < <(paired_wall "$pairs" run_zelvara run_lua)
    printf '%-34s %10s %10s %8s\n' 'zelvara -r / lua5.4 -e' "$a" "$b" "$r"
fi

# CPU per run and CPU over wall, from one batch of runs each.
batch=20
cpu_of() { # label, command line
    local label=$1
    shift
    /usr/bin/time -f '%e %U %S' -o "$work/time" bash -c "for i in \$(seq $batch); do $* > /dev/null 2>&1; done"
    read -r wall user sys < "$work/time"
    awk -v l="$label" -v w="$wall" -v u="$user" -v s="$sys" -v n="$batch" \
        'BEGIN { printf "%-24s %7.2f ms cpu %7.2f ms wall  cpu/wall %.2f\n", l, (u + s) * 1000 / n, w * 1000 / n, (u + s) / w }'
}
cpu_of 'zelvara -r "x=1;"' "'$zelvara'" -r "'x=1;'"
[ -n "$other" ] && cpu_of "other build's -r" "'$other'" -r "'x=1;'"
cpu_of 'python3 -c pass' /usr/bin/python3 -c pass
command -v lua5.4 > /dev/null && cpu_of 'lua5.4 -e "x=1"' lua5.4 -e x=1

# Idle terminal session: the interpreter process; its threads' CPU (ns) and sleeps.
idle_of() { # label, program
    tmux -L "$sock" new-session -d -s idle -x 120 -y 40 "HOME='$HOME' TERM=xterm '$2' -nodesktop; sleep 30"
    for _ in $(seq 100); do tmux -L "$sock" capture-pane -t idle -p | grep -q 'Input \[' && break; sleep 0.1; done
    tmux -L "$sock" send-keys -t idle "y = sum(sum(rand(300) * rand(300)))" Enter
    sleep 2
    local main c0 s0 c1 s1
    # The program is the pane shell's child; a build that supervises a second process runs the
    # interpreter in that one.
    local program child
    program=$(pgrep -P "$(tmux -L "$sock" list-panes -t idle -F '#{pane_pid}')" | head -n1)
    child=$(pgrep -P "$program" | head -n1 || true)
    main=${child:-$program}
    cpu_ns() { cat /proc/"$main"/task/*/schedstat | awk '{ s += $1 } END { print s + 0 }'; }
    sleeps() { cat /proc/"$main"/task/*/status | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'; }
    c0=$(cpu_ns); s0=$(sleeps)
    sleep 10
    c1=$(cpu_ns); s1=$(sleeps)
    awk -v l="$1" -v c=$((c1 - c0)) -v s=$((s1 - s0)) \
        'BEGIN { printf "idle terminal session (%s), 10 s: %.2f ms CPU, %d sleeps\n", l, c / 1e6, s }'
    tmux -L "$sock" kill-session -t idle
}
idle_of zelvara "$zelvara"
[ -n "$other" ] && idle_of "other build" "$other"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
