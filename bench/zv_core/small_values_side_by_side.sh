#!/usr/bin/env bash
# Builtins that make many small values (cells of short texts), run by the real binary beside the
# same work in Debian's python3: whole processes in turn (base, ours, python, base, ...), median
# wall milliseconds per operation with the set-up run alone subtracted, and their ratio
# ours/python. A second binary (ZV_BASE) is timed in the same turns, for before and
# after figures of one change. Then make and free per value of a 1e7-field cell in one process
# with the peak memory of that process, and the in-process figures of 1e6 char rows.
#   bash bench/zv_core/small_values_side_by_side.sh [path/to/zelvara] [path/to/bench/dir]
#   (defaults build/bin/zelvara and build/bench; ZV_BENCH_RUNS runs per figure, default 5;
#   ZV_BENCH_CASES a pattern that selects cases by name)
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
bench_dir=${2:-build/bench}
base=${ZV_BASE:+$(realpath "$ZV_BASE")}
python=/usr/bin/python3
runs=${ZV_BENCH_RUNS:-5}
only=${ZV_BENCH_CASES:-.}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}

s10="s = repmat('abcdefghi,', 1, 1e7);"
py10="s = 'abcdefghi,' * 10**7"
kv="s = repmat('key1=val1; ', 1, 909091);"
pykv="import re; s = 'key1=val1; ' * 909091"
items="c = repmat({'item 42 of 7'}, 1, 100000);"
pyitems="import re; c = ['item 42 of 7'] * 100000"
x6="x = 1:1e6;"
pyx6="x = list(range(1, 10**6 + 1))"

# name | set-up | operation | python set-up | python operation
cases=(
  "strsplit ',', 1e7 fields|$s10|c = strsplit(s, ',');|$py10|c = s.split(',')"
  "regexp tokens, 909091 matches|$kv|t = regexp(s, '(\w+)=(\w+)', 'tokens');|$pykv|t = [m.groups() for m in re.finditer(r'(\w+)=(\w+)', s)]"
  "regexp match, 1e5 texts|$items|m = regexp(c, '\d+', 'match');|$pyitems|p = re.compile(r'\d+'); m = [p.findall(t) for t in c]"
  "num2cell of 1e6|$x6|c = num2cell(x);|$pyx6|c = [[v] for v in x]"
  "cellfun to a cell, 1e5|x = 1:1e5;|c = arrayfun(@(v) v, x, 'UniformOutput', false);|x = list(range(10**5))|c = [v for v in x]"
)

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
median() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }
run_ms() {
    local t; t=$(now_ms)
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$@" > /dev/null 2>&1
    echo $(( $(now_ms) - t ))
}

# Median wall milliseconds of base (0 without one), ours and python, run in turn.
turns() {
    local b=() a=() p=() r=() tb=0 ta tp
    for ((k = 0; k < runs; ++k)); do
        [ -n "$base" ] && tb=$(run_ms "$base" -r "$1")
        ta=$(run_ms "$zelvara" -r "$1")
        tp=$(run_ms "$python" -c "$2")
        b+=("$tb"); a+=("$ta"); p+=("$tp")
    done
    echo "$(median "${b[@]}") $(median "${a[@]}") $(median "${p[@]}")"
}

printf '%-34s %9s %9s %9s %7s\n' case 'base ms' 'ours ms' 'py ms' ratio
for c in "${cases[@]}"; do
    IFS='|' read -r name setup op pysetup pyop <<< "$c"
    [[ $name =~ $only ]] || continue
    read -r b a p < <(turns "$setup $op" "$pysetup; $pyop")
    read -r b0 a0 p0 < <(turns "$setup" "$pysetup")
    awk -v n="$name" -v b="$b" -v b0="$b0" -v a="$a" -v a0="$a0" -v p="$p" -v p0="$p0" 'BEGIN {
        x = a - a0; y = p - p0
        printf "%-34s %9s %9d %9d %7s\n", n, (b > 0 ? b - b0 : "-"), x, y, (y > 0 ? sprintf("%.2f", x / y) : "-") }'
done

# Per value, in one process: make and free of the 1e7 fields of the first case (strsplit, then
# clear / del), nanoseconds per field, and the peak resident memory of that process in MB.
per_value_m="s = repmat('abcdefghi,', 1, 1e7); tic; c = strsplit(s, ','); a = toc; tic; clear c; b = toc; fprintf('%.0f %.0f\\n', a * 100, b * 100);"
per_value_py="import time; s = 'abcdefghi,' * 10**7; t = time.perf_counter(); c = s.split(','); a = time.perf_counter() - t; t = time.perf_counter(); del c; b = time.perf_counter() - t; print('%.0f %.0f' % (a * 100, b * 100))"
peak_mb() { /usr/bin/time -f %M env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$@" 2>&1 >/dev/null | tail -1 | awk '{ printf "%d", $1 / 1024 }'; }
per_value() {
    local mk=() fr=() m f
    for ((k = 0; k < runs; ++k)); do
        read -r m f < <(env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$@" 2>/dev/null | tail -1)
        mk+=("$m"); fr+=("$f")
    done
    echo "$(median "${mk[@]}") $(median "${fr[@]}")"
}
if [[ "per value" =~ $only ]]; then
    printf '\n%-34s %9s %9s %9s\n' 'per field of 1e7' 'make ns' 'free ns' 'peak MB'
    sides=()
    [ -n "$base" ] && sides+=("base|$base")
    sides+=("ours|$zelvara")
    for side in "${sides[@]}"; do
        IFS='|' read -r label bin <<< "$side"
        read -r m f < <(per_value "$bin" -r "$per_value_m")
        printf '%-34s %9s %9s %9s\n' "$label" "$m" "$f" "$(peak_mb "$bin" -r "$per_value_m")"
    done
    read -r m f < <(per_value "$python" -c "$per_value_py")
    printf '%-34s %9s %9s %9s\n' python "$m" "$f" "$(peak_mb "$python" -c "$per_value_py")"
fi

if [ -x "$bench_dir/bench_zv_core_small_values_bench" ]; then
    "$bench_dir/bench_zv_core_small_values_bench" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true 2>/dev/null | awk '/median/ { printf "%-34s %10s ms per 1e6\n", $1, $2 }'
fi
