#!/usr/bin/env bash
# The scatter benchmark and its peer in turn, ROUNDS times (ZV_BENCH_RUNS, default 3), under one X
# server: 1e5 points with per-point SizeData and CData drawn and exported to PNG at 640x480
# against Matplotlib's scatter(x, y, s, c) and savefig with Agg on Debian's python3; and the
# density jitter of 1e5 points in 1e3 groups beside a plain C++ sort and one pass.
#   bash bench/zv_builtin_graph/scatter_side_by_side.sh [build folder]   (default build; needs
#   -DZV_BUILD_BENCH=ON)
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
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bench/bench_zv_builtin_graph_scatter_bench" \
      --benchmark_repetitions=1 2>/dev/null | awk '/^(Scatter|Density|Plain)/ { sub(/\/.*/, "", $1); print "zelvara", $1, $2, $3 }'
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 "$here/scatter_peer.py" | sed 's/^/python /'
done
