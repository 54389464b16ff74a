#!/usr/bin/env bash
# polarplot beside Debian's python3 with Matplotlib (Agg, polar projection), whole processes in
# turn, ROUNDS times (ZV_BENCH_RUNS, default 5), under one X server drawn by Mesa's software renderer:
#   - polarplot of 1e5 points created, drawn and exported to PNG against a polar subplot's plot
#     and savefig of the same size;
#   - the same with bare polar axes, so that the line's own share can be told from start-up.
# Prints median wall seconds of each side and the median ratio of the pairs.
#   bash bench/zv_builtin_graph/polarplot_side_by_side.sh [build folder]   (default build)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 5 "$@"

peer_prelude='ax = fig.add_subplot(projection="polar")'
bench_case line 't = linspace(0, 20*pi, 1e5); polarplot(t, 1 + t/10 + 0.1*sin(40*t));' 't = np.linspace(0, 20*np.pi, 100000); ax.plot(t, 1 + t/10 + 0.1*np.sin(40*t))'
bench_case bare 'polaraxes;' 'pass'

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
report_case line "polarplot 1e5 points + PNG"
report_case bare "polar axes + PNG          "
