#!/usr/bin/env bash
# The axes limits benchmarks and their peer in turn, ROUNDS times (ZV_BENCH_RUNS, default 3): the
# limits update of a 1e6-point line against NumPy's nanmin and nanmax, and the refresh after
# XLim [0 k] 1e4 times against Matplotlib's set_xlim with get_xticklabels, on Debian's python3.
#   bash bench/zv_builtin_graph/axes_limits_side_by_side.sh [build folder]   (default build; needs
#   -DZV_BUILD_BENCH=ON)
set -euo pipefail
source "$(dirname "$0")/windowless_bench_setup.sh" 3 "$@"
program_rounds bench_zv_builtin_graph_axes_limits_bench '^(Limits|Plain|Refresh)' axes_limits_peer.py 1
