#!/usr/bin/env bash
# Graph construction, name lookup and the edge table, run by the real binary beside SciPy under
# Debian's /usr/bin/python3, whole processes in turn (bench/paired_runs.sh, medians), both without
# the OpenBLAS tuning variables. Each side builds the same operands once (1e6 random edges over 1e5
# nodes, or 1e5 node names) and runs the operation R times; the set-up run alone is subtracted and
# the figures are milliseconds per operation. SciPy's peer of the numeric constructors is
# coo_matrix((w,(s,t))).tocsr(); Python's peer of the name forms is a dict from name to index.
# getedges builds a cell of 2e6 end-node names; its first peer only turns the matrix back into
# three arrays, a floor rather than the same work; the second also names each node once and lists
# the two ends of every edge by name, as the edge table does.
#   bash bench/zv_builtin_gt/graphs_vs_scipy.sh [path/to/zelvara] [case filter regex]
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
names_z="n = 1e5; names = compose(\"n%d\", (1:n)'); k = (0:n-1)'; si = mod(k*7919 + 13, n) + 1; ti = mod(k*104729 + 7, n) + 1; S = names(si); T = names(ti);"
names_p='import numpy as np; n = 10**5; names = ["n%d" % (i + 1) for i in range(n)]; k = np.arange(n); si = (k*7919 + 13) % n; ti = (k*104729 + 7) % n; S = [names[i] for i in si]; T = [names[i] for i in ti]'

# name | reps | set-up in the language | in Python | operation | in Python
cases=(
  "graph(s,t,w) 1e6 edges|5|$edges_z|$edges_p|G = graph(s, t, w);|A = sp.coo_matrix((w, (s, t)), shape=(n, n)).tocsr()"
  "digraph(s,t,w) 1e6 edges|5|$edges_z|$edges_p|G = digraph(s, t, w);|A = sp.coo_matrix((w, (s, t)), shape=(n, n)).tocsr()"
  "getedges(G) 1e6 edges|5|$edges_z G = graph(s, t, w);|$edges_p; A = sp.coo_matrix((w, (s, t)), shape=(n, n)).tocsr()|E = getedges(G);|C = A.tocoo(); E = (C.row, C.col, C.data)"
  "getedges(G) by name 1e6 edges|5|$edges_z G = graph(s, t, w);|$edges_p; A = sp.coo_matrix((w, (s, t)), shape=(n, n)).tocsr()|E = getedges(G);|C = A.tocoo(); nm = [str(i + 1) for i in range(n)]; E = ([nm[i] for i in C.row.tolist()], [nm[i] for i in C.col.tolist()], C.data)"
  "graph(s,t) 1e5 names|5|$names_z|$names_p|G = graph(S, T);|d = {}; [d.setdefault(x, len(d)) for p in zip(S, T) for x in p]"
  "findnode(G,names) 1e5|20|$names_z G = graph(S, T);|$names_p; d = {x: i for i, x in enumerate(names)}|k = findnode(G, names);|q = [d.get(x, -1) + 1 for x in names]"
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
