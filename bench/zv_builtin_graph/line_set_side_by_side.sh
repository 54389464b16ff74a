#!/usr/bin/env bash
# The line coordinate benchmark and its peer in turn, ROUNDS times (ZV_BENCH_RUNS, default 3): 100
# property maps {XData, YData} of 1e6 points against Matplotlib's Line2D.set_data, on Debian's
# python3.
#   bash bench/zv_builtin_graph/line_set_side_by_side.sh [build folder]   (default build; needs
#   -DZV_BUILD_BENCH=ON)
set -euo pipefail
source "$(dirname "$0")/windowless_bench_setup.sh" 3 "$@"
program_rounds bench_zv_builtin_graph_line_set_bench '^SetData' line_set_peer.py 1
