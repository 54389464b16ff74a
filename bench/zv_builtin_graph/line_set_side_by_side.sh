#!/usr/bin/env bash
# The line coordinate benchmark and its peer in turn, ROUNDS times (ZV_BENCH_RUNS, default 3): 100
# property maps {XData, YData} of 1e6 points against Matplotlib's Line2D.set_data, on Debian's
# python3.
#   bash bench/zv_builtin_graph/line_set_side_by_side.sh [build folder]   (default build; needs
#   -DZV_BUILD_BENCH=ON)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
runs=${ZV_BENCH_RUNS:-3}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for ((k = 0; k < runs; ++k)); do
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bench/bench_zv_builtin_graph_line_set_bench" \
      --benchmark_repetitions=1 2>/dev/null | awk '/^SetData/ { print "zelvara", $1, $2, $3 }'
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 "$here/line_set_peer.py" 1 | sed 's/^/python /'
done
