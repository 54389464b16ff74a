#!/usr/bin/env bash
# Sparse [L,U,P,Q] = lu(S) run by the real binary beside SciPy's splu under /usr/bin/python3, on
# the five-point convection-diffusion matrix of a g x g grid (unsymmetric values, symmetric
# pattern). Milliseconds per factorization (whole-process wall time with the factorization less
# that without, median of three runs of each), then nnz(L+U) and peak resident memory of one run
# of each side. BLAS on one thread on both sides.
#   bash bench/zv_builtin_math/lu_permuted_vs_python.sh [path/to/zelvara] [case filter regex] [g]
set -euo pipefail

source "$(dirname "$0")/vs_python.sh"
g=${3:-1000}
vs_python_start "$@"
export OPENBLAS_NUM_THREADS=1 OMP_NUM_THREADS=1
echo "grid $g x $g, BLAS threads $OPENBLAS_NUM_THREADS"

zsetup="g = $g; N = g * g; q = (1:N)'; h = q(mod(q, g) ~= 0); w = q(q + g <= N);
G = sparse([q; h; h + 1; w; w + g], [q; h + 1; h; w + g; w], [4 * ones(N, 1); -1.3 * ones(numel(h), 1); -0.7 * ones(numel(h), 1); -1.1 * ones(numel(w), 1); -0.9 * ones(numel(w), 1)], N, N);"
psetup=$'import numpy as np, scipy.sparse as sp, scipy.sparse.linalg as spl\n'"g = $g"$'\nN = g * g; q = np.arange(1, N + 1); h = q[q % g != 0]; w = q[q + g <= N]\nG = sp.csc_matrix((np.concatenate([4.0 * np.ones(N), -1.3 * np.ones(h.size), -0.7 * np.ones(h.size), -1.1 * np.ones(w.size), -0.9 * np.ones(w.size)]), (np.concatenate([q, h, h + 1, w, w + g]) - 1, np.concatenate([q, h + 1, h, w + g, w]) - 1)), shape=(N, N))'

cases=(
  "grid [L,U,P,Q]|1|[L, U, P, Q] = lu(G);|F = spl.splu(G)"
)
run_cases "$zsetup" "$psetup" "${cases[@]}"

printf '%s\n' "$zsetup" "[L, U, P, Q] = lu(G); fprintf('ours nnz(L+U) %d residual %g\n', nnz(L) + nnz(U), norm(P*G*Q - L*U, 1) / norm(G, 1));" > fill.m
printf '%s\n' "$psetup" "F = spl.splu(G); print('peer nnz(L+U)', F.L.nnz + F.U.nnz)" > fill.py
/usr/bin/time -f 'ours peak %M KiB' "$zelvara" -m fill.m
env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/time -f 'peer peak %M KiB' "$python" fill.py
