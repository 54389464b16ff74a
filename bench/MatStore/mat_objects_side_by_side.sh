#!/usr/bin/env bash
# save and load of object values (string, datetime) against plain arrays of the same data, each
# case one whole process, timed side by side with paired_wall of bench/paired_runs.sh:
#   bash bench/MatStore/mat_objects_side_by_side.sh prepare DIR [path/to/zelvara]
#   bash bench/MatStore/mat_objects_side_by_side.sh zv|py CASE DIR [path/to/zelvara]
#   bash bench/MatStore/mat_objects_side_by_side.sh run DIR [RUNS] [path/to/zelvara]
# Pairs: a 1e5-element string array against the same texts as a cell of char rows (save, load),
# a 1e6-element datetime array against a double array of the same size (save, load), and the
# cell and double cases against Debian's python3 (SciPy savemat/loadmat) writing the same data.
set -euo pipefail
side=$1
here=$(cd "$(dirname "$0")" && pwd)
if [ "$side" = prepare ] || [ "$side" = run ]; then dir=$2; else case=$2 dir=$3; fi
zv_bin() { realpath "${1:-build/bin/zelvara}"; }
py=(env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3)

texts="t = cellstr(num2str((1:1e5)'));"
times="d = datetime(2020, 1, 1) + seconds(1:1e6)';"
values="x = 1577836800000 + 1000 * (1:1e6)';"

zv_body() {
  case $1 in
    strsave) echo "$texts s = string(t); save('$dir/zvs.mat', 's');" ;;
    cellsave) echo "$texts save('$dir/zvc.mat', 't');" ;;
    strload) echo "S = load('$dir/refs.mat');" ;;
    cellload) echo "S = load('$dir/refc.mat');" ;;
    dtsave) echo "$times save('$dir/zvd.mat', 'd');" ;;
    dblsave) echo "$values save('$dir/zvx.mat', 'x');" ;;
    dtload) echo "S = load('$dir/refd.mat');" ;;
    dblload) echo "S = load('$dir/refx.mat');" ;;
  esac
}

py_body() {
  cat <<PY
import numpy as np, scipy.io as sio
case, d = '$1', '$dir'
if case == 'cellsave':
    t = np.empty((100000, 1), dtype=object); t[:, 0] = ['%6d' % (k + 1) for k in range(100000)]
    sio.savemat(d + '/pyc.mat', {'t': t}, do_compression=True)
if case == 'cellload': S = sio.loadmat(d + '/refc.mat')
if case == 'dblsave':
    sio.savemat(d + '/pyx.mat', {'x': 1577836800000 + 1000 * np.arange(1, 1000001, dtype=float).reshape(-1, 1)}, do_compression=True)
if case == 'dblload': S = sio.loadmat(d + '/refx.mat')
PY
}

case $side in
prepare)
  mkdir -p "$dir"
  z=$(zv_bin "${3:-}")
  (cd "$dir" && "$z" -r "$texts s = string(t); save('refs.mat', 's'); save('refc.mat', 't'); $times save('refd.mat', 'd'); $values save('refx.mat', 'x');" > /dev/null)
  ;;
zv) z=$(zv_bin "${4:-}"); "$z" -r "$(zv_body "$case")" ;;
py) "${py[@]}" -c "$(py_body "$case")" ;;
run)
  runs=${3:-5}
  z=$(zv_bin "${4:-}")
  source "$here/../paired_runs.sh"
  for c in strsave cellsave strload cellload dtsave dblsave dtload dblload; do
    eval "zv_$c() { bash '$here/mat_objects_side_by_side.sh' zv $c '$dir' '$z'; }"
    eval "py_$c() { bash '$here/mat_objects_side_by_side.sh' py $c '$dir'; }"
  done
  echo "string/cell save $(paired_wall "$runs" zv_strsave zv_cellsave)"
  echo "string/cell load $(paired_wall "$runs" zv_strload zv_cellload)"
  echo "datetime/double save $(paired_wall "$runs" zv_dtsave zv_dblsave)"
  echo "datetime/double load $(paired_wall "$runs" zv_dtload zv_dblload)"
  for c in cellsave cellload dblsave dblload; do echo "zv/py $c $(paired_wall "$runs" "zv_$c" "py_$c")"; done
  ;;
esac
