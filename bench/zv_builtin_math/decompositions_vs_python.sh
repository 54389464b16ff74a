#!/usr/bin/env bash
# inv, det, eig, svd, qr and qz run by the real binary beside numpy.linalg and scipy.linalg.qz
# under /usr/bin/python3, run in turn as whole processes (A = zelvara, B = Python), both without the
# OpenBLAS tuning variables. Each side builds the same matrix (sin(1:n*n) in column order plus n
# on the diagonal; the symmetric case adds its transpose) and runs the operation R times, so that
# the operation outweighs the start-up of either process.
#   bash bench/zv_builtin_math/decompositions_vs_python.sh [path/to/zelvara] [case filter regex]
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

# name | n | reps | symmetric | operation in the language | the same in Python
cases=(
  "inv 2000|2000|3|0|X = inv(A);|X = np.linalg.inv(A)"
  "det 2000|2000|5|0|d = det(A);|d = np.linalg.det(A)"
  "eig symmetric 1000|1000|3|1|[V, D] = eig(A);|w, V = np.linalg.eig(A)"
  "eig general 500|500|3|0|[V, D] = eig(A);|w, V = np.linalg.eig(A)"
  "svd 1000|1000|3|0|[U, S, V] = svd(A);|U, S, Vt = np.linalg.svd(A)"
  "qr 2000|2000|3|0|[Q, R] = qr(A);|Q, R = np.linalg.qr(A)"
  "qz 300|300|3|0|[AA, BB, Q, Z] = qz(A, A');|AA, BB, Q, Z = scipy.linalg.qz(A, A.T, output='complex')"
)
printf '%-28s %10s %10s %8s\n' case 'zelvara s' 'python s' 'A/B'
for c in "${cases[@]}"; do
    IFS='|' read -r name n reps sym zop pop <<< "$c"
    [[ "$name" =~ $filter ]] || continue
    zsym=""; psym=""
    if [ "$sym" = 1 ]; then zsym="A = A + A';"; psym="A = A + A.T"; fi
    printf '%s\n' "A = reshape(sin(1:$n*$n), $n, $n) + $n*eye($n); $zsym" "for rep = 1:$reps, $zop end" > case.m
    printf '%s\n' "import numpy as np, scipy.linalg" \
        "A = np.sin(np.arange(1, $n*$n + 1)).reshape($n, $n, order='F') + $n*np.eye($n)" "$psym" \
        "for rep in range($reps): $pop" > case.py
    read -r a b r < <(paired_wall 3 run_zelvara run_python)
    printf '%-28s %10s %10s %8s\n' "$name (x$reps)" "$a" "$b" "$r"
done
