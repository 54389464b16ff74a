#!/usr/bin/env bash
# betainc(u, 2, 3) and betaincinv(u, 2, 3) over 1e6 doubles u uniform on (0.01, 0.99), beside
# scipy.special.betainc and betaincinv on Debian's Python: ours on 1, 8 and 16 threads
# (OMP_NUM_THREADS), scipy on one. Whole processes run in turn (medians, bench/paired_runs.sh),
# the set-up run alone subtracted, in milliseconds per call; then the Google Benchmark program
# bench_zv_builtin_sf_betainc_bench, when built, for the bare GSL and Boost.Math loops and the
# entries' loops on one thread, per element.
#   bash bench/zv_builtin_sf/betainc_side_by_side.sh [path/to/zelvara] [path/to/bench/dir]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
bench_dir=${2:-build/bench}
python=/usr/bin/python3
runs=${ZV_BENCH_RUNS:-5}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
export TZ=UTC LC_ALL=C.UTF-8

zv_setup="u = 0.01 + 0.98 * rand(1, 1e6);"
py_setup="import numpy as np, scipy.special as sc
u = 0.01 + 0.98 * np.random.default_rng(1).random(10**6)"

# name | times | operation | scipy operation
cases=(
  "betainc 1e6|3|y = betainc(u, 2, 3);|y = sc.betainc(2, 3, u)"
  "betaincinv 1e6|1|y = betaincinv(u, 2, 3);|y = sc.betaincinv(2, 3, u)"
)

source "$(dirname "$0")/../paired_runs.sh"
run_zelvara() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE OMP_NUM_THREADS="$threads" "$zelvara" -s "$zcode"; }
run_python() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" -c "$pcode"; }

# Milliseconds per call of ours on 1, 8 and 16 threads and of scipy, set-up subtracted.
paired() {
    local out=() t a b
    zcode=$1 pcode=$2
    for t in 1 8 16; do
        threads=$t
        read -r a b _ < <(paired_wall "$runs" run_zelvara run_python)
        out+=("$a")
    done
    echo "${out[*]} $b"
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
printf '%-16s %9s %9s %9s %9s %7s %7s %7s\n' case '1t ms' '8t ms' '16t ms' 'scipy ms' 'r 1t' 'r 8t' 'r 16t'
read -r s1 s8 s16 sp < <(paired "$zv_setup" "$py_setup")
for c in "${cases[@]}"; do
    IFS='|' read -r name times op pyop <<< "$c"
    read -r t1 t8 t16 p < <(paired "$zv_setup for r_ = 1:$times, $op end" "$py_setup
for r_ in range($times):
    $pyop")
    awk -v n="$name" -v k="$times" -v t1="$t1" -v t8="$t8" -v t16="$t16" -v p="$p" \
        -v s1="$s1" -v s8="$s8" -v s16="$s16" -v sp="$sp" 'BEGIN {
        a = (t1 - s1) * 1000 / k; b = (t8 - s8) * 1000 / k; c = (t16 - s16) * 1000 / k; y = (p - sp) * 1000 / k
        printf "%-16s %9.1f %9.1f %9.1f %9.1f %7.2f %7.2f %7.2f\n", n, a, b, c, y, a / y, b / y, c / y }'
done

if [ -x "$bench_dir/bench_zv_builtin_sf_betainc_bench" ]; then
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$bench_dir/bench_zv_builtin_sf_betainc_bench" \
        --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
fi
