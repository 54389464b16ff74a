#!/usr/bin/env bash
# Text search rows run by the real binary beside the same work in Debian's python3, whole
# processes run in turn (medians, bench/paired_runs.sh), the set-up run alone subtracted, in
# milliseconds per operation. The category counting kernel has no builtin yet: its Google
# Benchmark program is compared with np.bincount timed inside python3.
#   bash bench/zv_builtin_array/text_search_speed.sh [path/to/zelvara] [path/to/bench/dir]
#   (defaults build/bin/zelvara and build/bench; python3 is /usr/bin/python3, NumPy only for
#   the counting row, never a build dependency)
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
bench_dir=${2:-build/bench}
python=/usr/bin/python3
runs=${ZV_BENCH_RUNS:-5}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}

# 100 MB of text (27 distinct bytes, 'xyz' once in every 27), 200 MB, and 1e6 characters of
# which one in seven takes two bytes.
s100="s = repmat('abcdefghijklmnopqrstuvwxyz ', 1, 3703704);"
py100="s = 'abcdefghijklmnopqrstuvwxyz ' * 3703704"
s200="s = repmat('abcdefghijklmnopqrstuvwxyz ', 1, 7407408);"
py200="s = 'abcdefghijklmnopqrstuvwxyz ' * 7407408"
t1e6="t = repmat('abc1 xé', 1, 142858);"
py1e6="s = 'abc1 xé' * 142858"
# Line breaks in a python operation are written \\n: a case is one line.
pyfind="k = []\\n    i = s.find('xyz')\\n    while i >= 0:\\n        k.append(i); i = s.find('xyz', i + 1)"

# name | times | set-up | operation | python set-up | python operation
cases=(
  "strfind, no match, 100 MB|10|$s100|k = strfind(s, 'zy');|$py100|k = s.find('zy')"
  "contains, no match, 100 MB|10|$s100|k = contains(s, 'zy');|$py100|k = 'zy' in s"
  "strfind, 3.7e6 matches, 100 MB|3|$s100|k = strfind(s, 'xyz');|$py100|$pyfind"
  "erase {'q','zy'}, 100 MB|3|$s100|e = erase(s, {'q', 'zy'});|$py100|e = s.replace('q', '').replace('zy', '')"
  "erase {'q','zy'}, 200 MB|3|$s200|e = erase(s, {'q', 'zy'});|$py200|e = s.replace('q', '').replace('zy', '')"
  "isstrprop alpha, 1e6 chars|20|$t1e6|m = isstrprop(t, 'alpha');|$py1e6|m = [c.isalpha() for c in s]"
)

source "$(dirname "$0")/../paired_runs.sh"
run_zelvara() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -s "$zcode"; }
run_python() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" -c "$pcode"; }

# Median wall seconds of the language text $1 and of the Python text $2, run in turn.
paired() {
    zcode=$1 pcode=$2
    paired_wall "$runs" run_zelvara run_python | awk '{ print $1, $2 }'
}

printf '%-32s %10s %10s %8s\n' case 'ours ms' 'py ms' ratio
for c in "${cases[@]}"; do
    IFS='|' read -r name times setup op pysetup pyop <<< "$c"
    pyop=$(printf '%b' "$pyop")
    read -r a b < <(paired "$setup for r_ = 1:$times, $op end" "$pysetup
for r_ in range($times):
    $pyop")
    read -r a0 b0 < <(paired "$setup" "$pysetup")
    awk -v n="$name" -v k="$times" -v a="$a" -v a0="$a0" -v b="$b" -v b0="$b0" 'BEGIN {
        x = (a - a0) * 1000 / k; y = (b - b0) * 1000 / k
        printf "%-32s %10.1f %10.1f %8s\n", n, x, y, (y > 0.05 ? sprintf("%.2f", x / y) : "-") }'
done

if [ -x "$bench_dir/bench_zv_builtin_array_category_counts_bench" ]; then
    "$bench_dir/bench_zv_builtin_array_category_counts_bench" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true 2>/dev/null | awk '/median/ { printf "%-32s %10s ms\n", $1, $2 }'
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" -c "
import numpy as np, timeit
codes = (np.arange(10**7, dtype=np.int64) * 7919) % 5
t = sorted(timeit.repeat(lambda: np.bincount(codes, minlength=5), number=5, repeat=5))
print('%-32s %10.1f ms' % ('np.bincount 1e7 codes (median)', t[2] / 5 * 1000))"
fi
