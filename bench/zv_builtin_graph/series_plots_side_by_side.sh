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

ours_script() { printf '%s\n%%!export 1 %s/ours.png\n' "$1" "$scratch" > "$scratch/$2.m"; }
theirs_script() {
  cat > "$scratch/$2.py" <<PY
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np
fig = plt.figure(figsize=(8, 6.36), dpi=100)
$1
fig.savefig("$scratch/theirs.png", format="png")
PY
}
ours_script 'loglog(1:1e6, (1:1e6).^2);' loglog
theirs_script 'x = np.arange(1, 1e6 + 1); plt.loglog(x, x ** 2)' loglog
ours_script 'stairs(rand(1e6, 1));' stairs
theirs_script 'plt.step(np.arange(1, 1e6 + 1), np.random.rand(1000000), where="post")' stairs
ours_script 'stem(rand(1e5, 1));' stem
theirs_script 'plt.stem(np.arange(1, 1e5 + 1), np.random.rand(100000))' stem

run_ours() { ZELV_FRONTEND=libzv_io_figtest.so ZELV_FIGTEST_SCRIPT="$scratch/$1.m" \
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bin/zelvara" -nodesktop; }
run_theirs() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$scratch/$1.py"; }
ours_loglog() { run_ours loglog; }
theirs_loglog() { run_theirs loglog; }
ours_stairs() { run_ours stairs; }
theirs_stairs() { run_theirs stairs; }
ours_stem() { run_ours stem; }
theirs_stem() { run_theirs stem; }

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "loglog 1e6 + PNG (zelvara s, python s, ratio): $(paired_wall "$runs" ours_loglog theirs_loglog)"
echo "stairs 1e6 + PNG (zelvara s, python s, ratio): $(paired_wall "$runs" ours_stairs theirs_stairs)"
echo "stem 1e5 + PNG   (zelvara s, python s, ratio): $(paired_wall "$runs" ours_stem theirs_stem)"
