#!/usr/bin/env bash
# Three-dimensional lines and arrow plots beside Debian's python3 with Matplotlib (Agg), whole
# processes in turn, ROUNDS times (ZV_BENCH_RUNS, default 5), under one X server drawn by Mesa's
# software renderer, each case created, drawn and exported to PNG:
#   - plot3 of a 1e6-point helix against the three-dimensional axes' plot;
#   - quiver of a 100-by-100 field against quiver;
#   - quiver3 of a 20-by-20-by-20 field against the three-dimensional axes' quiver;
#   - a bare figure on both sides, so that the plots' own share can be told from start-up.
# Prints median wall seconds of each side and the median ratio of the pairs.
#   bash bench/zv_builtin_graph/plots3d_side_by_side.sh [build folder]   (default build)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 5 "$@"

bench_case helix 't = linspace(0, 20*pi, 1e6); plot3(sin(t), cos(t), t);' \
  'ax = fig.add_subplot(projection="3d")
t = np.linspace(0, 20 * np.pi, 1000000)
ax.plot(np.sin(t), np.cos(t), t)'
bench_case field '[X, Y] = meshgrid(1:100, 1:100); quiver(X, Y, cos(X/10), sin(Y/10));' \
  'ax = fig.add_subplot()
X, Y = np.meshgrid(np.arange(1, 101), np.arange(1, 101))
ax.quiver(X, Y, np.cos(X / 10), np.sin(Y / 10))'
bench_case field3 '[X, Y, Z] = meshgrid(1:20, 1:20, 1:20); quiver3(X, Y, Z, cos(X/5), sin(Y/5), cos(Z/5));' \
  'ax = fig.add_subplot(projection="3d")
X, Y, Z = np.meshgrid(np.arange(1, 21), np.arange(1, 21), np.arange(1, 21))
ax.quiver(X, Y, Z, np.cos(X / 5), np.sin(Y / 5), np.cos(Z / 5), length=0.5)'
bench_case bare 'figure;' 'pass'

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
report_case helix  "plot3 of 1e6 points + PNG      "
report_case field  "quiver of 100x100 + PNG        "
report_case field3 "quiver3 of 20x20x20 + PNG      "
report_case bare   "figure + PNG                   "
