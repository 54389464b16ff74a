#!/usr/bin/env bash
# Surfaces over grids beside Debian's python3 with NumPy and Matplotlib (Agg), whole processes in
# turn, ROUNDS times (ZV_BENCH_RUNS, default 1; the peer's full-grid surface takes about a
# minute), under one X server drawn by Mesa's software
# renderer; the plots are created, drawn and exported to PNG:
#   - surf of a 1000-by-1000 grid against the three-dimensional axes' plot_surface;
#   - mesh and waterfall of the same grid against plot_wireframe;
#   - surf2patch of a 1000-by-1000 Z (faces and vertices, no figure) against NumPy building the
#     same two arrays;
#   - a bare figure and a bare start on both sides, so that the plots' own share can be told from
#     start-up.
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

# surf2patch: no figure on either side.
cat > "$scratch/patch.m" <<'M'
z = reshape(1:1e6, 1000, 1000); [f, v] = surf2patch(z); disp(size(f, 1) + size(v, 1))
M
cat > "$scratch/patch.py" <<'PY'
import numpy as np
z = np.arange(1, 1000001, dtype=float).reshape(1000, 1000, order="F")
m, n = z.shape
x, y = np.meshgrid(np.arange(1, n + 1, dtype=float), np.arange(1, m + 1, dtype=float))
vertices = np.column_stack((x.ravel(order="F"), y.ravel(order="F"), z.ravel(order="F")))
i = (np.arange(m - 1)[:, None] + m * np.arange(n - 1)[None, :]).ravel(order="F") + 1.0
faces = np.column_stack((i, i + m, i + m + 1, i + 1))
print(faces.shape[0] + vertices.shape[0])
PY
cat > "$scratch/start.m" <<'M'
disp(1)
M
cat > "$scratch/start.py" <<'PY'
import numpy as np
print(1)
PY
plain_ours() { ZELV_FRONTEND=libzv_io_figtest.so ZELV_FIGTEST_SCRIPT="$scratch/$case_name.m" ZELV_FIGTEST_WINDOWLESS=1 \
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bin/zelvara" -nodesktop; }
plain_theirs() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$scratch/$case_name.py"; }
report_plain() {
  case_name=$1
  echo "$2 (zelvara s, python s, ratio): $(paired_wall "$runs" plain_ours plain_theirs)"
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
report_case surf      "surf 1000x1000 + PNG           "
report_case mesh      "mesh 1000x1000 + PNG           "
report_case waterfall "waterfall 1000x1000 + PNG      "
report_case bare      "figure + PNG                   "
report_plain patch    "surf2patch 1000x1000           "
report_plain start    "start only                     "
