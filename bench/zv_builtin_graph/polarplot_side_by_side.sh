#!/usr/bin/env bash
# polarplot beside Debian's python3 with Matplotlib (Agg, polar projection), whole processes in
# turn, ROUNDS times (ZV_BENCH_RUNS, default 5), under one X server drawn by Mesa's software renderer:
#   - polarplot of 1e5 points created, drawn and exported to PNG against a polar subplot's plot
#     and savefig of the same size;
#   - the same with bare polar axes, so that the line's own share can be told from start-up.
# Prints median wall seconds of each side and the median ratio of the pairs.
#   bash bench/zv_builtin_graph/polarplot_side_by_side.sh [build folder]   (default build)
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
ax = fig.add_subplot(projection="polar")
$1
fig.savefig("$scratch/theirs.png", format="png")
PY
}
ours_script 't = linspace(0, 20*pi, 1e5); polarplot(t, 1 + t/10 + 0.1*sin(40*t));' line
theirs_script 't = np.linspace(0, 20*np.pi, 100000); ax.plot(t, 1 + t/10 + 0.1*np.sin(40*t))' line
ours_script 'polaraxes;' bare
theirs_script 'pass' bare

run_ours() { ZELV_FRONTEND=libzv_io_figtest.so ZELV_FIGTEST_SCRIPT="$scratch/$1.m" \
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bin/zelvara" -nodesktop; }
run_theirs() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$scratch/$1.py"; }
ours_line() { run_ours line; }
theirs_line() { run_theirs line; }
ours_bare() { run_ours bare; }
theirs_bare() { run_theirs bare; }

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "polarplot 1e5 points + PNG (zelvara s, python s, ratio): $(paired_wall "$runs" ours_line theirs_line)"
echo "polar axes + PNG           (zelvara s, python s, ratio): $(paired_wall "$runs" ours_bare theirs_bare)"
