#!/usr/bin/env bash
# Tick labels through the test front-end under one X server beside Matplotlib (Agg) on Debian's
# python3, in turn, ROUNDS times (ZV_BENCH_RUNS, default 3): the first draw (export) of a figure
# with default ticks, 20 redraws with unchanged ticks, then the same with ten formula tick labels
# x_{1} ... x_{10} (the formula renderer started beforehand by one text), and ten texts of new
# formulas (one request each, against the labels' one request). Milliseconds per case.
#   bash bench/zv_builtin_graph/tick_label_images_side_by_side.sh [build folder]   (default build)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 3 "$@"

redraws() { for ((i = 0; i < 20; ++i)); do echo "%!export $1 $scratch/redraw.png"; done; }
{
  echo "labels = arrayfun(@(k) sprintf('\$x_{%d}\$', k), 1:10, 'UniformOutput', false);"
  echo "t = tic; f = figure; plot(1:10);"
  echo "%!export 1 $scratch/first.png"
  echo "fprintf('FirstDrawDefault %.3f ms\n', toc(t) * 1000); t = tic;"
  redraws 1
  echo "fprintf('Redraw20Default %.3f ms\n', toc(t) * 1000);"
  echo "figure; text(0.5, 0.5, '\$y\$', 'Interpreter', 'latex');"
  echo "%!export 2 $scratch/warm.png"
  echo "t = tic; figure; plot(1:10); set(gca, 'XTick', 1:10, 'XTickLabel', labels, 'TickLabelInterpreter', 'latex');"
  echo "%!export 3 $scratch/first.png"
  echo "fprintf('FirstDrawFormulas %.3f ms\n', toc(t) * 1000); t = tic;"
  redraws 3
  echo "fprintf('Redraw20Formulas %.3f ms\n', toc(t) * 1000);"
  # The same number of new formulas as ten texts: one exchange with the renderer each.
  echo "t = tic; figure; plot(1:10); for k = 1:10, text(k, 5, sprintf('\$y_{%d}\$', k), 'Interpreter', 'latex'); end"
  echo "%!export 4 $scratch/first.png"
  echo "fprintf('FirstDrawTenTexts %.3f ms\n', toc(t) * 1000);"
} > "$scratch/ticks.m"
cat > "$scratch/ticks.py" <<'PY'
import time
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
def case(formulas):
    t = time.perf_counter()
    fig = plt.figure(figsize=(8, 6.36), dpi=100)
    ax = fig.add_subplot()
    ax.plot(range(1, 11))
    if formulas:
        ax.set_xticks(range(1, 11), ["$x_{%d}$" % k for k in range(1, 11)])
    fig.canvas.draw()
    first = (time.perf_counter() - t) * 1000
    t = time.perf_counter()
    for _ in range(20):
        fig.canvas.draw()
    again = (time.perf_counter() - t) * 1000
    plt.close(fig)
    name = "Formulas" if formulas else "Default"
    print("FirstDraw%s %.3f ms" % (name, first))
    print("Redraw20%s %.3f ms" % (name, again))
case(False)
case(True)
PY
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for ((k = 0; k < runs; ++k)); do
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE ZELV_FRONTEND=libzv_io_figtest.so \
      ZELV_FIGTEST_SCRIPT="$scratch/ticks.m" "$build/bin/zelvara" -nodesktop 2>/dev/null < /dev/null \
      | grep -E '^(FirstDraw|Redraw20)' | sed 's/^/zelvara /'
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$scratch/ticks.py" | sed 's/^/python /'
done
