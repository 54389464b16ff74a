#!/usr/bin/env bash
# S\b run by the real binary beside scipy.sparse.linalg.spsolve under /usr/bin/python3, on the
# 5-point Laplacian of a 1000 x 1000 grid (n = 1e6, symmetric positive definite) and on a
# convection-diffusion matrix of the same pattern (unsymmetric). Seconds per solve: whole-process
# wall time with the solve less that without it, median of RUNS pairs (default 1); both sides
# without the OpenBLAS tuning variables. Then the bench program's table (when built): the
# library's division beside a direct call of the package's solver object and the same
# collection's Cholesky, unsymmetric LU and QR called directly, and a 1e5 x 1e4 least-squares
# system with 1 and 16 right-hand sides.
#   bash bench/zv_builtin_math/sparse_solve_vs_peer.sh [path/to/zelvara] [path/to/bench_zv_builtin_math_sparse_solve_bench]
set -euo pipefail
source "$(dirname "$0")/../paired_runs.sh"
zelvara=$(realpath "${1:-build/bin/zelvara}")
bench=$(realpath "${2:-build/bench/bench_zv_builtin_math_sparse_solve_bench}" 2>/dev/null || true)
runs=${RUNS:-1}
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

cat > setup.m <<'M'
g = 1000; N = g * g; q = (1:N)'; h = q(mod(q, g) ~= 0); w = q(q + g <= N);
r = [q; h; h + 1; w; w + g]; c = [q; h + 1; h; w + g; w]; b = ones(N, 1);
G = sparse(r, c, [4 * ones(N, 1); -ones(2 * (numel(h) + numel(w)), 1)], N, N);
C = sparse(r, c, [4 * ones(N, 1); -1.3 * ones(numel(h), 1); -0.7 * ones(numel(h), 1); -1.2 * ones(numel(w), 1); -0.8 * ones(numel(w), 1)], N, N);
M
cat > setup.py <<'P'
import numpy as np, scipy.sparse as sp, scipy.sparse.linalg as spl
g = 1000; N = g * g; q = np.arange(1, N + 1); h = q[q % g != 0]; w = q[q + g <= N]
r = np.concatenate([q, h, h + 1, w, w + g]) - 1; c = np.concatenate([q, h + 1, h, w + g, w]) - 1; b = np.ones(N)
G = sp.csc_matrix((np.concatenate([4.0 * np.ones(N), -np.ones(2 * (h.size + w.size))]), (r, c)), shape=(N, N))
C = sp.csc_matrix((np.concatenate([4.0 * np.ones(N), -1.3 * np.ones(h.size), -0.7 * np.ones(h.size), -1.2 * np.ones(w.size), -0.8 * np.ones(w.size)]), (r, c)), shape=(N, N))
P
zel() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -m "$1"; }
py() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$1"; }
seconds() {
    local a=() i
    for ((i = 0; i < runs; i++)); do a+=("$(wall_of "$@")"); done
    median_of "${a[@]}"
}
printf '%-28s %10s %10s %7s\n' "case (s per solve)" zelvara scipy ratio
z0=$(seconds zel setup.m); p0=$(seconds py setup.py)
for m in G C; do
    name=$([ $m = G ] && echo "laplacian 1e6 (spd)" || echo "convection-diffusion 1e6")
    { cat setup.m; echo "x = $m \\ b;"; } > solve_$m.m
    { cat setup.py; echo "x = spl.spsolve($m, b)"; } > solve_$m.py
    zs=$(seconds zel solve_$m.m); ps=$(seconds py solve_$m.py)
    awk -v n="$name" -v z="$zs" -v z0="$z0" -v p="$ps" -v p0="$p0" \
        'BEGIN { a = z - z0; b = p - p0; printf "%-28s %10.3f %10.3f %7.2f\n", n, a, b, (b > 0 ? a / b : 0) }'
done
if [ -x "$bench" ]; then
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$bench" --benchmark_counters_tabular=true 2>/dev/null
fi
