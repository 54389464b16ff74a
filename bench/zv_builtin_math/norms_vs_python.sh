#!/usr/bin/env bash
# norm, pinv, rank, dot and trace run by the real binary beside NumPy under /usr/bin/python3, in
# turn as whole processes (A = zelvara, B = Python), both without the OpenBLAS tuning variables.
# Each side builds the same operands (sin and cos of 1:N in column order, plus n on the diagonal
# for the square matrices) and runs the operation R times, so that the operation outweighs the
# start-up of either process.
#   bash bench/zv_builtin_math/norms_vs_python.sh [path/to/zelvara] [case filter regex]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
source "$(dirname "$0")/../paired_runs.sh"
filter=${2:-.}
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
run_zelvara() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -m "$work/case.m"; }
run_python() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$work/case.py"; }

square_z='n = 1000; A = reshape(sin(1:n*n), n, n) + n*eye(n);'
square_p='n = 1000; A = np.sin(np.arange(1, n*n + 1)).reshape(n, n, order="F") + n*np.eye(n)'
vectors_z='a = sin(1:1e7)'"'"'; b = cos(1:1e7)'"'"';'
vectors_p='a = np.sin(np.arange(1, 1e7 + 1)); b = np.cos(np.arange(1, 1e7 + 1))'
columns_z="$vectors_z A = reshape(a, 1e4, 1e3); B = reshape(b, 1e4, 1e3);"
columns_p="$vectors_p; A = a.reshape(10000, 1000, order='F'); B = b.reshape(10000, 1000, order='F')"
diagonal_z='A = reshape(sin(1:1e8), 1e4, 1e4);'
diagonal_p='A = np.sin(np.arange(1, 1e8 + 1)).reshape(10000, 10000, order="F")'

# name | reps | set-up in the language | the same in Python | operation | the same in Python
cases=(
  "norm 2 1000|3|$square_z|$square_p|x = norm(A);|x = np.linalg.norm(A, 2)"
  "pinv 1000|3|$square_z|$square_p|X = pinv(A);|X = np.linalg.pinv(A)"
  "rank 1000|3|$square_z|$square_p|k = rank(A);|k = np.linalg.matrix_rank(A)"
  "dot 1e7|20|$vectors_z|$vectors_p|x = dot(a, b);|x = np.dot(a, b)"
  "column dot 1e4x1e3|20|$columns_z|$columns_p|c = dot(A, B);|c = np.einsum('ij,ij->j', A, B)"
  "trace 1e4x1e4|1000|$diagonal_z|$diagonal_p|t = trace(A);|t = np.trace(A)"
)
printf '%-28s %10s %10s %8s\n' case 'zelvara s' 'python s' 'A/B'
for c in "${cases[@]}"; do
    IFS='|' read -r name reps zset pset zop pop <<< "$c"
    [[ "$name" =~ $filter ]] || continue
    printf '%s\n' "$zset" "for rep = 1:$reps, $zop end" > case.m
    printf '%s\n' "import numpy as np" "$pset" "for rep in range($reps): $pop" > case.py
    read -r a b r < <(paired_wall 3 run_zelvara run_python)
    printf '%-28s %10s %10s %8s\n' "$name (x$reps)" "$a" "$b" "$r"
done
