#!/usr/bin/env bash
# find, kron, tril, diag and diff run by the real binary beside NumPy's nonzero, kron, tril, diag and diff
# under /usr/bin/python3, and tril beside a plain copy of the same matrix. Each figure is
# whole-process wall time with R repetitions less that with none (the set-up), divided by R:
# milliseconds per operation, median of three runs of each.
#   bash bench/zv_builtin_math/array_vs_python.sh [path/to/zelvara] [case filter regex]
set -euo pipefail

source "$(dirname "$0")/vs_python.sh"
vs_python_start "$@"

zsetup='x = double(mod((1:1e7)'"'"' * 7919, 10) == 3); A = reshape(1:1e6, 1000, 1000) / 7; B = magic(10); T = reshape(mod((1:16e6) * 0.618, 1), 4000, 4000); v = 1:1e4;'
psetup=$'import numpy as np\nx = ((np.arange(1, 10**7 + 1).reshape(-1, 1) * 7919) % 10 == 3).astype(float)\nA = (np.arange(1, 10**6 + 1).reshape(1000, 1000, order="F") / 7)\nB = np.arange(1, 101.0).reshape(10, 10)\nT = np.mod(np.arange(1, 16 * 10**6 + 1) * 0.618, 1).reshape(4000, 4000, order="F")\nv = np.arange(1, 10001.0)'

# name | reps | operation in the language | the same in NumPy
cases=(
  "find 1e7 10%|10|f = find(x);|f = np.nonzero(x)"
  "kron 1000x1000 10x10|3|K = kron(A, B);|K = np.kron(A, B)"
  "tril 4000x4000|10|L = tril(T);|L = np.tril(T)"
  "copy 4000x4000|10|L = T + 0;|L = T.copy()"
  "diag 1e4|10|D = diag(v);|D = np.diag(v)"
  "diff 1e7|10|d = diff(x);|d = np.diff(x, axis=0)"
)
run_cases "$zsetup" "$psetup" "${cases[@]}"
