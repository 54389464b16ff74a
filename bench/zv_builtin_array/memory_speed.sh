#!/usr/bin/env bash
# Indexing, shape, transpose, product and reduction rows run by the real binary beside the same
# operation in NumPy: whole processes in turn (base, ours, NumPy, base, ...), the median wall
# milliseconds of each with the set-up run alone subtracted, per operation, and the ratio
# ours/NumPy. A second binary (ZV_BASE) is timed in the same turns, for before and after figures
# of one change. NumPy's arrays are row-major, so each of its rows is the operation that walks
# memory the same way (a column here is a row there). Last, the peak memory of (1:1e8)' beside
# the size of its result.
#   bash bench/zv_builtin_array/memory_speed.sh [path/to/zelvara] [python3]
#   (defaults build/bin/zelvara and /usr/bin/python3; NumPy only, never a build dependency;
#   ZV_BENCH_RUNS turns per figure, default 5; ZV_BENCH_CASES a pattern that selects cases)
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
python=${2:-/usr/bin/python3}
base=${ZV_BASE:+$(realpath "$ZV_BASE")}
runs=${ZV_BENCH_RUNS:-5}
only=${ZV_BENCH_CASES:-.}
unset OPENBLAS_CORETYPE OPENBLAS_L2_SIZE

# Set-up values without a random generator: fractional parts of multiples of an irrational
# number, so that index lists are scattered over the whole array.
frac() { echo "x = (1:$1)' * $2; $3 = x - double(int64(x - 0.5));"; }
npfrac() { echo "x = np.arange(1, $1 + 1) * $2; $3 = x - np.round(x - 0.5)"; }
g=0.6180339887498949
h=0.7548776662466927
M="$(frac 16e6 $g M) M = reshape(M, 4000, 4000);"
npM="$(npfrac 16000000 $g M); M = M.reshape(4000, 4000)"
M2="$(frac 16e6 $h M2) M2 = reshape(M2, 4000, 4000);"
npM2="$(npfrac 16000000 $h M2); M2 = M2.reshape(4000, 4000)"
a="$(frac 1e7 $g a)"
npa="$(npfrac 10000000 $g a)"
idx="$(frac 1e7 $h idx) idx = double(int64(idx * (1e7 - 1))) + 1;"
npidx="$(npfrac 10000000 $h idx); idx = np.round(idx * (10**7 - 1)).astype(np.int64)"

# name | times | set-up | operation | NumPy set-up | NumPy operation (a copy in the same memory
# order). The operation runs the given number of times in one process, so that it outweighs the
# spread of the set-up; the table shows one run.
cases=(
  "M(2:end-1,2:end-1) 4000^2|10|$M|B = M(2:end-1, 2:end-1);|$npM|B = M[1:-1, 1:-1].copy()"
  "M(:,j) every column 4000^2|60|$M|for j = 1:4000, c = M(:, j); end|$npM|for j in range(4000): c = M[j].copy()"
  "a(idx) 1e7 scattered|5|$a $idx|b = a(idx);|$npa; $npidx|b = a[idx]"
  "a(a > 0.5) 1e7|10|$a|b = a(a > 0.5);|$npa|b = a[a > 0.5]"
  "x(idx) = 0 1e7|10|$a $idx|a(idx) = 0;|$npa; $npidx|a[idx] = 0"
  "reshape(a, 1e4, 1e3)|100|$a|b = reshape(a, 1e4, 1e3);|$npa|b = a.reshape(10**4, 10**3)"
  "(1:1e8)'|1|x = 1;|b = (1:1e8)';|x = 1|b = np.arange(1, 10**8 + 1, dtype=float).reshape(-1, 1)"
  "1:1e8|1|x = 1;|b = 1:1e8;|x = 1|b = np.arange(1, 10**8 + 1, dtype=float)"
  "x' * y 1e7|50|$a y = a + 1;|s = a' * y;|$npa; y = a + 1|s = a @ y"
  "M * v 4000^2|50|$M v = M(:, 1);|w = M * v;|$npM; v = M[0].copy()|w = M.T @ v"
  "M' 4000^2|10|$M|B = M';|$npM|B = M.T.copy()"
  "[M M2] 4000^2|5|$M $M2|B = [M M2];|$npM; $npM2|B = np.vstack((M, M2))"
  "[M; M2] 4000^2|5|$M $M2|B = [M; M2];|$npM; $npM2|B = np.hstack((M, M2))"
  "repmat(m, 4, 4) 1000^2|10|$(frac 1e6 $g m) m = reshape(m, 1000, 1000);|B = repmat(m, 4, 4);|$(npfrac 1000000 $g m); m = m.reshape(1000, 1000)|B = np.tile(m, (4, 4))"
  "permute 400x400x100 [3 1 2]|10|$(frac 16e6 $g A) A = reshape(A, 400, 400, 100);|B = permute(A, [3 1 2]);|$(npfrac 16000000 $g A); A = A.reshape(100, 400, 400)|B = np.transpose(A, (1, 2, 0)).copy()"
  "prod(Q, 2) 4000^2|50|$M Q = M + 0.5;|p = prod(Q, 2);|$npM; Q = M + 0.5|p = Q.prod(axis=0)"
  "mean(M, 2) 4000^2|50|$M|m = mean(M, 2);|$npM|m = M.mean(axis=0)"
  "sum(M, 2) 4000^2|50|$M|m = sum(M, 2);|$npM|m = M.sum(axis=0)"
)

