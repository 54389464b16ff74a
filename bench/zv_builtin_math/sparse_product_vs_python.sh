#!/usr/bin/env bash
# Matrix products with sparse operands run by the real binary beside SciPy's @ under
# /usr/bin/python3, on the same matrices: S the five-point Laplacian of a 1000 x 1000 grid
# (1e6 x 1e6, 5e6 entries, compressed columns on both sides), D a dense 1e6 x 16 and Dt its
# transpose. Milliseconds per operation: whole-process wall time with the repetitions less that
# without, median of three.
#   bash bench/zv_builtin_math/sparse_product_vs_python.sh [path/to/zelvara] [case filter regex]
set -euo pipefail
source "$(dirname "$0")/vs_python.sh"
vs_python_start "$@"

zs="N = 1000; n = N^2; k = (1:n)'; up = k(mod(k, N) ~= 0); far = k(1:n-N);
S = sparse([k; up; up + 1; far; far + N], [k; up + 1; up; far + N; far], ...
           [4 * ones(n, 1); -ones(2 * numel(up) + 2 * numel(far), 1)], n, n);
D = rand(n, 16); Dt = D';"
ps="import numpy as np
import scipy.sparse as sp
N = 1000; n = N * N; k = np.arange(1, n + 1); up = k[k % N != 0]; far = k[:n - N]
I = np.concatenate([k, up, up + 1, far, far + N]) - 1
J = np.concatenate([k, up + 1, up, far + N, far]) - 1
V = np.concatenate([4 * np.ones(n), -np.ones(2 * up.size + 2 * far.size)])
S = sp.csc_matrix((V, (I, J)), shape=(n, n))
D = np.random.default_rng(1).random((n, 16)); Dt = np.ascontiguousarray(D.T)"

run_cases "$zs" "$ps" \
    "S*S|10|C = S * S;|C = S @ S" \
    "S*D|10|C = S * D;|C = S @ D" \
    "Dt*S|10|C = Dt * S;|C = Dt @ S" \
    "2.*S|150|C = 2 .* S;|C = S.multiply(2)"
