#!/usr/bin/env bash
# The orderings (amd, colamd, symamd, symrcm) of the 5-point Laplacian of a 1000 x 1000 grid and
# the 7-point Laplacian of a 100^3 grid, beside the same collection's AMD, COLAMD and SYMAMD in
# the bench program and SciPy's reverse_cuthill_mckee under /usr/bin/python3, both without the
# OpenBLAS tuning variables. Each side times the ordering inside its own process; the best of
# three runs in milliseconds, with the fill nnz(L) of the ordered matrix and the RCM bandwidth.
# The row colamd* has both column orderings alone, each getting its workspace on each call; the
# row colamd+ adds the builtin's post-ordering step to both, so that both sides do the same work.
#   bash bench/zv_builtin_math/lap_order_vs_python.sh [path/to/bench_zv_builtin_math_lap_order_bench]
set -euo pipefail

bench=$(realpath "${1:-build-bench/bench/bench_zv_builtin_math_lap_order_bench}")
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/peer.py" <<'PY'
import time, numpy as np, scipy.sparse as sp
from scipy.sparse.csgraph import reverse_cuthill_mckee
def lap(k, d):
    T = sp.diags([np.full(k - 1, -1.0), np.full(k, 2.0), np.full(k - 1, -1.0)], [-1, 0, 1])
    I = sp.identity(k)
    if d == 2:
        return (sp.kron(I, T) + sp.kron(T, I)).tocsr()
    return (sp.kron(sp.kron(I, I), T) + sp.kron(sp.kron(I, T), I) + sp.kron(sp.kron(T, I), I)).tocsr()
for name, A in (("2d", lap(1000, 2)), ("3d", lap(100, 3))):
    A.sort_indices()
    best = None
    for _ in range(3):
        s = time.perf_counter(); p = reverse_cuthill_mckee(A, symmetric_mode=True); t = time.perf_counter() - s
        best = t if best is None else min(best, t)
    pinv = np.empty_like(p); pinv[p] = np.arange(len(p))
    C = A.tocoo()
    print("symrcm_" + name, 1000 * best, int(np.max(np.abs(pinv[C.row] - pinv[C.col]))))
PY
declare -A ms fill
while read -r name t f; do ms[$name]=$t; fill[$name]=$f; done < <(
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$bench" --benchmark_filter='BM_(oracle_)?(amd|colamd|colamd_alloc|colamd_order|colamd_post|symamd|symrcm)/' \
        --benchmark_repetitions=3 --benchmark_counters_tabular=true 2>/dev/null |
    awk '/^BM_/ && $1 !~ /_(mean|median|stddev|cv)$/ {
             split($1, a, "/"); key = a[1] "/" a[2];
             if (!(key in best) || $2 < best[key]) { best[key] = $2; extra[key] = (a[1] ~ /symrcm/ ? $(NF-1) : $(NF)) }
         }
         END { for (k in best) print k, best[k], extra[k] }')
declare -A peer band
while read -r name t b; do peer[$name]=$t; band[$name]=$b; done < <(
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$work/peer.py")
printf '%-8s %-4s %12s %14s %12s %14s\n' ordering grid 'ours ms' 'ours fill/band' 'peer ms' 'peer fill/band'
for g in 0 1; do
    name=$([ $g = 0 ] && echo 2d || echo 3d)
    for o in amd colamd symamd; do
        printf '%-8s %-4s %12s %14s %12s %14s\n' $o $name "${ms[BM_$o/$g]}" "${fill[BM_$o/$g]}" \
            "${ms[BM_oracle_$o/$g]}" "${fill[BM_oracle_$o/$g]}"
    done
    # Both column orderings with their workspaces got inside the timing; then both post-ordered.
    printf '%-8s %-4s %12s %14s %12s %14s\n' 'colamd*' $name "${ms[BM_colamd_order/$g]}" "${fill[BM_colamd_order/$g]}" \
        "${ms[BM_oracle_colamd_alloc/$g]}" "${fill[BM_oracle_colamd_alloc/$g]}"
    printf '%-8s %-4s %12s %14s %12s %14s\n' 'colamd+' $name "${ms[BM_colamd/$g]}" "${fill[BM_colamd/$g]}" \
        "${ms[BM_oracle_colamd_post/$g]}" "${fill[BM_oracle_colamd_post/$g]}"
    printf '%-8s %-4s %12s %14s %12.0f %14s\n' symrcm $name "${ms[BM_symrcm/$g]}" "${fill[BM_symrcm/$g]}" \
        "${peer[symrcm_$name]}" "${band[symrcm_$name]}"
done
