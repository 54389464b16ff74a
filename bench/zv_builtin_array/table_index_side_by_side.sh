#!/usr/bin/env bash
# Table row indexing repeated by the real binary, or the same work in NumPy on Debian's python3
# (fancy indexing per column), as a whole process; with no side given it times the two in turn:
#   bash bench/zv_builtin_array/table_index_side_by_side.sh zv|np CASE REPEATS [path/to/zelvara]
#   bash bench/zv_builtin_array/table_index_side_by_side.sh CASE REPEATS [RUNS] [path/to/zelvara]
# T is a 1e6 x 10 double table, idx 1e6 random rows. CASE: rows (R = T(idx,:); NumPy: c[idx]
# for each column), assign (T(idx,[2 5]) = V, V a 1e6 x 2 table; c[idx] = v for two columns),
# delete (U = T; U(idx,:) = []; a mask of the rows that stay, c[mask] per column), times
# (R = TT(tm,:), TT a 1e5-row timetable of ascending seconds, tm 1e4 random times of which a
# few are absent; np.searchsorted, the hits kept and the column taken at them).
# REPEATS 0 measures the set-up alone.
set -euo pipefail
here=$(dirname "$0")

if [ "$1" != zv ] && [ "$1" != np ]; then
  case=$1 reps=$2 runs=${3:-7} bin=${4:-build/bin/zelvara}
  source "$here/../paired_runs.sh"
  zv_side() { bash "$here/table_index_side_by_side.sh" zv "$case" "$reps" "$bin"; }
  np_side() { bash "$here/table_index_side_by_side.sh" np "$case" "$reps"; }
  echo "$case x$reps (zv s, np s, zv/np): $(paired_wall "$runs" zv_side np_side)"
  exit 0
fi

side=$1 case=$2 reps=$3
zelvara=$(realpath "${4:-build/bin/zelvara}")
unset OPENBLAS_CORETYPE OPENBLAS_L2_SIZE

if [ "$side" = zv ]; then
  setup="rng(1); T = array2table(rand(1e6, 10)); idx = randi(1e6, 1e6, 1);"
  case $case in
    rows) body="R = T(idx, :);" ;;
    assign) setup="$setup V = array2table(rand(1e6, 2));"; body="T(idx, [2 5]) = V;" ;;
    delete) body="U = T; U(idx, :) = [];" ;;
    times) setup="TT = timetable(seconds((1:1e5)'), rand(1e5, 1)); tm = seconds(randi(100100, 1e4, 1));"
           body="R = TT(tm, :);" ;;
  esac
  exec "$zelvara" -r "$setup for r = 1:$reps, $body end"
else
  setup="rng = np.random.default_rng(1); cols = [rng.random(10**6) for _ in range(10)]; idx = rng.integers(0, 10**6, 10**6)"
  case $case in
    rows) body="R = [c[idx] for c in cols]" ;;
    assign) setup="$setup
V = [rng.random(10**6) for _ in range(2)]"
            body="cols[1][idx] = V[0]; cols[4][idx] = V[1]" ;;
    delete) body="keep = np.ones(10**6, dtype=bool); keep[idx] = False; U = [c[keep] for c in cols]" ;;
    times) setup="rng = np.random.default_rng(1); times = np.arange(1, 10**5 + 1) * 1000.0; col = rng.random(10**5); tm = rng.integers(1, 100101, 10**4) * 1000.0"
           body="at = np.searchsorted(times, tm); ok = at < times.size; at = at[ok]; at = at[times[at] == tm[ok]]; R = (times[at], col[at])" ;;
  esac
  exec /usr/bin/python3 -c "import numpy as np
$setup
for r in range($reps):
    $body"
fi
