#!/usr/bin/env bash
# synchronize of two interleaved 1e5-row timetables ('union','previous') and retime of 1e6 rows
# into 1e4 hourly bins ('mean'), run by the real binary beside NumPy under /usr/bin/python3, in
# turn as whole processes (A = zelvara, B = Python), both without the OpenBLAS tuning variables.
# The Python side builds the union with np.union1d, maps with np.searchsorted and bins with
# np.add.reduceat. The scripts are named case_* so that they do not hide the builtins.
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
cat > case_sync.m <<M
A = timetable(seconds(2*(0:1e5-1)'), (1:1e5)');
B = timetable(seconds(2*(0:1e5-1)' + 1), (1:1e5)');
for rep = 1:$reps, S = synchronize(A, B, 'union', 'previous'); end
M
cat > case_sync.py <<P
import numpy as np
ta = 2000.0 * np.arange(10**5); tb = ta + 1000.0
xa = np.arange(1, 10**5 + 1) * 1.0; xb = xa.copy()
for rep in range($reps):
    t = np.union1d(ta, tb)
    ia = np.searchsorted(ta, t, side='right') - 1
    ib = np.searchsorted(tb, t, side='right') - 1
    ya = np.where(ia >= 0, xa[np.maximum(ia, 0)], np.nan)
    yb = np.where(ib >= 0, xb[np.maximum(ib, 0)], np.nan)
P
cat > case_retime.m <<M
TT = timetable(seconds(36*(0:1e6-1)'), mod((0:1e6-1)', 977));
for rep = 1:$reps, S = retime(TT, 'hourly', 'mean'); end
M
cat > case_retime.py <<P
import numpy as np
t = 36000.0 * np.arange(10**6); x = (np.arange(10**6) % 977) * 1.0
for rep in range($reps):
    edges = np.arange(0.0, np.ceil(t[-1] / 3.6e6) * 3.6e6 + 1, 3.6e6)
    starts = np.searchsorted(t, edges[:-1], side='left')
    counts = np.diff(np.append(starts, len(t)))
    sums = np.add.reduceat(x, starts)
    m = np.where(counts > 0, sums / np.maximum(counts, 1), np.nan)
P
run_zelvara_sync() { run_zelvara sync; }
run_python_sync() { run_python sync; }
run_zelvara_retime() { run_zelvara retime; }
run_python_retime() { run_python retime; }
printf '%-40s %10s %10s %8s\n' case 'zelvara s' 'python s' 'A/B'
read -r a b r < <(paired_wall 3 run_zelvara_sync run_python_sync)
printf '%-40s %10s %10s %8s\n' "synchronize union previous 2x1e5 (x$reps)" "$a" "$b" "$r"
read -r a b r < <(paired_wall 3 run_zelvara_retime run_python_retime)
printf '%-40s %10s %10s %8s\n' "retime hourly mean 1e6 (x$reps)" "$a" "$b" "$r"
