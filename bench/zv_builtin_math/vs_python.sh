# Shared by the *_vs_python.sh benchmarks: whole-process wall times of the real binary beside
# NumPy under /usr/bin/python3, both without the OpenBLAS tuning variables. The caller sets
# zelvara and python, or calls vs_python_start with its arguments.
source "$(dirname "${BASH_SOURCE[0]}")/../paired_runs.sh"

# Median wall seconds of three runs of a command.
median3() {
    median_of "$(wall_of "$@")" "$(wall_of "$@")" "$(wall_of "$@")"
}

# per_op NAME ZPROGRAM0 ZPROGRAMR PPROGRAM0 PPROGRAMR REPS
per_op() {
    local name=$1 reps=$6 z0 zr p0 pr zms pms
    printf '%s\n' "$2" > z0.m; printf '%s\n' "$3" > zr.m
    printf '%s\n' "$4" > p0.py; printf '%s\n' "$5" > pr.py
    z0=$(median3 "$zelvara" -m z0.m); zr=$(median3 "$zelvara" -m zr.m)
    p0=$(median3 env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" p0.py)
    pr=$(median3 env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" pr.py)
    zms=$(awk -v a="$zr" -v b="$z0" -v r="$reps" 'BEGIN { printf "%.4f", (a - b) * 1000 / r }')
    pms=$(awk -v a="$pr" -v b="$p0" -v r="$reps" 'BEGIN { printf "%.4f", (a - b) * 1000 / r }')
    awk -v n="$name" -v z="$zms" -v p="$pms" \
        'BEGIN { printf "%-26s %10.4f %10.4f %7s\n", n, z, p, (p > 0 ? sprintf("%.2f", z / p) : "-") }'
}

export -n OPENBLAS_CORETYPE OPENBLAS_L2_SIZE
unset OPENBLAS_CORETYPE OPENBLAS_L2_SIZE

# vs_python_start [path/to/zelvara] [case filter regex]: sets zelvara, filter and python and
# moves into a scratch folder removed at exit.
vs_python_start() {
    zelvara=$(realpath "${1:-build/bin/zelvara}")
    filter=${2:-.}
    python=/usr/bin/python3
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cd "$work"
}

# run_cases ZSETUP PSETUP CASE...: each CASE is "name|reps|statement in the language|the same in
# Python"; prints milliseconds per operation of both and their ratio for the cases the filter
# selects.
run_cases() {
    local zs=$1 ps=$2 c name reps zop pop
    shift 2
    printf '%-26s %10s %10s %7s\n' "case (ms per op)" zelvara numpy ratio
    for c in "$@"; do
        IFS='|' read -r name reps zop pop <<< "$c"
        [[ "$name" =~ $filter ]] || continue
        per_op "$name" "$zs" "$zs
for rep = 1:$reps, $zop end" "$ps" "$ps
for rep in range($reps): $pop" "$reps"
    done
}
