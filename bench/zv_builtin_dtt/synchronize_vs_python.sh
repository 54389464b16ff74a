#!/usr/bin/env bash
# synchronize of two interleaved 1e5-row timetables ('union','previous') and retime of 1e6 rows
# into 1e4 hourly bins ('mean'), run by the real binary beside NumPy under /usr/bin/python3, in
# turn as whole processes (A = zelvara, B = Python), both without the OpenBLAS tuning variables.
# The Python side builds the union with np.union1d, maps with np.searchsorted and bins with
# np.add.reduceat. Each case also runs with no repetitions, so the set-up (building the data)
# is taken off and the time of one call is shown beside the whole-process figures. The scripts
# are named case_* so that they do not hide the builtins.
#   bash bench/zv_builtin_dtt/synchronize_vs_python.sh [path/to/zelvara]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
source "$(dirname "$0")/../paired_runs.sh"
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
run_zelvara() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -m "$work/case_$1.m"; }
run_python() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$work/case_$1.py"; }

reps=10
write_cases() {  # $1 = repetitions, $2 = suffix of the file names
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
write_cases $reps ""
write_cases 0 _setup
for c in sync retime; do
    for s in "" _setup; do
        eval "run_zelvara_$c$s() { run_zelvara $c$s; }"
        eval "run_python_$c$s() { run_python $c$s; }"
    done
done
printf '%-40s %10s %10s %8s %12s %12s %8s\n' case 'zelvara s' 'python s' 'A/B' 'zelvara ms' 'python ms' 'A/B'
for c in sync retime; do
    read -r a b r < <(paired_wall 3 run_zelvara_$c run_python_$c)
    read -r a0 b0 r0 < <(paired_wall 3 run_zelvara_${c}_setup run_python_${c}_setup)
    read -r ca cb cr < <(awk -v a="$a" -v b="$b" -v a0="$a0" -v b0="$b0" -v n=$reps \
        'BEGIN { x = (a - a0) * 1000 / n; y = (b - b0) * 1000 / n; printf "%.1f %.1f %.2f\n", x, y, (y > 0 ? x / y : 0) }')
    label="synchronize union previous 2x1e5 (x$reps)"
    [ $c = retime ] && label="retime hourly mean 1e6 (x$reps)"
    printf '%-40s %10s %10s %8s %12s %12s %8s\n' "$label" "$a" "$b" "$r" "$ca" "$cb" "$cr"
done
