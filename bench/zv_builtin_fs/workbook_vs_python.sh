#!/usr/bin/env bash
# 1e6 workbook cells (100000 rows of five numbers and five short texts) written and read through
# the zipped XML layer, and read by xlsread, beside openpyxl under /usr/bin/python3 (write-only
# mode for writing, read-only mode for reading), in turn as whole processes (A = ours, B = Python),
# both without the OpenBLAS tuning variables.
# The layer's side is the bench program bench/zv_workbook/xlsx_bench.cpp (ZV_BUILD_BENCH=ON).
#   bash bench/zv_builtin_fs/workbook_vs_python.sh [path/to/zelvara] [path/to/bench_zv_workbook_xlsx_bench]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
layer=$(realpath "${2:-build/bench/bench_zv_workbook_xlsx_bench}")
source "$(dirname "$0")/../paired_runs.sh"
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export ZV_BENCH_XLSX=$work/ours.xlsx

layer_write() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$layer" --benchmark_filter=BM_Write; }
layer_read() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$layer" --benchmark_filter=BM_Read; }
zv_xlsread() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -r "[num, txt, raw] = xlsread('$work/ours.xlsx'); disp(size(raw))"; }
py_write() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$work/write.py"; }
py_read() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$work/read.py"; }
py_xlsread() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$work/xlsread.py"; }

cat > write.py <<'P'
import openpyxl
wb = openpyxl.Workbook(write_only=True)
ws = wb.create_sheet()
for r in range(1, 100001):
    ws.append([r * 0.5 + c for c in range(1, 6)] + ['t' + str((r + c) % 1000) for c in range(6, 11)])
wb.save('theirs.xlsx')
P
cat > read.py <<'P'
import openpyxl
wb = openpyxl.load_workbook('ours.xlsx', read_only=True)
s, n = 0.0, 0
for row in wb.worksheets[0].iter_rows(values_only=True):
    for v in row:
        if isinstance(v, str): n += len(v)
        else: s += v
P
# The three outputs of xlsread: numbers with NaN, texts with empty ones, and every value.
cat > xlsread.py <<'P'
import openpyxl
nan = float('nan')
wb = openpyxl.load_workbook('ours.xlsx', read_only=True)
num, txt, raw = [], [], []
for row in wb.worksheets[0].iter_rows(values_only=True):
    num.append([v if not isinstance(v, str) else nan for v in row])
    txt.append([v if isinstance(v, str) else '' for v in row])
    raw.append(list(row))
print(len(raw), len(raw[0]))
P
layer_write > /dev/null
printf '%-34s %10s %10s %8s\n' case 'ours s' 'python s' 'A/B'
read -r a b r < <(paired_wall 3 layer_write py_write)
printf '%-34s %10s %10s %8s\n' "write 1e6 cells (layer)" "$a" "$b" "$r"
read -r a b r < <(paired_wall 3 layer_read py_read)
printf '%-34s %10s %10s %8s\n' "read 1e6 cells (layer)" "$a" "$b" "$r"
read -r a b r < <(paired_wall 3 zv_xlsread py_xlsread)
printf '%-34s %10s %10s %8s\n' "[num, txt, raw] = xlsread 1e6" "$a" "$b" "$r"
