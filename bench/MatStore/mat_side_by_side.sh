#!/usr/bin/env bash
# save and load of MAT files by the real binary and by Debian's python3 (SciPy savemat/loadmat),
# as whole processes, timed side by side with paired_wall of bench/paired_runs.sh:
#   bash bench/MatStore/mat_side_by_side.sh prepare DIR [path/to/zelvara]
#   bash bench/MatStore/mat_side_by_side.sh zv|py CASE DIR [path/to/zelvara]
#   bash bench/MatStore/mat_side_by_side.sh run DIR [RUNS] [path/to/zelvara]
# CASE: gen (making 1e8 random doubles only), save0, save3 (1e8 doubles uncompressed / level 3),
# load0, load3, cellsave, cellload (a 1e5-element cell of scalars), structsave, structload
# (a 1e4-element struct array of two fields). "prepare" writes the files the load cases read.
set -euo pipefail
side=$1
here=$(cd "$(dirname "$0")" && pwd)
if [ "$side" = prepare ] || [ "$side" = run ]; then dir=$2; else case=$2 dir=$3; fi
zv_bin() { realpath "${1:-build/bin/zelvara}"; }
py=(env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3)

zv_body() {
  case $1 in
    gen) echo "x = rand(1e8, 1);" ;;
    save0) echo "x = rand(1e8, 1); save('$dir/zv0.mat', 'x', '-nocompression');" ;;
    save3) echo "x = rand(1e8, 1); save('$dir/zv3.mat', 'x');" ;;
    load0) echo "S = load('$dir/ref0.mat');" ;;
    load3) echo "S = load('$dir/ref3.mat');" ;;
    cellsave) echo "c = num2cell(1:1e5); save('$dir/zvc.mat', 'c');" ;;
    cellload) echo "S = load('$dir/refc.mat');" ;;
    structsave) echo "s = struct('a', num2cell(1:1e4), 'b', 'x'); save('$dir/zvs.mat', 's');" ;;
    structload) echo "S = load('$dir/refs.mat');" ;;
  esac
}

py_body() {
  cat <<PY
import numpy as np, scipy.io as sio
case, d = '$1', '$dir'
if case == 'gen': x = np.random.default_rng().random((100000000, 1))
if case == 'save0': sio.savemat(d + '/py0.mat', {'x': np.random.default_rng().random((100000000, 1))})
if case == 'save3': sio.savemat(d + '/py3.mat', {'x': np.random.default_rng().random((100000000, 1))}, do_compression=True)
if case == 'load0': S = sio.loadmat(d + '/ref0.mat')
if case == 'load3': S = sio.loadmat(d + '/ref3.mat')
if case == 'cellsave':
    c = np.empty((1, 100000), dtype=object); c[0, :] = [float(k + 1) for k in range(100000)]
    sio.savemat(d + '/pyc.mat', {'c': c}, do_compression=True)
if case == 'cellload': S = sio.loadmat(d + '/refc.mat')
if case == 'structsave':
    s = np.empty((1, 10000), dtype=[('a', 'O'), ('b', 'O')])
    for k in range(10000): s[0, k] = (float(k + 1), 'x')
    sio.savemat(d + '/pys.mat', {'s': s}, do_compression=True)
if case == 'structload': S = sio.loadmat(d + '/refs.mat')
PY
}

case $side in
prepare)
  mkdir -p "$dir"
  z=$(zv_bin "${3:-}")
  (cd "$dir" && "$z" -r "x = rand(1e8, 1); save('ref0.mat', 'x', '-nocompression'); save('ref3.mat', 'x'); c = num2cell(1:1e5); save('refc.mat', 'c'); s = struct('a', num2cell(1:1e4), 'b', 'x'); save('refs.mat', 's');" > /dev/null)
  ;;
zv) z=$(zv_bin "${4:-}"); "$z" -r "$(zv_body "$case")" ;;
py) "${py[@]}" -c "$(py_body "$case")" ;;
run)
  runs=${3:-3}
  z=$(zv_bin "${4:-}")
  source "$here/../paired_runs.sh"
  for c in gen save0 save3 load0 load3 cellsave cellload structsave structload; do
    eval "a_$c() { bash '$here/mat_side_by_side.sh' zv $c '$dir' '$z'; }"
    eval "b_$c() { bash '$here/mat_side_by_side.sh' py $c '$dir'; }"
    echo "$c $(paired_wall "$runs" "a_$c" "b_$c")"
  done
  ;;
esac
