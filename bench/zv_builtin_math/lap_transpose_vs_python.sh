#!/usr/bin/env bash
# The sparse package's transposes of a 1e6 x 1e6 matrix with 5e6 entries (plain, row-permuted,
# every other column) beside SciPy's .T.tocsc() on the same shapes under /usr/bin/python3, both
# without the OpenBLAS tuning variables. Each side times the operation inside its own process
# (building the matrix would outweigh it in a whole-process timing); milliseconds per call.
#   bash bench/zv_builtin_math/lap_transpose_vs_python.sh [path/to/bench_zv_builtin_math_lap_transpose_bench]
set -euo pipefail

bench=$(realpath "${1:-build-bench/bench/bench_zv_builtin_math_lap_transpose_bench}")
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/peer.py" <<'PY'
import time, numpy as np, scipy.sparse as sp
n, k = 1000000, 5
rng = np.random.default_rng(5)
rows = rng.integers(0, n, size=n * k)
cols = np.repeat(np.arange(n), k)
A = sp.csc_matrix((1.0 + rows % 7, (rows, cols)), shape=(n, n))
A.sum_duplicates()
perm = rng.permutation(n)
fset = np.arange(0, n, 2)
def best(f, reps=5):
    t = []
    for _ in range(reps):
        s = time.perf_counter(); f(); t.append(time.perf_counter() - s)
    return 1000 * min(t)
print("plain", best(lambda: A.T.tocsc()))
print("permuted", best(lambda: A[perm, :].T.tocsc()))
print("subset", best(lambda: A[:, fset].T.tocsc()))
PY
declare -A ours oracle
while read -r name ms; do
    case "$name" in
        BM_lap/0) ours[plain]=$ms ;; BM_lap/1) ours[permuted]=$ms ;; BM_lap/2) ours[subset]=$ms ;;
        BM_oracle/0) oracle[plain]=$ms ;; BM_oracle/1) oracle[permuted]=$ms ;; BM_oracle/2) oracle[subset]=$ms ;;
    esac
done < <(env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$bench" --benchmark_filter='BM_(lap|oracle)/' \
             --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null |
         awk '/_median/ { sub(/_median/, "", $1); print $1, $2 }')
declare -A peer
while read -r name ms; do peer[$name]=$ms; done < <(env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$work/peer.py")
printf '%-10s %10s %10s %10s\n' case 'package ms' 'library ms' 'scipy ms'
for c in plain permuted subset; do
    printf '%-10s %10.0f %10.0f %10.0f\n' "$c" "${ours[$c]}" "${oracle[$c]}" "${peer[$c]}"
done
