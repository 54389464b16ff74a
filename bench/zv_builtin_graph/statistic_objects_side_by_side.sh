#!/usr/bin/env bash
# The histogram and box chart benchmarks and their peer in turn, ROUNDS times (ZV_BENCH_RUNS,
# default 3): bin colours of 1000-by-1000 counts against Matplotlib's cmap(norm(values)) on
# Debian's python3; the BinEdges and box statistics figures stand beside plain C++ loops.
#   bash bench/zv_builtin_graph/statistic_objects_side_by_side.sh [build folder]   (default build;
#   needs -DZV_BUILD_BENCH=ON)
set -euo pipefail
source "$(dirname "$0")/windowless_bench_setup.sh" 3 "$@"
program_rounds bench_zv_builtin_graph_statistic_objects_bench '^(Histogram|Plain|BinColors|BoxStatistics)' statistic_objects_peer.py 5
