#!/usr/bin/env bash
# HDF5 writes and reads of a 100 MB double dataset (2500 x 5000 values; the peer sees 5000 x 2500)
# by the real binary and by h5py on Debian's python3, as whole processes (paired_wall of
# bench/paired_runs.sh):
#   bash bench/zv_builtin_fs/hdf5_side_by_side.sh prepare DIR [path/to/zelvara]
#   bash bench/zv_builtin_fs/hdf5_side_by_side.sh zv|py CASE DIR [path/to/zelvara]
# CASE: write (the whole dataset into a prepared file), read (all of it), read_strided (every
# second value along both dimensions).
set -euo pipefail
side=$1
if [ "$side" = prepare ]; then dir=$2 zv=${3:-build/bin/zelvara}; else case=$2 dir=$3 zv=${4:-build/bin/zelvara}; fi
zelvara=$(realpath "$zv")

if [ "$side" = prepare ]; then
  mkdir -p "$dir"
  rm -f "$dir/in.h5" "$dir/zv_out.h5" "$dir/py_out.h5"
  /usr/bin/python3 - "$dir" <<'PY'
import sys, h5py, numpy as np
d = sys.argv[1]
with h5py.File(d + '/in.h5', 'w') as f:
    f.create_dataset('x', data=np.random.default_rng(1).random((5000, 2500)))
for name in ('zv_out.h5', 'py_out.h5'):
    with h5py.File(d + '/' + name, 'w') as f:
        f.create_dataset('x', shape=(5000, 2500), dtype='f8')
PY
  exit 0
fi

cd "$dir"
case "$side:$case" in
  zv:write) "$zelvara" -r "x = ones(2500, 5000); h5write('zv_out.h5', '/x', x);" ;;
  zv:read) "$zelvara" -r "x = h5read('in.h5', '/x'); disp(size(x))" ;;
  zv:read_strided) "$zelvara" -r "x = h5read('in.h5', '/x', [1 1], [1250 2500], [2 2]); disp(size(x))" ;;
  py:write) /usr/bin/python3 -c "
import h5py, numpy as np
x = np.ones((5000, 2500))
with h5py.File('py_out.h5', 'r+') as f: f['x'][...] = x" ;;
  py:read) /usr/bin/python3 -c "
import h5py
with h5py.File('in.h5', 'r') as f: x = f['x'][...]
print(x.shape)" ;;
  py:read_strided) /usr/bin/python3 -c "
import h5py
with h5py.File('in.h5', 'r') as f: x = f['x'][::2, ::2]
print(x.shape)" ;;
  *) echo "unknown side or case: $side $case" >&2; exit 2 ;;
esac
