#!/usr/bin/env bash
# Evaluator loops, calls and start-up run by the real binary beside the same programs in Debian's
# /usr/bin/python3 (never the python3 first on PATH, which may be a slower build): medians of
# five whole-process pairs, the two sides taken in turn so that a drifting machine moves both,
# and the median of the pairs' ratios (CPU time would count the idle spinning of BLAS threads).
# Then the per-element builtins (arrayfun, cellfun) against the same anonymous function called in
# a loop, paired. Last, the CPU time of an idle terminal session over 10 s (needs tmux).
#   bash bench/zv_main/script_bench.sh [path/to/zelvara]   (default build/bin/zelvara)
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

cat > inc.m <<'EOF2'
function r = inc(x)
  r = x + 1;
end
EOF2
cat > inc2.m <<'EOF2'
function r = inc2(x)
  y = x + 1;
  r = y;
end
EOF2
cat > lin.m <<'EOF2'
function r = lin(x, m, c)
  r = m * x + c;
end
EOF2
cat > Pt.m <<'EOF2'
classdef Pt
  methods
    function r = step(obj, t)
      r = t + 1;
    end
    function fail(obj)
      error('failed');
    end
  end
end
EOF2
cat > three.m <<'EOF2'
function r = three(x)
  a = x + 1;
  b = a * 2;
  c = b - x;
  r = c;
end
EOF2
cat > chain.m <<'EOF2'
function r = chain(x)
  a = inc(x);
  b = lin(a, 2, x);
  r = inc(b);
end
EOF2

