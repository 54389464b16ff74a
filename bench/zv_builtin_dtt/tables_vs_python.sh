#!/usr/bin/env bash
# Table construction and take-apart run by the real binary beside NumPy under /usr/bin/python3,
# in turn as whole processes (A = zelvara, B = Python), both without the OpenBLAS tuning
# variables. Each side builds the same 1e6 x 10 double matrix (or ten 1e6 x 1 columns) and
# runs the operation R times, so that the operation outweighs the start-up of either process;
# a "set-up" case gives the cost of building the operands alone.
#   bash bench/zv_builtin_dtt/tables_vs_python.sh [path/to/zelvara] [case filter regex]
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

matrix_z='A = reshape(mod(0:1e7-1, 977), 1e6, 10);'
matrix_p='A = np.asfortranarray((np.arange(10**7) % 977).reshape(10**6, 10, order="F") * 1.0)'
columns_z="$matrix_z x1 = A(:,1); x2 = A(:,2); x3 = A(:,3); x4 = A(:,4); x5 = A(:,5); x6 = A(:,6); x7 = A(:,7); x8 = A(:,8); x9 = A(:,9); x10 = A(:,10);"
columns_p="$matrix_p; cols = [A[:, j].copy() for j in range(10)]"
table_z="$columns_z T = table(x1, x2, x3, x4, x5, x6, x7, x8, x9, x10);"
small_z='B = reshape(mod(0:3e5-1, 977), 1e5, 3); S = array2table(B);'
small_p='B = np.asfortranarray((np.arange(3 * 10**5) % 977).reshape(10**5, 3, order="F") * 1.0)'

# name | reps | set-up in the language | the same in Python | operation | the same in Python
cases=(
  "set-up 1e6x10|1|$table_z|$columns_p|y = 1;|y = 1"
  "table2array 1e6x10|20|$table_z|$columns_p|B = table2array(T);|B = np.column_stack(cols)"
  "array2table 1e6x10|20|$matrix_z|$matrix_p|T = array2table(A);|T = [A[:, j].copy() for j in range(10)]"
  "table(x1..x10) 1e6|2000|$columns_z|$columns_p|T = table(x1, x2, x3, x4, x5, x6, x7, x8, x9, x10);|T = dict(zip(range(10), cols))"
  "head 1e6x10|2000|$table_z|$columns_p|H = head(T);|H = [c[:8].copy() for c in cols]"
  "tail 1e6x10|2000|$table_z|$columns_p|H = tail(T);|H = [c[-8:].copy() for c in cols]"
  "table2cell 1e5x3|5|$small_z|$small_p|C = table2cell(S);|C = B.tolist()"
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
