#!/usr/bin/env bash
# Sparse Cholesky in the settings of [R,f,P] = chol(S) on the 5-point Laplacian of a 1000 x 1000
# grid and the 7-point Laplacian of a 50^3 grid, beside the same collection's supernodal Cholesky
# called from the same bench program (with its default orderings and with AMD alone), both without
# the OpenBLAS tuning variables and with one BLAS thread. Prints the bench's table: analysis and
# factorization times in ms, predicted nnz(L), stored factor entries and peak memory. The program's
# idle OpenMP threads wait passively: spinning, they took nearly all of the peer's time.
#   bash bench/zv_builtin_math/lap_chol_vs_peer.sh [path/to/bench_zv_builtin_math_lap_chol_bench]
set -euo pipefail
bench=$(realpath "${1:-build-bench/bench/bench_zv_builtin_math_lap_chol_bench}")
env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE OMP_NUM_THREADS=1 OPENBLAS_NUM_THREADS=1 OMP_WAIT_POLICY=passive \
    "$bench" --benchmark_counters_tabular=true 2>/dev/null
