#!/usr/bin/env bash
# The bubble charts beside Debian's python3 with Matplotlib (Agg), whole processes in turn, ROUNDS
# times (ZV_BENCH_RUNS, default 5), under one X server drawn by Mesa's software renderer; each side
# creates the plot, draws it and exports it to PNG:
#   - bubblechart of 1e5 bubbles with a size and an RGB colour each against plt.scatter with the
#     same diameters (3 to 50 points, as areas) and colours;
#   - bubblechart3 of 1e5 such bubbles against a 3-D axes' scatter;
#   - the first case with a bubble legend against the scatter with a legend of three sizes;
#   - a bare figure, so that start-up can be told from the plot's share.
# Prints median wall seconds of each side and the median ratio of the pairs.
#   bash bench/zv_builtin_graph/bubble_side_by_side.sh [build folder]   (default build)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 5 "$@"

ours_data='n = 1e5; x = rand(n, 1); y = rand(n, 1); z = rand(n, 1); sz = rand(n, 1); c = rand(n, 3);'
peer_prelude='n = 100000
x, y, z, sz = (np.random.rand(n) for _ in range(4))
c = np.random.rand(n, 3)
d = 3 + 47 * (sz - sz.min()) / (sz.max() - sz.min())
s = d ** 2'

bench_case bubble "$ours_data bubblechart(x, y, sz, c);" \
  'plt.scatter(x, y, s=s, c=c, alpha=0.6)'
bench_case bubble3 "$ours_data bubblechart3(x, y, z, sz, c);" \
  'ax = fig.add_subplot(projection="3d"); ax.scatter(x, y, z, s=s, c=c, alpha=0.6)'
bench_case bubble_legend "$ours_data bubblechart(x, y, sz, c); bubblelegend('Sizes');" \
  'sc = plt.scatter(x, y, s=s, c=c, alpha=0.6); plt.legend(*sc.legend_elements("sizes", num=3), title="Sizes")'
bench_case bare 'figure;' 'pass'

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
report_case bubble "bubblechart 1e5 + PNG      "
report_case bubble3 "bubblechart3 1e5 + PNG     "
report_case bubble_legend "bubblechart + legend + PNG "
report_case bare "figure + PNG               "
