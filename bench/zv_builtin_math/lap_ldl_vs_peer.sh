#!/usr/bin/env bash
# Sparse L D L' as [L,D,P] = ldl(S) runs it (the 1000 x 1000 grid Laplacian and the saddle-point
# matrix [K B';B 0]), solves with 1 and 8 right-hand sides on the grid's Cholesky factor, and the
# in-place reference elimination, beside the same collection's L D L' and solve called from the
# same bench program; then the builtin itself on the grid, timed from the language (the value
# conversions included). Both sides without the OpenBLAS tuning variables and with one BLAS thread.
#   bash bench/zv_builtin_math/lap_ldl_vs_peer.sh [bench program] [zelvara binary]
set -euo pipefail
bench=$(realpath "${1:-build-bench/bench/bench_zv_builtin_math_lap_ldl_bench}")
zelvara=$(realpath "${2:-build/bin/zelvara}")
run() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE OMP_NUM_THREADS=1 OPENBLAS_NUM_THREADS=1 "$@"; }
run "$bench" --benchmark_counters_tabular=true 2>/dev/null
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home run "$zelvara" -r "
k = 1000; n = k * k; v = (1:n)';
right = v(mod(v, k) ~= 0); down = v(v <= n - k);
S = sparse([v; right; right + 1; down; down + k], [v; right + 1; right; down + k; down], ...
           [4 * ones(n, 1); -ones(2 * numel(right), 1); -ones(2 * numel(down), 1)], n, n);
for rep = 1:3
  tic; [L, D, P] = ldl(S); t = toc;
  fprintf('ldl builtin, grid: %.0f ms, nnz(L) %d\n', 1000 * t, nnz(L));
end"
