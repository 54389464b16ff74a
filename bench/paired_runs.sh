# Whole-process timing of two commands in turn, for the side-by-side benchmarks (sourced).
# paired_wall RUNS A B: A and B name shell functions (or programs) that run one whole process
# each; after one warm-up of each they run in turn, A B A B ..., RUNS times. Prints the median
# wall seconds of A, of B, and the median of the pairs' ratios A/B.

median_of() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Wall seconds of one run, to the microsecond (a whole process of a few milliseconds is timed).
wall_of() {
    local start=$EPOCHREALTIME
    "$@" > /dev/null 2>&1
    local end=$EPOCHREALTIME
    awk -v s="${start/,/.}" -v e="${end/,/.}" 'BEGIN { printf "%.6f\n", e - s }'
}

paired_wall() {
    local runs=$1 a=$2 b=$3 i ta tb as=() bs=() rs=()
    "$a" > /dev/null 2>&1 || true
    "$b" > /dev/null 2>&1 || true
    for ((i = 0; i < runs; i++)); do
        ta=$(wall_of "$a"); tb=$(wall_of "$b")
        as+=("$ta"); bs+=("$tb")
        rs+=("$(awk -v x="$ta" -v y="$tb" 'BEGIN { printf "%.4f", (y > 0 ? x / y : 0) }')")
    done
    echo "$(median_of "${as[@]}") $(median_of "${bs[@]}") $(median_of "${rs[@]}")"
}
