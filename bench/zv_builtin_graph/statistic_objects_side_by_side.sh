#!/usr/bin/env bash
# The histogram and box chart benchmarks and their peer in turn, ROUNDS times (ZV_BENCH_RUNS,
# default 3): bin colours of 1000-by-1000 counts against Matplotlib's cmap(norm(values)) on
# Debian's python3; the BinEdges and box statistics figures stand beside plain C++ loops.
#   bash bench/zv_builtin_graph/statistic_objects_side_by_side.sh [build folder]   (default build;
#   needs -DZV_BUILD_BENCH=ON)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
runs=${ZV_BENCH_RUNS:-3}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for ((k = 0; k < runs; ++k)); do
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bench/bench_zv_builtin_graph_statistic_objects_bench" \
      2>/dev/null | awk '/^(Histogram|Plain|BinColors|BoxStatistics)/ { print "zelvara", $1, $2, $3 }'
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 "$here/statistic_objects_peer.py" 5 | sed 's/^/python /'
done
