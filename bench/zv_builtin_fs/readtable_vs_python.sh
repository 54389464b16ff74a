#!/usr/bin/env bash
# readtable of a 1e5-row, 10-column CSV (six number columns, three text columns, one yyyy-MM-dd
# date column) beside Python's csv module with datetime.strptime for the dates and float() for
# the numbers under /usr/bin/python3, in turn as whole processes (A = ours, B = Python), both
# without the OpenBLAS tuning variables.
#   bash bench/zv_builtin_fs/readtable_vs_python.sh [path/to/zelvara]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
source "$(dirname "$0")/../paired_runs.sh"
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$python" - <<'PY'
import random, datetime
random.seed(1)
base = datetime.date(2000, 1, 1)
with open('data.csv', 'w') as f:
    f.write('a,b,c,d,e,f,s1,s2,s3,day\n')
    for i in range(100000):
        nums = ','.join('%.6g' % random.random() for _ in range(6))
        texts = ','.join('w%d' % random.randrange(1000) for _ in range(3))
        f.write('%s,%s,%s\n' % (nums, texts, (base + datetime.timedelta(days=i % 9000)).isoformat()))
PY

zv_read() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -r "T = readtable('$work/data.csv'); disp(size(T))"; }
py_read() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" -c "
import csv, datetime
cols = None
with open('$work/data.csv', newline='') as f:
    r = csv.reader(f)
    names = next(r)
    cols = [[] for _ in names]
    for row in r:
        for k in range(6):
            cols[k].append(float(row[k]))
        for k in range(6, 9):
            cols[k].append(row[k])
        cols[9].append(datetime.datetime.strptime(row[9], '%Y-%m-%d'))
print(len(cols[0]), len(cols))"; }

printf '%-34s %10s %10s %8s\n' case 'ours s' 'python s' 'A/B'
read -r a b r < <(paired_wall 3 zv_read py_read)
printf '%-34s %10s %10s %8s\n' "readtable 1e5x10 csv" "$a" "$b" "$r"
