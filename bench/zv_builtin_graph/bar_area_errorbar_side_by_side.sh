#!/usr/bin/env bash
# bar, area and errorbar beside Matplotlib on Debian's python3 (Agg): each call created, drawn and
# exported to PNG as a whole process under one X server (ROUNDS, ZV_BENCH_RUNS, default 3).
# ZV_BENCH_CASES picks cases by name (default all: bar_1e4 bar_stacked area errorbar_1e5); the area
# case draws ZV_AREA_POINTS rows (default 1e6).
#   bash bench/zv_builtin_graph/bar_area_errorbar_side_by_side.sh [build folder]   (default build)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 3 "$@"

cases=${ZV_BENCH_CASES:-bar_1e4 bar_stacked area errorbar_1e5}
points=${ZV_AREA_POINTS:-1000000}
wanted() { [[ " $cases " == *" $1 "* ]]; }

if wanted bar_1e4; then
bench_case bar_1e4 'bar(rand(1e4, 1));' 'plt.bar(np.arange(1, 10001), np.random.rand(10000))'
report_case bar_1e4 "bar 1e4 + PNG"
fi
if wanted bar_stacked; then

bench_case bar_stacked 'bar(rand(100, 10), "stacked");' \
'y = np.random.rand(100, 10)
bottom = np.zeros(100)
for k in range(10):
    plt.bar(np.arange(1, 101), y[:, k], bottom=bottom)
    bottom += y[:, k]'
report_case bar_stacked "bar 100x10 stacked + PNG"
fi
if wanted area; then

bench_case area "area(rand($points, 3));" \
"y = np.random.rand($points, 3)
plt.stackplot(np.arange(1, $points + 1), y[:, 0], y[:, 1], y[:, 2])"
report_case area "area ${points}x3 + PNG"
fi
if wanted errorbar_1e5; then

bench_case errorbar_1e5 'errorbar(1:1e5, rand(1, 1e5), rand(1, 1e5) / 10);' \
'plt.errorbar(np.arange(1, 100001), np.random.rand(100000), yerr=np.random.rand(100000) / 10)'
report_case errorbar_1e5 "errorbar 1e5 + PNG"
fi
