#!/usr/bin/env bash
# psi(x), psi(1, x), zeta(x + 1.1) and hzeta(2, x) over 1e6 doubles uniform on (0, 20], beside
# scipy.special.digamma, polygamma(1, x), zeta(x + 1.1) and zeta(2, x) on Debian's Python:
# ours on the team and on one thread (OMP_NUM_THREADS=1), scipy on one. Whole processes run in
# turn (medians, bench/paired_runs.sh), the set-up run alone subtracted, in milliseconds per
# call; then the Google Benchmark program bench_zv_builtin_sf_psi_zeta_bench, when built, for the
# bare GSL loops and the entries' loops on one thread, per element.
#   bash bench/zv_builtin_sf/psi_zeta_side_by_side.sh [path/to/zelvara] [path/to/bench/dir]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
bench_dir=${2:-build/bench}
python=/usr/bin/python3
runs=${ZV_BENCH_RUNS:-5}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
export TZ=UTC LC_ALL=C.UTF-8

zv_setup="x = 20 * rand(1, 1e6) + 1e-9;"
py_setup="import numpy as np, scipy.special as sc
g = np.random.default_rng(1)
x = 20 * g.random(10**6) + 1e-9"

# name | times | operation | scipy operation
cases=(
  "psi 1e6|5|y = psi(x);|y = sc.digamma(x)"
  "psi(1,x) 1e6|3|y = psi(1, x);|y = sc.polygamma(1, x)"
  "zeta 1e6|5|y = zeta(x + 1.1);|y = sc.zeta(x + 1.1)"
  "hzeta 1e6|3|y = hzeta(2, x);|y = sc.zeta(2, x)"
)

source "$(dirname "$0")/sf_side_by_side.sh"
run_side_by_side psi_zeta
