#!/usr/bin/env bash
# Call overhead of an extension module: 1e5 calls of accum_naive on one-element inputs, beside
# 1e5 calls of a builtin of the same arity (max(x, [], 1)) in the same binary, and beside
# /usr/bin/python3 calling a C-implemented function of three arguments (pow) 1e5 times; each
# run is one whole process, in turn, without the OpenBLAS tuning variables. With a second
# program (an earlier build), its module calls are timed beside this one's and beside python3.
# The calls are timed as y = accum_naive(...) and as statements, whose results go to ans.
#   [ZV_BENCH_PAIRS=31] bash bench/zvx/module_calls_side_by_side.sh [path/to/zelvara] [calls] [path/to/other/zelvara]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
calls=${2:-100000}
# Pairs of runs per row: a run of a few milliseconds needs many for a steady median.
pairs=${ZV_BENCH_PAIRS:-31}
other=${3:+$(realpath "$3")}
source "$(dirname "$0")/../paired_runs.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# A fresh home: a search path saved by the user's own sessions must not hide the module folder.
export HOME="$work/home"
mkdir -p "$HOME"
printf '%s\n' "for k = 1:$calls, y = accum_naive(1, 1, 1); end" > module.m
printf '%s\n' "for k = 1:$calls, accum_naive(1, 1, 1); end" > module_statement.m
printf '%s\n' "for k = 1:$calls, y = max(1, [], 1); end" > builtin.m
printf '%s\n' "for k in range($calls):" "    y = pow(1, 1, 1)" > c_function.py
run_module() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -m "$work/module.m"; }
run_module_statement() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -m "$work/module_statement.m"; }
run_other_module_statement() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$other" -m "$work/module_statement.m"; }
run_builtin() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -m "$work/builtin.m"; }
run_other_module() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$other" -m "$work/module.m"; }
run_python() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 "$work/c_function.py"; }
# The loop alone, to take the start-up out of the per-call figures.
printf '%s\n' "for k = 1:$calls, y = 1; end" > empty.m
run_empty() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -m "$work/empty.m"; }

# The timings hide the output: a module call that fails would be timed as an early error.
run_module > /dev/null 2>&1 || { echo "accum_naive does not run with $zelvara" >&2; exit 1; }
printf '%-34s %10s %10s %8s\n' pair 'A s' 'B s' 'A/B'
read -r a b r < <(paired_wall "$pairs" run_module run_builtin)
printf '%-34s %10s %10s %8s\n' "accum_naive / max(x,[],1)" "$a" "$b" "$r"
read -r a b r < <(paired_wall "$pairs" run_module run_python)
printf '%-34s %10s %10s %8s\n' "accum_naive / python3 pow" "$a" "$b" "$r"
read -r a b r < <(paired_wall "$pairs" run_module_statement run_python)
printf '%-34s %10s %10s %8s\n' "accum_naive(...); / python3 pow" "$a" "$b" "$r"
read -r a b r < <(paired_wall "$pairs" run_empty run_python)
printf '%-34s %10s %10s %8s\n' "empty loop / python3 pow" "$a" "$b" "$r"
if [ -n "$other" ]; then
    run_other_module > /dev/null 2>&1 || { echo "accum_naive does not run with $other" >&2; exit 1; }
    read -r a b r < <(paired_wall "$pairs" run_module run_other_module)
    printf '%-34s %10s %10s %8s\n' "accum_naive / other build's" "$a" "$b" "$r"
    read -r a b r < <(paired_wall "$pairs" run_other_module run_python)
    printf '%-34s %10s %10s %8s\n' "other build's / python3 pow" "$a" "$b" "$r"
    read -r a b r < <(paired_wall "$pairs" run_module_statement run_other_module_statement)
    printf '%-34s %10s %10s %8s\n' "accum_naive(...); / other build's" "$a" "$b" "$r"
fi
