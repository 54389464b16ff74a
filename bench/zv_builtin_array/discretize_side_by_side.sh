#!/usr/bin/env bash
# discretize of 1e7 doubles into 1000 edges beside numpy.searchsorted and numpy.digitize, and into
# a bin count beside numpy.histogram_bin_edges plus searchsorted; whole processes run in turn
# (medians, bench/paired_runs.sh), the set-up run alone subtracted, in milliseconds per call.
# The datetime path against a plain loop of the same binary search is the Google Benchmark
# program bench_zv_builtin_array_discretize_bench, run at the end when built.
#   bash bench/zv_builtin_array/discretize_side_by_side.sh [path/to/zelvara] [path/to/bench/dir]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
bench_dir=${2:-build/bench}
python=/usr/bin/python3
runs=${ZV_BENCH_RUNS:-5}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
export TZ=UTC LC_ALL=C.UTF-8

zv_setup="x = rand(1, 1e7) * 100; e = linspace(0, 100, 1000);"
np_setup="import numpy as np
x = np.random.default_rng(1).random(10**7) * 100; e = np.linspace(0, 100, 1000)"

# name | times | operation | NumPy operation
cases=(
  "edges vs searchsorted|5|y = discretize(x, e);|y = np.searchsorted(e, x, side='right')"
  "edges vs digitize|5|y = discretize(x, e);|y = np.digitize(x, e)"
  "count 50 vs edges+search|5|y = discretize(x, 50);|b = np.histogram_bin_edges(x, 50); y = np.searchsorted(b, x, side='right')"
)

source "$(dirname "$0")/../paired_runs.sh"
run_zelvara() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -s "$zcode"; }
run_python() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" -c "$pcode"; }

paired() {
    zcode=$1 pcode=$2
    paired_wall "$runs" run_zelvara run_python | awk '{ print $1, $2 }'
}

printf '%-26s %10s %10s %8s\n' case 'ours ms' 'NumPy ms' ratio
read -r a0 b0 < <(paired "$zv_setup" "$np_setup")
for c in "${cases[@]}"; do
    IFS='|' read -r name times op npop <<< "$c"
    read -r a b < <(paired "$zv_setup for r_ = 1:$times, $op end" "$np_setup
for r_ in range($times):
    $npop")
    awk -v n="$name" -v k="$times" -v a="$a" -v a0="$a0" -v b="$b" -v b0="$b0" 'BEGIN {
        x = (a - a0) * 1000 / k; y = (b - b0) * 1000 / k
        printf "%-26s %10.1f %10.1f %8s\n", n, x, y, (y > 0.05 ? sprintf("%.2f", x / y) : "-") }'
done

if [ -x "$bench_dir/bench_zv_builtin_array_discretize_bench" ]; then
    "$bench_dir/bench_zv_builtin_array_discretize_bench" --benchmark_repetitions=7 \
        --benchmark_report_aggregates_only=true 2>/dev/null | awk '/median/ { printf "%-36s %8s ms\n", $1, $2 }'
fi
