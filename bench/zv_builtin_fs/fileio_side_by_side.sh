#!/usr/bin/env bash
# Binary and text file I/O by the real binary, by plain C stdio and by Debian's python3 (NumPy),
# as whole processes, for timing side by side (paired_wall of bench/paired_runs.sh):
#   bash bench/zv_builtin_fs/fileio_side_by_side.sh prepare DIR
#   bash bench/zv_builtin_fs/fileio_side_by_side.sh zv|c|py CASE DIR [path/to/zelvara]
# CASE: write_u8, read_u8, write_f64, read_f64 (1e8 bytes as uint8 or as double),
# sscanf_MB, fscanf_MB, textscan_MB (numbers text of MB = 1, 10 or 100 megabytes; c: a strtod
# loop, py: float() over split()), fileread (100 MB of text; c: one fread, py: read()).
# "prepare" writes the input files and the C reference program into DIR once; CASE noop times
# the binary's start-up alone.
set -euo pipefail
side=$1
if [ "$side" = prepare ]; then dir=$2; else case=$2 dir=$3; fi
zelvara=$(realpath "${4:-build/bin/zelvara}" 2>/dev/null || true)
ref=$dir/block_io_ref

if [ "$side" = prepare ]; then
  mkdir -p "$dir"
  cc -O2 -x c -o "$ref" - <<'C'
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
int main(int argc, char** argv) {
    const char* op = argv[1]; const char* path = argv[2];
    if (!strcmp(op, "write")) {
        size_t n = 100000000; char* b = calloc(n, 1); FILE* f = fopen(path, "wb");
        size_t w = fwrite(b, 1, n, f); fclose(f); return w != n;
    }
    FILE* f = fopen(path, "rb"); fseek(f, 0, SEEK_END); long n = ftell(f); rewind(f);
    char* b = malloc(n + 1); size_t got = fread(b, 1, n, f); fclose(f); b[got] = 0;
    if (!strcmp(op, "read")) return got != (size_t)n;
    double sum = 0; char* p = b; char* e;
    for (;;) { double v = strtod(p, &e); if (e == p) break; sum += v; p = e; }
    printf("%g\n", sum); return 0;
}
C
  /usr/bin/python3 - "$dir" <<'PY'
import sys, numpy as np
d = sys.argv[1]
np.zeros(100000000, np.uint8).tofile(d + '/u8.bin')
np.zeros(12500000).tofile(d + '/f64.bin')
rng = np.random.default_rng(1)
for mb in (1, 10, 100):
    with open(f'{d}/num_{mb}.txt', 'w') as f:
        n = 0
        while n < mb * 1000000:
            s = ' '.join(f'{x:.6f}' for x in rng.random(100000) * 1000) + '\n'
            f.write(s); n += len(s)
with open(d + '/text_100.txt', 'w') as f:
    f.write(('lorem ipsum dolor sit amet ' * 40 + '\n') * 92000)
PY
  exit 0
fi

mb=${case##*_}
case $side in
zv)
  case $case in
    write_u8) body="A = zeros(1e8, 1, 'uint8'); f = fopen('$dir/out.bin', 'w'); fwrite(f, A, 'uint8'); fclose(f);" ;;
    read_u8) body="f = fopen('$dir/u8.bin'); A = fread(f, Inf, '*uint8'); fclose(f);" ;;
    write_f64) body="A = zeros(12500000, 1); f = fopen('$dir/out.bin', 'w'); fwrite(f, A, 'double'); fclose(f);" ;;
    read_f64) body="f = fopen('$dir/f64.bin'); A = fread(f, Inf, 'double'); fclose(f);" ;;
    sscanf_*) body="A = sscanf(fileread('$dir/num_$mb.txt'), '%f');" ;;
    fscanf_*) body="f = fopen('$dir/num_$mb.txt'); A = fscanf(f, '%f'); fclose(f);" ;;
    textscan_*) body="f = fopen('$dir/num_$mb.txt'); C = textscan(f, '%f'); fclose(f);" ;;
    fileread) body="t = fileread('$dir/text_100.txt');" ;;
    noop) body="x = 1;" ;;
  esac
  exec "$zelvara" -r "$body" ;;
c)
  case $case in
    write_*) exec "$ref" write "$dir/out.bin" ;;
    read_u8) exec "$ref" read "$dir/u8.bin" ;;
    read_f64) exec "$ref" read "$dir/f64.bin" ;;
    fileread) exec "$ref" read "$dir/text_100.txt" ;;
    *) exec "$ref" parse "$dir/num_$mb.txt" ;;
  esac ;;
py)
  case $case in
    write_u8) body="np.zeros(100000000, np.uint8).tofile('$dir/out.bin')" ;;
    write_f64) body="np.zeros(12500000).tofile('$dir/out.bin')" ;;
    read_u8) body="a = np.fromfile('$dir/u8.bin', np.uint8)" ;;
    read_f64) body="a = np.fromfile('$dir/f64.bin')" ;;
    fileread) body="t = open('$dir/text_100.txt', encoding='utf-8').read()" ;;
    *) body="a = [float(x) for x in open('$dir/num_$mb.txt').read().split()]" ;;
  esac
  exec /usr/bin/python3 -c "import numpy as np
$body" ;;
esac
