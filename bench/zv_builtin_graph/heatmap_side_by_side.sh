#!/usr/bin/env bash
# Heat maps and their sorting beside Debian's python3 with Matplotlib (Agg), in turn, ROUNDS
# times (ZV_BENCH_RUNS, default 5), under one X server drawn by Mesa's software renderer:
#   - whole processes: heatmap(rand(1000)) created, drawn and exported to PNG against
#     plt.pcolormesh of the same matrix and savefig (the cell labels are dropped by the fitting
#     rule at that size); heatmap(magic(10)) with its labels and a bare figure, each exported, so
#     that the chart's own share can be told from start-up;
#   - in process: the display order sortx gives 1000 columns against std::stable_sort of the same
#     keys, and the whole sortx call on a 1000-by-1000 chart (bench_zv_builtin_graph_heatmap_sort_bench).
# Prints median wall seconds of each side and the median ratio of the pairs.
#   bash bench/zv_builtin_graph/heatmap_side_by_side.sh [build folder]   (default build; needs
#   -DZV_BUILD_BENCH=ON)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 5 "$@"

bench_case large 'heatmap(rand(1000));' 'plt.pcolormesh(np.random.rand(1000, 1000))'
bench_case small 'heatmap(magic(10));' 'pass'
bench_case bare 'figure;' 'pass'

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
report_case large "heatmap(rand(1000)) + PNG"
report_case small "heatmap(magic(10)) + PNG "
report_case bare "figure + PNG             "
for ((k = 0; k < runs; ++k)); do
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bench/bench_zv_builtin_graph_heatmap_sort_bench" \
    --benchmark_repetitions=1 2>/dev/null | awk '/^[A-Z][a-zA-Z]*Of1000/ { print $1, $2, $3 }'
done
