#!/usr/bin/env bash
# gallery's cases repeated by the real binary, or the same task in NumPy/SciPy on Debian's
# python3, as a whole process, for timing the two side by side:
#   bash bench/zv_builtin_math/gallery_vs_python.sh zv|np CASE REPEATS [path/to/zelvara]
# CASE: poisson (order 1000, 1e6 rows; SciPy: the 2-D Laplacian from kron and diags, as CSC),
# uniform, normal, integer (1e7 draws from an MT19937 seeded by the call; NumPy:
# Generator(MT19937(1)) .random, .standard_normal, .integers(1, 1001)). REPEATS 0 measures
# the start-up alone.
set -euo pipefail
side=$1 case=$2 reps=$3
zelvara=$(realpath "${4:-build/bin/zelvara}")
unset OPENBLAS_CORETYPE OPENBLAS_L2_SIZE

if [ "$side" = zv ]; then
  case $case in
    poisson) body="A = gallery('poisson', 1000);" ;;
    uniform) body="A = gallery('uniformdata', 1e7, 1, 1);" ;;
    normal) body="A = gallery('normaldata', 1e7, 1, 1);" ;;
    integer) body="A = gallery('integerdata', 1000, 1e7, 1, 1);" ;;
  esac
  exec "$zelvara" -r "for r = 1:$reps, $body end"
else
  case $case in
    poisson) body="T = sp.diags([-1.0, 4.0, -1.0], [-1, 0, 1], shape=(n, n)); I = sp.identity(n); E = sp.diags([-1.0, -1.0], [-1, 1], shape=(n, n)); A = (sp.kron(I, T) + sp.kron(E, I)).tocsc()" ;;
    uniform) body="A = np.random.Generator(np.random.MT19937(1)).random(10**7)" ;;
    normal) body="A = np.random.Generator(np.random.MT19937(1)).standard_normal(10**7)" ;;
    integer) body="A = np.random.Generator(np.random.MT19937(1)).integers(1, 1001, 10**7).astype(np.float64)" ;;
  esac
  exec /usr/bin/python3 -c "import numpy as np
import scipy.sparse as sp
n = 1000
for r in range($reps):
    $body"
fi
