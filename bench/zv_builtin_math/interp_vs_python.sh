#!/usr/bin/env bash
# griddedInterpolant evaluation run by the real binary beside SciPy's interp1d, PchipInterpolator,
# CubicSpline and RegularGridInterpolator under /usr/bin/python3: 1-D with 1e6 grid points and
# 1e7 scattered queries, 2-D on a 1000 x 1000 grid at 1e6 scattered points and on a 2000 x 2000
# query grid. Milliseconds per evaluation (whole-process wall time with R repetitions less that
# with none, divided by R), median of three runs of each. The peer's "cubic" at 1e6 scattered
# points takes minutes per call; leave it out with a filter such as '^(1-D|2-D linear|2-D spline 2000)'.
#   bash bench/zv_builtin_math/interp_vs_python.sh [path/to/zelvara] [case filter regex]
set -euo pipefail

source "$(dirname "$0")/vs_python.sh"
vs_python_start "$@"

zsetup='x = 0:1e6-1; y = sin(x / 1000) + mod(x * 0.618, 1); q = mod((1:1e7) * 0.6180339887, 1) * (1e6 - 1);
G1 = griddedInterpolant(x, y, '"'linear'"'); P1 = griddedInterpolant(x, y, '"'pchip'"'); S1 = griddedInterpolant(x, y, '"'spline'"');
g = 0:999; V = sin(g'"'"' / 50) * cos(g / 70); L2 = griddedInterpolant({g, g}, V, '"'linear'"'); S2 = griddedInterpolant({g, g}, V, '"'spline'"');
p1 = mod((1:1e6)'"'"' * 0.6180339887, 1) * 999; p2 = mod((1:1e6)'"'"' * 0.7548776662, 1) * 999; qg = linspace(0, 999, 2000);'
psetup=$'import numpy as np\nfrom scipy.interpolate import interp1d, PchipInterpolator, CubicSpline, RegularGridInterpolator
x = np.arange(1e6); y = np.sin(x / 1000) + np.mod(x * 0.618, 1); q = np.mod(np.arange(1, 10**7 + 1) * 0.6180339887, 1) * (1e6 - 1)
G1 = interp1d(x, y, kind="linear", assume_sorted=True, fill_value="extrapolate"); P1 = PchipInterpolator(x, y); S1 = CubicSpline(x, y)
g = np.arange(1000.0); V = np.outer(np.sin(g / 50), np.cos(g / 70))
L2 = RegularGridInterpolator((g, g), V, method="linear", bounds_error=False, fill_value=None)
S2 = RegularGridInterpolator((g, g), V, method="cubic", bounds_error=False, fill_value=None)
p1 = np.mod(np.arange(1, 10**6 + 1) * 0.6180339887, 1) * 999; p2 = np.mod(np.arange(1, 10**6 + 1) * 0.7548776662, 1) * 999
pts = np.column_stack([p1, p2]); qg = np.linspace(0, 999, 2000)
QX, QY = np.meshgrid(qg, qg, indexing="ij"); gpts = np.column_stack([QX.ravel(), QY.ravel()])'

# name | reps | evaluation in the language | the same in SciPy
cases=(
  "1-D linear 1e7 points|3|[v, e] = builtin::griddedInterpolant(G1, {q}, 4);|v = G1(q)"
  "1-D pchip 1e7 points|3|[v, e] = builtin::griddedInterpolant(P1, {q}, 4);|v = P1(q)"
  "1-D spline 1e7 points|3|[v, e] = builtin::griddedInterpolant(S1, {q}, 4);|v = S1(q)"
  "2-D linear 1e6 points|3|[v, e] = builtin::griddedInterpolant(L2, {p1, p2}, 4);|v = L2(pts)"
  "2-D linear 2000x2000 grid|3|[v, e] = builtin::griddedInterpolant(L2, {qg, qg}, 3);|v = L2(gpts)"
  "2-D spline 2000x2000 grid|1|[v, e] = builtin::griddedInterpolant(S2, {qg, qg}, 3);|v = S2(gpts)"
  "2-D spline 1e6 points|1|[v, e] = builtin::griddedInterpolant(S2, {p1, p2}, 4);|v = S2(pts)"
)
run_cases "$zsetup" "$psetup" "${cases[@]}"
