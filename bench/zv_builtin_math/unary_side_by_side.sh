#!/usr/bin/env bash
# One elementwise call repeated by the real binary or by NumPy on Debian's python3, as a whole
# process, for timing the two side by side (both under the same OpenMP and BLAS settings):
#   bash bench/zv_builtin_math/unary_side_by_side.sh zv|np CASE N REPEATS [path/to/zelvara]
# CASE: sin exp log sqrt abs (values in [0.5, 2.5]), log_neg sqrt_neg (one element -1: the
# complex route, np.emath on the NumPy side), cos_sparse (a 1e4 x 1e4 sparse matrix with 1e5
# entries, ten in every column, against np.cos of the dense array; N is ignored). REPEATS 0 measures the set-up alone.
set -euo pipefail
side=$1 case=$2 n=$3 reps=$4
zelvara=$(realpath "${5:-build/bin/zelvara}")

case $case in
  log_neg | sqrt_neg) fn=${case%_neg} neg=1 ;;
  *) fn=$case neg=0 ;;
esac

if [ "$side" = zv ]; then
  if [ "$case" = cos_sparse ]; then
    setup="R = (1:10)' * ones(1, 10000); C = ones(10, 1) * (1:10000); S = sparse(997 * R(:), C(:), 1 + R(:), 10000, 10000);"
    body="y = cos(S);"
  else
    setup="x = 1.5 + sin(1:$n);"
    [ "$neg" = 1 ] && setup="$setup x($n / 2) = -1;"
    body="y = $fn(x);"
  fi
  exec "$zelvara" -r "$setup for r = 1:$reps, $body end"
else
  np_fn="np.$fn"
  [ "$neg" = 1 ] && np_fn="np.emath.$fn"
  [ "$fn" = abs ] && np_fn="np.abs"
  if [ "$case" = cos_sparse ]; then
    setup="A = np.zeros((10000, 10000)); A[997 * np.arange(1, 11) - 1, :] = (1 + np.arange(1, 11))[:, None]"
    body="y = np.cos(A)"
  else
    setup="x = 1.5 + np.sin(np.arange(1, $n + 1))"
    [ "$neg" = 1 ] && setup="$setup; x[$n // 2 - 1] = -1"
    body="y = $np_fn(x)"
  fi
  exec /usr/bin/python3 -c "import numpy as np
$setup
for r in range($reps): $body"
fi
