#!/usr/bin/env bash
# Group counts, summary, varfun, rowfun and stack run by the real binary beside NumPy under
# /usr/bin/python3, in turn as whole processes (A = zelvara, B = Python), both without the
# OpenBLAS tuning variables. A "set-up" case gives the cost of building the operands alone.
#   bash bench/zv_builtin_dtt/table_apply_vs_python.sh [path/to/zelvara] [case filter regex]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
source "$(dirname "$0")/../paired_runs.sh"
filter=${2:-.}
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
run_zelvara() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -m "$work/case.m"; }
run_python() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$work/case.py"; }

keys_z='K = string(mod((0:1e6-1)'"'"', 1000)); G = table(K, mod((0:1e6-1)'"'"', 3) == 0, mod((0:1e6-1)'"'"', 7) == 0);'
keys_p='K = np.array([str(i) for i in range(1000)])[np.arange(10**6) % 1000]; L = np.stack([np.arange(10**6) % 3 == 0, np.arange(10**6) % 7 == 0], axis=1)'
wide_z='A = reshape(mod(0:1e7-1, 977), 1e6, 10); A(1:1000:end, 3) = NaN; T = array2table(A);'
wide_p='A = np.asfortranarray((np.arange(10**7) % 977).reshape(10**6, 10, order="F") * 1.0); A[::1000, 2] = np.nan'
rows_z='R = table((1:1e4)'"'"', (1:1e4)'"'"');'
rows_p='a = np.arange(1, 10**4 + 1) * 1.0; b = a.copy(); f = lambda x, y: x + y'
mid_z='S = array2table(reshape(mod(0:1e6-1, 977), 1e5, 10));'
mid_p='B = np.asfortranarray((np.arange(10**6) % 977).reshape(10**5, 10, order="F") * 1.0)'

# name | reps | set-up in the language | the same in Python | operation | the same in Python
cases=(
  "set-up keys 1e6|1|$keys_z|$keys_p|y = 1;|y = 1"
  "groupcounts string 1e6|5|$keys_z|$keys_p|C = groupcounts(G, 1);|u, c = np.unique(K, return_counts=True)"
  "groupcounts 2 keys 1e6|5|$keys_z|$keys_p|C = groupcounts(G, [2 3]);|u, c = np.unique(L, axis=0, return_counts=True)"
  "set-up 1e6x10|1|$wide_z|$wide_p|y = 1;|y = 1"
  "summary 1e6x10|3|$wide_z|$wide_p|s = summary(T);|s = (np.nanmin(A, axis=0), np.nanmedian(A, axis=0), np.nanmax(A, axis=0), np.isnan(A).sum(axis=0))"
  "varfun sum 1e6x10|20|$wide_z|$wide_p|V = varfun(@sum, T);|v = [A[:, j].sum() for j in range(10)]"
  "rowfun a+b 1e4|3|$rows_z|$rows_p|V = rowfun(@(a, b) a + b, R);|v = np.array([f(x, y) for x, y in zip(a, b)])"
  "set-up 1e5x10|1|$mid_z|$mid_p|y = 1;|y = 1"
  "stack 1e5x10|20|$mid_z|$mid_p|U = stack(S, 1:10);|u = (np.ascontiguousarray(B).reshape(-1), np.tile(np.arange(10), 10**5))"
)
printf '%-28s %10s %10s %8s\n' case 'zelvara s' 'python s' 'A/B'
for c in "${cases[@]}"; do
    IFS='|' read -r name reps zset pset zop pop <<< "$c"
    [[ "$name" =~ $filter ]] || continue
    printf '%s\n' "$zset" "for rep = 1:$reps, $zop end" > case.m
    printf '%s\n' "import numpy as np" "$pset" "for rep in range($reps): $pop" > case.py
    read -r a b r < <(paired_wall 3 run_zelvara run_python)
    printf '%-28s %10s %10s %8s\n' "$name (x$reps)" "$a" "$b" "$r"
done
