#!/usr/bin/env bash
# bar, area and errorbar beside Matplotlib on Debian's python3 (Agg): each call created, drawn and
# exported to PNG as a whole process under one X server (ROUNDS, ZV_BENCH_RUNS, default 3).
#   bash bench/zv_builtin_graph/bar_area_errorbar_side_by_side.sh [build folder]   (default build)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 3 "$@"

bench_case bar_1e4 'bar(rand(1e4, 1));' 'plt.bar(np.arange(1, 10001), np.random.rand(10000))'
report_case bar_1e4 "bar 1e4 + PNG"

bench_case bar_stacked 'bar(rand(100, 10), "stacked");' \
'y = np.random.rand(100, 10)
bottom = np.zeros(100)
for k in range(10):
    plt.bar(np.arange(1, 101), y[:, k], bottom=bottom)
    bottom += y[:, k]'
report_case bar_stacked "bar 100x10 stacked + PNG"

bench_case area_1e6 'area(rand(1e6, 3));' \
'y = np.random.rand(1000000, 3)
plt.stackplot(np.arange(1, 1000001), y[:, 0], y[:, 1], y[:, 2])'
report_case area_1e6 "area 1e6x3 + PNG"

bench_case errorbar_1e5 'errorbar(1:1e5, rand(1, 1e5), rand(1, 1e5) / 10);' \
'plt.errorbar(np.arange(1, 100001), np.random.rand(100000), yerr=np.random.rand(100000) / 10)'
report_case errorbar_1e5 "errorbar 1e5 + PNG"
