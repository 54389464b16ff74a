#!/usr/bin/env bash
# Evaluator loops run by the real binary beside the same loops in python3: the least wall-clock
# seconds of three runs each (CPU time would count the idle spinning of the BLAS threads).
#   bash bench/zv_main/script_bench.sh [path/to/zelvara]   (default build/bin/zelvara)
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

cat > inc.m <<'EOF'
function r = inc(x)
  r = x + 1;
end
EOF

# name | program | python3 equivalent (empty: none)
cases=(
  "scalar loop 1e7|s = 0; for i = 1:1e7, s = s + i; end|s = 0
for i in range(1, 10000001): s = s + i"
  "x(i) = i growth 1e6|for i = 1:1e6, x(i) = i; end|x = []
for i in range(1, 1000001): x.append(i)"
  "c{1}(j) = j 1e5|c = {zeros(1, 1e5)}; for j = 1:1e5, c{1}(j) = j; end|c = [[0.0] * 100000]
for j in range(100000): c[0][j] = j"
  "s.f(j) = j 1e5|s.f = zeros(1, 1e5); for j = 1:1e5, s.f(j) = j; end|s = {'f': [0.0] * 100000}
for j in range(100000): s['f'][j] = j"
  "a(k).f = k 1e5|a(1e5).f = 0; for k = 1:1e5, a(k).f = k; end|a = [{'f': 0} for _ in range(100000)]
for k in range(100000): a[k]['f'] = k"
  "a(k) = q 1e5|q.f = 1; a = q; for k = 1:1e5, a(k) = q; end|q = {'f': 1}
a = []
for k in range(100000): a.append(dict(q))"
  "user function 1e6|t = 0; for i = 1:1e6, t = inc(t); end|def inc(x):
    return x + 1
t = 0
for i in range(1000000): t = inc(t)"
)

best_of_three() {
    local best="" t
    TIMEFORMAT=%R
    for _ in 1 2 3; do
        t=$( { time "$@" > /dev/null 2>&1; } 2>&1 )
        best=$(awk -v a="$best" -v b="$t" 'BEGIN { print (a == "" || b < a) ? b : a }')
    done
    echo "$best"
}

printf '%-22s %10s %10s %8s\n' case zelvara python3 ratio
for c in "${cases[@]}"; do
    name=${c%%|*}
    rest=${c#*|}
    program=${rest%%|*}
    python=${rest#*|}
    printf '%s\n' "$program" > case.m
    printf '%s\n' "$python" > case.py
    z=$(best_of_three "$zelvara" -m case.m)
    p=$(best_of_three python3 case.py)
    ratio=$(awk -v z="$z" -v p="$p" 'BEGIN { if (p > 0) printf "%.2f", z / p; else print "-" }')
    printf '%-22s %10s %10s %8s\n' "$name" "$z" "$p" "$ratio"
done
