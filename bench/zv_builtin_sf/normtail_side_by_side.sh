#!/usr/bin/env bash
# erf_Q(x) over 1e6 doubles uniform on (-10, 10), Ei(x) on (-50, 50), lambert_w(0, x) on
# (-0.35, 50) and mathieu_aq(0, n, q) with orders 0 .. 9 and q on (0, 10), beside
# scipy.special.ndtr(-x), expi, lambertw and mathieu_a on Debian's Python:
# ours on the team and on one thread (OMP_NUM_THREADS=1), scipy on one. Whole processes run in turn (medians, bench/paired_runs.sh), the set-up run
# alone subtracted, in milliseconds per call; then the Google Benchmark program
# bench_zv_builtin_sf_normtail_bench, when built, for the bare GSL loops and the entries' loops
# on one thread, per element.
#   bash bench/zv_builtin_sf/normtail_side_by_side.sh [path/to/zelvara] [path/to/bench/dir]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
bench_dir=${2:-build/bench}
python=/usr/bin/python3
runs=${ZV_BENCH_RUNS:-5}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
export TZ=UTC LC_ALL=C.UTF-8

zv_setup="x = 20 * rand(1, 1e6) - 10; e = 100 * rand(1, 1e6) - 50; w = 50.35 * rand(1, 1e6) - 0.35; n = floor(10 * rand(1, 1e6)); q = 10 * rand(1, 1e6);"
py_setup="import numpy as np, scipy.special as sc
g = np.random.default_rng(1)
x = 20 * g.random(10**6) - 10; e = 100 * g.random(10**6) - 50; w = 50.35 * g.random(10**6) - 0.35
n = np.floor(10 * g.random(10**6)); q = 10 * g.random(10**6)"

# name | times | operation | scipy operation
cases=(
  "erf_Q 1e6|3|y = erf_Q(x);|y = sc.ndtr(-x)"
  "Ei 1e6|3|y = Ei(e);|y = sc.expi(e)"
  "lambert_w 1e6|3|y = lambert_w(0, w);|y = sc.lambertw(w)"
  "mathieu_aq 1e6|1|y = mathieu_aq(0, n, q);|y = sc.mathieu_a(n, q)"
)

source "$(dirname "$0")/sf_side_by_side.sh"
run_side_by_side normtail
