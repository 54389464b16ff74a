#!/usr/bin/env bash
# ellipke, ellint_F(phi, 0.5) and ellipj over 1e6 doubles beside scipy.special.ellipk, ellipkinc
# (parameter 0.25 = 0.5^2) and ellipj on Debian's Python, ours on the team and on one thread
# (OMP_NUM_THREADS=1), scipy on one; then 1000 successive draws of 1000 sobol points of dims 2
# beside scipy.stats.qmc.Sobol. Whole processes run in turn (medians, bench/paired_runs.sh), the
# set-up run alone subtracted, in milliseconds per call; then the Google Benchmark program
# bench_zv_builtin_sf_elliptic_bench, when built, for the bare GSL loops and the entries' loops
# on one thread, per element, and one draw at the first and at the 1000th position.
#   bash bench/zv_builtin_sf/elliptic_side_by_side.sh [path/to/zelvara] [path/to/bench/dir]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
bench_dir=${2:-build/bench}
python=/usr/bin/python3
runs=${ZV_BENCH_RUNS:-5}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
export TZ=UTC LC_ALL=C.UTF-8

zv_setup="m = rand(1, 1e6); u = 3 * rand(1, 1e6);"
py_setup="import warnings, numpy as np, scipy.special as sc
from scipy.stats import qmc
warnings.simplefilter('ignore')
g = np.random.default_rng(1)
m = g.random(10**6)
u = 3 * g.random(10**6)"

# name | times | operation | scipy operation
cases=(
  "ellipke 1e6|3|k = ellipke(m);|k = sc.ellipk(m)"
  "ellint_F 1e6|3|f = ellint_F(u, 0.5);|f = sc.ellipkinc(u, 0.25)"
  "ellipj 1e6|3|[s, c, d] = ellipj(u, 0.5);|s, c, d, ph = sc.ellipj(u, 0.5)"
  "1000 draws|1|for r = 1:1000, p = mx_computeQuasiRand(1000, 2); end|q = qmc.Sobol(d=2, scramble=False); p = [q.random(1000) for r in range(1000)]"
)

source "$(dirname "$0")/sf_side_by_side.sh"
run_side_by_side elliptic

# The draws: one at the first position against the 1000th, and 1000 draws inside one process.
if [ -x "$bench_dir/bench_zv_builtin_sf_elliptic_bench" ]; then
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$bench_dir/bench_zv_builtin_sf_elliptic_bench" \
        --benchmark_filter='draw_at' --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
        awk '/median/ { printf "%-36s %8.1f us per draw of 1000 points\n", $1, $2 }'
    # The draws inside one process each: a whole process's noise is larger than the draws.
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$bench_dir/bench_zv_builtin_sf_elliptic_bench" \
        --benchmark_filter='successive_draws' --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        2>/dev/null | awk '/median/ { printf "%-36s %8.2f ms per 1000 draws of 1000 points\n", "ours, in process", $2 }'
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" -c "import warnings, timeit, statistics
from scipy.stats import qmc
warnings.simplefilter('ignore')
def draws():
    q = qmc.Sobol(d=2, scramble=False)
    for r in range(1000): q.random(1000)
t = timeit.repeat(draws, number=1, repeat=5)
print('%-36s %8.2f ms per 1000 draws of 1000 points' % ('scipy qmc.Sobol, in process', statistics.median(t) * 1000))"
fi
