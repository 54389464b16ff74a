#!/usr/bin/env bash
# Loops over scalars, builtin, builtin-handle and user-function calls in loops, struct field reads
# and stores and the per-element builtins, each run by the real binary beside the same program in
# Debian's /usr/bin/python3 and lua5.4, all under `env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE`,
# and by a second binary when one is given (an earlier build, for figures before and after).
# Rounds after one warm-up, the sides taken in turn in each round; per row the median wall
# seconds of each side's whole process and of its timed part (the loop only, set-up excluded),
# and the medians of the rounds' ratios of the binary to python3 and to lua5.4.
#   bash bench/zv_main/loop_peers_bench.sh [zelvara] [rounds] [earlier zelvara]
#   (defaults build/bin/zelvara, 5 rounds, no earlier binary)
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
rounds=${2:-5}
before=${3:+$(realpath "$3")}
python=/usr/bin/python3
lua=$(command -v lua5.4)
bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

cat > inc.m <<'EOF2'
function r = inc(x)
  r = x + 1;
end
EOF2

# Each side prints the seconds of its timed part as its last line.
zv_timed() { printf '%s\ntic;\n%s\nfprintf("%%.6f\\n", toc);\n' "$1" "$2"; }
py_timed() { printf 'import time\n%s\n_t = time.perf_counter()\n%s\nprint("%%.6f" %% (time.perf_counter() - _t))\n' "$1" "$2"; }
lua_timed() { printf '%s\nlocal _t = os.clock()\n%s\nprint(string.format("%%.6f", os.clock() - _t))\n' "$1" "$2"; }

# name | set-up | timed part, for each side: zelvara, python3, lua5.4 (set-up and part by ;;)
rows=(
  "scalar loop 1e7||s = 0; for i = 1:1e7, s = s + i; end||s = 0
for i in range(1, 10000001): s = s + i|local s = 0;;for i = 1, 1e7 do s = s + i end"
  "user function 1e6||t = 0; for i = 1:1e6, t = inc(t); end|def inc(x):
    return x + 1|t = 0
for i in range(1000000): t = inc(t)|local function inc(x) return x + 1 end;;local t = 0 for i = 1, 1e6 do t = inc(t) end"
  "t = t + abs(k - 7) 2e6||t = 0; for k = 1:2e6, t = t + abs(k - 7); end||t = 0
for k in range(1, 2000001): t = t + abs(k - 7)|local t = 0;;for k = 1, 2e6 do t = t + math.abs(k - 7) end"
  "t = t + mod(k, 7) 2e6||t = 0; for k = 1:2e6, t = t + mod(k, 7); end||t = 0
for k in range(1, 2000001): t = t + k % 7|local t = 0;;for k = 1, 2e6 do t = t + k % 7 end"
  "acc + s(k).v 1e6|s = struct('v', num2cell(1:1e6));|acc = 0; for k = 1:1e6, acc = acc + s(k).v; end|s = [{'v': k} for k in range(1, 1000001)]|acc = 0
for k in range(1000000): acc = acc + s[k]['v']|local s = {} for k = 1, 1e6 do s[k] = {v = k} end;;local acc = 0 for k = 1, 1e6 do acc = acc + s[k].v end"
  "cellfun(@(x) x*2, c) 1e6|c = num2cell(1:1e6);|r = cellfun(@(x) x * 2, c);|c = list(range(1, 1000001))|r = [x * 2 for x in c]|local c = {} for k = 1, 1e6 do c[k] = k end local f = function(x) return x * 2 end;;local r = {} for k = 1, #c do r[k] = f(c[k]) end"
  "arrayfun(@(x) x*2, v) 1e6|v = 1:1e6;|r = arrayfun(@(x) x * 2, v);|v = list(range(1, 1000001))|r = [x * 2 for x in v]|local v = {} for k = 1, 1e6 do v[k] = k end local f = function(x) return x * 2 end;;local r = {} for k = 1, #v do r[k] = f(v[k]) end"
  "t = t + numel(c) 1e6|c = {1, 2, 3};|t = 0; for k = 1:1e6, t = t + numel(c); end|c = [1, 2, 3]|t = 0
for k in range(1000000): t = t + len(c)|local c = {1, 2, 3};;local t = 0 for k = 1, 1e6 do t = t + #c end"
  "t = t + g(c), g = @numel 1e6|c = {1, 2, 3}; g = @numel;|t = 0; for k = 1:1e6, t = t + g(c); end|c = [1, 2, 3]
g = len|t = 0
for k in range(1000000): t = t + g(c)|local c = {1, 2, 3} local g = function(x) return #x end;;local t = 0 for k = 1, 1e6 do t = t + g(c) end"
  "cellfun(@numel, c) 1e6|c = num2cell(1:1e6);|r = cellfun(@numel, c);|c = [[k] for k in range(1, 1000001)]|r = [len(x) for x in c]|local c = {} for k = 1, 1e6 do c[k] = {k} end;;local r = {} for k = 1, #c do r[k] = #c[k] end"
  "q.v = q.v + k 1e6|q.v = 0;|for k = 1:1e6, q.v = q.v + k; end|q = {'v': 0}|for k in range(1, 1000001): q['v'] = q['v'] + k|local q = {v = 0};;for k = 1, 1e6 do q.v = q.v + k end"
  "y = q.b 1e6|q.b = [1 2 3];|for k = 1:1e6, y = q.b; end|q = {'b': [1, 2, 3]}|for k in range(1000000): y = q['b']|local q = {b = {1, 2, 3}};;local y for k = 1, 1e6 do y = q.b end"
)

