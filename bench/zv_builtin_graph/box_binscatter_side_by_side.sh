#!/usr/bin/env bash
# binscatter's binning beside numpy.histogram2d and boxchart's statistics beside numpy.percentile
# per group on Debian's python3 (box_binscatter_bench and its peer in turn, ROUNDS times,
# ZV_BENCH_RUNS, default 3), then binscatter of 1e7 points and boxchart of 1e7 values in 10
# groups created, drawn and exported beside Matplotlib's hist2d and boxplot (Agg), whole processes
# under one X server.
#   bash bench/zv_builtin_graph/box_binscatter_side_by_side.sh [build folder]   (default build;
#   needs -DZV_BUILD_BENCH=ON)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 3 "$@"

program_rounds bench_zv_builtin_graph_box_binscatter_bench '^(Binscatter|Boxchart)' box_binscatter_peer.py

bench_case binscatter 'binscatter(randn(1e7, 1), randn(1e7, 1));' \
  'x = np.random.randn(10000000); y = np.random.randn(10000000); h = plt.hist2d(x, y, bins=160, cmin=1); fig.colorbar(h[3])'
report_case binscatter "binscatter 1e7 + PNG"

bench_case boxchart 'boxchart(repmat((1:10)'"'"', 1e6, 1), randn(1e7, 1));' \
  'v = np.random.randn(10000000); g = np.arange(10000000) % 10; plt.boxplot([v[g == k] for k in range(10)])'
report_case boxchart "boxchart 1e7 in 10 groups + PNG"
