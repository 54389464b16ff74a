#!/usr/bin/env bash
# plot beside Debian's python3 with Matplotlib (Agg), whole processes in turn, ROUNDS times
# (ZV_BENCH_RUNS, default 5), under one X server drawn by Mesa's software renderer:
#   - plot(1:1e6) created, drawn and exported to PNG against plt.plot + savefig of the same size;
#   - the same with a bare figure, so that the plot's own share can be told from start-up;
#   - plot(rand(1000)) (1000 lines) against plotting the same 1000 columns.
# Prints median wall seconds of each side and the median ratio of the pairs.
#   bash bench/zv_builtin_graph/plot_side_by_side.sh [build folder]   (default build)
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
ours_script 'plot(1:1e6);' line
theirs_script 'plt.plot(np.arange(1, 1e6 + 1))' line
ours_script 'figure;' bare
theirs_script 'pass' bare
ours_script 'plot(rand(1000));' many
theirs_script 'plt.plot(np.random.rand(1000, 1000))' many

run_ours() { ZELV_FRONTEND=libzv_io_figtest.so ZELV_FIGTEST_SCRIPT="$scratch/$1.m" \
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bin/zelvara" -nodesktop; }
run_theirs() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$scratch/$1.py"; }
ours_line() { run_ours line; }
theirs_line() { run_theirs line; }
ours_bare() { run_ours bare; }
theirs_bare() { run_theirs bare; }
ours_many() { run_ours many; }
theirs_many() { run_theirs many; }

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "plot(1:1e6) + PNG (zelvara s, python s, ratio): $(paired_wall "$runs" ours_line theirs_line)"
echo "figure + PNG      (zelvara s, python s, ratio): $(paired_wall "$runs" ours_bare theirs_bare)"
echo "plot(rand(1000)) + PNG (zelvara s, python s, ratio): $(paired_wall "$runs" ours_many theirs_many)"
