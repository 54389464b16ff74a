# The side-by-side run of one special-function bench (sourced): run_side_by_side NAME times each
# row of `cases` ("name | times | operation | scipy operation") after the set-up `zv_setup` /
# `py_setup`, ours on the team and on one thread against scipy on Debian's Python, the set-up run
# alone subtracted; then bench_zv_builtin_sf_NAME_bench's bare and serial loops when built (the
# rows `bench_filter` picks, by default those over 1e6 elements).
# Reads zelvara, python, runs and bench_dir from the calling script.
source "$(dirname "${BASH_SOURCE[0]}")/../paired_runs.sh"

run_zelvara() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -s "$zcode"; }
run_zelvara_one() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE OMP_NUM_THREADS=1 "$zelvara" -s "$zcode"; }
run_python() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" -c "$pcode"; }

paired() {
    zcode=$1 pcode=$2
    read -r a b _ < <(paired_wall "$runs" run_zelvara run_python)
    read -r c _ _ < <(paired_wall "$runs" run_zelvara_one run_python)
    echo "$a $c $b"
}

run_side_by_side() {
    local bench=$1
    echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
    printf '%-16s %10s %12s %10s %8s %8s\n' case 'ours ms' 'ours 1t ms' 'scipy ms' ratio 'ratio 1t'
    read -r a0 c0 b0 < <(paired "$zv_setup" "$py_setup")
    for c in "${cases[@]}"; do
        IFS='|' read -r name times op pyop <<< "$c"
        read -r a c1 b < <(paired "$zv_setup for r_ = 1:$times, $op end" "$py_setup
for r_ in range($times):
    $pyop")
        awk -v n="$name" -v k="$times" -v a="$a" -v a0="$a0" -v c="$c1" -v c0="$c0" -v b="$b" -v b0="$b0" 'BEGIN {
            x = (a - a0) * 1000 / k; z = (c - c0) * 1000 / k; y = (b - b0) * 1000 / k
            printf "%-16s %10.1f %12.1f %10.1f %8s %8s\n", n, x, z, y, (y > 0.05 ? sprintf("%.2f", x / y) : "-"),
                   (y > 0.05 ? sprintf("%.2f", z / y) : "-") }'
    done

    if [ -x "$bench_dir/bench_zv_builtin_sf_${bench}_bench" ]; then
        env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$bench_dir/bench_zv_builtin_sf_${bench}_bench" \
            --benchmark_filter="${bench_filter:-(bare|serial)/1000000}" --benchmark_repetitions=5 \
            --benchmark_report_aggregates_only=true 2>/dev/null |
            awk '/median/ && $3 == "ns" { split($1, p, "/"); printf "%-36s %8.1f ns per element\n", $1, $2 / p[2] }
                 /median/ && $3 == "ms" { printf "%-36s %8.2f ms per call\n", $1, $2 }'
    fi
}
