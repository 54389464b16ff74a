#!/usr/bin/env bash
# The axes limits benchmarks and their peer in turn, ROUNDS times (ZV_BENCH_RUNS, default 3): the
# limits update of a 1e6-point line against NumPy's nanmin and nanmax, and the refresh after
# XLim [0 k] 1e4 times against Matplotlib's set_xlim with get_xticklabels, on Debian's python3.
#   bash bench/zv_builtin_graph/axes_limits_side_by_side.sh [build folder]   (default build; needs
#   -DZV_BUILD_BENCH=ON)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
runs=${ZV_BENCH_RUNS:-3}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for ((k = 0; k < runs; ++k)); do
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bench/bench_zv_builtin_graph_axes_limits_bench" \
      --benchmark_repetitions=1 2>/dev/null | awk '/^(Limits|Plain|Refresh)/ { print "zelvara", $1, $2, $3 }'
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 "$here/axes_limits_peer.py" 1 | sed 's/^/python /'
done
