#!/usr/bin/env bash
# Two-input max and min with sparse operands run by the real binary beside SciPy's sparse maximum
# and minimum under /usr/bin/python3 (compressed-column matrices on both sides). Milliseconds per
# operation: whole-process wall time with the repetitions less that without, median of three.
#   bash bench/zv_builtin_math/sparse_minmax_vs_python.sh [path/to/zelvara] [case filter regex]
# S, T: 1e5 x 1e5 with 1e6 random entries each (values in -0.5 .. 0.5); A: 2000 x 2000 with 4e4
# entries against a dense 2000 x 2000 D (SciPy returns a dense matrix there, the binary a sparse
# one). Then max(S, 0) in a 1e6 x 1e6 matrix as the entries grow: the work follows the entries.
# Against one value SciPy's result keeps the zeros it makes and shares S's index arrays; the
# binary drops them. The cases of about a millisecond repeat enough to stand above the noise of
# the processes' set-up.
set -euo pipefail
source "$(dirname "$0")/vs_python.sh"
vs_python_start "$@"

zs="n = 1e5; k = 1e6; S = sparse(randi(n, k, 1), randi(n, k, 1), rand(k, 1) - 0.5, n, n);
T = sparse(randi(n, k, 1), randi(n, k, 1), rand(k, 1) - 0.5, n, n);
m = 2000; D = rand(m) - 0.5; A = sparse(randi(m, 4e4, 1), randi(m, 4e4, 1), rand(4e4, 1) - 0.5, m, m);"
ps="import numpy as np
import scipy.sparse as sp
rng = np.random.default_rng(1)
def rnd(n, k):
    return sp.csc_matrix((rng.random(k) - 0.5, (rng.integers(0, n, k), rng.integers(0, n, k))), shape=(n, n))
S = rnd(100000, 1000000); T = rnd(100000, 1000000)
D = rng.random((2000, 2000)) - 0.5; A = rnd(2000, 40000)"

run_cases "$zs" "$ps" \
    "max(S,0)|1000|C = max(S, 0);|C = S.maximum(0)" \
    "min(S,0)|1000|C = min(S, 0);|C = S.minimum(0)" \
    "min(S,T)|40|C = min(S, T);|C = S.minimum(T)" \
    "max(S,T)|40|C = max(S, T);|C = S.maximum(T)" \
    "max(A,D)|40|C = max(A, D);|C = A.maximum(D)"

for k in 1e4 1e5 1e6; do
    run_cases "n = 1e6; S = sparse(randi(n, $k, 1), randi(n, $k, 1), rand($k, 1) - 0.5, n, n);" \
        "import numpy as np
import scipy.sparse as sp
rng = np.random.default_rng(1)
k = int($k)
S = sp.csc_matrix((rng.random(k) - 0.5, (rng.integers(0, 1000000, k), rng.integers(0, 1000000, k))), shape=(1000000, 1000000))" \
        "max(S,0) 1e6x1e6, $k|200|C = max(S, 0);|C = S.maximum(0)"
done
