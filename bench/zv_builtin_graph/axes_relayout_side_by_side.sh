#!/usr/bin/env bash
# The relayout of a 4x4 subplot grid after a canvas resize and its peer (Matplotlib's
# fig.tight_layout() on Debian's python3) in turn, ROUNDS times (ZV_BENCH_RUNS, default 3).
#   bash bench/zv_builtin_graph/axes_relayout_side_by_side.sh [build folder]   (default build; needs
#   -DZV_BUILD_BENCH=ON)
set -euo pipefail
source "$(dirname "$0")/windowless_bench_setup.sh" 3 "$@"
program_rounds bench_zv_builtin_graph_axes_relayout_bench '^Relayout' axes_relayout_peer.py 3
