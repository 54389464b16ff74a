#!/usr/bin/env bash
# surface_image_bench and its peer in turn (ZV_BENCH_RUNS rounds, default 3): the image textures
# beside cmap(norm(data)) on Debian's python3; the surface lists and the contour join beside
# their plain C++ loops in the same program.
#   bash bench/zv_builtin_graph/surface_image_side_by_side.sh [build folder]   (default build;
#   needs -DZV_BUILD_BENCH=ON)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
runs=${ZV_BENCH_RUNS:-3}
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for ((k = 0; k < runs; ++k)); do
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bench/bench_zv_builtin_graph_surface_image_bench" 2>/dev/null |
    awk '$1 ~ /^(Surface|Image|Contour)/ { print "zelvara", $1, $2, $3 }'
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 "$here/surface_image_peer.py" | sed 's/^/python /'
done
