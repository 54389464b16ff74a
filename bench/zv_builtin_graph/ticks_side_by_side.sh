#!/usr/bin/env bash
# Tick values and labels beside Debian's python3 with Matplotlib (Agg), whole processes in turn,
# ROUNDS times (ZV_BENCH_RUNS, default 5), under one X server:
#   - xticks(1:1e4), xticklabels of 1e4 texts and both queries, against set_xticks,
#     set_xticklabels and the two getters (nothing drawn or exported on either side);
#   - a bare figure on both sides, so that the ticks' own share can be told from start-up.
# Prints median wall seconds of each side and the median ratio of the pairs.
#   bash bench/zv_builtin_graph/ticks_side_by_side.sh [build folder]   (default build)
set -euo pipefail
source "$(dirname "$0")/display_bench_setup.sh" 5 "$@"

tick_case() {
  printf '%s\n' "$2" > "$scratch/$1.m"
  cat > "$scratch/$1.py" <<PY
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np
fig = plt.figure(figsize=(8, 6.36), dpi=100)
ax = fig.add_subplot()
$3
PY
}
tick_case ticks 'xticks(1:1e4); xticklabels(string(1:1e4)); t = xticks; l = xticklabels;' \
  'ax.set_xticks(np.arange(1, 10001))
ax.set_xticklabels([str(k) for k in range(1, 10001)])
t = ax.get_xticks()
l = ax.get_xticklabels()'
tick_case bare 'gca;' 'pass'

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
report_case ticks "xticks + xticklabels of 1e4 + queries"
report_case bare  "axes alone                           "
