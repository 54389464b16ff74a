#!/usr/bin/env bash
# The scatter benchmark and its peer in turn, ROUNDS times (ZV_BENCH_RUNS, default 3), under one X
# server: 1e5 points with per-point SizeData and CData drawn and exported to PNG at 640x480
# against Matplotlib's scatter(x, y, s, c) and savefig with Agg on Debian's python3; and the
# density jitter of 1e5 points in 1e3 groups beside a plain C++ sort and one pass.
#   bash bench/zv_builtin_graph/scatter_side_by_side.sh [build folder]   (default build; needs
#   -DZV_BUILD_BENCH=ON)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 3 "$@"
program_rounds bench_zv_builtin_graph_scatter_bench '^(Scatter|Density|Plain)' scatter_peer.py
