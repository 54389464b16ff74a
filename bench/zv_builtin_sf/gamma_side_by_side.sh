#!/usr/bin/env bash
# gamma and gammaln over 1e6 doubles uniform on (0, 170), gammainc(x, 3.5) over (0, 30) and
# gammaincinv(u, 3.5) over (0, 1), beside scipy.special.gamma, gammaln, gammainc and gammaincinv
# on Debian's Python:
# ours on the team and on one thread (OMP_NUM_THREADS=1), scipy on one. Whole processes run in
# turn (medians, bench/paired_runs.sh), the set-up run alone subtracted, in milliseconds per
# call; then the Google Benchmark program bench_zv_builtin_sf_gamma_bench, when built, for the
# bare GSL and Boost.Math loops and the entries' loops on one thread, per element.
#   bash bench/zv_builtin_sf/gamma_side_by_side.sh [path/to/zelvara] [path/to/bench/dir]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
bench_dir=${2:-build/bench}
python=/usr/bin/python3
runs=${ZV_BENCH_RUNS:-5}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
export TZ=UTC LC_ALL=C.UTF-8

zv_setup="x = 170 * rand(1, 1e6) + 1e-9; s = 30 * rand(1, 1e6) + 1e-9; u = rand(1, 1e6) + 1e-12;"
py_setup="import numpy as np, scipy.special as sc
g = np.random.default_rng(1)
x = 170 * g.random(10**6) + 1e-9; s = 30 * g.random(10**6) + 1e-9; u = g.random(10**6) + 1e-12"

# name | times | operation | scipy operation
cases=(
  "gamma 1e6|3|y = gamma(x);|y = sc.gamma(x)"
  "gammaln 1e6|3|y = gammaln(x);|y = sc.gammaln(x)"
  "gammainc 1e6|3|y = gammainc(s, 3.5);|y = sc.gammainc(3.5, s)"
  "gammaincinv 1e6|3|y = gammaincinv(u, 3.5);|y = sc.gammaincinv(3.5, u)"
)

source "$(dirname "$0")/sf_side_by_side.sh"
run_side_by_side gamma