# name | program | python3 equivalent
cases=(
  "scalar loop 1e7|s = 0; for i = 1:1e7, s = s + i; end|s = 0
for i in range(1, 10000001): s = s + i"
  "while loop 3e6|i = 0; while i < 3e6, i = i + 1; end|i = 0
while i < 3e6: i = i + 1"
  "if/else in loop 3e6|s = 0; for i = 1:3e6, if i > 1.5e6, s = s + 1; else, s = s - 1; end, end|s = 0
for i in range(1, 3000001):
    if i > 1.5e6: s = s + 1
    else: s = s - 1"
  "x = i loop 1e6|for i = 1:1e6, x = i; end|for i in range(1, 1000001): x = i"
  "s.a.b = i 1e6|s.a.b = 0; for i = 1:1e6, s.a.b = i; end|s = {'a': {'b': 0}}
for i in range(1, 1000001): s['a']['b'] = i"
  "s.(name) = i 1e6|s.x = 0; name = 'x'; for i = 1:1e6, s.(name) = i; end|s = {'x': 0}
name = 'x'
for i in range(1, 1000001): s[name] = i"
  "s.a.b = i; z = [] 1e6|s.a.b = 0; for i = 1:1e6, s.a.b = i; z = []; end|s = {'a': {'b': 0}}
for i in range(1, 1000001):
    s['a']['b'] = i
    z = []"
  "x(end+1) = i 1e6|x = []; for i = 1:1e6, x(end+1) = i; end|x = []
for i in range(1, 1000001): x.append(i)"
  "x(i) = i growth 1e6|for i = 1:1e6, x(i) = i; end|x = []
for i in range(1, 1000001): x.append(i)"
  "c{1}(j) = j 1e5|c = {zeros(1, 1e5)}; for j = 1:1e5, c{1}(j) = j; end|c = [[0.0] * 100000]
for j in range(100000): c[0][j] = j"
  "s.f(j) = j 1e5|s.f = zeros(1, 1e5); for j = 1:1e5, s.f(j) = j; end|s = {'f': [0.0] * 100000}
for j in range(100000): s['f'][j] = j"
  "a(k).f = k 1e5|a(1e5).f = 0; for k = 1:1e5, a(k).f = k; end|a = [{'f': 0} for _ in range(100000)]
for k in range(100000): a[k]['f'] = k"
  "a(k).f = k growth 1e5|for k = 1:1e5, a(k).f = k; end|a = []
for k in range(100000): a.append({'f': k})"
  "a(k) = q 1e5|q.f = 1; a = q; for k = 1:1e5, a(k) = q; end|q = {'f': 1}
a = []
for k in range(100000): a.append(dict(q))"
  "user function 1e6|t = 0; for i = 1:1e6, t = inc(t); end|def inc(x):
    return x + 1
t = 0
for i in range(1000000): t = inc(t)"
  "two-line function 1e6|t = 0; for i = 1:1e6, t = inc2(t); end|def inc2(x):
    y = x + 1
    return y
t = 0
for i in range(1000000): t = inc2(t)"
  "two-line, vector arg 1e6|v = [1 2 3]; for i = 1:1e6, t = inc2(v); end|import numpy as np
def inc2(x):
    y = x + 1
    return y
v = np.array([1.0, 2.0, 3.0])
for i in range(1000000): t = inc2(v)"
  "three locals, vector 3e5|v = [1 2 3]; for i = 1:3e5, t = three(v); end|import numpy as np
def three(x):
    a = x + 1
    b = a * 2
    c = b - x
    return c
v = np.array([1.0, 2.0, 3.0])
for i in range(300000): t = three(v)"
  "calls in a function 3e5|t = 0; for i = 1:3e5, t = chain(i); end|def inc(x):
    return x + 1
def lin(x, m, c):
    return m * x + c
def chain(x):
    a = inc(x)
    b = lin(a, 2, x)
    return inc(b)
t = 0
for i in range(1, 300001): t = chain(i)"
  "try in a loop 1e6|for i = 1:1e6, try, x = i; catch, end, end|for i in range(1, 1000001):
    try: x = i
    except Exception: pass"
  "caught error 1e5|for i = 1:1e5, try, error('x'); catch e, end, end|for i in range(1, 100001):
    try: raise ValueError('x')
    except ValueError as e: pass"
  "method call 3e5|p = Pt; t = 0; for i = 1:3e5, t = p.step(t); end|class Pt:
    def step(self, t): return t + 1
    def fail(self): raise ValueError('failed')
p = Pt()
t = 0
for i in range(1, 300001): t = p.step(t)"
  "method error caught 1e5|p = Pt; for i = 1:1e5, try, p.fail(); catch e, end, end|class Pt:
    def step(self, t): return t + 1
    def fail(self): raise ValueError('failed')
p = Pt()
for i in range(1, 100001):
    try: p.fail()
    except ValueError as e: pass"
  "f = @(x) x + 1; f(t) 1e6|f = @(x) x + 1; t = 0; for i = 1:1e6, t = f(t); end|f = lambda x: x + 1
t = 0
for i in range(1000000): t = f(t)"
  "f = @(x) a*x+b; f(t) 1e6|a = 1; b = 1; f = @(x) a*x + b; t = 0; for i = 1:1e6, t = f(t); end|a = 1
b = 1
f = lambda x: a*x + b
t = 0
for i in range(1000000): t = f(t)"
  "f = @inc2; f(t) 1e6|f = @inc2; t = 0; for i = 1:1e6, t = f(t); end|def inc2(x):
    y = x + 1
    return y
f = inc2
t = 0
for i in range(1000000): t = f(t)"
  "arrayfun(@(x) x*2, v) 1e6|v = 1:1e6; r = arrayfun(@(x) x*2, v);|v = list(range(1, 1000001))
r = list(map(lambda x: x*2, v))"
  "f(v(i)) loop 1e6|v = 1:1e6; f = @(x) x*2; r = zeros(1, 1e6); for i = 1:1e6, r(i) = f(v(i)); end|v = list(range(1, 1000001))
f = lambda x: x*2
r = [0] * 1000000
for i in range(1000000): r[i] = f(v[i])"
  "cellfun(@(x) x*2, c) 1e6|c = num2cell(1:1e6); r = cellfun(@(x) x*2, c);|c = list(range(1, 1000001))
r = list(map(lambda x: x*2, c))"
  "f(c{i}) loop 1e6|c = num2cell(1:1e6); f = @(x) x*2; r = zeros(1, 1e6); for i = 1:1e6, r(i) = f(c{i}); end|c = list(range(1, 1000001))
f = lambda x: x*2
r = [0] * 1000000
for i in range(1000000): r[i] = f(c[i])"
)

source "$bench_dir/../paired_runs.sh"

# Prints one table row: the median wall seconds of each side over five pairs run in turn, and the
# median of the pairs' ratios.
compare() {
    local name=$1
    IFS=$'\x1f' read -r -a zside <<< "$2"
    IFS=$'\x1f' read -r -a pside <<< "$3"
    run_zside() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "${zside[@]}"; }
    run_pside() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "${pside[@]}"; }
    read -r z p ratio < <(paired_wall 5 run_zside run_pside)
    printf '%-24s %10s %10s %8.2f\n' "$name" "$z" "$p" "$ratio"
}

