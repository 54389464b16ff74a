#!/usr/bin/env bash
# atan2, hypot, pow2 and idivide run by the real binary beside NumPy under /usr/bin/python3.
# Each figure is whole-process wall time with R repetitions less that with none (the set-up),
# divided by R: milliseconds per operation, median of three runs of each.
#   bash bench/zv_builtin_math/two_input_vs_python.sh [path/to/zelvara] [case filter regex]
# OMP_NUM_THREADS, when set, limits both sides.
set -euo pipefail

source "$(dirname "$0")/vs_python.sh"
vs_python_start "$@"

zsetup='n = 1e7; a = (1:n)'"'"' / n - 0.3; b = a(n:-1:1); e = round(a * 40); col = (1:4000)'"'"' / 4000; row = (1:2500) / 2500; ia = int32(a * 1e6); ib = int32(b * 100) + 7;'
psetup=$'import numpy as np\nn = 10**7\na = np.arange(1, n + 1).reshape(-1, 1) / n - 0.3; b = a[::-1].copy(); e = np.round(a * 40)\ncol = np.arange(1, 4001).reshape(-1, 1) / 4000; row = np.arange(1, 2501).reshape(1, -1) / 2500\nia = np.rint(a * 1e6).astype(np.int32); ib = (np.rint(b * 100) + 7).astype(np.int32)'

# name | reps | operation in the language | the same in NumPy
cases=(
  "atan2 1e7|10|c = atan2(a, b);|c = np.arctan2(a, b)"
  "atan2 scalar 1e7|10|c = atan2(0.5, a);|c = np.arctan2(0.5, a)"
  "atan2 col row 1e7|10|c = atan2(col, row);|c = np.arctan2(col, row)"
  "hypot 1e7|10|c = hypot(a, b);|c = np.hypot(a, b)"
  "pow2(F,E) 1e7|10|c = pow2(a, e);|c = np.ldexp(a, e.astype(np.int32))"
  "pow2(x) 1e7|10|c = pow2(a);|c = np.exp2(a)"
  "idivide floor int32 1e7|10|c = idivide(ia, ib, 'floor');|c = np.floor_divide(ia, ib)"
  "idivide fix int32 1e7|10|c = idivide(ia, ib);|c = (ia / ib).astype(np.int32)"
)
run_cases "$zsetup" "$psetup" "${cases[@]}"
