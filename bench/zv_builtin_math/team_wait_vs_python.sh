#!/usr/bin/env bash
# Decompositions, the matrix product and the elementwise engine on the whole thread team, timed
# inside each process (tic/toc beside time.perf_counter) by the real binary and by NumPy/SciPy under
# /usr/bin/python3, both without the OpenBLAS tuning variables. Each side builds the same matrix
# (sin(1:n*n) in column order plus n on the diagonal; the symmetric cases add its transpose), runs
# the operation once unseen, then R times, and prints the median milliseconds. The two processes
# run in turn PAIRS times; a row gives the median of each side and the median of the pairs' ratios.
# Many LAPACK steps are short parallel regions: how long idle threads wait before they sleep shows
# in the eig and svd rows. ZV_TEAM_ENV (words such as GOMP_SPINCOUNT=10000) is given to this
# program's side only, to compare waiting settings; OMP_NUM_THREADS, when set, reaches both.
# A process stopped at ZV_BENCH_LIMIT seconds counts as that limit.
#   [ZV_BENCH_PAIRS=3] [ZV_BENCH_LIMIT=120] [ZV_TEAM_ENV=...] bash bench/zv_builtin_math/team_wait_vs_python.sh [path/to/zelvara] [row filter regex]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
filter=${2:-.}
pairs=${ZV_BENCH_PAIRS:-3}
# Seconds a process may run: on a busy machine a spinning team can take minutes.
limit=${ZV_BENCH_LIMIT:-120}
read -r -a team_env <<< "${ZV_TEAM_ENV:-}"
source "$(dirname "$0")/../paired_runs.sh"
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export HOME="$work/home"
mkdir -p "$HOME"

# name | n | reps | symmetric | operation in the language | the same in Python
rows=(
  "eig values 2000|2000|3|1|e = eig(A);|e = np.linalg.eigvalsh(A)"
  "svd values 1000|1000|5|0|s = svd(A);|s = np.linalg.svd(A, compute_uv=False)"
  "qr 2000|2000|3|0|[Q, R] = qr(A);|Q, R = np.linalg.qr(A)"
  "A\\B 2000 (LU)|2000|5|0|X = A \\ B;|X = np.linalg.solve(A, B)"
  "inv 2000 (LU)|2000|3|0|X = inv(A);|X = np.linalg.inv(A)"
  "A*B 2000|2000|5|0|C = A * B;|C = A @ B"
  "exp 4e6|2000|10|0|C = exp(B);|C = np.exp(B)"
  "A.*B+1 4e6|2000|10|0|C = A .* B + 1;|C = A * B + 1"
  "A.*B 2e5 (x200)|447|5|0|for k = 1:200, C = A .* B; end|for k in range(200): C = A * B"
)

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
# The last line a command prints; the limit in milliseconds when it was stopped there; nothing when
# it failed (its output stays in side.out).
side() {
    local status=0
    timeout "$limit" "$@" > side.out 2>&1 || status=$?
    if [ "$status" = 124 ]; then echo $((limit * 1000)); elif [ "$status" = 0 ]; then tail -n 1 side.out; fi
}
printf '%-20s %11s %11s %8s\n' row 'zelvara ms' 'python ms' 'A/B'
for row in "${rows[@]}"; do
    IFS='|' read -r name n reps sym zop pop <<< "$row"
    [[ "$name" =~ $filter ]] || continue
    zsym=""; psym=""
    if [ "$sym" = 1 ]; then zsym="A = A + A';"; psym="A = A + A.T"; fi
    cat > case.m <<EOF
A = reshape(sin(1:$n*$n), $n, $n) + $n*eye($n); $zsym
B = reshape(cos(1:$n*$n), $n, $n);
$zop
t = zeros(1, $reps);
for rep = 1:$reps
    tic;
    $zop
    t(rep) = toc;
end
fprintf('%.4f\n', 1000 * median(t));
EOF
    cat > case.py <<EOF
import time, numpy as np, scipy.linalg
A = np.asfortranarray(np.sin(np.arange(1, $n*$n + 1)).reshape($n, $n, order='F') + $n*np.eye($n))
$psym
A = np.asfortranarray(A)
B = np.asfortranarray(np.cos(np.arange(1, $n*$n + 1)).reshape($n, $n, order='F'))
$pop
t = []
for rep in range($reps):
    t0 = time.perf_counter()
    $pop
    t.append(time.perf_counter() - t0)
print('%.4f' % (1000 * float(np.median(t))))
EOF
    zs=(); ps=(); rs=()
    for ((i = 0; i < pairs; i++)); do
        z=$(side env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "${team_env[@]}" "$zelvara" -m case.m)
        p=$(side env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" case.py)
        if [ -z "$z" ] || [ -z "$p" ]; then
            echo "$name: a side failed" >&2
            cat side.out >&2
            continue 2
        fi
        zs+=("$z"); ps+=("$p")
        rs+=("$(awk -v x="$z" -v y="$p" 'BEGIN { printf "%.4f", (y > 0 ? x / y : 0) }')")
    done
    printf '%-20s %11s %11s %8s\n' "$name" "$(median_of "${zs[@]}")" "$(median_of "${ps[@]}")" "$(median_of "${rs[@]}")"
done