now_ns() { date +%s%N; }
median() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }
run_ns() {
    local t; t=$(now_ns)
    "$@" > /dev/null 2>&1
    echo $(( $(now_ns) - t ))
}

# Median wall nanoseconds of base (0 without one), ours and NumPy, run in turn.
turns() {
    local b=() a=() p=() tb=0 ta tp
    for ((k = 0; k < runs; ++k)); do
        [ -n "$base" ] && tb=$(run_ns "$base" -s "$1")
        ta=$(run_ns "$zelvara" -s "$1")
        tp=$(run_ns "$python" -c "import numpy as np
$2")
        b+=("$tb"); a+=("$ta"); p+=("$tp")
    done
    echo "$(median "${b[@]}") $(median "${a[@]}") $(median "${p[@]}")"
}

printf '%-28s %10s %10s %10s %8s\n' case 'base ms' 'ours ms' 'NumPy ms' ratio
for c in "${cases[@]}"; do
    IFS='|' read -r name times setup op npsetup npop <<< "$c"
    [[ $name =~ $only ]] || continue
    read -r b a p < <(turns "$setup for r_ = 1:$times, $op end" "$npsetup
for r_ in range($times):
    $npop")
    read -r b0 a0 p0 < <(turns "$setup" "$npsetup")
    awk -v n="$name" -v k="$times" -v b="$b" -v b0="$b0" -v a="$a" -v a0="$a0" -v p="$p" -v p0="$p0" 'BEGIN {
        x = (a - a0) / 1e6 / k; y = (p - p0) / 1e6 / k
        printf "%-28s %10s %10.1f %10.1f %8s\n", n, (b > 0 ? sprintf("%.1f", (b - b0) / 1e6 / k) : "-"), x, y,
               (y > 0.05 ? sprintf("%.2f", x / y) : "-") }'
done

# Peak resident memory of (1:1e8)' over the set-up's, against the 800 MB of its result.
if [ -x /usr/bin/time ] && [[ "(1:1e8)'" =~ $only ]]; then
    peak_kb() { /usr/bin/time -f %M "$@" 2>&1 > /dev/null | tail -1; }
    p1=$(peak_kb "$zelvara" -s "b = (1:1e8)';")
    p0=$(peak_kb "$zelvara" -s "x = 1;")
    awk -v p1="$p1" -v p0="$p0" 'BEGIN { r = 1e8 * 8 / 1024; printf "peak of (1:1e8)\x27: %.0f MiB over set-up, %.3fx the result\n", (p1 - p0) / 1024, (p1 - p0) / r }'
fi
