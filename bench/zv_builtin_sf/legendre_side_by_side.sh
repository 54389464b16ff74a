#!/usr/bin/env bash
# legendre(200,x,'norm') for 1e4 points uniform on [-1, 1] beside scipy.special.lpmv over the
# orders 0 to 200, and legendre_P(10,x) over 1e6 points beside scipy.special.eval_legendre, on
# Debian's Python: ours on the team and on one thread (OMP_NUM_THREADS=1), scipy on one. Whole
# processes run in turn (medians, bench/paired_runs.sh), the set-up run alone subtracted, in
# milliseconds per call; then the Google Benchmark program bench_zv_builtin_sf_legendre_bench,
# when built, for the bare GSL loops (conicalP(0,1,x) among them; scipy has none) and the
# entries' loops on one thread, per element.
#   bash bench/zv_builtin_sf/legendre_side_by_side.sh [path/to/zelvara] [path/to/bench/dir]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
bench_dir=${2:-build/bench}
python=/usr/bin/python3
runs=${ZV_BENCH_RUNS:-5}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
export TZ=UTC LC_ALL=C.UTF-8

zv_setup="u = rand(1, 1e6); x = -1 + 2 * u; xs = x(1:1e4);"
py_setup="import numpy as np, scipy.special as sc
u = np.random.default_rng(1).random(10**6); x = -1 + 2 * u; xs = x[:10**4]; m = np.arange(201)[:, None]"

# name | times | operation | scipy operation
cases=(
  "legendre 200 1e4|1|y = legendre(200, xs, 'norm');|y = sc.lpmv(m, 200, xs[None, :])"
  "legendre_P 1e6|5|y = legendre_P(10, x);|y = sc.eval_legendre(10, x)"
)

bench_filter="(bare|serial|automatic)/(1000000|10000)/"
source "$(dirname "$0")/sf_side_by_side.sh"
run_side_by_side legendre
