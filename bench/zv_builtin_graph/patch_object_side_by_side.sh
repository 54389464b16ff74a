#!/usr/bin/env bash
# The patch object bench beside Debian's python3 with Matplotlib (Agg), in turn, ROUNDS times
# (ZV_BENCH_RUNS, default 3), under one X server drawn by Mesa's software renderer, at 640x480:
# a patch of 1e5 triangles with per-vertex colour data made, set, coloured and exported to PNG
# against a PolyCollection with an array of values saved with savefig; and the repaint with
# nothing changed against fig.canvas.draw().
#   bash bench/zv_builtin_graph/patch_object_side_by_side.sh [build folder]   (default build;
#   needs -DZV_BUILD_BENCH=ON)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 3 "$@"
program_rounds bench_zv_builtin_graph_patch_object_bench '^Patch' patch_object_peer.py
