#!/usr/bin/env bash
# zelv_eig and zelv_svd run by the real binary beside scipy.sparse.linalg's eigsh and svds under
# /usr/bin/python3, in turn as whole processes (A = zelvara, B = Python), both without the OpenBLAS
# tuning variables and with the same tolerance, 1e-14. Each side builds the same matrix: the 2-D
# Laplacian of an m x m grid, or an n x n matrix with about e entries whose rows, columns and
# values come from integer Lehmer steps (exact in doubles on both sides).
#   bash bench/zv_builtin_math/sparse_eigen_vs_python.sh [path/to/zelvara] [case filter regex] [runs]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
source "$(dirname "$0")/../paired_runs.sh"
filter=${2:-.}
runs=${3:-3}
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
run_zelvara() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -m "$work/case.m"; }
run_python() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$work/case.py"; }

# The 2-D Laplacian of an m x m grid (n = m^2).
grid_m='n = m^2; id = 1:n; e = id(mod(id, m) ~= 0);
A = sparse([id, 1:n-m, m+1:n, e, e+1], [id, m+1:n, 1:n-m, e+1, e], [4*ones(1,n), -ones(1,4*m*(m-1))], n, n);'
grid_py='import numpy as np, scipy.sparse as sp, scipy.sparse.linalg as sl
n = m*m; idx = np.arange(1, n + 1); e = idx[idx % m != 0]
i = np.concatenate([idx, np.arange(1, n-m+1), np.arange(m+1, n+1), e, e+1]) - 1
j = np.concatenate([idx, np.arange(m+1, n+1), np.arange(1, n-m+1), e+1, e]) - 1
v = np.concatenate([4*np.ones(n), -np.ones(4*m*(m-1))])
A = sp.csc_matrix((v, (i, j)), shape=(n, n))'
# n x n, e entries (duplicates summed): three Lehmer steps of each entry's number.
random_m='M = 2147483647; t = 1:e; x = mod(t*48271, M); x = mod(x*48271, M); x = mod(x*48271, M);
r = mod(x, n) + 1; x = mod(x*48271, M); c = mod(x, n) + 1; x = mod(x*48271, M);
A = sparse(r, c, mod(x, 1000)/1000 + 0.001, n, n);'
random_py='import numpy as np, scipy.sparse as sp, scipy.sparse.linalg as sl
M = 2147483647; x = np.arange(1, e + 1, dtype=np.int64) * 48271 % M; x = x * 48271 % M; x = x * 48271 % M
r = x % n; x = x * 48271 % M; c = x % n; x = x * 48271 % M
A = sp.csc_matrix(((x % 1000) / 1000 + 0.001, (r, c)), shape=(n, n))'

# name | sizes in the language | sizes in Python | builder | operation in the language | the same in Python
cases=(
  "eig 2-D Laplacian 300^2, k=6|m = 300;|m = 300|grid|d = zelv_eig(A, 6);|d = sl.eigsh(A, k=6, tol=1e-14, return_eigenvectors=False)"
  "svd 2-D Laplacian 300^2, k=6|m = 300;|m = 300|grid|s = zelv_svd(A, 6);|s = sl.svds(A, k=6, tol=1e-14, return_singular_vectors=False)"
  "svd random 1e5, 5e5 entries, k=6|n = 1e5; e = 5e5;|n = 100000; e = 500000|random|s = zelv_svd(A, 6);|s = sl.svds(A, k=6, tol=1e-14, return_singular_vectors=False)"
)
printf '%-36s %10s %10s %8s\n' case 'zelvara s' 'python s' 'A/B'
for c in "${cases[@]}"; do
    IFS='|' read -r name zsize psize builder zop pop <<< "$c"
    [[ "$name" =~ $filter ]] || continue
    zb=${builder}_m; pb=${builder}_py
    printf '%s\n' "$zsize" "${!zb}" "$zop" "disp(sort(${zop:0:1}, 'descend')')" > case.m
    printf '%s\n' "$psize" "${!pb}" "$pop" "print(np.sort(${pop:0:1})[::-1])" > case.py
    read -r a b r < <(paired_wall "$runs" run_zelvara run_python)
    printf '%-36s %10s %10s %8s\n' "$name" "$a" "$b" "$r"
done
