#!/usr/bin/env bash
# writetable of a 1e5-row, 10-column table (six number columns, three text columns, one date
# column) to CSV beside Python's csv.writer writing the same fields (numbers as %f, dates as
# dd-MMM-yyyy), and to .xlsx beside openpyxl (write-only mode, the same cells), under
# /usr/bin/python3, in turn as whole processes (A = ours, B = Python), both without the OpenBLAS
# tuning variables. Each process makes its data and then writes it; the write alone, timed inside
# each process, is printed after (medians of the runs).
#   bash bench/zv_builtin_fs/writetable_vs_python.sh [path/to/zelvara]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
source "$(dirname "$0")/../paired_runs.sh"
python=/usr/bin/python3
runs=${ZV_BENCH_RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

cat > make.m <<'M'
n = 1e5;
a = rand(n, 1); b = rand(n, 1); c = rand(n, 1); d = rand(n, 1); e = rand(n, 1); f = rand(n, 1);
s1 = "w" + string(randi(1000, n, 1)); s2 = "x" + string(randi(1000, n, 1)); s3 = "y" + string(randi(1000, n, 1));
day = datetime(2000, 1, 1) + days(mod((0:n-1)', 9000));
T = table(a, b, c, d, e, f, s1, s2, s3, day, 'VariableNames', {'a', 'b', 'c', 'd', 'e', 'f', 's1', 's2', 's3', 'day'});
M
for ext in csv xlsx; do
  { cat make.m; echo "tic; writetable(T, 'ours.$ext'); fprintf(fopen('ours_$ext.time', 'a'), '%.6f\n', toc);"; } > "write_$ext.m"
done

cat > make.py <<'P'
import datetime, random, sys, time
n = 100000
rnd = random.Random(1)
cols = [[rnd.random() for _ in range(n)] for _ in range(6)]
texts = [[p + str(rnd.randint(1, 1000)) for _ in range(n)] for p in 'wxy']
base = datetime.datetime(2000, 1, 1)
days = [base + datetime.timedelta(days=i % 9000) for i in range(n)]
names = ['a', 'b', 'c', 'd', 'e', 'f', 's1', 's2', 's3', 'day']
def timed(ext, write):
    t = time.perf_counter()
    write()
    with open('theirs_%s.time' % ext, 'a') as f:
        f.write('%.6f\n' % (time.perf_counter() - t))
P
cat > write_csv.py <<'P'
exec(open('make.py').read())
import csv
def write():
    with open('theirs.csv', 'w', newline='') as f:
        w = csv.writer(f, lineterminator='\n')
        w.writerow(names)
        for i in range(n):
            w.writerow(['%f' % cols[k][i] for k in range(6)] + [texts[k][i] for k in range(3)] + [days[i].strftime('%d-%b-%Y')])
timed('csv', write)
P
cat > write_xlsx.py <<'P'
exec(open('make.py').read())
import openpyxl
def write():
    wb = openpyxl.Workbook(write_only=True)
    ws = wb.create_sheet('Sheet1')
    ws.append(names)
    for i in range(n):
        ws.append([cols[k][i] for k in range(6)] + [texts[k][i] for k in range(3)] + [days[i].strftime('%d-%b-%Y')])
    wb.save('theirs.xlsx')
timed('xlsx', write)
P

zv_csv() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -m "$work/write_csv.m"; }
py_csv() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$work/write_csv.py"; }
zv_xlsx() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -m "$work/write_xlsx.m"; }
py_xlsx() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$work/write_xlsx.py"; }

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
printf '%-34s %10s %10s %8s\n' case 'ours s' 'python s' 'A/B'
read -r a b r < <(paired_wall "$runs" zv_csv py_csv)
printf '%-34s %10s %10s %8s\n' "writetable 1e5x10 csv (process)" "$a" "$b" "$r"
read -r a b r < <(paired_wall "$runs" zv_xlsx py_xlsx)
printf '%-34s %10s %10s %8s\n' "writetable 1e5x10 xlsx (process)" "$a" "$b" "$r"
for ext in csv xlsx; do
  # shellcheck disable=SC2046
  printf '%-34s %10s %10s %8s\n' "writetable 1e5x10 $ext (write)" "$(median_of $(cat "ours_$ext.time"))" \
    "$(median_of $(cat "theirs_$ext.time"))" \
    "$(awk -v x="$(median_of $(cat "ours_$ext.time"))" -v y="$(median_of $(cat "theirs_$ext.time"))" 'BEGIN { printf "%.4f", x / y }')"
done
