#!/usr/bin/env bash
# asin, acos, atanh and acosd run by the real binary beside numpy.emath (the same whole-array
# real-or-complex decision) under /usr/bin/python3, once with every element in the real domain
# and once with one element outside it. Milliseconds per operation: whole-process wall time with
# R repetitions less that with none, divided by R, median of three runs of each.
#   bash bench/zv_builtin_math/inverse_vs_python.sh [path/to/zelvara] [case filter regex]
# OMP_NUM_THREADS, when set, limits both sides.
set -euo pipefail

source "$(dirname "$0")/vs_python.sh"
vs_python_start "$@"

zsetup='n = 1e7; x = ((1:n)'"'"' / n) * 1.8 - 0.9; y = x; y(end) = 2;'
psetup=$'import numpy as np\nn = 10**7\nx = (np.arange(1, n + 1).reshape(-1, 1) / n) * 1.8 - 0.9; y = x.copy(); y[-1] = 2'

# name | reps | operation in the language | the same in NumPy
cases=(
  "asin real 1e7|10|c = asin(x);|c = np.emath.arcsin(x)"
  "asin one outside 1e7|5|c = asin(y);|c = np.emath.arcsin(y)"
  "acos real 1e7|10|c = acos(x);|c = np.emath.arccos(x)"
  "atanh real 1e7|10|c = atanh(x);|c = np.emath.arctanh(x)"
  "atanh one outside 1e7|5|c = atanh(y);|c = np.emath.arctanh(y)"
  "acosd real 1e7|10|c = acosd(x);|c = np.degrees(np.arccos(x))"
)
run_cases "$zsetup" "$psetup" "${cases[@]}"
