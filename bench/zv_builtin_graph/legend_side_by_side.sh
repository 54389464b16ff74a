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

ours_script() { printf '%s\n%%!export 1 %s/ours.png\n' "$1" "$scratch" > "$scratch/$2.m"; }
theirs_script() {
  cat > "$scratch/$2.py" <<PY
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np
fig = plt.figure(figsize=(8, 6.36), dpi=100)
ax = fig.add_subplot()
ax.plot(np.random.rand(100, 100))
$1
fig.savefig("$scratch/theirs.png", format="png")
PY
}
ours_script 'plot(rand(100)); legend;' legend
theirs_script 'ax.legend([f"data{k}" for k in range(1, 101)])' legend
ours_script 'plot(rand(100));' lines
theirs_script 'pass' lines

run_ours() { ZELV_FRONTEND=libzv_io_figtest.so ZELV_FIGTEST_SCRIPT="$scratch/$1.m" \
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bin/zelvara" -nodesktop; }
run_theirs() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$scratch/$1.py"; }
ours_legend() { run_ours legend; }
theirs_legend() { run_theirs legend; }
ours_lines() { run_ours lines; }
theirs_lines() { run_theirs lines; }

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "100 lines + legend + PNG (zelvara s, python s, ratio): $(paired_wall "$runs" ours_legend theirs_legend)"
echo "100 lines + PNG          (zelvara s, python s, ratio): $(paired_wall "$runs" ours_lines theirs_lines)"
