#!/usr/bin/env bash
# erf_Q(x) over 1e6 doubles uniform on (-10, 10), Ei(x) on (-50, 50), lambert_w(0, x) on
# (-0.35, 50) and mathieu_aq(0, n, q) with orders 0 .. 9 and q on (0, 10), beside
# scipy.special.ndtr(-x), expi, lambertw and mathieu_a on Debian's Python:
# ours on the team and on one thread (OMP_NUM_THREADS=1), scipy on one. Whole processes run in turn (medians, bench/paired_runs.sh), the set-up run
# alone subtracted, in milliseconds per call; then the Google Benchmark program
# bench_zv_builtin_sf_normtail_bench, when built, for the bare GSL loops and the entries' loops
# on one thread, per element.
#   bash bench/zv_builtin_sf/normtail_side_by_side.sh [path/to/zelvara] [path/to/bench/dir]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
bench_dir=${2:-build/bench}
python=/usr/bin/python3
runs=${ZV_BENCH_RUNS:-5}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
export TZ=UTC LC_ALL=C.UTF-8

zv_setup="x = 20 * rand(1, 1e6) - 10; e = 100 * rand(1, 1e6) - 50; w = 50.35 * rand(1, 1e6) - 0.35; n = floor(10 * rand(1, 1e6)); q = 10 * rand(1, 1e6);"
py_setup="import numpy as np, scipy.special as sc
g = np.random.default_rng(1)
x = 20 * g.random(10**6) - 10; e = 100 * g.random(10**6) - 50; w = 50.35 * g.random(10**6) - 0.35
n = np.floor(10 * g.random(10**6)); q = 10 * g.random(10**6)"

# name | times | operation | scipy operation
cases=(
  "erf_Q 1e6|3|y = erf_Q(x);|y = sc.ndtr(-x)"
  "Ei 1e6|3|y = Ei(e);|y = sc.expi(e)"
  "lambert_w 1e6|3|y = lambert_w(0, w);|y = sc.lambertw(w)"
  "mathieu_aq 1e6|1|y = mathieu_aq(0, n, q);|y = sc.mathieu_a(n, q)"
)

source "$(dirname "$0")/../paired_runs.sh"
run_zelvara() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -s "$zcode"; }
run_zelvara_one() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE OMP_NUM_THREADS=1 "$zelvara" -s "$zcode"; }
run_python() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" -c "$pcode"; }

paired() {
    zcode=$1 pcode=$2
    read -r a b _ < <(paired_wall "$runs" run_zelvara run_python)
    read -r c _ _ < <(paired_wall "$runs" run_zelvara_one run_python)
    echo "$a $c $b"
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
printf '%-16s %10s %12s %10s %8s %8s\n' case 'ours ms' 'ours 1t ms' 'scipy ms' ratio 'ratio 1t'
read -r a0 c0 b0 < <(paired "$zv_setup" "$py_setup")
for c in "${cases[@]}"; do
    IFS='|' read -r name times op pyop <<< "$c"
    read -r a c1 b < <(paired "$zv_setup for r_ = 1:$times, $op end" "$py_setup
for r_ in range($times):
    $pyop")
    awk -v n="$name" -v k="$times" -v a="$a" -v a0="$a0" -v c="$c1" -v c0="$c0" -v b="$b" -v b0="$b0" 'BEGIN {
        x = (a - a0) * 1000 / k; z = (c - c0) * 1000 / k; y = (b - b0) * 1000 / k
        printf "%-16s %10.1f %12.1f %10.1f %8s %8s\n", n, x, z, y, (y > 0.05 ? sprintf("%.2f", x / y) : "-"),
               (y > 0.05 ? sprintf("%.2f", z / y) : "-") }'
done

if [ -x "$bench_dir/bench_zv_builtin_sf_normtail_bench" ]; then
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$bench_dir/bench_zv_builtin_sf_normtail_bench" \
        --benchmark_filter='(bare|serial)/1000000' --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true 2>/dev/null |
        awk '/median/ { printf "%-36s %8.1f ns per element\n", $1, $2 / 1e6 }'
fi
