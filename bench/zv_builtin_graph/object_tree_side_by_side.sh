#!/usr/bin/env bash
# The object tree benchmarks and their peer in turn, ROUNDS times (ZV_BENCH_RUNS, default 3): over
# an axes holding 1e4 lines, findobj('Type', 'line') and findall(fig) against Matplotlib's
# fig.findobj(Line2D) and fig.findobj(), delete of every line in one call against Line2D.remove of
# each, and cla against ax.cla(), on Debian's python3.
#   bash bench/zv_builtin_graph/object_tree_side_by_side.sh [build folder]   (default build; needs
#   -DZV_BUILD_BENCH=ON)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
runs=${ZV_BENCH_RUNS:-3}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for ((k = 0; k < runs; ++k)); do
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bench/bench_zv_builtin_graph_object_tree_bench" \
      --benchmark_repetitions=1 2>/dev/null | awk '/^(Findobj|Findall|Delete|Cla)/ { print "zelvara", $1, $2, $3 }'
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 "$here/object_tree_peer.py" 3 | sed 's/^/python /'
done
