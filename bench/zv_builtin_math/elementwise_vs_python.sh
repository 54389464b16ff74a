#!/usr/bin/env bash
# Elementwise operators run by the real binary beside the same operations in NumPy under
# /usr/bin/python3. Each figure is whole-process wall time with R repetitions less that with none
# (the set-up), divided by R: milliseconds per operation, median of three runs of each.
#   bash bench/zv_builtin_math/elementwise_vs_python.sh [path/to/zelvara] [case filter regex]
# ZV_BENCH_WORK (default 2e8) sets the elements per measurement: repetitions = work / size.
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
source "$(dirname "$0")/vs_python.sh"
filter=${2:-.}
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# name | operation in the language | the same in NumPy (operands a b fa fb ia ib la lb x lx s)
ops=(
  "a+b|c = a + b;|c = a + b"
  "a.*b|c = a .* b;|c = a * b"
  "a./b|c = a ./ b;|c = a / b"
  "a>b|c = a > b;|c = a > b"
  "a>=b|c = a >= b;|c = a >= b"
  "a&b|c = a & b;|c = np.logical_and(a, b)"
  "-a|c = -a;|c = -a"
  "a+1|c = a + 1;|c = a + 1"
  "single a+b|c = fa + fb;|c = fa + fb"
  "int32 a+b|c = ia + ib;|c = ia + ib"
  "la&lb|c = la & lb;|c = la & lb"
  "char+double|c = s + a;|c = s + a"
  "mod(a,0.3)|c = mod(a, 0.3);|c = np.mod(a, 0.3)"
  "mod(a,b)|c = mod(a, b);|c = np.mod(a, b)"
  "rem(a,b)|c = rem(a, b);|c = np.fmod(a, b)"
  "int32 mod(ia,ib)|c = mod(ia, ib);|c = np.mod(ia, ib)"
  "int32 rem(ia,ib)|c = rem(ia, ib);|c = np.fmod(ia, ib)"
  "x=x+1|x = x + 1;|x = x + 1"
  "(a+b).*2|c = (a + b) .* 2;|c = (a + b) * 2"
  "x=x&lb|lx = lx & lb;|lx = lx & lb"
)
sizes=(1000 100000 10000000)

zsetup() {
    printf 'n = %s; a = (1:n)'"'"' / n + 0.5; b = a(n:-1:1); fa = single(a); fb = single(b);\n' "$1"
    printf 'ia = int32(a * 1000); ib = int32(b * 1000); la = a > 1; lb = b > 1; x = a; lx = la | true;\n'
    printf 's = char(mod(0:n-1, 26)'"'"' + 97);\n'
}
psetup() {
    printf 'import numpy as np\nn = %s\na = np.arange(1, n + 1).reshape(n, 1) / n + 0.5; b = a[::-1].copy()\n' "$1"
    printf 'fa = a.astype(np.float32); fb = b.astype(np.float32)\n'
    printf 'ia = np.rint(a * 1000).astype(np.int32); ib = np.rint(b * 1000).astype(np.int32)\n'
    printf 'la = a > 1; lb = b > 1; x = a.copy(); lx = la | True\n'
    printf 's = (np.arange(n) %% 26 + 97).astype(np.uint16).reshape(n, 1)\n'
}

printf '%-26s %10s %10s %7s\n' "case (ms per op)" zelvara numpy ratio
for n in "${sizes[@]}"; do
    reps=$(( ${ZV_BENCH_WORK:-200000000} / n )); [ "$reps" -gt 50000 ] && reps=50000; [ "$reps" -lt 30 ] && reps=30
    for o in "${ops[@]}"; do
        name=${o%%|*}; rest=${o#*|}; zop=${rest%%|*}; pop=${rest#*|}
        [[ "$name $n" =~ $filter ]] || continue
        zs=$(zsetup "$n"); ps=$(psetup "$n")
        per_op "$name $n" "$zs" "$zs
for k = 1:$reps, $zop end" "$ps" "$ps
for k in range($reps): $pop" "$reps"
    done
done
# A column against a row: 1e4 x 1e3 results.
if [[ "broadcast" =~ $filter ]]; then
    zs="col = (1:1e4)' / 1e4; row = (1:1e3) / 1e3;"
    ps=$'import numpy as np\ncol = np.arange(1, 10001).reshape(10000, 1) / 1e4; row = np.arange(1, 1001).reshape(1, 1000) / 1e3'
    per_op "broadcast 1e4x1 + 1x1e3" "$zs" "$zs
for k = 1:20, c = col + row; end" "$ps" "$ps
for k in range(20): c = col + row" 20
fi
if [[ "broadcast mod" =~ $filter ]]; then
    zs="col = (1:4000)' / 40; row = (1:4000) / 400;"
    ps=$'import numpy as np\ncol = np.arange(1, 4001).reshape(4000, 1) / 40; row = np.arange(1, 4001).reshape(1, 4000) / 400'
    per_op "broadcast mod 4000x1, 1x4000" "$zs" "$zs
for k = 1:5, c = mod(col, row); end" "$ps" "$ps
for k in range(5): c = np.mod(col, row)" 5
fi
if [[ "A*B" =~ $filter ]]; then
    zs="A = ones(2000) + (1:2000)' / 2000; B = A';"
    ps=$'import numpy as np\nA = np.ones((2000, 2000)) + np.arange(1, 2001).reshape(2000, 1) / 2000; B = A.T.copy()'
    per_op "A*B 2000" "$zs" "$zs
for k = 1:5, C = A * B; end" "$ps" "$ps
for k in range(5): C = A @ B" 5
fi
