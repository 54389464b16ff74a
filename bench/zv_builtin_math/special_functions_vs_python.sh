#!/usr/bin/env bash
# sind, cosd and the error functions over 1e7 doubles run by the real binary beside NumPy/SciPy
# under /usr/bin/python3, paired whole processes (A B A B ...), with 1, 8 and 16 threads on
# the binary's side (NumPy's and SciPy's element loops are serial). Each case runs R operations;
# a run with none gives the set-up, so milliseconds per operation are (R run - empty run) / R of
# the medians; the paired ratio is that of the whole processes.
#   bash bench/zv_builtin_math/special_functions_vs_python.sh [path/to/zelvara] [case filter] [threads...]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
filter=${2:-.}
shift $(( $# > 2 ? 2 : $# ))
threads=("${@:-1 8 16}")
threads=(${threads[*]})
python=/usr/bin/python3
reps=10
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

zsetup='n = 1e7; x = sin(1:n) * 0.95; d = x * 400; w = round(d);'
psetup=$'import numpy as np, scipy.special as sp\nn = 10**7\nx = np.sin(np.arange(1, n + 1)) * 0.95; d = x * 400; w = np.round(d)'

# name | operation in the language | the same in Python
cases=(
  "sind|c = sind(d);|c = np.sin(np.deg2rad(d))"
  "sind vs sindg|c = sind(d);|c = sp.sindg(d)"
  "sind integers|c = sind(w);|c = np.sin(np.deg2rad(w))"
  "sind integers vs sindg|c = sind(w);|c = sp.sindg(w)"
  "cosd|c = cosd(d);|c = np.cos(np.deg2rad(d))"
  "cosd vs cosdg|c = cosd(d);|c = sp.cosdg(d)"
  "cosd integers vs cosdg|c = cosd(w);|c = sp.cosdg(w)"
  "erf|c = erf(x);|c = sp.erf(x)"
  "erfc|c = erfc(x);|c = sp.erfc(x)"
  "erfinv|c = erfinv(x);|c = sp.erfinv(x)"
  "erfcx|c = erfcx(x);|c = sp.erfcx(x)"
)

# median wall seconds of A and of B over five pairs run in turn, and the median paired ratio
paired() {
    local k ta tb
    : > "$work/pairs"
    for k in 0 1 2 3 4 5; do
        /usr/bin/time -f %e -o "$work/ta" $1 > /dev/null 2>&1
        /usr/bin/time -f %e -o "$work/tb" $2 > /dev/null 2>&1
        ta=$(tail -1 "$work/ta") tb=$(tail -1 "$work/tb")
        # the first pair warms the caches and is not counted
        [ "$k" -gt 0 ] && echo "$ta $tb" >> "$work/pairs"
    done
    median() { sort -g | sed -n 3p; }
    echo "$(cut -d' ' -f1 "$work/pairs" | median) $(cut -d' ' -f2 "$work/pairs" | median)" \
         "$(awk '{ print $1 / ($2 > 0 ? $2 : 1) }' "$work/pairs" | median)"
}

printf '%-24s %7s %10s %10s %7s\n' "case (ms per op)" threads zelvara python ratio
printf '%s\n' "$zsetup" > z0.m
printf '%s\n' "$psetup" > p0.py
for t in "${threads[@]}"; do
    read -r z0 p0 _ <<< "$(OMP_NUM_THREADS=$t paired "$zelvara -m z0.m" "env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE $python p0.py")"
    for c in "${cases[@]}"; do
        IFS='|' read -r name zop pop <<< "$c"
        [[ "$name" =~ $filter ]] || continue
        printf '%s\nfor rep = 1:%d, %s end\n' "$zsetup" "$reps" "$zop" > zr.m
        printf '%s\nfor rep in range(%d): %s\n' "$psetup" "$reps" "$pop" > pr.py
        read -r zr pr ratio <<< "$(OMP_NUM_THREADS=$t paired "$zelvara -m zr.m" "env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE $python pr.py")"
        awk -v n="$name" -v t="$t" -v a="$zr" -v a0="$z0" -v b="$pr" -v b0="$p0" -v r="$reps" -v q="$ratio" 'BEGIN {
            z = (a - a0) * 1000 / r; p = (b - b0) * 1000 / r
            printf "%-24s %7d %10.1f %10.1f %7.2f   (whole process %s)\n", n, t, z, p, (p > 0 ? z / p : 0), q }'
    done
done