sep=$'\x1f'
printf '%-24s %10s %10s %8s\n' case zelvara python3 ratio
compare "start-up -r \"x=1;\"" "$zelvara${sep}-r${sep}x=1;" "$python${sep}-c${sep}x=1"
for c in "${cases[@]}"; do
    name=${c%%|*}
    rest=${c#*|}
    program=${rest%%|*}
    peer=${rest#*|}
    printf '%s\n' "$program" > case.m
    printf '%s\n' "$peer" > case.py
    compare "$name" "$zelvara${sep}-m${sep}case.m" "$python${sep}case.py"
done

# The per-element builtins against the same anonymous function called in a loop (the two programs
# above), the pairs run in turn: medians and the median paired ratio builtin/loop.
per_element_pair() {
    printf '%s\n' "$2" > builtin.m
    printf '%s\n' "$3" > loop.m
    run_builtin() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -m builtin.m; }
    run_loop() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -m loop.m; }
    read -r b l r < <(paired_wall 5 run_builtin run_loop)
    printf '%-24s %10s %10s %8s\n' "$1" "$b" "$l" "$r"
}
printf '\n%-24s %10s %10s %8s\n' "per element" builtin loop ratio
per_element_pair "arrayfun vs loop 1e6" "v = 1:1e6; r = arrayfun(@(x) x*2, v);" \
    "v = 1:1e6; f = @(x) x*2; r = zeros(1, 1e6); for i = 1:1e6, r(i) = f(v(i)); end"
per_element_pair "cellfun vs loop 1e6" "c = num2cell(1:1e6); r = cellfun(@(x) x*2, c);" \
    "c = num2cell(1:1e6); f = @(x) x*2; r = zeros(1, 1e6); for i = 1:1e6, r(i) = f(c{i}); end"

# CPU time of the start-up run against its wall time (spinning threads show as CPU > wall), and
# the symbol relocations the loader processes: medians of seven runs, Python's start-up beside.
TIMEFORMAT='%3R %3U %3S'
startup_medians() {
    local walls=() cpus=() wall user sys
    for _ in 1 2 3 4 5 6 7; do
        read -r wall user sys < <( { time env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$@" > /dev/null 2>&1; } 2>&1 )
        walls+=("$wall")
        cpus+=("$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')")
    done
    echo "$(median_of "${walls[@]}") $(median_of "${cpus[@]}")"
}
read -r zw zc < <(startup_medians "$zelvara" -r "x=1;")
read -r pw pc < <(startup_medians "$python" -c "x=1")
relocations=$(LD_DEBUG=statistics "$zelvara" -nolauncher -r "x=1;" 2>&1 | awk '/final number of relocations:/ { n = $NF } END { print n }')
awk -v w="$zw" -v c="$zc" -v pw="$pw" -v pc="$pc" -v r="$relocations" 'BEGIN {
    printf "start-up wall %.3f s, cpu %.3f s (cpu/wall %.2f), %s relocations; python3 wall %.3f s, cpu %.3f s\n",
        w, c, c / w, r, pw, pc }'

# An idle terminal session: CPU seconds of the interpreter process over 10 s at the prompt.
if command -v tmux > /dev/null; then
    sock="zvbench$$"
    mkdir -p "$work/home"
    tmux -L "$sock" new-session -d -s idle -x 120 -y 40 \
        "exec env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE HOME='$work/home' TERM=xterm '$zelvara' -nodesktop"
    sleep 4
    # The pane runs the program itself; a build that supervises a second process runs the
    # interpreter in that one.
    program=$(tmux -L "$sock" list-panes -t idle -F '#{pane_pid}')
    child=$(pgrep -P "$program" | head -n1 || true)
    main=${child:-$program}
    ticks() { awk '{ print $14 + $15 }' "/proc/$main/stat"; }
    if [ -n "$main" ]; then
        before=$(ticks)
        sleep 10
        after=$(ticks)
        awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" \
            'BEGIN { printf "idle terminal session: %.3f s of CPU over 10 s\n", t / hz }'
    fi
    tmux -L "$sock" kill-server
fi
