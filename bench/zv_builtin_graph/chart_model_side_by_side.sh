#!/usr/bin/env bash
# The heatmap and pie chart models and their peers (Matplotlib's imshow with a colour bar saved
# with Agg, and its colour mapping alone, on Debian's python3) in turn, ROUNDS times
# (ZV_BENCH_RUNS, default 3).
#   bash bench/zv_builtin_graph/chart_model_side_by_side.sh [build folder]   (default build; needs
#   -DZV_BUILD_BENCH=ON)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
runs=${ZV_BENCH_RUNS:-3}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for ((k = 0; k < runs; ++k)); do
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bench/bench_zv_builtin_graph_chart_model_bench" \
      --benchmark_repetitions=1 2>/dev/null | awk '/^(Heatmap|Pie)/ { print "zelvara", $1, $2, $3 }'
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 "$here/chart_model_peer.py" 3 | sed 's/^/python /'
done
