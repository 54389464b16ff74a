# Shared by the *_vs_python.sh benchmarks: whole-process wall times of the real binary beside
# NumPy under /usr/bin/python3, both without the OpenBLAS tuning variables. The caller sets
# zelvara and python.
median3() {
    local ts=() t
    TIMEFORMAT=%R
    for _ in 1 2 3; do
        t=$( { time "$@" > /dev/null 2>&1; } 2>&1 )
        ts+=("$t")
    done
    printf '%s\n' "${ts[@]}" | sort -g | sed -n 2p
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
