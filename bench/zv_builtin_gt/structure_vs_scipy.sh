#!/usr/bin/env bash
# Degrees, the graph matrices and the edits, run by the real binary beside SciPy under Debian's
# /usr/bin/python3, whole processes in turn (bench/paired_runs.sh, medians), both without the
# OpenBLAS tuning variables. Each side builds the same graph once (1e6 congruential edges over 1e5
# nodes; made simple -- no parallel edges, no self-loops -- where the operation asks for it) and
# runs the operation R times; the set-up run alone is subtracted and the figures are milliseconds
# per operation. The peers work on the symmetric CSR matrix of the same graph: degrees are
# A.sum(axis=1), the matrices coo_matrix(...).tocsr() and csgraph.laplacian, an edit the matching
# submatrix or permutation (A[:, keep][keep, :]), simplify the summing of duplicate entries.
#   bash bench/zv_builtin_gt/structure_vs_scipy.sh [path/to/zelvara] [case filter regex]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
filter=${2:-.}
runs=${ZV_BENCH_RUNS:-5}
python=/usr/bin/python3
source "$(dirname "$0")/../paired_runs.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export HOME="$work"
run_zelvara() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -m "$work/case.m"; }
run_python() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$work/case.py"; }

# The edges of graphs_vs_scipy.sh; a permutation of the nodes from a step coprime with n.
edges_z="n = 1e5; m = 1e6; k = (0:m-1)'; s = mod(mod(k*7919 + 13, 999983), n) + 1; t = mod(mod(k*104729 + 7, 1000003), n) + 1; w = mod(k, 97) + 1; p = mod((0:n-1)*7919, n) + 1;"
edges_p='import numpy as np, scipy.sparse as sp, scipy.sparse.csgraph as cg; n = 10**5; m = 10**6; k = np.arange(m); s = (k*7919 + 13) % 999983 % n; t = (k*104729 + 7) % 1000003 % n; w = (k % 97 + 1).astype(float); p = np.arange(n)*7919 % n'
# The multigraph, and the simple graph, on both sides.
multi_z="$edges_z G = graph(s, t, w);"
multi_p="$edges_p; A = sp.coo_matrix((np.r_[w, w], (np.r_[s, t], np.r_[t, s])), shape=(n, n)).tocsr()"
simple_z="$edges_z G = simplify(graph(s, t, w)); [a, b] = findedge(G); ws = getedges(G).Weight;"
simple_p="$edges_p; A = sp.coo_matrix((np.r_[w, w], (np.r_[s, t], np.r_[t, s])), shape=(n, n)).tocsr(); A.setdiag(0); A.eliminate_zeros(); U = sp.triu(A).tocoo(); a = U.row; b = U.col; ws = U.data; e = len(a); B = sp.coo_matrix((ws, (a, b)), shape=(n, n)).tocsr(); B = (B + B.T).tocsr(); B.data[:] = 1"

# name | reps | set-up in the language | in Python | operation | in Python
cases=(
  "degree(G)|1000|$multi_z|$multi_p|d = degree(G);|d = A.sum(axis=1)"
  "adjacency(G,'weighted')|40|$simple_z|$simple_p|X = adjacency(G, 'weighted');|X = sp.coo_matrix((np.r_[ws, ws], (np.r_[a, b], np.r_[b, a])), shape=(n, n)).tocsr()"
  "laplacian(G)|30|$simple_z|$simple_p|L = laplacian(G);|L = cg.laplacian(B)"
  "incidence(G)|100|$simple_z|$simple_p|I = incidence(G);|I = sp.coo_matrix((np.r_[-np.ones(e), np.ones(e)], (np.r_[a, b], np.r_[np.arange(e), np.arange(e)])), shape=(n, e)).tocsr()"
  "subgraph(G,1:5e4)|40|$multi_z|$multi_p|H = subgraph(G, 1:5e4);|H = A[:50000, :50000]"
  "rmnode(G,1:1000)|20|$multi_z|$multi_p|H = rmnode(G, 1:1000);|H = A[1000:, 1000:]"
  "reordernodes(G,perm)|20|$multi_z|$multi_p|H = reordernodes(G, p);|H = A[p, :][:, p]"
  "simplify(G)|20|$multi_z|$multi_p|H = simplify(G);|H = sp.coo_matrix((w, (np.minimum(s, t), np.maximum(s, t))), shape=(n, n)).tocsr()"
)
printf '%-30s %10s %10s %8s\n' case 'ours ms' 'peer ms' ratio
for c in "${cases[@]}"; do
    IFS='|' read -r name reps zset pset zop pop <<< "$c"
    [[ "$name" =~ $filter ]] || continue
    printf '%s\n' "$zset" > case.m
    printf '%s\n' "$pset" > case.py
    read -r a0 b0 _ < <(paired_wall "$runs" run_zelvara run_python)
    printf '%s\n' "$zset" "for rep = 1:$reps, $zop end" > case.m
    printf '%s\n' "$pset" "for rep in range($reps): $pop" > case.py
    read -r a b _ < <(paired_wall "$runs" run_zelvara run_python)
    awk -v n="$name (x$reps)" -v a="$a" -v a0="$a0" -v b="$b" -v b0="$b0" -v r="$reps" 'BEGIN {
        za = (a - a0) * 1000 / r; pb = (b - b0) * 1000 / r
        printf "%-30s %10.1f %10.1f %8.2f\n", n, za, pb, (pb > 0 ? za / pb : 0) }'
done
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
