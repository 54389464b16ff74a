#!/usr/bin/env bash
# lag of a regular 1e6-row timetable run by the real binary beside NumPy under /usr/bin/python3,
# in turn as whole processes (A = zelvara, B = Python), both without the OpenBLAS tuning
# variables. The Python side shifts the same column by slicing into a NaN-filled copy; the
# regularity test (one pass over the row times) is timed on both sides.
#   bash bench/zv_builtin_dtt/lag_vs_python.sh [path/to/zelvara]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
source "$(dirname "$0")/../paired_runs.sh"
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
run_zelvara() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -m "$work/case.m"; }
run_python() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$work/case.py"; }

reps=50
cat > case.m <<M
TT = timetable(seconds((0:1e6-1)'), mod((0:1e6-1)', 977));
for rep = 1:$reps, L = lag(TT, 3); end
M
cat > case.py <<P
import numpy as np
t = np.arange(10**6) * 1000.0
x = (np.arange(10**6) % 977) * 1.0
for rep in range($reps):
    d = np.diff(t)
    regular = d[0] != 0 and bool(np.all(d == d[0]))
    y = np.empty_like(x); y[:3] = np.nan; y[3:] = x[:-3]
P
printf '%-28s %10s %10s %8s\n' case 'zelvara s' 'python s' 'A/B'
read -r a b r < <(paired_wall 3 run_zelvara run_python)
printf '%-28s %10s %10s %8s\n' "lag(TT,3) 1e6 (x$reps)" "$a" "$b" "$r"
