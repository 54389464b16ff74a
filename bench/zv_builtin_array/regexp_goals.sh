#!/usr/bin/env bash
# Every regexp speed row in one run: tokens over 10 MB (ours, python3 re.finditer, the bare PCRE2
# loop), regexprep with 1e6 matches (re.sub), match over a cell of 1e5 texts (one compiled
# pattern). Whole processes in turn through regexp_side_by_side.sh, each side also run with no
# repeats so that its set-up is subtracted; median milliseconds per operation and the median of
# the paired ratios. A second binary (ZV_BASE) is timed in the same turns for before/after figures.
#   bash bench/zv_builtin_array/regexp_goals.sh [path/to/zelvara]
#   (ZV_BENCH_RUNS runs per figure, default 5; ZV_BENCH_REPS operations per process, default 3;
#   ZV_BENCH_CASES the cases, default "tokens rep cells")
set -euo pipefail
here=$(dirname "$0")
zelvara=$(realpath "${1:-build/bin/zelvara}")
base=${ZV_BASE:+$(realpath "$ZV_BASE")}
runs=${ZV_BENCH_RUNS:-5}
reps=${ZV_BENCH_REPS:-3}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
median() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }
# Wall milliseconds of one operation of side (zv binary, py or pcre): R repeats less none.
one_op() {
    local side=$1 case=$2 bin=${3:-} t0 t1 t2
    t0=$(now_ms); env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE bash "$here/regexp_side_by_side.sh" "$side" "$case" 0 $bin > /dev/null 2>&1
    t1=$(now_ms); env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE bash "$here/regexp_side_by_side.sh" "$side" "$case" "$reps" $bin > /dev/null 2>&1
    t2=$(now_ms)
    awk -v a=$((t1 - t0)) -v b=$((t2 - t1)) -v r="$reps" 'BEGIN { v = (b - a) / r; printf "%.1f", (v > 0 ? v : 0) }'
}
ratio() { awk -v x="$1" -v y="$2" 'BEGIN { printf "%.3f", (y > 0 ? x / y : 0) }'; }

for case in ${ZV_BENCH_CASES:-tokens rep cells}; do
    o=() n=() p=() c=() rp=() rc=() ro=() rb=()
    for ((k = 0; k < runs; ++k)); do
        to=0; tc=0
        [ -n "$base" ] && to=$(one_op zv "$case" "$base")
        tn=$(one_op zv "$case" "$zelvara")
        tp=$(one_op py "$case")
        [ "$case" = tokens ] && tc=$(one_op pcre "$case")
        o+=("$to"); n+=("$tn"); p+=("$tp"); c+=("$tc")
        rp+=("$(ratio "$tn" "$tp")"); rc+=("$(ratio "$tn" "$tc")"); ro+=("$(ratio "$to" "$tp")")
        rb+=("$(ratio "$tn" "$to")")
    done
    line="$case: ours $(median "${n[@]}") ms, python $(median "${p[@]}") ms, ours/python $(median "${rp[@]}")"
    [ -n "$base" ] && line+="; base $(median "${o[@]}") ms, base/python $(median "${ro[@]}"), ours/base $(median "${rb[@]}")"
    [ "$case" = tokens ] && line+="; bare loop $(median "${c[@]}") ms, ours/bare $(median "${rc[@]}")"
    echo "$line"
done
