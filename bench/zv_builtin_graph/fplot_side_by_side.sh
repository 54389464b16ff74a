#!/usr/bin/env bash
# fplot beside Debian's python3 with Matplotlib (Agg), whole processes in turn, ROUNDS times
# (ZV_BENCH_RUNS, default 5), under one X server drawn by Mesa's software renderer:
#   - fplot(@sin) and a PNG export against plotting the same 300 samples and savefig;
#   - 100 function lines re-sampled after one x-limit change and exported, against NumPy
#     evaluating the same 100 rows twice, the lines' data replaced, the limits set and savefig;
#   - the same 100 lines made by plot, the drawing share;
#   - an empty figure exported on both sides, the start-up and export share.
# Prints median wall seconds of each side and the median ratio of the pairs.
#   bash bench/zv_builtin_graph/fplot_side_by_side.sh [build folder]   (default build)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 5 "$@"

peer_prelude='ax = fig.add_subplot()'
bench_case one 'fplot(@sin);' 'x = np.linspace(-5, 5, 300)
ax.plot(x, np.sin(x))'
bench_case resample 'hold on; for k = 1:100, fplot(@(x) sin(k*x)); end; xlim([0 1]);' 'x = np.linspace(-5, 5, 300)
lines = [ax.plot(x, np.sin(k * x))[0] for k in range(1, 101)]
t = np.linspace(0, 1, 300)
for k, l in enumerate(lines, 1):
    l.set_data(t, np.sin(k * t))
ax.set_xlim(0, 1)'
# The same 100 lines as plain data lines: the drawing share of the case above.
bench_case plotted 'hold on; x = linspace(0, 1, 300); for k = 1:100, plot(x, sin(k*x)); end; xlim([0 1]);' 'x = np.linspace(0, 1, 300)
for k in range(1, 101):
    ax.plot(x, np.sin(k * x))
ax.set_xlim(0, 1)'
bench_case empty 'axes;' 'pass'

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
report_case one "fplot(@sin) + PNG          "
report_case resample "100 lines re-sampled + PNG "
report_case plotted "100 plot lines + PNG      "
report_case empty "empty axes + PNG           "
