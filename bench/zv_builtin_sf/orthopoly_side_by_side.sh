#!/usr/bin/env bash
# hermite(10,x) over 1e6 doubles uniform on [-5, 5], laguerre(10,0.5,x) on [0, 40] and
# gegenpoly(10,1.5,x) on [-1, 1], beside scipy.special.eval_hermite, eval_genlaguerre and
# eval_gegenbauer on Debian's Python:
# ours on the team and on one thread (OMP_NUM_THREADS=1), scipy on one. Whole processes run in
# turn (medians, bench/paired_runs.sh), the set-up run alone subtracted, in milliseconds per
# call; then the Google Benchmark program bench_zv_builtin_sf_orthopoly_bench, when built, for the
# bare GSL loops and the entries' loops on one thread, per element.
#   bash bench/zv_builtin_sf/orthopoly_side_by_side.sh [path/to/zelvara] [path/to/bench/dir]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
bench_dir=${2:-build/bench}
python=/usr/bin/python3
runs=${ZV_BENCH_RUNS:-5}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
export TZ=UTC LC_ALL=C.UTF-8

zv_setup="u = rand(1, 1e6); xh = -5 + 10 * u; xl = 40 * u; xg = -1 + 2 * u;"
py_setup="import numpy as np, scipy.special as sc
u = np.random.default_rng(1).random(10**6); xh = -5 + 10 * u; xl = 40 * u; xg = -1 + 2 * u"

# name | times | operation | scipy operation
cases=(
  "hermite 1e6|5|y = hermite(10, xh);|y = sc.eval_hermite(10, xh)"
  "laguerre 1e6|5|y = laguerre(10, 0.5, xl);|y = sc.eval_genlaguerre(10, 0.5, xl)"
  "gegenpoly 1e6|5|y = gegenpoly(10, 1.5, xg);|y = sc.eval_gegenbauer(10, 1.5, xg)"
)

source "$(dirname "$0")/sf_side_by_side.sh"
run_side_by_side orthopoly
