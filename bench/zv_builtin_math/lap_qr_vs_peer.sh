#!/usr/bin/env bash
# Sparse QR (R only, and the least-squares solve) on [L2; I] and a random 2e5 x 1e5 matrix with
# 1e6 entries, beside the same collection's multifrontal QR called from the same bench program,
# both without the OpenBLAS tuning variables and with one BLAS thread. Prints the bench's table:
# time in ms, nnz(R), rank and the growth of the resident peak in MB.
#   bash bench/zv_builtin_math/lap_qr_vs_peer.sh [path/to/bench_zv_builtin_math_lap_qr_bench [bench options]]
# ZV_QR_RANDOM_SCALE=k divides the random matrix's sizes by k (its R is nearly dense at full size).
set -euo pipefail
bench=$(realpath "${1:-build/bench/bench_zv_builtin_math_lap_qr_bench}")
shift || true
env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE OMP_NUM_THREADS=1 OPENBLAS_NUM_THREADS=1 \
    "$bench" --benchmark_counters_tabular=true "$@" 2>/dev/null
