#!/usr/bin/env bash
# airy(0, x) and airy(2, x, 1) over 1e6 doubles in [-25, 25] and 1e5 calls of airy(0.5), beside
# scipy.special.airy on Debian's Python (which computes Ai, Ai', Bi and Bi' in one call) and, for
# the arrays, beside a bare C++ loop of gsl_sf_airy_Ai. Whole processes run in turn (medians,
# bench/paired_runs.sh), the set-up run alone subtracted, in milliseconds per call; then the
# Google Benchmark program bench_zv_builtin_sf_airy_bench, when built, for the bare loop and the
# per-element rows on one thread.
#   bash bench/zv_builtin_sf/airy_side_by_side.sh [path/to/zelvara] [path/to/bench/dir]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
bench_dir=${2:-build/bench}
python=/usr/bin/python3
runs=${ZV_BENCH_RUNS:-5}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
export TZ=UTC LC_ALL=C.UTF-8

zv_setup="x = -25 + 50 * rand(1, 1e6);"
py_setup="import numpy as np, scipy.special as sc
x = -25 + 50 * np.random.default_rng(1).random(10**6)"

# name | times | operation | scipy operation
cases=(
  "airy(0,x) 1e6|3|y = airy(0, x);|y = sc.airy(x)[0]"
  "airy(2,x,1) 1e6|3|y = airy(2, x, 1);|y = sc.airye(x)[2]"
  "1e5 x airy(0.5)|1|for k_ = 1:100000, y = airy(0.5); end|for k_ in range(100000): y = sc.airy(0.5)[0]"
)

source "$(dirname "$0")/../paired_runs.sh"
run_zelvara() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -s "$zcode"; }
run_python() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" -c "$pcode"; }

paired() {
    zcode=$1 pcode=$2
    paired_wall "$runs" run_zelvara run_python | awk '{ print $1, $2 }'
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
printf '%-20s %10s %10s %8s\n' case 'ours ms' 'scipy ms' ratio
read -r a0 b0 < <(paired "$zv_setup" "$py_setup")
for c in "${cases[@]}"; do
    IFS='|' read -r name times op pyop <<< "$c"
    read -r a b < <(paired "$zv_setup for r_ = 1:$times, $op end" "$py_setup
for r_ in range($times):
    $pyop")
    awk -v n="$name" -v k="$times" -v a="$a" -v a0="$a0" -v b="$b" -v b0="$b0" 'BEGIN {
        x = (a - a0) * 1000 / k; y = (b - b0) * 1000 / k
        printf "%-20s %10.1f %10.1f %8s\n", n, x, y, (y > 0.05 ? sprintf("%.2f", x / y) : "-") }'
done

if [ -x "$bench_dir/bench_zv_builtin_sf_airy_bench" ]; then
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$bench_dir/bench_zv_builtin_sf_airy_bench" \
        --benchmark_filter='1000000|scalar' --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true 2>/dev/null | awk '/median/ { printf "%-44s %12s ns\n", $1, $2 }'
fi
