#!/usr/bin/env bash
# The schema benchmarks and their peer in turn, ROUNDS times (ZV_BENCH_RUNS, default 5):
# parsing the whole schema text with every type's defaults; 1e5 checks of ('Color', 'r') and
# ('LineWidth', 2) for a line against 1e5 calls of Line2D.set(color='r', linewidth=2) on Debian's
# python3 with Matplotlib; 1e5 LineSpec texts.
#   bash bench/zv_builtin_graph/schema_side_by_side.sh [build folder]   (default build; needs
#   -DZV_BUILD_BENCH=ON)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
runs=${ZV_BENCH_RUNS:-5}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((k = 0; k < runs; ++k)); do
  "$build/bench/bench_zv_builtin_graph_schema_bench" --benchmark_repetitions=1 2>/dev/null |
    awk '/^(Parse|Validate)/ { print "zelvara", $1, $2, $3 }'
  /usr/bin/python3 "$here/schema_peer.py" 1 | sed 's/^/python /'
done
