#!/usr/bin/env bash
# The surface and patch drawers beside Debian's python3 with Matplotlib (Agg), in turn, ROUNDS
# times (ZV_BENCH_RUNS, default 1; the peer's surface takes over a minute), under one X server
# drawn by Mesa's software renderer, both at 640x480:
#   - a 1000x1000 surface with black mesh lines drawn and exported to PNG against plot_surface
#     with rstride=cstride=1 and savefig;
#   - its repaint after a 5 degree turn against fig.canvas.draw() after view_init;
#   - a patch of 1e5 faces against a PolyCollection of 1e5 triangles and fig.canvas.draw().
#   bash bench/zv_builtin_graph/surface_draw_side_by_side.sh [build folder]   (default build;
#   needs -DZV_BUILD_BENCH=ON)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
runs=${ZV_BENCH_RUNS:-1}
if [ -z "${DISPLAY:-}" ]; then
  exec bash "$here/../../tests/support/with_xvfb.sh" bash "$0" "$@"
fi
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for ((k = 0; k < runs; ++k)); do
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bench/bench_zv_builtin_graph_surface_draw_bench" \
      --benchmark_repetitions=1 2>/dev/null | awk '/^(Surf|Patch)/ { sub(/\/.*/, "", $1); print "zelvara", $1, $2, $3 }'
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 "$here/surface_draw_peer.py" | sed 's/^/python /'
done
