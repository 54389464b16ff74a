#!/usr/bin/env bash
# The colour benchmarks and their peer in turn, ROUNDS times (ZV_BENCH_RUNS, default 3): jet(1e6)
# and a 1e6-value lookup against Matplotlib's cm.jet, rgb2gray and rgb2hsv of a 4000-by-4000-by-3
# image against NumPy's weighted sum and matplotlib.colors.rgb_to_hsv, on Debian's python3.
#   bash bench/zv_builtin_graph/colour_side_by_side.sh [build folder]   (default build; needs
#   -DZV_BUILD_BENCH=ON)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
runs=${ZV_BENCH_RUNS:-3}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for ((k = 0; k < runs; ++k)); do
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bench/bench_zv_builtin_graph_colour_bench" \
      --benchmark_repetitions=1 2>/dev/null | awk '/^(Jet|Lookup|Rgb2|Plain)/ { print "zelvara", $1, $2, $3 }'
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 "$here/colour_peer.py" 3 | sed 's/^/python /'
done
