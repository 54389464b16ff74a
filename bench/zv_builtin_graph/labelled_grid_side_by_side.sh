#!/usr/bin/env bash
# The labelled 10-by-10 grid beside Debian's python3 with Matplotlib (Agg), in turn, ROUNDS times
# (ZV_BENCH_RUNS, default 3), under one X server drawn by Mesa's software renderer: build and
# PNG export, and the export of a figure already built, against build plus savefig and savefig.
#   bash bench/zv_builtin_graph/labelled_grid_side_by_side.sh [build folder]   (default build;
#   needs -DZV_BUILD_BENCH=ON)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
runs=${ZV_BENCH_RUNS:-3}
if [ -z "${DISPLAY:-}" ]; then
  exec bash "$here/../../tests/support/with_xvfb.sh" bash "$0" "$@"
fi
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((k = 0; k < runs; ++k)); do
  "$build/bench/bench_zv_builtin_graph_labelled_grid_bench" 2>/dev/null | awk '/manual_time/ { print "zelvara", $1, $2, $3 }'
  /usr/bin/python3 "$here/labelled_grid_peer.py" 5 | sed 's/^/python /'
done
