#!/usr/bin/env bash
# The colour benchmarks and their peer in turn, ROUNDS times (ZV_BENCH_RUNS, default 3): jet(1e6)
# and a 1e6-value lookup against Matplotlib's cm.jet, rgb2gray and rgb2hsv of a 4000-by-4000-by-3
# image against NumPy's weighted sum and matplotlib.colors.rgb_to_hsv, on Debian's python3.
#   bash bench/zv_builtin_graph/colour_side_by_side.sh [build folder]   (default build; needs
#   -DZV_BUILD_BENCH=ON)
set -euo pipefail
source "$(dirname "$0")/windowless_bench_setup.sh" 3 "$@"
program_rounds bench_zv_builtin_graph_colour_bench '^(Jet|Lookup|Rgb2|Plain)' colour_peer.py 3
