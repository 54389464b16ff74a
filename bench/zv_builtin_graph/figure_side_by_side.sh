#!/usr/bin/env bash
# Figures beside Debian's python3 with Matplotlib (Agg), in turn, ROUNDS times (ZV_BENCH_RUNS,
# default 5), under one X server drawn by Mesa's software renderer:
#   - in process: a figure from the figure builtin to its first frame on screen against
#     plt.figure() and fig.canvas.draw(), beside the floor of any window under this server (a
#     bare QOpenGLWidget of that size to its first frame); the export of that 800x636 figure to
#     PNG against fig.savefig() of the same size; a frame of a shown figure against fig.canvas.draw();
#   - whole processes: the test front-end running `figure` and exporting it against a python3
#     process doing the same, median wall seconds and the median of the pairs' ratios;
#   - property lookup in any letter case against a plain hash lookup of the exact names.
#   bash bench/zv_builtin_graph/figure_side_by_side.sh [build folder]   (default build; needs
#   -DZV_BUILD_BENCH=ON)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 5 "$@"

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((k = 0; k < runs; ++k)); do
  "$build/bench/bench_zv_builtin_graph_figure_frame_bench" --benchmark_filter='FigureToFirstFrame|BareWidgetToFirstFrame|ExportPng|Repaint' \
    --benchmark_repetitions=1 2>/dev/null | awk '/manual_time/ { print "zelvara", $1, $2, $3 }'
  "$python" "$here/figure_peer.py" 20 | sed 's/^/python /'
done

printf 'figure\n%%!export 1 %s/whole.png\n' "$scratch" > "$scratch/one_figure.m"
cat > "$scratch/figure.py" <<PY
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
fig = plt.figure(figsize=(8, 6.36), dpi=100)
fig.canvas.draw()
fig.savefig("$scratch/whole_py.png", format="png")
PY
ours() { ZELV_FRONTEND=libzv_io_figtest.so ZELV_FIGTEST_SCRIPT="$scratch/one_figure.m" "$build/bin/zelvara" -nodesktop; }
theirs() { "$python" "$scratch/figure.py"; }
echo "whole process, figure and PNG export (zelvara s, python s, ratio): $(paired_wall "$runs" ours theirs)"

"$build/bench/bench_zv_builtin_graph_property_lookup_bench" --benchmark_repetitions="$runs" \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true 2>/dev/null | grep median
