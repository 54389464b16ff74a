#!/usr/bin/env bash
# hyperg_2F1_renorm(1, 1.5, 2.5, x) over 1e6 elements, x double uniform over [-1, 0.5) and x
# int32 of -1 and 0, and over 1e4 x in [0.5, 1), where c-a-b = 0 sends 2F1 to Boost.Math, beside
# scipy.special.hyp2f1(1, 1.5, 2.5, x) / scipy.special.gamma(2.5) on Debian's Python: ours on
# the team and on one thread (OMP_NUM_THREADS=1), scipy on one. Whole processes run in turn
# (medians, bench/paired_runs.sh), the set-up run alone subtracted, in milliseconds per call;
# then hyperg_1F1(1.5,2.5,x) over 1e6 x in [-10, 10), hyperg_U(1.5,2.5,x) over 1e6 x in
# [0.1, 10) and hyperg_2F1(1,1.5,2.5,x) over 1e6 x in [-1, 0.5) beside scipy's hyp1f1, hyperu
# and hyp2f1, and 2F1 over 100 copies of x = 0.5, 0.9 and 0.999 (Boost's region) apart;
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

zv_setup="x = -1 + 1.5 * rand(1, 1e6); xi = int32(-(rand(1, 1e6) < 0.5)); xb = 0.5 + 0.5 * rand(1, 1e4);
u = rand(1, 1e6); x1 = -10 + 20 * u; xu = 0.1 + 9.9 * u; x2 = -1 + 1.5 * u; o = ones(1, 100);"
py_setup="import numpy as np, scipy.special as sc
g = np.random.default_rng(1)
x = -1 + 1.5 * g.random(10**6)
xi = -(g.random(10**6) < 0.5).astype(np.int32)
xb = 0.5 + 0.5 * g.random(10**4)
u = g.random(10**6); x1 = -10 + 20 * u; xu = 0.1 + 9.9 * u; x2 = -1 + 1.5 * u; o = np.ones(100)"

# name | times | operation | scipy operation
cases=(
  "renorm x double|3|y = hyperg_2F1_renorm(1, 1.5, 2.5, x);|y = sc.hyp2f1(1, 1.5, 2.5, x) / sc.gamma(2.5)"
  "renorm x int32|3|y = hyperg_2F1_renorm(1, 1.5, 2.5, xi);|y = sc.hyp2f1(1, 1.5, 2.5, xi) / sc.gamma(2.5)"
  "renorm [.5,1) 1e4|10|y = hyperg_2F1_renorm(1, 1.5, 2.5, xb);|y = sc.hyp2f1(1, 1.5, 2.5, xb) / sc.gamma(2.5)"
  "1F1 1e6|3|y = hyperg_1F1(1.5, 2.5, x1);|y = sc.hyp1f1(1.5, 2.5, x1)"
  "U 1e6|3|y = hyperg_U(1.5, 2.5, xu);|y = sc.hyperu(1.5, 2.5, xu)"
  "2F1 1e6|3|y = hyperg_2F1(1, 1.5, 2.5, x2);|y = sc.hyp2f1(1, 1.5, 2.5, x2)"
  "2F1 x=.5 100|3|y = hyperg_2F1(1, 1.5, 2.5, 0.5 * o);|y = sc.hyp2f1(1, 1.5, 2.5, 0.5 * o)"
  "2F1 x=.9 100|3|y = hyperg_2F1(1, 1.5, 2.5, 0.9 * o);|y = sc.hyp2f1(1, 1.5, 2.5, 0.9 * o)"
  "2F1 x=.999 100|3|y = hyperg_2F1(1, 1.5, 2.5, 0.999 * o);|y = sc.hyp2f1(1, 1.5, 2.5, 0.999 * o)"
)

bench_filter="(bare|serial|automatic)/1000000/|2F1_boost_(bare|serial|automatic)/64/"
source "$(dirname "$0")/sf_side_by_side.sh"
run_side_by_side hyperg
