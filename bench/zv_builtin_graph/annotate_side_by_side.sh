#!/usr/bin/env bash
# text and xline beside Debian's python3 with Matplotlib (Agg), whole processes in turn, ROUNDS
# times (ZV_BENCH_RUNS, default 5), under one X server drawn by Mesa's software renderer:
#   - text(1:1e4, rand(1,1e4), 'a') with x limits [1 1e4] and a PNG export against 1e4 ax.text
#     calls, the same limits and savefig;
#   - xline(1:1000) and a PNG export against 1000 ax.axvline calls and savefig;
#   - an empty figure exported on both sides, the start-up and export share.
# Prints median wall seconds of each side and the median ratio of the pairs.
#   bash bench/zv_builtin_graph/annotate_side_by_side.sh [build folder]   (default build)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 5 "$@"

peer_prelude='ax = fig.add_subplot()'
bench_case texts 'text(1:1e4, rand(1, 1e4), '"'a'"'); xlim([1 1e4]);' 'y = np.random.rand(10000)
for k in range(10000):
    ax.text(k + 1, y[k], "a")
ax.set_xlim(1, 10000)'
bench_case xlines 'xline(1:1000);' 'for k in range(1, 1001):
    ax.axvline(k)'
bench_case empty 'axes;' 'pass'

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
report_case texts "1e4 texts + PNG  "
report_case xlines "1000 xlines + PNG"
report_case empty "empty axes + PNG "
