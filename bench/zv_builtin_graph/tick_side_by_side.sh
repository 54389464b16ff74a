#!/usr/bin/env bash
# The tick benchmarks and their peer in turn, ROUNDS times (ZV_BENCH_RUNS, default 3): niceTicks
# with tickLabels for 1e5 limit pairs from 1e-300 to 1e300 against MaxNLocator(10).tick_values
# with ScalarFormatter labels, and logTicks with logMinorTicks for 1e5 positive pairs against
# LogLocator major and minor ticks, on Debian's python3 with Matplotlib.
#   bash bench/zv_builtin_graph/tick_side_by_side.sh [build folder]   (default build; needs
#   -DZV_BUILD_BENCH=ON)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
runs=${ZV_BENCH_RUNS:-3}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for ((k = 0; k < runs; ++k)); do
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bench/bench_zv_builtin_graph_tick_bench" \
      --benchmark_repetitions=1 2>/dev/null | awk '/^(NiceTicks|LogTicks)/ { print "zelvara", $1, $2, $3 }'
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 "$here/tick_peer.py" 1 | sed 's/^/python /'
done
