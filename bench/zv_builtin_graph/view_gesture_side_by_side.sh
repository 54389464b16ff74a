#!/usr/bin/env bash
# A wheel-zoom step on plot(1:1e6) and a pan-drag step on plot(1:1e5), event to repainted frame,
# beside Debian's python3 with Matplotlib (Agg) redrawing the same zoomed or panned axes, in turn,
# ROUNDS times (ZV_BENCH_RUNS, default 3), under one X server drawn by Mesa's software renderer.
#   bash bench/zv_builtin_graph/view_gesture_side_by_side.sh [build folder]   (default build; needs
#   -DZV_BUILD_BENCH=ON)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 3 "$@"
program_rounds bench_zv_builtin_graph_view_gesture_bench 'WheelZoomStep|PanDragStep' view_gesture_peer.py
