#!/usr/bin/env bash
# histogram2, polarhistogram and morebins beside NumPy on Debian's python3: the builtins timed
# inside one windowless run (best of ROUNDS, ZV_BENCH_RUNS, default 5) beside histogram2_peer.py,
# then histogram2(randn(1e7,1),randn(1e7,1),[100 100]) drawn as bars and exported beside
# Matplotlib's bar3d of the same counts (Agg), whole processes under one X server.
#   bash bench/zv_builtin_graph/histogram2_side_by_side.sh [build folder]   (default build)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 5 "$@"

cat > "$scratch/inproc.m" <<M
x = randn(1e7, 1); y = randn(1e7, 1); th = rand(1e7, 1) * 2 * pi; n = $runs;
best = inf; for k = 1:n, cla; tic; histogram2(x, y, [100 100]); best = min(best, toc); end
fprintf('Histogram2 %.1f ms\n', best * 1000);
best = inf; for k = 1:n, cla reset; tic; polarhistogram(th, 100); best = min(best, toc); end
fprintf('PolarHistogram %.1f ms\n', best * 1000);
cla reset; h = histogram(x, 100); h = h{1};
best = inf; for k = 1:n, set(h, 'NumBins', 100); tic; morebins(h); best = min(best, toc); end
fprintf('MoreBins %.1f ms\n', best * 1000);
M
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
ZELV_FRONTEND=libzv_io_figtest.so ZELV_FIGTEST_WINDOWLESS=1 ZELV_FIGTEST_SCRIPT="$scratch/inproc.m" \
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bin/zelvara" -nodesktop | grep ' ms$' | sed 's/^/zelvara /'
env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$here/histogram2_peer.py" "$runs" | sed 's/^/python /'

bench_case histogram2_bars 'histogram2(randn(1e7, 1), randn(1e7, 1), [100 100]);' \
'counts, xe, ye = np.histogram2d(np.random.randn(10000000), np.random.randn(10000000), [100, 100])
ax = fig.add_subplot(projection="3d")
xs, ys = np.meshgrid(xe[:-1], ye[:-1], indexing="ij")
keep = counts.ravel() > 0
ax.bar3d(xs.ravel()[keep], ys.ravel()[keep], 0, np.diff(xe)[0], np.diff(ye)[0], counts.ravel()[keep])'
report_case histogram2_bars "histogram2 1e7 as bars + PNG"
