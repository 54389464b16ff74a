#!/usr/bin/env bash
# The heatmap and pie chart models and their peers (Matplotlib's imshow with a colour bar saved
# with Agg, and its colour mapping alone, on Debian's python3) in turn, ROUNDS times
# (ZV_BENCH_RUNS, default 3).
#   bash bench/zv_builtin_graph/chart_model_side_by_side.sh [build folder]   (default build; needs
#   -DZV_BUILD_BENCH=ON)
set -euo pipefail
source "$(dirname "$0")/windowless_bench_setup.sh" 3 "$@"
program_rounds bench_zv_builtin_graph_chart_model_bench '^(Heatmap|Pie)' chart_model_peer.py 3
