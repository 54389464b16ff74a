#!/usr/bin/env bash
# The TeX-subset layout of 1e4 tick labels against mathtext's parse and Agg rendering of the same
# labels on Debian's python3, in turn, ROUNDS times (ZV_BENCH_RUNS, default 3).
#   bash bench/zv_builtin_graph/tex_text_side_by_side.sh [build folder]   (needs -DZV_BUILD_BENCH=ON)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
runs=${ZV_BENCH_RUNS:-3}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for ((k = 0; k < runs; ++k)); do
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bench/bench_zv_builtin_graph_tex_text_bench" \
      --benchmark_repetitions=1 2>/dev/null | awk '/^TexLabels/ { print "zelvara", $1, $2, $3 }'
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 "$here/tex_text_peer.py" 1 | sed 's/^/python /'
done
