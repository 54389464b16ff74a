#!/usr/bin/env bash
# readmatrix and writematrix of a 1e6-by-10 numeric CSV beside numpy.loadtxt and numpy.savetxt
# (fmt '%.17g', so that both sides write round-tripping numbers) under /usr/bin/python3, in turn
# as whole processes (A = ours, B = Python), both without the OpenBLAS tuning variables. Both
# sides read the same file; the time of making the random matrix is in both sides' writes.
#   bash bench/zv_builtin_fs/matrixio_vs_python.sh [path/to/zelvara]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
source "$(dirname "$0")/../paired_runs.sh"
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

zv_write() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -r "writematrix(rand(1e6, 10), '$work/ours.csv')"; }
zv_read() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -r "A = readmatrix('$work/data.csv'); disp(size(A))"; }
py_write() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" -c "
import numpy
numpy.savetxt('$work/theirs.csv', numpy.random.rand(1000000, 10), fmt='%.17g', delimiter=',')"; }
py_read() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" -c "
import numpy
print(numpy.loadtxt('$work/data.csv', delimiter=',').shape)"; }

zv_write
cp ours.csv data.csv
printf '%-34s %10s %10s %8s\n' case 'ours s' 'python s' 'A/B'
read -r a b r < <(paired_wall 3 zv_read py_read)
printf '%-34s %10s %10s %8s\n' "readmatrix 1e6x10 csv" "$a" "$b" "$r"
read -r a b r < <(paired_wall 3 zv_write py_write)
printf '%-34s %10s %10s %8s\n' "writematrix 1e6x10 csv" "$a" "$b" "$r"
