#!/usr/bin/env bash
# The histogram counting paths beside numpy.histogram on Debian's python3 (histogram_bins_bench and
# its peer in turn, ROUNDS times, ZV_BENCH_RUNS, default 3), the even-edge kernel beside a plain
# loop of the same arithmetic, and histogram(randn(1e7,1)) created, drawn and exported beside
# Matplotlib's hist (Agg), whole processes under one X server.
#   bash bench/zv_builtin_graph/histogram_side_by_side.sh [build folder]   (default build; needs
#   -DZV_BUILD_BENCH=ON)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 3 "$@"

program_rounds bench_zv_builtin_graph_histogram_bins_bench '^(Histcounts|Hist|Kernel|Plain)' histogram_bins_peer.py

bench_case histogram 'histogram(randn(1e7, 1));' 'plt.hist(np.random.randn(10000000))'
report_case histogram "histogram 1e7 + PNG"
