#!/usr/bin/env bash
# ismember, intersect and ismembertol repeated by the real binary or the same task in NumPy on
# Debian's python3, as a whole process, for timing the two side by side:
#   bash bench/zv_builtin_array/membership_side_by_side.sh zv|np CASE REPEATS [path/to/zelvara]
# CASE: member ([tf,loc] = ismember(a,b), 1e6 doubles against 1e6; np.isin), member_int (the
# same as int32), inter ([c,ia,ib] = intersect(a,b); np.intersect1d with return_indices),
# inter_int (int32), rows (ismember(A,B,'rows') of 1e6 x 3 doubles; np.isin over the rows
# viewed as one opaque item each), tol ([tf,loc] = ismembertol(x,y), 1e6 against 1e6 doubles;
# NumPy has no tolerance search, so a sort of y and two searchsorted calls are the yardstick).
# REPEATS 0 measures the set-up alone. The data are fractional parts of multiples of an
# irrational number, about half of a's values present in b.
set -euo pipefail
side=$1 case=$2 reps=$3
zelvara=$(realpath "${4:-build/bin/zelvara}")
unset OPENBLAS_CORETYPE OPENBLAS_L2_SIZE

if [ "$side" = zv ]; then
  data="f = (1:1e6)' * 0.6180339887498949; g = (1:1e6)' * 0.4142135623730951; a = floor((f - floor(f)) * 2e6); b = floor((g - floor(g)) * 2e6);"
  case $case in
    member|inter) setup="$data" ;;
    member_int|inter_int) setup="$data a = int32(a); b = int32(b);" ;;
    rows) setup="$data A = [mod(a, 20), mod(floor(a / 20), 20), floor(a / 400)]; B = [mod(b, 20), mod(floor(b / 20), 20), floor(b / 400)];" ;;
    tol) setup="$data x = a / 2e6; y = b / 2e6 + 1e-14;" ;;
  esac
  case $case in
    member|member_int) body="[tf, loc] = ismember(a, b);" ;;
    inter|inter_int) body="[c, ia, ib] = intersect(a, b);" ;;
    rows) body="[tf, loc] = ismember(A, B, 'rows');" ;;
    tol) body="[tf, loc] = ismembertol(x, y);" ;;
  esac
  exec "$zelvara" -r "$setup for r = 1:$reps, $body end"
else
  data="f = np.arange(1, 10**6 + 1) * 0.6180339887498949; g = np.arange(1, 10**6 + 1) * 0.4142135623730951; a = np.floor((f - np.floor(f)) * 2e6); b = np.floor((g - np.floor(g)) * 2e6)"
  case $case in
    member|inter) setup="$data" ;;
    member_int|inter_int) setup="$data; a = a.astype(np.int32); b = b.astype(np.int32)" ;;
    rows) setup="$data; A = np.stack([a % 20, np.floor(a / 20) % 20, np.floor(a / 400)], 1); B = np.stack([b % 20, np.floor(b / 20) % 20, np.floor(b / 400)], 1); row = np.dtype((np.void, 24)); av = np.ascontiguousarray(A).view(row).ravel(); bv = np.ascontiguousarray(B).view(row).ravel()" ;;
    tol) setup="$data; x = a / 2e6; y = b / 2e6 + 1e-14" ;;
  esac
  case $case in
    member|member_int) body="tf = np.isin(a, b)" ;;
    inter|inter_int) body="c, ia, ib = np.intersect1d(a, b, return_indices=True)" ;;
    rows) body="tf = np.isin(av, bv)" ;;
    tol) body="t = 1e-12 * max(np.abs(x).max(), np.abs(y).max()); o = np.argsort(y, kind='stable'); s = y[o]; lo = np.searchsorted(s, x - t); hi = np.searchsorted(s, x + t, 'right'); tf = lo < hi; loc = np.where(tf, o[np.minimum(lo, s.size - 1)] + 1, 0)" ;;
  esac
  exec /usr/bin/python3 -c "import numpy as np
$setup
for r in range($reps):
    $body"
fi
