#!/usr/bin/env bash
# The compressed-column kernels (lower solve of a 1e6 x 1e6 bidiagonal matrix with a dense and
# a sparse right-hand side, the product of two random 1e5 x 1e5 matrices with 1e6 entries, the
# matching and decomposition of a random 1e5 x 1e5 matrix) beside an independent library in the
# same process, and beside SciPy's spsolve_triangular, sparse @ and maximum_bipartite_matching
# under /usr/bin/python3, both without the OpenBLAS tuning variables. Each side times the
# operation inside its own process (building the matrices would outweigh it); the best of five
# runs in milliseconds on each side.
#   bash bench/zv_builtin_math/lap_csc_vs_python.sh [path/to/bench_zv_builtin_math_lap_csc_bench]
set -euo pipefail

bench=$(realpath "${1:-build-bench/bench/bench_zv_builtin_math_lap_csc_bench}")
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/peer.py" <<'PY'
import time, numpy as np, scipy.sparse as sp
from scipy.sparse.linalg import spsolve_triangular
from scipy.sparse.csgraph import maximum_bipartite_matching
def best(f, reps=5):
    t = []
    for _ in range(reps):
        s = time.perf_counter(); f(); t.append(time.perf_counter() - s)
    return 1000 * min(t)
n = 1000000
L = sp.diags([np.full(n, 2.0), np.full(n - 1, -1.0)], [0, -1], format='csr')
b = np.ones(n)
print("lower_dense", best(lambda: spsolve_triangular(L, b, lower=True)))
# The solve takes a dense right-hand side only: the sparse ones go in as their dense forms.
e0 = np.zeros(n); e0[0] = 1
e1 = np.zeros(n); e1[n - 100] = 1
print("lower_sparse_all", best(lambda: spsolve_triangular(L, e0, lower=True)))
print("lower_sparse_100", best(lambda: spsolve_triangular(L, e1, lower=True)))
rng = np.random.default_rng(124)
def random_square(n, k):
    rows = rng.integers(0, n, size=n * k)
    cols = np.repeat(np.arange(n), k)
    A = sp.csc_matrix((1.0 + rows % 7, (rows, cols)), shape=(n, n))
    A.sum_duplicates()
    return A
m = 100000
A = random_square(m, 10); B = random_square(m, 10)
print("product", best(lambda: A @ B))
D = random_square(m, 3).tocsr()
print("matching", best(lambda: maximum_bipartite_matching(D, perm_type='column')))
PY
declare -A ours oracle
while read -r name ms; do
    case "$name" in
        BM_lower_dense) ours[lower_dense]=$ms ;; BM_oracle_lower_dense) oracle[lower_dense]=$ms ;;
        BM_lower_sparse/0) ours[lower_sparse_all]=$ms ;; BM_oracle_lower_sparse/0) oracle[lower_sparse_all]=$ms ;;
        BM_lower_sparse/1) ours[lower_sparse_100]=$ms ;; BM_oracle_lower_sparse/1) oracle[lower_sparse_100]=$ms ;;
        BM_product) ours[product]=$ms ;; BM_oracle_product) oracle[product]=$ms ;;
        BM_matching) ours[matching]=$ms ;; BM_oracle_matching) oracle[matching]=$ms ;;
        BM_dmperm) ours[dmperm]=$ms ;; BM_oracle_dmperm) oracle[dmperm]=$ms ;;
    esac
done < <(env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$bench" --benchmark_repetitions=5 2>/dev/null |
         awk '/^BM_/ && $1 !~ /_(mean|median|stddev|cv)$/ { if (!($1 in best) || $2 < best[$1]) best[$1] = $2 }
              END { for (k in best) print k, best[k] }')
declare -A peer
while read -r name ms; do peer[$name]=$ms; done < <(env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$work/peer.py")
printf '%-18s %12s %12s %12s\n' case 'package ms' 'library ms' 'scipy ms'
for c in lower_dense lower_sparse_all lower_sparse_100 product matching dmperm; do
    printf '%-18s %12.3f %12.3f %12s\n' "$c" "${ours[$c]}" "${oracle[$c]}" "${peer[$c]:--}"
done
