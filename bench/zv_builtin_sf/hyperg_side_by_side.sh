#!/usr/bin/env bash
# hyperg_2F1_renorm(1, 1.5, 2.5, x) over 1e6 elements, x double uniform over [-1, 0.5) and x
# int32 of -1 and 0, and over 1e4 x in [0.5, 1), where c-a-b = 0 sends 2F1 to Boost.Math, beside
# scipy.special.hyp2f1(1, 1.5, 2.5, x) / scipy.special.gamma(2.5) on Debian's Python: ours on
# the team and on one thread (OMP_NUM_THREADS=1), scipy on one. Whole processes run in turn
# (medians, bench/paired_runs.sh), the set-up run alone subtracted, in milliseconds per call;
# then the Google Benchmark program bench_zv_builtin_sf_hyperg_bench, when built, for the bare
# GSL loops and the entry's loops on one thread, per element.
#   bash bench/zv_builtin_sf/hyperg_side_by_side.sh [path/to/zelvara] [path/to/bench/dir]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
bench_dir=${2:-build/bench}
python=/usr/bin/python3
runs=${ZV_BENCH_RUNS:-5}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
export TZ=UTC LC_ALL=C.UTF-8

zv_setup="x = -1 + 1.5 * rand(1, 1e6); xi = int32(-(rand(1, 1e6) < 0.5)); xb = 0.5 + 0.5 * rand(1, 1e4);"
py_setup="import numpy as np, scipy.special as sc
g = np.random.default_rng(1)
x = -1 + 1.5 * g.random(10**6)
xi = -(g.random(10**6) < 0.5).astype(np.int32)
xb = 0.5 + 0.5 * g.random(10**4)"

# name | times | operation | scipy operation
cases=(
  "renorm x double|3|y = hyperg_2F1_renorm(1, 1.5, 2.5, x);|y = sc.hyp2f1(1, 1.5, 2.5, x) / sc.gamma(2.5)"
  "renorm x int32|3|y = hyperg_2F1_renorm(1, 1.5, 2.5, xi);|y = sc.hyp2f1(1, 1.5, 2.5, xi) / sc.gamma(2.5)"
  "renorm [.5,1) 1e4|10|y = hyperg_2F1_renorm(1, 1.5, 2.5, xb);|y = sc.hyp2f1(1, 1.5, 2.5, xb) / sc.gamma(2.5)"
)

source "$(dirname "$0")/sf_side_by_side.sh"
run_side_by_side hyperg
