#!/usr/bin/env bash
# The object tree benchmarks and their peer in turn, ROUNDS times (ZV_BENCH_RUNS, default 3): over
# an axes holding 1e4 lines, findobj('Type', 'line') and findall(fig) against Matplotlib's
# fig.findobj(Line2D) and fig.findobj(), delete of every line in one call against Line2D.remove of
# each, and cla against ax.cla(), on Debian's python3.
#   bash bench/zv_builtin_graph/object_tree_side_by_side.sh [build folder]   (default build; needs
#   -DZV_BUILD_BENCH=ON)
set -euo pipefail
source "$(dirname "$0")/windowless_bench_setup.sh" 3 "$@"
program_rounds bench_zv_builtin_graph_object_tree_bench '^(Findobj|Findall|Delete|Cla)' object_tree_peer.py 3
