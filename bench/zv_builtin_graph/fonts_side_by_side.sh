#!/usr/bin/env bash
# The font benchmark (fonts_bench.m through the test front-end, without windows) and its
# Matplotlib peer in turn, ROUNDS times (ZV_BENCH_RUNS, default 3), on Debian's python3.
#   bash bench/zv_builtin_graph/fonts_side_by_side.sh [build folder]   (default build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
runs=${ZV_BENCH_RUNS:-3}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for ((k = 0; k < runs; ++k)); do
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE ZELV_FRONTEND=libzv_io_figtest.so ZELV_FIGTEST_WINDOWLESS=1 \
      ZELV_FIGTEST_SCRIPT="$here/fonts_bench.m" "$build/bin/zelvara" -nodesktop 2>/dev/null \
      < /dev/null | grep -E '^(Font|AxesFont)' | sed 's/^/zelvara /'
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 "$here/fonts_peer.py" | sed 's/^/python /'
done
