#!/usr/bin/env bash
# Sparse L D L' as [L,D,P] = ldl(S) runs it (the 1000 x 1000 grid Laplacian and the saddle-point
# matrix [K B';B 0]), solves with 1 and 8 right-hand sides on the grid's Cholesky factor, and the
# in-place reference elimination, beside the same collection's L D L' and solve called from the
# same bench program; both without the OpenBLAS tuning variables and with one BLAS thread.
#   bash bench/zv_builtin_math/lap_ldl_vs_peer.sh [path/to/bench_zv_builtin_math_lap_ldl_bench]
set -euo pipefail
bench=$(realpath "${1:-build-bench/bench/bench_zv_builtin_math_lap_ldl_bench}")
env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE OMP_NUM_THREADS=1 OPENBLAS_NUM_THREADS=1 \
    "$bench" --benchmark_counters_tabular=true 2>/dev/null
