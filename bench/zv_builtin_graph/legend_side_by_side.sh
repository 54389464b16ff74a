#!/usr/bin/env bash
# legend beside Debian's python3 with Matplotlib (Agg), whole processes in turn, ROUNDS times
# (ZV_BENCH_RUNS, default 5), under one X server drawn by Mesa's software renderer:
#   - plot(rand(100)) (100 lines), legend and a PNG export against plotting the same 100 columns,
#     ax.legend() and savefig;
#   - the same without the legend on both sides, so that the legend's own share can be told.
# Prints median wall seconds of each side and the median ratio of the pairs.
#   bash bench/zv_builtin_graph/legend_side_by_side.sh [build folder]   (default build)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 5 "$@"

peer_prelude='ax = fig.add_subplot()
ax.plot(np.random.rand(100, 100))'
bench_case legend 'plot(rand(100)); legend;' 'ax.legend([f"data{k}" for k in range(1, 101)])'
bench_case lines 'plot(rand(100));' 'pass'

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
report_case legend "100 lines + legend + PNG"
report_case lines "100 lines + PNG         "
