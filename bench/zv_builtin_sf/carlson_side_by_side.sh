#!/usr/bin/env bash
# ellint_RF, ellint_RD and ellint_RJ over 1e6 doubles drawn log-uniformly from [1e-3, 1e3] (the
# other operands scalar), beside scipy.special.elliprf, elliprd and elliprj on Debian's Python:
# ours on the team and on one thread (OMP_NUM_THREADS=1), scipy on one. Whole processes run in
# turn (medians, bench/paired_runs.sh), the set-up run alone subtracted, in milliseconds per
# call; then the Google Benchmark program bench_zv_builtin_sf_carlson_bench, when built, for the
# bare GSL loops and the entries' loops on one thread, per element.
#   bash bench/zv_builtin_sf/carlson_side_by_side.sh [path/to/zelvara] [path/to/bench/dir]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
bench_dir=${2:-build/bench}
python=/usr/bin/python3
runs=${ZV_BENCH_RUNS:-5}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
export TZ=UTC LC_ALL=C.UTF-8

zv_setup="x = 10 .^ (-3 + 6 * rand(1, 1e6));"
py_setup="import numpy as np, scipy.special as sc
x = 10 ** (-3 + 6 * np.random.default_rng(1).random(10**6))"

# name | times | operation | scipy operation
cases=(
  "ellint_RF 1e6|3|y = ellint_RF(x, 1.5, 2.5);|y = sc.elliprf(x, 1.5, 2.5)"
  "ellint_RD 1e6|3|y = ellint_RD(x, 1.5, 2.5);|y = sc.elliprd(x, 1.5, 2.5)"
  "ellint_RJ 1e6|3|y = ellint_RJ(x, 1.5, 2.5, 0.75);|y = sc.elliprj(x, 1.5, 2.5, 0.75)"
)

source "$(dirname "$0")/sf_side_by_side.sh"
run_side_by_side carlson