source "$bench_dir/../paired_runs.sh"

run_side() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$@" 2>/dev/null | tail -n 1; }
ratio() { awk -v x="$1" -v y="$2" 'BEGIN { printf "%.3f", (y > 0 ? x / y : 0) }'; }

# One timed run: the whole process's wall seconds and the timed part's, on one line.
timed_run() {
    local s e a
    s=$EPOCHREALTIME
    a=$(run_side "$@")
    e=$EPOCHREALTIME
    awk -v s="${s/,/.}" -v e="${e/,/.}" -v a="$a" 'BEGIN { printf "%.6f %s\n", e - s, a }'
}

printf '%-26s  %-8s %7s %7s %7s %7s  %7s %7s\n' case part zv py lua earlier zv/py zv/lua
for row in "${rows[@]}"; do
    IFS='|' read -r name zset zpart pset ppart luaboth <<< "$(printf '%s' "$row" | tr '\n' '\036')"
    zset=${zset//$'\036'/$'\n'}; zpart=${zpart//$'\036'/$'\n'}
    pset=${pset//$'\036'/$'\n'}; ppart=${ppart//$'\036'/$'\n'}
    luaboth=${luaboth//$'\036'/$'\n'}
    zv_timed "$zset" "$zpart" > case.m
    py_timed "$pset" "$ppart" > case.py
    lua_timed "${luaboth%%;;*}" "${luaboth#*;;}" > case.lua
    run_side "$zelvara" -m case.m > /dev/null; run_side "$python" case.py > /dev/null; run_side "$lua" case.lua > /dev/null
    [ -n "$before" ] && run_side "$before" -m case.m > /dev/null
    zw=(); pw=(); lw=(); bw=(); zt=(); pt=(); lt=(); bt=(); rwp=(); rwl=(); rtp=(); rtl=()
    for ((i = 0; i < rounds; i++)); do
        read -r w t < <(timed_run "$zelvara" -m case.m); zw+=("$w"); zt+=("$t")
        read -r w t < <(timed_run "$python" case.py); pw+=("$w"); pt+=("$t")
        read -r w t < <(timed_run "$lua" case.lua); lw+=("$w"); lt+=("$t")
        if [ -n "$before" ]; then read -r w t < <(timed_run "$before" -m case.m); bw+=("$w"); bt+=("$t"); fi
        rwp+=("$(ratio "${zw[i]}" "${pw[i]}")"); rwl+=("$(ratio "${zw[i]}" "${lw[i]}")")
        rtp+=("$(ratio "${zt[i]}" "${pt[i]}")"); rtl+=("$(ratio "${zt[i]}" "${lt[i]}")")
    done
    bwm=-; btm=-
    [ -n "$before" ] && { bwm=$(printf '%.3f' "$(median_of "${bw[@]}")"); btm=$(printf '%.3f' "$(median_of "${bt[@]}")"); }
    printf '%-26s  %-8s %7.3f %7.3f %7.3f %7s  %6.2fx %6.2fx\n' "$name" process "$(median_of "${zw[@]}")" \
        "$(median_of "${pw[@]}")" "$(median_of "${lw[@]}")" "$bwm" "$(median_of "${rwp[@]}")" "$(median_of "${rwl[@]}")"
    printf '%-26s  %-8s %7.3f %7.3f %7.3f %7s  %6.2fx %6.2fx\n' "" timed "$(median_of "${zt[@]}")" \
        "$(median_of "${pt[@]}")" "$(median_of "${lt[@]}")" "$btm" "$(median_of "${rtp[@]}")" "$(median_of "${rtl[@]}")"
done
