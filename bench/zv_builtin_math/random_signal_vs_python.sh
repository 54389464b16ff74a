#!/usr/bin/env bash
# rand, randn, randi, randperm, filter and polyval run by the real binary beside NumPy's MT19937
# generator (random, standard_normal, integers, permutation), SciPy's lfilter and NumPy's polyval
# under /usr/bin/python3. The streams differ; only throughput is compared. Each figure is
# whole-process wall time with R repetitions less that with none (the set-up), divided by R:
# milliseconds per operation, median of three runs of each.
#   bash bench/zv_builtin_math/random_signal_vs_python.sh [path/to/zelvara] [case filter regex]
set -euo pipefail

source "$(dirname "$0")/vs_python.sh"
vs_python_start "$@"

zsetup='rng(0); b = [1 2 3 2 1] / 9; a = [1 -0.5 0.25 -0.125 0.0625]; x = rand(1, 1e7); p = 1:11; t = rand(1, 1e7);'
psetup=$'import numpy as np\nfrom scipy.signal import lfilter\ng = np.random.Generator(np.random.MT19937(0))\nb = np.array([1, 2, 3, 2, 1]) / 9\na = np.array([1, -0.5, 0.25, -0.125, 0.0625])\nx = g.random(10**7)\np = np.arange(1, 12.0)\nt = g.random(10**7)'

# name | reps | operation in the language | the same in NumPy / SciPy
cases=(
  "rand 1e4x1e4|1|r = rand(1e4);|r = g.random((10**4, 10**4))"
  "randn 1e4x1e4|1|r = randn(1e4);|r = g.standard_normal((10**4, 10**4))"
  "randi 100 1e4x1e4|1|r = randi(100, 1e4);|r = g.integers(1, 101, size=(10**4, 10**4))"
  "randperm 1e7|3|r = randperm(1e7);|r = g.permutation(10**7)"
  "filter 5 coeffs 1e7|3|y = filter(b, a, x);|y = lfilter(b, a, x)"
  "polyval degree 10 1e7|3|y = polyval(p, t);|y = np.polyval(p, t)"
)
run_cases "$zsetup" "$psetup" "${cases[@]}"
