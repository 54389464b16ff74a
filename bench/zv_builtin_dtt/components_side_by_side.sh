#!/usr/bin/env bash
# year, month, [h,m,s] = hms(t) and dateshift(t,'start','day') of 1e6 datetimes (13-minute
# steps from 2000-01-01, about 25 years) in UTC and in Europe/Berlin, run by the real binary
# beside NumPy datetime64 conversions of the same instants (astype('datetime64[Y]') and friends;
# NumPy has no zones, so its figures serve both rows), whole processes run in turn (medians,
# bench/paired_runs.sh), the set-up run alone subtracted, in milliseconds per operation. The
# comparison with a plain C++ loop over the stored milliseconds is the Google Benchmark program
# bench_zv_builtin_dtt_components_bench, run at the end when built. Each row is measured on one
# thread and on all of them (ZV_BENCH_THREADS, default "1 all").
#   bash bench/zv_builtin_dtt/components_side_by_side.sh [path/to/zelvara] [path/to/bench/dir]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
bench_dir=${2:-build/bench}
python=/usr/bin/python3
runs=${ZV_BENCH_RUNS:-5}
thread_counts=${ZV_BENCH_THREADS:-1 all}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
export TZ=UTC LC_ALL=C.UTF-8

zv_setup() { echo "t = datetime(2000,1,1,'TimeZone','$1') + minutes((0:1e6-1)*13);"; }
np_setup="import numpy as np
t = np.datetime64('2000-01-01T00:00:00.000') + (np.arange(10**6) * 780000).astype('timedelta64[ms]')"

# name | times | operation | NumPy operation
cases=(
  "year|20|y = year(t);|y = t.astype('datetime64[Y]').astype(np.int64) + 1970"
  "month|20|m = month(t);|m = t.astype('datetime64[M]').astype(np.int64) % 12 + 1"
  "[h,m,s] = hms(t)|20|[h, m, s] = hms(t);|d = (t - t.astype('datetime64[D]')).astype(np.int64); h = d // 3600000; m = d // 60000 % 60; s = d % 60000 / 1000"
  "dateshift start day|20|d = dateshift(t, 'start', 'day');|d = t.astype('datetime64[D]').astype('datetime64[ms]')"
)

source "$(dirname "$0")/../paired_runs.sh"
# threads: a count, or all (the default team).
with_threads() { if [ "$threads" = all ]; then env -u OMP_NUM_THREADS "$@"; else env OMP_NUM_THREADS="$threads" "$@"; fi; }
run_zelvara() { with_threads env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -s "$zcode"; }
run_python() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" -c "$pcode"; }

paired() {
    zcode=$1 pcode=$2
    paired_wall "$runs" run_zelvara run_python | awk '{ print $1, $2 }'
}

printf '%-22s %-14s %7s %10s %10s %8s\n' case zone threads 'ours ms' 'NumPy ms' ratio
for threads in $thread_counts; do
    for zone in UTC Europe/Berlin; do
        setup=$(zv_setup "$zone")
        read -r a0 b0 < <(paired "$setup" "$np_setup")
        for c in "${cases[@]}"; do
            IFS='|' read -r name times op npop <<< "$c"
            read -r a b < <(paired "$setup for r_ = 1:$times, $op end" "$np_setup
for r_ in range($times):
    $npop")
            awk -v n="$name" -v z="$zone" -v th="$threads" -v k="$times" -v a="$a" -v a0="$a0" -v b="$b" -v b0="$b0" 'BEGIN {
                x = (a - a0) * 1000 / k; y = (b - b0) * 1000 / k
                printf "%-22s %-14s %7s %10.1f %10.1f %8s\n", n, z, th, x, y, (y > 0.05 ? sprintf("%.2f", x / y) : "-") }'
        done
    done
done

if [ -x "$bench_dir/bench_zv_builtin_dtt_components_bench" ]; then
    for threads in $thread_counts; do
        # Idle threads sleep, as the program's launcher has them.
        with_threads env OMP_WAIT_POLICY=passive "$bench_dir/bench_zv_builtin_dtt_components_bench" --benchmark_repetitions=7 \
            --benchmark_report_aggregates_only=true 2>/dev/null |
            awk -v th="$threads" '/median/ { printf "%-36s %4s threads %8s ms\n", $1, th, $2 }'
    done
fi
