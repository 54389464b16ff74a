#!/usr/bin/env bash
# Splitting, replacing and joining run by the real binary beside the same work in Debian's
# python3, whole processes run in turn (A B A B ...), median wall times of the runs, the set-up
# run alone subtracted, in milliseconds per operation; then the Google Benchmark program of
# upper against a plain byte loop.
#   bash bench/zv_builtin_array/text_split_speed.sh [path/to/zelvara] [path/to/bench/dir]
#   (defaults build/bin/zelvara and build/bench; ZV_BENCH_RUNS runs per figure, default 5)
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
bench_dir=${2:-build/bench}
python=/usr/bin/python3
runs=${ZV_BENCH_RUNS:-5}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}

# 100 MB: 1e7 fields of 9 bytes, 1e5 fields of 999 bytes, and 1e6 units of 100 bytes that each
# end in 'xyz'; 1e6 short texts to join.
s10="s = repmat('abcdefghi,', 1, 1e7);"
py10="s = 'abcdefghi,' * 10**7"
s1000="s = repmat([repmat('abcdefghi', 1, 111) ','], 1, 1e5);"
py1000="s = ('abcdefghi' * 111 + ',') * 10**5"
sxyz="s = repmat([repmat('a', 1, 97) 'xyz'], 1, 1e6);"
pyxyz="s = ('a' * 97 + 'xyz') * 10**6"
c1e6="c = compose('%d', 1:1e6);"
pyc1e6="c = ['%d' % k for k in range(1, 10**6 + 1)]"

# name | set-up | operation | python set-up | python operation
cases=(
  "strsplit ',', 1e7 fields|$s10|c = strsplit(s, ',');|$py10|c = s.split(',')"
  "strsplit ',', 1e5 fields|$s1000|c = strsplit(s, ',');|$py1000|c = s.split(',')"
  "strsplit {',',';'}, 1e7 fields|$s10|c = strsplit(s, {',', ';'});|import re; $py10|c = re.split('[,;]', s)"
  "strsplit {',',';'}, 1e5 fields|$s1000|c = strsplit(s, {',', ';'});|import re; $py1000|c = re.split('[,;]', s)"
  "strrep, 1e6 matches, 100 MB|$sxyz|r = strrep(s, 'xyz', 'XY');|$pyxyz|r = s.replace('xyz', 'XY')"
  "strjoin of 1e6 texts|$c1e6|j = strjoin(c, ',');|$pyc1e6|j = ','.join(c)"
)

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Median wall milliseconds of A (our command text) and B (python code), run in turn.
paired() {
    local a=() b=() t
    for ((r = 0; r < runs; ++r)); do
        t=$(now_ms); env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -s "$1" > /dev/null 2>&1
        a+=($(( $(now_ms) - t )))
        t=$(now_ms); env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" -c "$2" > /dev/null 2>&1
        b+=($(( $(now_ms) - t )))
    done
    echo "$(printf '%s\n' "${a[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")" \
         "$(printf '%s\n' "${b[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")"
}

printf '%-34s %10s %10s %8s\n' case 'ours ms' 'py ms' ratio
for c in "${cases[@]}"; do
    IFS='|' read -r name setup op pysetup pyop <<< "$c"
    read -r a b < <(paired "$setup $op" "$pysetup; $pyop")
    read -r a0 b0 < <(paired "$setup" "$pysetup")
    awk -v n="$name" -v a="$a" -v a0="$a0" -v b="$b" -v b0="$b0" 'BEGIN {
        x = a - a0; y = b - b0
        printf "%-34s %10d %10d %8s\n", n, x, y, (y > 0 ? sprintf("%.2f", x / y) : "-") }'
done

if [ -x "$bench_dir/bench_zv_builtin_array_text_case_bench" ]; then
    "$bench_dir/bench_zv_builtin_array_text_case_bench" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true 2>/dev/null | awk '/median/ { printf "%-34s %10s ms\n", $1, $2 }'
fi
