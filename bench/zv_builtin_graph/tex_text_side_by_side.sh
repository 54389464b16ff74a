#!/usr/bin/env bash
# The TeX-subset layout of 1e4 tick labels against mathtext's parse and Agg rendering of the same
# labels on Debian's python3, in turn, ROUNDS times (ZV_BENCH_RUNS, default 3).
#   bash bench/zv_builtin_graph/tex_text_side_by_side.sh [build folder]   (needs -DZV_BUILD_BENCH=ON)
set -euo pipefail
source "$(dirname "$0")/windowless_bench_setup.sh" 3 "$@"
program_rounds bench_zv_builtin_graph_tex_text_bench '^TexLabels' tex_text_peer.py 1
