#!/usr/bin/env bash
# Graph algorithms run by the real binary beside scipy.sparse.csgraph under Debian's
# /usr/bin/python3, whole processes in turn (bench/paired_runs.sh, medians), both without the
# OpenBLAS tuning variables. Each side builds the same graph once (1e6 weighted random edges over
# 1e5 nodes) and runs the operation R times; the set-up run alone is subtracted and the figures
# are milliseconds per operation. shortestpath's peer is one Dijkstra from the source (it has no
# early stop either); distances(G,1:100) is Dijkstra from 100 sources; maxflow runs on the
# digraph with integer capacities, as the peer requires. toposort of a 1e6-edge DAG has no
# peer in csgraph: its peer column is empty.
#   bash bench/zv_builtin_gt/algorithms_vs_scipy.sh [path/to/zelvara] [case filter regex]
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

# The same edges on both sides: two congruential sequences of coprime periods near 1e6, so
# that the pairs do not repeat; 1-based in the language.
edges_z="n = 1e5; m = 1e6; k = (0:m-1)'; s = mod(mod(k*7919 + 13, 999983), n) + 1; t = mod(mod(k*104729 + 7, 1000003), n) + 1; w = mod(k, 97) + 1;"
edges_p='import numpy as np, scipy.sparse as sp; n = 10**5; m = 10**6; k = np.arange(m); s = (k*7919 + 13) % 999983 % n; t = (k*104729 + 7) % 1000003 % n; w = (k % 97 + 1).astype(float)'
dag_z="$edges_z a = min(s, t); b = max(s, t); keep = a < b; D = digraph(a(keep), b(keep));"
csg='from scipy.sparse import csgraph'
und='A = sp.coo_matrix((w, (s, t)), shape=(n, n)).tocsr(); A = A + A.T'

# name | reps | set-up in the language | in Python | operation | in Python
cases=(
  "conncomp(G)|5|$edges_z G = graph(s, t, w);|$edges_p; $csg; $und|c = conncomp(G);|c = csgraph.connected_components(A, directed=False)"
  "bfsearch(G,1)|5|$edges_z G = graph(s, t, w);|$edges_p; $csg; $und|v = bfsearch(G, 1);|v = csgraph.breadth_first_order(A, 0, directed=False)"
  "shortestpath(G,1,n)|5|$edges_z G = graph(s, t, w);|$edges_p; $csg; $und|[p, d] = shortestpath(G, 1, n);|d = csgraph.dijkstra(A, directed=False, indices=0)"
  "distances(G,1:100)|1|$edges_z G = graph(s, t, w);|$edges_p; $csg; $und|d = distances(G, 1:100);|d = csgraph.dijkstra(A, directed=False, indices=range(100))"
  "minspantree(G)|5|$edges_z G = graph(s, t, w);|$edges_p; $csg; $und|T = minspantree(G);|T = csgraph.minimum_spanning_tree(A)"
  "maxflow(D,1,n)|3|$edges_z G = digraph(s, t, w);|$edges_p; $csg; keep = s != t; A = sp.coo_matrix((w[keep].astype(np.int32), (s[keep], t[keep])), shape=(n, n)).tocsr()|f = maxflow(G, 1, n);|f = csgraph.maximum_flow(A, 0, n - 1).flow_value"
  "toposort(DAG)|5|$dag_z|pass|o = toposort(D);|pass"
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
