#!/usr/bin/env bash
# Surfaces over grids beside Debian's python3 with NumPy and Matplotlib (Agg), whole processes in
# turn, ROUNDS times (ZV_BENCH_RUNS, default 1; the peer's full-grid surface takes about a
# minute), under one X server drawn by Mesa's software
# renderer; the plots are created, drawn and exported to PNG:
#   - surf of a 1000-by-1000 grid against the three-dimensional axes' plot_surface;
#   - mesh and waterfall of the same grid against plot_wireframe;
#   - surf2patch of a 1000-by-1000 Z (faces and vertices, no figure, timed inside each process)
#     against NumPy building the same two arrays;
#   - a bare figure on both sides, so that the plots' own share can be told from start-up.
# Both sides draw every cell (the peer with rstride=cstride=1; waterfall's rows against a
# wireframe of rows only).
# Prints median wall seconds of each side and the median ratio of the pairs.
#   bash bench/zv_builtin_graph/surfaces3d_side_by_side.sh [build folder]   (default build)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 1 "$@"

grid_ours='[x, y] = meshgrid(linspace(-3, 3, 1000)); z = sin(x) .* cos(y) + 0.1 * x;'
grid_theirs='x, y = np.meshgrid(np.linspace(-3, 3, 1000), np.linspace(-3, 3, 1000))
z = np.sin(x) * np.cos(y) + 0.1 * x'
bench_case surf "$grid_ours surf(x, y, z);" "ax = fig.add_subplot(projection=\"3d\")
$grid_theirs
ax.plot_surface(x, y, z, rstride=1, cstride=1, cmap=\"viridis\")"
bench_case mesh "$grid_ours mesh(x, y, z);" "ax = fig.add_subplot(projection=\"3d\")
$grid_theirs
ax.plot_wireframe(x, y, z, rstride=1, cstride=1)"
bench_case waterfall "$grid_ours waterfall(x, y, z);" "ax = fig.add_subplot(projection=\"3d\")
$grid_theirs
ax.plot_wireframe(x, y, z, rstride=1, cstride=0)"
bench_case bare 'figure;' 'pass'

# surf2patch: no figure on either side; each prints its best time of five calls in the process.
cat > "$scratch/patch.m" <<'M'
z = reshape(1:1e6, 1000, 1000); best = Inf;
for k = 1:5, tic; [f, v] = surf2patch(z); best = min(best, toc); end
fprintf('%.4f\n', best)
M
cat > "$scratch/patch.py" <<'PY'
import time
import numpy as np
z = np.arange(1, 1000001, dtype=float).reshape(1000, 1000, order="F")
best = float("inf")
for _ in range(5):
    t = time.perf_counter()
    m, n = z.shape
    x, y = np.meshgrid(np.arange(1, n + 1, dtype=float), np.arange(1, m + 1, dtype=float))
    vertices = np.column_stack((x.ravel(order="F"), y.ravel(order="F"), z.ravel(order="F")))
    i = (np.arange(m - 1)[:, None] + m * np.arange(n - 1)[None, :]).ravel(order="F") + 1.0
    faces = np.column_stack((i, i + m, i + m + 1, i + 1))
    best = min(best, time.perf_counter() - t)
print("%.4f" % best)
PY
inprocess_patch() {
  local k ours theirs
  for ((k = 0; k < runs; ++k)); do
    ours=$(ZELV_FRONTEND=libzv_io_figtest.so ZELV_FIGTEST_SCRIPT="$scratch/patch.m" ZELV_FIGTEST_WINDOWLESS=1 \
      env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bin/zelvara" -nodesktop 2>/dev/null | tail -1)
    theirs=$(env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$scratch/patch.py")
    echo "surf2patch 1000x1000 in process (zelvara s, python s): $ours $theirs"
  done
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
report_case surf      "surf 1000x1000 + PNG           "
report_case mesh      "mesh 1000x1000 + PNG           "
report_case waterfall "waterfall 1000x1000 + PNG      "
report_case bare      "figure + PNG                   "
inprocess_patch
