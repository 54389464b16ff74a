#!/usr/bin/env bash
# loglog, stairs and stem beside Debian's python3 with Matplotlib (Agg), whole processes in turn,
# ROUNDS times (ZV_BENCH_RUNS, default 5), under one X server drawn by Mesa's software renderer;
# each side creates the plot, draws it and exports it to PNG:
#   - loglog(1:1e6, (1:1e6).^2) against plt.loglog;
#   - stairs(rand(1e6,1)) against plt.step;
#   - stem(rand(1e5,1)) against plt.stem.
# Prints median wall seconds of each side and the median ratio of the pairs.
#   bash bench/zv_builtin_graph/series_plots_side_by_side.sh [build folder]   (default build)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 5 "$@"

bench_case loglog 'loglog(1:1e6, (1:1e6).^2);' 'x = np.arange(1, 1e6 + 1); plt.loglog(x, x ** 2)'
bench_case stairs 'stairs(rand(1e6, 1));' 'plt.step(np.arange(1, 1e6 + 1), np.random.rand(1000000), where="post")'
bench_case stem 'stem(rand(1e5, 1));' 'plt.stem(np.arange(1, 1e5 + 1), np.random.rand(100000))'

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
report_case loglog "loglog 1e6 + PNG"
report_case stairs "stairs 1e6 + PNG"
report_case stem "stem 1e5 + PNG  "
