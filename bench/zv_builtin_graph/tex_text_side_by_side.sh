#!/usr/bin/env bash
# 1e4 different tick labels with scripts, measured and rasterised by the scripted tick-label
# functions (TickLabelScripts) and by the TeX-subset text layout (TexTextLabels), against
# mathtext's parse and Agg rasterisation of the same labels on Debian's python3, in turn, ROUNDS
# times (ZV_BENCH_RUNS, default 3). Milliseconds for the 1e4 labels.
#   bash bench/zv_builtin_graph/tex_text_side_by_side.sh [build folder]   (needs -DZV_BUILD_BENCH=ON)
set -euo pipefail
source "$(dirname "$0")/windowless_bench_setup.sh" 3 "$@"
program_rounds bench_zv_builtin_graph_tex_text_bench '^(TickLabelScripts|TexTextLabels)' tex_text_peer.py 1
