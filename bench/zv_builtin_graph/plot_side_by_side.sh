#!/usr/bin/env bash
# plot beside Debian's python3 with Matplotlib (Agg), whole processes in turn, ROUNDS times
# (ZV_BENCH_RUNS, default 5), under one X server drawn by Mesa's software renderer:
#   - plot(1:1e6) created, drawn and exported to PNG against plt.plot + savefig of the same size;
#   - the same with a bare figure, so that the plot's own share can be told from start-up;
#   - plot(rand(1000)) (1000 lines) against plotting the same 1000 columns;
#   - the plot(1:1e6) figure exported 10 times more (each export repaints the figure) against 10
#     more draws and saves of the same figure: the difference to the first case over 10 is the
#     repaint (with its capture and PNG).
# Prints median wall seconds of each side and the median ratio of the pairs.
#   bash bench/zv_builtin_graph/plot_side_by_side.sh [build folder]   (default build)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 5 "$@"

bench_case line 'plot(1:1e6);' 'plt.plot(np.arange(1, 1e6 + 1))'
bench_case bare 'figure;' 'pass'
bench_case many 'plot(rand(1000));' 'plt.plot(np.random.rand(1000, 1000))'
repaints=$(for _ in $(seq 10); do printf '%%!export 1 %s/ours.png\n' "$scratch"; done)
bench_case repaint "plot(1:1e6);
$repaints" "plt.plot(np.arange(1, 1e6 + 1))
for _ in range(10): fig.savefig('$scratch/theirs.png', format='png')"

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
report_case line "plot(1:1e6) + PNG"
report_case bare "figure + PNG     "
report_case many "plot(rand(1000)) + PNG"
report_case repaint "plot(1:1e6) + 11 PNG"
