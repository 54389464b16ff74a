#!/usr/bin/env bash
# Plus, minus, times and division with sparse operands run by the real binary beside SciPy's sparse
# arithmetic under /usr/bin/python3 (compressed-column matrices on both sides). Milliseconds per
# operation: whole-process wall time with the repetitions less that without, median of three.
#   bash bench/zv_builtin_math/sparse_arith_vs_python.sh [path/to/zelvara] [case filter regex]
# S, T: 1e5 x 1e5 with 1e6 random entries each; A, B: 2000 x 2000 with 4e4 entries; D a dense
# 2000 x 2000. A quotient of two sparse matrices is NaN wherever both hold nothing, so A./B
# stores nearly all 4e6 positions (SciPy returns a dense matrix there).
set -euo pipefail
source "$(dirname "$0")/vs_python.sh"
vs_python_start "$@"

zs="n = 1e5; k = 1e6; S = sparse(randi(n, k, 1), randi(n, k, 1), rand(k, 1), n, n);
T = sparse(randi(n, k, 1), randi(n, k, 1), rand(k, 1), n, n);
m = 2000; D = rand(m); A = sparse(randi(m, 4e4, 1), randi(m, 4e4, 1), rand(4e4, 1), m, m);
B = sparse(randi(m, 4e4, 1), randi(m, 4e4, 1), rand(4e4, 1), m, m); E = D; E(7, 9) = NaN;"
ps="import numpy as np
import scipy.sparse as sp
rng = np.random.default_rng(1)
def rnd(n, k):
    return sp.csc_matrix((rng.random(k), (rng.integers(0, n, k), rng.integers(0, n, k))), shape=(n, n))
S = rnd(100000, 1000000); T = rnd(100000, 1000000)
D = rng.random((2000, 2000)); A = rnd(2000, 40000); B = rnd(2000, 40000); E = D.copy(); E[6, 8] = np.nan"

run_cases "$zs" "$ps" \
    "S+T|10|C = S + T;|C = S + T" \
    "S-T|10|C = S - T;|C = S - T" \
    "S./2|20|C = S ./ 2;|C = S / 2" \
    "A./B|5|C = A ./ B;|C = A / B" \
    "A+D|20|C = A + D;|C = A + D" \
    "A./D|20|C = A ./ D;|C = A / D" \
    "S.*T|10|C = S .* T;|C = S.multiply(T)" \
    "S.*2|20|C = S .* 2;|C = S * 2" \
    "A.*D|20|C = A .* D;|C = A.multiply(D)" \
    "A.*D, one NaN|20|C = A .* E;|C = A.multiply(E)"

# S.*2 in a 1e6 x 1e6 matrix as the entries grow: the work follows the entries.
for k in 1e4 1e5 1e6; do
    run_cases "n = 1e6; S = sparse(randi(n, $k, 1), randi(n, $k, 1), rand($k, 1), n, n);" \
        "import numpy as np
import scipy.sparse as sp
rng = np.random.default_rng(1)
k = int($k)
S = sp.csc_matrix((rng.random(k), (rng.integers(0, 1000000, k), rng.integers(0, 1000000, k))), shape=(1000000, 1000000))" \
        "S.*2 1e6x1e6, $k entries|20|C = S .* 2;|C = S * 2"
done
