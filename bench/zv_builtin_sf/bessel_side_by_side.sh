#!/usr/bin/env bash
# besselj(2.5,x), bessely(2.5,x), besseli(0,x,1), besseli(2.5,x) and besselk(2.5,x) over 1e6
# doubles in (0.1, 50), and besselj(0,x) over 1e6 doubles spread evenly in log x over
# (0.1, 1e15), beside scipy.special jv, yv, ive, iv and kv on Debian's Python. Whole processes
# run in turn (medians, bench/paired_runs.sh), the set-up run alone subtracted, in milliseconds
# per call; then the Google Benchmark program bench_zv_builtin_sf_bessel_bench, when built, for
# the bare GSL loops beside the builtins on one thread, in ns per element.
#   bash bench/zv_builtin_sf/bessel_side_by_side.sh [path/to/zelvara] [path/to/bench/dir]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
bench_dir=${2:-build/bench}
python=/usr/bin/python3
runs=${ZV_BENCH_RUNS:-5}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
export TZ=UTC LC_ALL=C.UTF-8

zv_setup="x = 0.1 + 49.9 * rand(1, 1e6); w = 0.1 * 10 .^ (16 * rand(1, 1e6));"
py_setup="import numpy as np, scipy.special as sc
g = np.random.default_rng(1)
x = 0.1 + 49.9 * g.random(10**6)
w = 0.1 * 10 ** (16 * g.random(10**6))"

# name | operation | scipy operation
cases=(
  "besselj(2.5,x)|y = besselj(2.5, x);|y = sc.jv(2.5, x)"
  "bessely(2.5,x)|y = bessely(2.5, x);|y = sc.yv(2.5, x)"
  "besseli(0,x,1)|y = besseli(0, x, 1);|y = sc.ive(0, x)"
  "besseli(2.5,x)|y = besseli(2.5, x);|y = sc.iv(2.5, x)"
  "besselk(2.5,x)|y = besselk(2.5, x);|y = sc.kv(2.5, x)"
  "besselj(0,w) to 1e15|y = besselj(0, w);|y = sc.jv(0, w)"
)

source "$(dirname "$0")/../paired_runs.sh"
run_zelvara() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -s "$zcode"; }
run_python() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" -c "$pcode"; }

paired() {
    zcode=$1 pcode=$2
    paired_wall "$runs" run_zelvara run_python | awk '{ print $1, $2 }'
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
printf '%-22s %10s %10s %8s\n' case 'ours ms' 'scipy ms' ratio
read -r a0 b0 < <(paired "$zv_setup" "$py_setup")
for c in "${cases[@]}"; do
    IFS='|' read -r name op pyop <<< "$c"
    read -r a b < <(paired "$zv_setup $op" "$py_setup
$pyop")
    awk -v n="$name" -v a="$a" -v a0="$a0" -v b="$b" -v b0="$b0" 'BEGIN {
        x = (a - a0) * 1000; y = (b - b0) * 1000
        printf "%-22s %10.1f %10.1f %8s\n", n, x, y, (y > 0.05 ? sprintf("%.2f", x / y) : "-") }'
done

if [ -x "$bench_dir/bench_zv_builtin_sf_bessel_bench" ]; then
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$bench_dir/bench_zv_builtin_sf_bessel_bench" \
        --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
        awk '/median/ { sub("/real_time_median", "", $1); printf "%-36s %8.1f ns\n", $1, $2 / 1e6 }'
fi
