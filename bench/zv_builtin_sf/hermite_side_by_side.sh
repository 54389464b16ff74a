#!/usr/bin/env bash
# hermite_zero(n,1:n/2) for n = 100, 1000 and 2000 beside scipy.special.roots_hermite(n), and
# hermite_series(50,x,a) over 1e6 points uniform on [-5, 5] beside
# numpy.polynomial.hermite.hermval(x, a), on Debian's Python: ours on the team and on one thread
# (OMP_NUM_THREADS=1), the peers on one. Whole processes run in turn (medians,
# bench/paired_runs.sh), the set-up run alone subtracted, in milliseconds per call; then the
# Google Benchmark program bench_zv_builtin_sf_hermite_bench, when built, for the bare GSL loops
# of hermite_func(10,x) and hermite_series and the entries' loops, per element, and the zeros per
# call.
#   bash bench/zv_builtin_sf/hermite_side_by_side.sh [path/to/zelvara] [path/to/bench/dir]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
bench_dir=${2:-build/bench}
python=/usr/bin/python3
runs=${ZV_BENCH_RUNS:-5}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
export TZ=UTC LC_ALL=C.UTF-8

zv_setup="x = -5 + 10 * rand(1, 1e6); a = -1 + 2 * rand(1, 50);"
py_setup="import numpy as np, scipy.special as sc, numpy.polynomial.hermite as H
g = np.random.default_rng(1); x = -5 + 10 * g.random(10**6); a = -1 + 2 * g.random(50)"

# name | times | operation | peer operation
cases=(
  "zero n=100|400|z = hermite_zero(100, 1:50);|z = sc.roots_hermite(100)"
  "zero n=1000|40|z = hermite_zero(1000, 1:500);|z = sc.roots_hermite(1000)"
  "zero n=2000|20|z = hermite_zero(2000, 1:1000);|z = sc.roots_hermite(2000)"
  "series 50 1e6|3|y = hermite_series(50, x, a);|y = H.hermval(x, a)"
)

bench_filter="(bare|serial|automatic)/1000000/|hermite_zero_"
source "$(dirname "$0")/sf_side_by_side.sh"
run_side_by_side hermite
