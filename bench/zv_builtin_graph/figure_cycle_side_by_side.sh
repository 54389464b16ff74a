#!/usr/bin/env bash
# figure_cycle_bench.m through the test front-end, with windows under one X server and without
# windows (the "nowin" rows), beside its Matplotlib peer (Agg) on Debian's python3, in turn, ROUNDS
# times (ZV_BENCH_RUNS, default 3); then the builtin entry frame around an empty body with an idle
# queue, per call. The peer of SetXLimGetTickLabel1e4 is SetXlimAndTickLabels of
# axes_limits_side_by_side.sh (set_xlim with get_xticklabels, 1e4 times).
#   bash bench/zv_builtin_graph/figure_cycle_side_by_side.sh [build folder]   (default build;
#   needs -DZV_BUILD_BENCH=ON)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 3 "$@"

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
ours() {
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE ZELV_FRONTEND=libzv_io_figtest.so "$@" \
      ZELV_FIGTEST_SCRIPT="$here/figure_cycle_bench.m" "$build/bin/zelvara" -nodesktop 2>/dev/null \
      < /dev/null | grep -E '^(FigureClose|SetXLim|GetXLim|LastXLim|SetXLimGet)'
}
for ((k = 0; k < runs; ++k)); do
  ours | sed 's/^/zelvara /'
  ours ZELV_FIGTEST_WINDOWLESS=1 | sed 's/^/zelvara-nowin /'
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$here/figure_cycle_peer.py" | sed 's/^/python /'
done
env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bench/bench_zv_builtin_graph_entry_frame_bench" \
  --benchmark_repetitions="$runs" 2>/dev/null | grep -E '^(EntryFrame|EmptyBody)' | awk '{ print "zelvara", $1, $2, $3 }'
