#!/usr/bin/env bash
# Contour plots and scaled images beside Debian's python3 with Matplotlib (Agg), whole processes in
# turn, ROUNDS times (ZV_BENCH_RUNS, default 5), under one X server drawn by Mesa's software
# renderer, each case created, drawn and exported to PNG:
#   - contour and contourf of a 1000-by-1000 peaks-like grid at 10 levels against contour and
#     contourf;
#   - imagesc of a 4000-by-4000 matrix against imshow;
#   - a bare figure on both sides, so that the plots' own share can be told from start-up.
# Then the contour matrix alone: contourc of the same grid against Matplotlib's contour generator
# (the lines of the same 10 levels), timed inside each process, ROUNDS times: the second of two
# calls, after a pause, so that the figure contourc draws into is made and painted beforehand.
# Prints median wall seconds of each side and the median ratio of the pairs.
#   bash bench/zv_builtin_graph/contour_image_side_by_side.sh [build folder]   (default build)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 5 "$@"

grid_ours='[X, Y] = meshgrid(linspace(-3, 3, 1000)); Z = 3 * (1 - X).^2 .* exp(-X.^2 - (Y + 1).^2) - 10 * (X / 5 - X.^3 - Y.^5) .* exp(-X.^2 - Y.^2) - exp(-(X + 1).^2 - Y.^2) / 3;'
grid_theirs='X, Y = np.meshgrid(np.linspace(-3, 3, 1000), np.linspace(-3, 3, 1000))
Z = 3 * (1 - X)**2 * np.exp(-X**2 - (Y + 1)**2) - 10 * (X / 5 - X**3 - Y**5) * np.exp(-X**2 - Y**2) - np.exp(-(X + 1)**2 - Y**2) / 3'

bench_case lines "$grid_ours contour(X, Y, Z, 10);" "ax = fig.add_subplot()
$grid_theirs
ax.contour(X, Y, Z, 10)"
bench_case filled "$grid_ours contourf(X, Y, Z, 10);" "ax = fig.add_subplot()
$grid_theirs
ax.contourf(X, Y, Z, 10)"
bench_case image 'C = reshape(mod((1:16e6) * 7919, 1000), 4000, 4000); imagesc(C);' 'ax = fig.add_subplot()
C = np.reshape(np.mod(np.arange(1, 16000001) * 7919, 1000), (4000, 4000), order="F").astype(float)
ax.imshow(C, aspect="auto")'
bench_case bare 'figure;' 'pass'

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
report_case lines  "contour 1000x1000, 10 levels + PNG  "
report_case filled "contourf 1000x1000, 10 levels + PNG "
report_case image  "imagesc 4000x4000 + PNG             "
report_case bare   "figure + PNG                        "

# The contour matrix alone, in process: the same 10 levels on both sides.
cat > "$scratch/matrix.m" <<M
$grid_ours
M = contourc(X, Y, Z, 10); pause(1); t = tic; M = contourc(X, Y, Z, 10); fprintf('%.4f\n', toc(t));
M
cat > "$scratch/matrix.py" <<PY
import time
import numpy as np
from contourpy import contour_generator
$grid_theirs
zmin, zmax = np.nanmin(Z), np.nanmax(Z)
levels = [zmin + (k + 1) * (zmax - zmin) / 10 for k in range(10)]
t = time.perf_counter()
gen = contour_generator(X, Y, Z)
lines = [gen.lines(v) for v in levels]
print("%.4f" % (time.perf_counter() - t))
PY
ours=() theirs=()
for ((k = 0; k < runs; ++k)); do
  ours+=("$(ZELV_FRONTEND=libzv_io_figtest.so ZELV_FIGTEST_SCRIPT="$scratch/matrix.m" \
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bin/zelvara" -nodesktop 2>/dev/null | grep -E '^[0-9.]+$' | tail -1)")
  theirs+=("$(env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$scratch/matrix.py")")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
echo "contourc 1000x1000, 10 levels, in process (zelvara s, contour generator s): $(median "${ours[@]}") $(median "${theirs[@]}")"
