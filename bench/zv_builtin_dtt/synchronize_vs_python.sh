#!/usr/bin/env bash
# synchronize of two interleaved 1e5-row timetables ('union','previous') and retime of 1e6 rows
# into 1e4 hourly bins ('mean'), run by the real binary, by NumPy under /usr/bin/python3 and by
# plain C++ loops (sync_loops.c++), in turn as whole processes, all without the OpenBLAS tuning
# variables. The Python side builds the union with np.union1d, maps with np.searchsorted and bins
# with np.add.reduceat; the C++ side merges and walks. Each case also runs with one call only,
# so the set-up (building the data, loading libraries, the first call) is taken off and the time
# of one further call is shown beside the whole-process figures. The scripts are named case_*
# so that they do not hide the builtins.
#   [ZV_BENCH_RUNS=7] bash bench/zv_builtin_dtt/synchronize_vs_python.sh [path/to/zelvara]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../paired_runs.sh"
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
loops=$work/sync_loops
c++ -O2 -std=c++20 -x c++ "$here/sync_loops.c++" -o "$loops"
cd "$work"
run_zelvara() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -m "$work/case_$1.m"; }
run_python() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$work/case_$1.py"; }

reps=40
runs=${ZV_BENCH_RUNS:-7}
write_cases() {  # $1 = calls, $2 = suffix of the file names
cat > case_sync$2.m <<M
A = timetable(seconds(2*(0:1e5-1)'), (1:1e5)');
B = timetable(seconds(2*(0:1e5-1)' + 1), (1:1e5)');
for rep = 1:$1, S = synchronize(A, B, 'union', 'previous'); end
M
cat > case_sync$2.py <<P
import numpy as np
ta = 2000.0 * np.arange(10**5); tb = ta + 1000.0
xa = np.arange(1, 10**5 + 1) * 1.0; xb = xa.copy()
for rep in range($1):
    t = np.union1d(ta, tb)
    ia = np.searchsorted(ta, t, side='right') - 1
    ib = np.searchsorted(tb, t, side='right') - 1
    ya = np.where(ia >= 0, xa[np.maximum(ia, 0)], np.nan)
    yb = np.where(ib >= 0, xb[np.maximum(ib, 0)], np.nan)
P
cat > case_retime$2.m <<M
TT = timetable(seconds(36*(0:1e6-1)'), mod((0:1e6-1)', 977));
for rep = 1:$1, S = retime(TT, 'hourly', 'mean'); end
M
cat > case_retime$2.py <<P
import numpy as np
t = 36000.0 * np.arange(10**6); x = (np.arange(10**6) % 977) * 1.0
for rep in range($1):
    edges = np.arange(0.0, np.ceil(t[-1] / 3.6e6) * 3.6e6 + 1, 3.6e6)
    starts = np.searchsorted(t, edges[:-1], side='left')
    counts = np.diff(np.append(starts, len(t)))
    sums = np.add.reduceat(x, starts)
    m = np.where(counts > 0, sums / np.maximum(counts, 1), np.nan)
P
}
write_cases $((reps + 1)) ""
write_cases 1 _once
for c in sync retime; do
    eval "zv_$c() { run_zelvara $c; }; zv_${c}_once() { run_zelvara ${c}_once; }"
    eval "np_$c() { run_python $c; }; np_${c}_once() { run_python ${c}_once; }"
    eval "cpp_$c() { \"$loops\" $c $((reps + 1)); }; cpp_${c}_once() { \"$loops\" $c 1; }"
done
per_call() { awk -v a="$1" -v b="$2" -v n=$reps 'BEGIN { printf "%.1f\n", (a - b) * 1000 / n }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f\n", (b > 0 ? a / b : 0) }'; }
printf '%-34s %9s %9s %6s | %8s %8s %8s %6s %6s\n' case 'zelvara s' 'python s' 'A/B' 'zv ms' 'np ms' 'c++ ms' 'zv/np' 'zv/c++'
for c in sync retime; do
    read -r a b r < <(paired_wall "$runs" zv_$c np_$c)
    read -r a1 b1 _ < <(paired_wall "$runs" zv_${c}_once np_${c}_once)
    read -r p p1 _ < <(paired_wall "$runs" cpp_$c cpp_${c}_once)
    za=$(per_call "$a" "$a1"); nb=$(per_call "$b" "$b1"); cc=$(per_call "$p" "$p1")
    label="synchronize union previous 2x1e5"
    [ $c = retime ] && label="retime hourly mean 1e6"
    printf '%-34s %9s %9s %6s | %8s %8s %8s %6s %6s\n' "$label (x$((reps + 1)))" "$a" "$b" "$r" "$za" "$nb" "$cc" \
        "$(ratio "$za" "$nb")" "$(ratio "$za" "$cc")"
done
