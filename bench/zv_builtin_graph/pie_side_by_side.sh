#!/usr/bin/env bash
# Pie charts and the Pareto order beside Debian's python3 with Matplotlib (Agg) and NumPy, in
# turn, ROUNDS times (ZV_BENCH_RUNS, default 5), under one X server drawn by Mesa's software
# renderer:
#   - whole processes: pie of 1000 values created, drawn and exported to PNG against plt.pie and
#     savefig of the same size; piechart([1 2 3]) and a bare figure, each exported, so that the
#     chart's own creation and drawing can be told from start-up;
#   - in process: the Pareto sort and running sum of 1e6 values against std::sort and
#     std::partial_sum of the same doubles (bench_zv_builtin_graph_pareto_order_bench).
# Prints median wall seconds of each side and the median ratio of the pairs.
#   bash bench/zv_builtin_graph/pie_side_by_side.sh [build folder]   (default build; needs
#   -DZV_BUILD_BENCH=ON)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 5 "$@"

bench_case pie 'pie(rand(1, 1000));' 'plt.pie(np.random.rand(1000))'
bench_case piechart 'piechart([1 2 3]);' 'plt.pie([1, 2, 3])'
bench_case bare 'figure;' 'pass'

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
report_case pie "pie(rand(1,1000)) + PNG"
report_case piechart "piechart([1 2 3]) + PNG"
report_case bare "figure + PNG           "
for ((k = 0; k < runs; ++k)); do
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bench/bench_zv_builtin_graph_pareto_order_bench" \
    --benchmark_repetitions=1 2>/dev/null | awk '/^BM_/ { print $1, $2, $3 }'
done
