#!/usr/bin/env bash
# fsurf beside Debian's python3 with NumPy and Matplotlib (Agg), ROUNDS times (ZV_BENCH_RUNS,
# default 5), under one X server drawn by Mesa's software renderer:
#   - fsurf(@(x,y) sin(x).*cos(y)) at MeshDensity 60 (a 60-by-60 grid) made, drawn and exported
#     to PNG, against plot_surface of the same grid with edges and savefig, whole processes;
#   - an empty 3-D axes exported on both sides, the start-up and export share;
#   - 100 such surfaces re-sampled after one x-limit change, timed inside the process, against
#     NumPy building and evaluating the same 100 grids (medians of the rounds).
#   bash bench/zv_builtin_graph/fsurf_side_by_side.sh [build folder]   (default build)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 5 "$@"

peer_prelude='ax = fig.add_subplot(projection="3d")'
bench_case one "fsurf(@(x,y) sin(x).*cos(y), 'MeshDensity', 60);" 'x = np.linspace(-5, 5, 60)
X, Y = np.meshgrid(x, x, indexing="ij")
ax.plot_surface(X, Y, np.sin(X) * np.cos(Y), rcount=60, ccount=60, cmap="viridis", edgecolor="k", linewidth=0.5)'
bench_case empty 'view(3);' 'pass'

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
report_case one "fsurf 60x60 + PNG      "
report_case empty "empty 3-D axes + PNG   "

cat > "$scratch/resample.m" <<'M'
hold on; for k = 1:100, fsurf(@(x,y) sin(k*x).*cos(y), 'MeshDensity', 60); end
tic; xlim([0 1]); fprintf('%.6f\n', toc);
M
cat > "$scratch/resample.py" <<'PY'
import time
import numpy as np
t = time.perf_counter()
for k in range(1, 101):
    X, Y = np.meshgrid(np.linspace(0, 1, 60), np.linspace(-5, 5, 60), indexing="ij")
    Z = np.sin(k * X) * np.cos(Y)
print(f"{time.perf_counter() - t:.6f}")
PY
ours=() theirs=()
for ((k = 0; k < runs; ++k)); do
  ours+=("$(ZELV_FIGTEST_WINDOWLESS=1 ZELV_FRONTEND=libzv_io_figtest.so ZELV_FIGTEST_SCRIPT="$scratch/resample.m" \
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bin/zelvara" -nodesktop 2>/dev/null | grep -E '^[0-9.]+$')")
  theirs+=("$(env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$scratch/resample.py")")
done
o=$(median_of "${ours[@]}") t=$(median_of "${theirs[@]}")
echo "100 surfaces re-sampled (zelvara s, numpy s, ratio): $o $t $(awk -v a="$o" -v b="$t" 'BEGIN { printf "%.4f", a / b }')"
