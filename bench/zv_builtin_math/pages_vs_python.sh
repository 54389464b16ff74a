#!/usr/bin/env bash
# Page-wise products, inverses, singular values and a tensor contraction repeated by the real
# binary or by NumPy on Debian's python3, as a whole process, for timing the two side by side:
#   bash bench/zv_builtin_math/pages_vs_python.sh zv|np CASE REPEATS [path/to/zelvara]
# CASE: mtimes3 (1e5 pages 3x3), inv4 (1e5 pages 4x4), svd8 (1e4 pages 8x8, values only),
# mtimes500 (100 pages 500x500), tensor (two dimensions of a 100x100x50 and a 50x100x100 array
# contracted). REPEATS 0 measures the set-up alone.
set -euo pipefail
side=$1 case=$2 reps=$3

if [ "$side" = zv ]; then
  zelvara=$(realpath "${4:-build/bin/zelvara}")
  case $case in
    mtimes3) setup="A = rand(3, 3, 100000); B = rand(3, 3, 100000);"; body="C = pagemtimes(A, B);" ;;
    inv4) setup="A = rand(4, 4, 100000) + 4 * eye(4);"; body="C = pageinv(A);" ;;
    svd8) setup="A = rand(8, 8, 10000);"; body="S = pagesvd(A);" ;;
    mtimes500) setup="A = rand(500, 500, 100); B = rand(500, 500, 100);"; body="C = pagemtimes(A, B);" ;;
    tensor) setup="A = rand(100, 100, 50); B = rand(50, 100, 100);"; body="C = tensorprod(A, B, [2 3], [2 1]);" ;;
  esac
  exec "$zelvara" -r "$setup for r = 1:$reps, $body end"
else
  case $case in
    mtimes3) setup="A = np.random.rand(100000, 3, 3); B = np.random.rand(100000, 3, 3)"; body="C = np.matmul(A, B)" ;;
    inv4) setup="A = np.random.rand(100000, 4, 4) + 4 * np.eye(4)"; body="C = np.linalg.inv(A)" ;;
    svd8) setup="A = np.random.rand(10000, 8, 8)"; body="S = np.linalg.svd(A, compute_uv=False)" ;;
    mtimes500) setup="A = np.random.rand(100, 500, 500); B = np.random.rand(100, 500, 500)"; body="C = np.matmul(A, B)" ;;
    tensor) setup="A = np.random.rand(100, 100, 50); B = np.random.rand(50, 100, 100)"; body="C = np.tensordot(A, B, axes=([1, 2], [1, 0]))" ;;
  esac
  exec /usr/bin/python3 -c "import numpy as np
$setup
for r in range($reps):
    $body"
fi
