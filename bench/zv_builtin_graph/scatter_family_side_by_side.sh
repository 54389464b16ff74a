#!/usr/bin/env bash
# The scatter builtins beside Debian's python3 with Matplotlib (Agg), whole processes in turn,
# ROUNDS times (ZV_BENCH_RUNS, default 5), under one X server drawn by Mesa's software renderer;
# each side creates the plot, draws it and exports it to PNG:
#   - scatter(rand(1e6,1), rand(1e6,1)) against plt.scatter of the same data;
#   - scatter3 of 1e6 points against a 3-D axes' scatter;
#   - a bare figure, so that start-up can be told from the plot's share;
# and, ours against ours, swarmchart of 1e5 points against scatter of the same points (the cost
# of the density jitter).
# Prints median wall seconds of each side and the median ratio of the pairs.
#   bash bench/zv_builtin_graph/scatter_family_side_by_side.sh [build folder]   (default build)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 5 "$@"

bench_case scatter 'scatter(rand(1e6, 1), rand(1e6, 1));' \
  'plt.scatter(np.random.rand(1000000), np.random.rand(1000000))'
bench_case scatter3 'scatter3(rand(1e6, 1), rand(1e6, 1), rand(1e6, 1));' \
  'ax = fig.add_subplot(projection="3d"); ax.scatter(np.random.rand(1000000), np.random.rand(1000000), np.random.rand(1000000))'
bench_case bare 'figure;' 'pass'
bench_case swarm 'x = floor(10 * rand(1e5, 1)); y = randn(1e5, 1); swarmchart(x, y);' 'pass'
bench_case plain 'x = floor(10 * rand(1e5, 1)); y = randn(1e5, 1); scatter(x, y);' 'pass'

ours_named() { ZELV_FRONTEND=libzv_io_figtest.so ZELV_FIGTEST_SCRIPT="$scratch/$1.m" \
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bin/zelvara" -nodesktop; }
swarm_case() { ours_named swarm; }
plain_case() { ours_named plain; }

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
report_case scatter "scatter 1e6 + PNG "
report_case scatter3 "scatter3 1e6 + PNG"
report_case bare "figure + PNG      "
echo "swarmchart 1e5 vs scatter 1e5 + PNG (swarm s, plain s, ratio): $(paired_wall "$runs" swarm_case plain_case)"
