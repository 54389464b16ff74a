#!/usr/bin/env bash
# Two-input max and min with sparse operands run by the real binary beside SciPy's sparse maximum
# and minimum under /usr/bin/python3 (compressed-column matrices on both sides). Milliseconds per
# operation, timed inside each process: after set-up and one call, nine batches of the case's
# repetitions are timed and the median batch gives the figure; three processes a side, taken in
# turn, and the median of their figures is printed.
#   bash bench/zv_builtin_math/sparse_minmax_vs_python.sh [path/to/zelvara] [case filter regex]
# S, T: 1e5 x 1e5 with 1e6 random entries each (values in -0.5 .. 0.5); A: 2000 x 2000 with 4e4
# entries against a dense 2000 x 2000 D (SciPy returns a dense matrix there, the binary a sparse
# one). Then max(S, 0) in a 1e6 x 1e6 matrix as the entries grow: the work follows the entries.
# Against one value SciPy's result keeps the zeros it makes and shares S's index arrays; the
# binary drops them.
set -euo pipefail
source "$(dirname "$0")/vs_python.sh"
vs_python_start "$@"

# timed_cases ZSETUP PSETUP CASE...: each CASE is "name|reps|statement in the language|the same in
# Python"; prints milliseconds per operation of both and their ratio for the cases the filter
# selects.
timed_cases() {
    local zs=$1 ps=$2 c name reps zop pop zms pms
    shift 2
    printf '%-26s %10s %10s %7s\n' "case (ms per op)" zelvara scipy ratio
    for c in "$@"; do
        IFS='|' read -r name reps zop pop <<< "$c"
        [[ "$name" =~ $filter ]] || continue
        printf '%s\n' "$zs" "$zop" \
            "t = zeros(1, 9);" \
            "for b = 1:9, t0 = tic; for rep = 1:$reps, $zop end; t(b) = toc(t0) / $reps; end" \
            "fprintf('%.6f\n', median(t) * 1000);" > case.m
        printf '%s\n' "$ps" "import time, statistics" "$pop" "t = []" \
            "for b in range(9):" "    t0 = time.perf_counter()" \
            "    for rep in range($reps): $pop" "    t.append((time.perf_counter() - t0) / $reps)" \
            "print('%.6f' % (statistics.median(t) * 1000))" > case.py
        local zl=() pl=()
        for round in 1 2 3; do
            zl+=("$("$zelvara" -m case.m | tail -n 1)")
            pl+=("$(env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" case.py | tail -n 1)")
        done
        zms=$(median_of "${zl[@]}")
        pms=$(median_of "${pl[@]}")
        awk -v n="$name" -v z="$zms" -v p="$pms" \
            'BEGIN { printf "%-26s %10.4f %10.4f %7.2f\n", n, z, p, z / p }'
    done
}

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

timed_cases "$zs" "$ps" \
    "max(S,0)|50|C = max(S, 0);|C = S.maximum(0)" \
    "min(S,0)|50|C = min(S, 0);|C = S.minimum(0)" \
    "min(S,T)|4|C = min(S, T);|C = S.minimum(T)" \
    "max(S,T)|4|C = max(S, T);|C = S.maximum(T)" \
    "max(A,D)|10|C = max(A, D);|C = A.maximum(D)"

for k in 1e4 1e5 1e6; do
    timed_cases "n = 1e6; S = sparse(randi(n, $k, 1), randi(n, $k, 1), rand($k, 1) - 0.5, n, n);" \
        "import numpy as np
import scipy.sparse as sp
rng = np.random.default_rng(1)
k = int($k)
S = sp.csc_matrix((rng.random(k) - 0.5, (rng.integers(0, 1000000, k), rng.integers(0, 1000000, k))), shape=(1000000, 1000000))" \
        "max(S,0) 1e6x1e6, $k|20|C = max(S, 0);|C = S.maximum(0)"
done
