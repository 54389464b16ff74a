#!/usr/bin/env bash
# The patch object bench beside Debian's python3 with Matplotlib (Agg), in turn, ROUNDS times
# (ZV_BENCH_RUNS, default 3), under one X server drawn by Mesa's software renderer, at 640x480:
# a patch of 1e5 triangles with per-vertex colour data made, set, coloured and exported to PNG
# against a PolyCollection with an array of values saved with savefig; and the repaint with
# nothing changed against fig.canvas.draw().
#   bash bench/zv_builtin_graph/patch_object_side_by_side.sh [build folder]   (default build;
#   needs -DZV_BUILD_BENCH=ON)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
runs=${ZV_BENCH_RUNS:-3}
if [ -z "${DISPLAY:-}" ]; then
  exec bash "$here/../../tests/support/with_xvfb.sh" bash "$0" "$@"
fi
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for ((k = 0; k < runs; ++k)); do
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bench/bench_zv_builtin_graph_patch_object_bench" \
      --benchmark_repetitions=1 2>/dev/null | awk '/^Patch/ { sub(/\/.*/, "", $1); print "zelvara", $1, $2, $3 }'
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 "$here/patch_object_peer.py" | sed 's/^/python /'
done
