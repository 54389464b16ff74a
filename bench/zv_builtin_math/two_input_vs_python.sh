#!/usr/bin/env bash
# atan2, hypot, pow2 and idivide run by the real binary beside NumPy under /usr/bin/python3, at
# 1e3 to 1e7 elements and 1, 8 and 16 threads (OMP_NUM_THREADS on both sides). Each figure is
# whole-process wall time with R repetitions less that with none (the set-up), divided by R:
# milliseconds per operation, median of three runs of each.
#   bash bench/zv_builtin_math/two_input_vs_python.sh [path/to/zelvara] [case filter regex] [sizes] [threads]
# sizes and threads are blank-separated lists (default "1e3 1e4 1e5 1e6 1e7" and "1 8 16").
set -euo pipefail

source "$(dirname "$0")/vs_python.sh"
vs_python_start "$@"
sizes=${3:-1e3 1e4 1e5 1e6 1e7}
threads=${4:-1 8 16}

for t in $threads; do
  export OMP_NUM_THREADS=$t
  for s in $sizes; do
    n=$(awk -v s="$s" 'BEGIN { printf "%d", s }')
    # About 3e7 elements per timed run for atan2 and pow2(x), twice that for hypot and pow2(F, E),
    # four times for idivide; the column against the row is k x m with k = 1.6 m.
    reps=$(awk -v n="$n" 'BEGIN { r = int(3e7 / n); print (r < 5 ? 5 : r) }')
    k=$(awk -v n="$n" 'BEGIN { printf "%d", sqrt(1.6 * n) + 0.5 }')
    m=$(awk -v n="$n" -v k="$k" 'BEGIN { printf "%d", n / k + 0.5 }')
    zsetup="n = $n; a = (1:n)' / n - 0.3; b = a(n:-1:1); e = round(a * 40); col = (1:$k)' / $k; row = (1:$m) / $m; ia = int32(a * 1e6); ib = int32(b * 100) + 7;"
    psetup=$'import numpy as np\n'"n = $n"$'\na = np.arange(1, n + 1).reshape(-1, 1) / n - 0.3; b = a[::-1].copy(); e = np.round(a * 40)\n'"col = np.arange(1, $k + 1).reshape(-1, 1) / $k; row = np.arange(1, $m + 1).reshape(1, -1) / $m"$'\nia = np.rint(a * 1e6).astype(np.int32); ib = (np.rint(b * 100) + 7).astype(np.int32)'
    echo "threads $t, $s elements"
    # name | reps | operation in the language | the same in NumPy
    run_cases "$zsetup" "$psetup" \
      "atan2|$reps|c = atan2(a, b);|c = np.arctan2(a, b)" \
      "atan2 scalar|$reps|c = atan2(0.5, a);|c = np.arctan2(0.5, a)" \
      "atan2 col row|$reps|c = atan2(col, row);|c = np.arctan2(col, row)" \
      "hypot|$((2 * reps))|c = hypot(a, b);|c = np.hypot(a, b)" \
      "pow2(F,E)|$((2 * reps))|c = pow2(a, e);|c = np.ldexp(a, e.astype(np.int32))" \
      "pow2(x)|$reps|c = pow2(a);|c = np.exp2(a)" \
      "idivide floor int32|$((4 * reps))|c = idivide(ia, ib, 'floor');|c = np.floor_divide(ia, ib)" \
      "idivide fix int32|$((4 * reps))|c = idivide(ia, ib);|c = (ia / ib).astype(np.int32)" \
      "idivide ceil int32|$((4 * reps))|c = idivide(ia, ib, 'ceil');|c = -np.floor_divide(-ia, ib)" \
      "idivide round int32|$((4 * reps))|c = idivide(ia, ib, 'round');|c = np.rint(ia / ib).astype(np.int32)"
  done
done
