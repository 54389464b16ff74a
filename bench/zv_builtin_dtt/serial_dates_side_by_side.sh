#!/usr/bin/env bash
# The serial-date builtins repeated by the real binary, by plain C++ loops of the same civil-date
# arithmetic (one ICU format per element for datestr), or by NumPy datetime64 arithmetic on
# Debian's python3, each as a whole process, for timing side by side:
#   bash bench/zv_builtin_dtt/serial_dates_side_by_side.sh zv|cpp|np CASE REPEATS [path/to/zelvara]
# CASE: datenum (a 1e6 x 6 date-vector matrix), datevec and datestr (format 31) of 1e6 serial
# numbers, eomday of 1e7 (year, month) pairs, weekday of 1e6 serial numbers. NumPy has datenum and
# datevec only. REPEATS 0 measures the set-up alone.
#   bash bench/zv_builtin_dtt/serial_dates_side_by_side.sh compare [RUNS [CASE...]]   runs the pairs
# (every case by default) and prints the time per call of each side and their ratios.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
side=$1
unset OPENBLAS_CORETYPE OPENBLAS_L2_SIZE

loops=${TMPDIR:-/tmp}/zv_serial_loops
build_loops() {
  [ "$loops" -nt "$here/serial_loops.c++" ] && return
  c++ -O2 -std=c++20 -x c++ "$here/serial_loops.c++" -o "$loops" $(pkg-config --cflags --libs icu-i18n icu-uc)
}

if [ "$side" = compare ]; then
  # Per call: the median whole-process time of REPEATS calls less that of the set-up alone
  # (each pair run in turn), divided by REPEATS; then the ratios of those per-call times.
  runs=${2:-5}
  cases=("${@:3}")
  [ ${#cases[@]} -gt 0 ] || cases=(datenum datevec datestr eomday weekday)
  source "$here/../paired_runs.sh"
  build_loops
  per_call() {  # SIDE CASE REPEATS
    local a b
    read -r a b _ < <(paired_wall "$runs" "full_$1" "set_up_$1")
    awk -v a="$a" -v b="$b" -v r="$3" 'BEGIN { printf "%.1f", (a - b) / r * 1000 }'
  }
  for s in zv cpp np; do
    eval "full_$s() { bash \"$here/serial_dates_side_by_side.sh\" $s \$case_now \$reps_now; }"
    eval "set_up_$s() { bash \"$here/serial_dates_side_by_side.sh\" $s \$case_now 0; }"
  done
  for case_now in "${cases[@]}"; do
    # Enough calls that they, not the start of a process, make up most of the time.
    case $case_now in datestr) reps_now=1 ;; weekday) reps_now=40 ;; *) reps_now=20 ;; esac
    zv=$(per_call zv $case_now $reps_now); cpp=$(per_call cpp $case_now $reps_now)
    line="$case_now per call: zelvara $zv ms, plain loop $cpp ms, ratio $(awk -v a=$zv -v b=$cpp 'BEGIN { printf "%.2f", a / b }')"
    case $case_now in datenum|datevec)
      np=$(per_call np $case_now $reps_now)
      line="$line; NumPy $np ms, ratio $(awk -v a=$zv -v b=$np 'BEGIN { printf "%.2f", a / b }')" ;;
    esac
    echo "$line"
  done
  exit 0
fi

case=$2 reps=$3
if [ "$side" = zv ]; then
  zelvara=$(realpath "${4:-build/bin/zelvara}")
  k="(0:1e6-1)'"
  case $case in
    datenum) setup="k = $k; v = [1900 + mod(k,200), 1 + mod(k,12), 1 + mod(k,28), mod(k,24), mod(k,60), mod(k,600) * 0.1];"; body="d = datenum(v);" ;;
    datevec) setup="x = 700000 + $k * 0.037;"; body="v = datevec(x);" ;;
    datestr) setup="x = 700000 + $k * 0.037;"; body="s = datestr(x, 31);" ;;
    eomday) setup="k = (0:1e7-1)'; y = 1900 + mod(k,300); m = 1 + mod(k,12);"; body="e = eomday(y, m);" ;;
    weekday) setup="x = 700000 + $k * 0.037;"; body="w = weekday(x);" ;;
  esac
  exec "$zelvara" -r "$setup for r = 1:$reps, $body end"
elif [ "$side" = cpp ]; then
  build_loops
  exec "$loops" "$case" "$reps"
else
  case $case in
    datenum) setup="k = np.arange(10**6)
y = 1900 + k % 200; mo = 1 + k % 12; d = 1 + k % 28; h = k % 24; mi = k % 60; s = (k % 600) * 0.1"
             body="t = ((y - 1970).astype('M8[Y]').astype('M8[M]') + (mo - 1).astype('m8[M]')).astype('M8[D]') + (d - 1).astype('m8[D]')
dn = t.astype('M8[ms]').astype(np.float64) / 864e5 + 719529 + (h * 3600 + mi * 60 + s) / 86400" ;;
    datevec) setup="x = 700000 + np.arange(10**6) * 0.037"
             body="t = np.round((x - 719529) * 864e5).astype('M8[ms]')
Y = t.astype('M8[Y]'); M = t.astype('M8[M]'); D = t.astype('M8[D]')
v = np.column_stack([Y.astype(np.int64) + 1970, (M - Y).astype(np.int64) + 1, (D - M).astype(np.int64) + 1, (t - D).astype(np.int64) // 3600000, (t - D).astype(np.int64) // 60000 % 60, (t - D).astype(np.int64) % 60000 / 1000])" ;;
    *) echo "no NumPy peer for $case" >&2; exit 2 ;;
  esac
  exec /usr/bin/python3 -c "import numpy as np
$setup
for r in range($reps):
$(echo "$body" | sed 's/^/    /')"
fi
