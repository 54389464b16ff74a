#!/usr/bin/env bash
# The datetime builtins run by the real binary beside NumPy on Debian's python3, whole processes
# run in turn (A B A B ...), median wall times, the set-up run alone subtracted, in milliseconds
# per operation (each operation repeated in one process);
# then the in-process bench of the builtins against plain loops (ICU parse per text, bare
# arithmetic). TZ is pinned to UTC for both sides.
#   bash bench/zv_builtin_dtt/datetime_side_by_side.sh [path/to/zelvara] [path/to/bench/dir]
#   (defaults build/bin/zelvara and build/bench; ZV_BENCH_RUNS runs per figure, default 5)
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
bench_dir=${2:-build/bench}
python=/usr/bin/python3
runs=${ZV_BENCH_RUNS:-5}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)} TZ=UTC

# 1e6 date-and-time texts, 1e6 date numbers and the datetimes they give.
texts="k = (0:1e6-1)'; c = compose('20%02d-%02d-%02d %02d:%02d:%02d', 10+mod(k,15), 1+mod(k,12), 1+mod(k,28), mod(k,24), mod(k,60), mod(floor(k/60),60));"
pytexts="import numpy as np; c = ['20%02d-%02d-%02d %02d:%02d:%02d' % (10+i%15, 1+i%12, 1+i%28, i%24, i%60, (i//60)%60) for i in range(10**6)]"
nums="x = 700000 + (0:1e6-1)' * 0.37;"
pynums="import numpy as np; x = 700000 + np.arange(10**6) * 0.37"
dates="$nums t = datetime(x, 'ConvertFrom', 'datenum');"
pydates="$pynums; t = ((x - 719529) * 86400000).astype('datetime64[ms]')"

# name | repeats | set-up | operation | python set-up | python operation
cases=(
  "texts, cell of 1e6|3|$texts|t = datetime(c, 'InputFormat', 'yyyy-MM-dd HH:mm:ss');|$pytexts|t = np.array(c, dtype='datetime64[s]')"
  "texts, string array of 1e6|3|$texts s = string(c);|t = datetime(s, 'InputFormat', 'yyyy-MM-dd HH:mm:ss');|$pytexts; s = np.array(c)|t = s.astype('datetime64[s]')"
  "datenum to datetime, 1e6|50|$nums|t = datetime(x, 'ConvertFrom', 'datenum');|$pynums|t = ((x - 719529) * 86400000).astype('datetime64[ms]')"
  "posixtime of 1e6|50|$dates|p = posixtime(t);|$pydates|p = t.astype('int64') / 1000"
  "convertTo excel of 1e6|50|$dates|e = convertTo(t, 'excel');|$pydates|d = (t.astype('int64') + 2209075200000) / 86400000; e = np.where(d >= 60, d + 1, d)"
)

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Median wall milliseconds of A (our command text) and B (python code), run in turn.
paired() {
    local a=() b=() t
    for ((r = 0; r < runs; ++r)); do
        t=$(now_ms); env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -r "$1" > /dev/null 2>&1
        a+=($(( $(now_ms) - t )))
        t=$(now_ms); env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" -c "$2" > /dev/null 2>&1
        b+=($(( $(now_ms) - t )))
    done
    echo "$(printf '%s\n' "${a[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")" \
         "$(printf '%s\n' "${b[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")"
}

printf '%-30s %10s %10s %8s\n' case 'ours ms' 'numpy ms' ratio
for c in "${cases[@]}"; do
    IFS='|' read -r name reps setup op pysetup pyop <<< "$c"
    read -r a b < <(paired "$setup for r = 1:$reps, $op end" "$pysetup
for r in range($reps):
    $pyop")
    read -r a0 b0 < <(paired "$setup" "$pysetup")
    awk -v n="$name" -v k="$reps" -v a="$a" -v a0="$a0" -v b="$b" -v b0="$b0" 'BEGIN {
        x = (a - a0) / k; y = (b - b0) / k
        printf "%-30s %10.1f %10.1f %8s\n", n, x, y, (y > 0 ? sprintf("%.2f", x / y) : "-") }'
done

if [ -x "$bench_dir/bench_zv_builtin_dtt_datetime_bench" ]; then
    "$bench_dir/bench_zv_builtin_dtt_datetime_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
fi
