#!/usr/bin/env bash
# The bit builtins run by the real binary beside NumPy under /usr/bin/python3. First the results
# of bitand, bitor and bitxor on random arrays of 1e6 elements of every integer class are
# compared with NumPy's (the arrays are drawn by NumPy and read by both sides); then each figure
# is whole-process wall time with R repetitions less that with none (the set-up), divided by R:
# milliseconds per operation, median of three runs of each.
#   bash bench/zv_builtin_math/bits_vs_python.sh [path/to/zelvara] [case filter regex]
# OMP_NUM_THREADS, when set, limits both sides.
set -euo pipefail

source "$(dirname "$0")/vs_python.sh"
vs_python_start "$@"

classes="int8 int16 int32 int64 uint8 uint16 uint32 uint64"
env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" - "$classes" <<'PY'
import sys
import numpy as np
rng = np.random.default_rng(7)
for c in sys.argv[1].split():
    info = np.iinfo(c)
    for side in "ab":
        rng.integers(info.min, info.max, size=10**6, dtype=c, endpoint=True).tofile(f"{c}_{side}.bin")
PY
cat > agree.m <<M
classes = strsplit('$classes', ' ');
ops = {'bitand', 'bitor', 'bitxor'};
for k = 1:numel(classes)
  c = classes{k};
  f = fopen([c '_a.bin'], 'r'); a = fread(f, Inf, [c '=>' c]); fclose(f);
  f = fopen([c '_b.bin'], 'r'); b = fread(f, Inf, [c '=>' c]); fclose(f);
  for j = 1:numel(ops)
    r = feval(ops{j}, a, b);
    f = fopen([c '_' ops{j} '.bin'], 'w'); fwrite(f, r, c); fclose(f);
  end
end
M
"$zelvara" -m agree.m
env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" - "$classes" <<'PY'
import sys
import numpy as np
for c in sys.argv[1].split():
    a = np.fromfile(f"{c}_a.bin", dtype=c)
    b = np.fromfile(f"{c}_b.bin", dtype=c)
    verdicts = []
    for op, f in (("bitand", np.bitwise_and), ("bitor", np.bitwise_or), ("bitxor", np.bitwise_xor)):
        r = np.fromfile(f"{c}_{op}.bin", dtype=c)
        verdicts.append(f"{op} {'agrees' if r.shape == a.shape and np.array_equal(r, f(a, b)) else 'DIFFERS'}")
    print(f"{c:7s} " + ", ".join(verdicts))
PY

zsetup='n = 1e7; k = (1:n)'"'"'; ua = uint32(mod(k * 40503, 2^32)); ub = uint32(mod(k * 69069 + 7, 2^32)); la = int64(k * 977) - int64(5e9); col = uint32(mod((1:4000)'"'"' * 40503, 2^32)); row = uint32(mod((1:4000) * 69069, 2^32)); krow = mod(0:3999, 32);'
psetup=$'import numpy as np\nn = 10**7\nk = np.arange(1, n + 1, dtype=np.int64)\nua = ((k * 40503) % 2**32).astype(np.uint32); ub = ((k * 69069 + 7) % 2**32).astype(np.uint32); la = k * 977 - 5 * 10**9\ncol = ((np.arange(1, 4001, dtype=np.int64) * 40503) % 2**32).astype(np.uint32).reshape(-1, 1); row = ((np.arange(1, 4001, dtype=np.int64) * 69069) % 2**32).astype(np.uint32).reshape(1, -1); krow = (np.arange(4000) % 32).astype(np.uint32).reshape(1, -1)'

# name | reps | operation in the language | the same in NumPy
cases=(
  "bitand uint32 1e7|10|c = bitand(ua, ub);|c = np.bitwise_and(ua, ub)"
  "bitor uint32 1e7|10|c = bitor(ua, ub);|c = np.bitwise_or(ua, ub)"
  "bitxor uint32 1e7|10|c = bitxor(ua, ub);|c = np.bitwise_xor(ua, ub)"
  "bitand col row 1.6e7|10|c = bitand(col, row);|c = np.bitwise_and(col, row)"
  "bitxor col row 1.6e7|10|c = bitxor(col, row);|c = np.bitwise_xor(col, row)"
  "bitshift uint32 1e7 by 3|10|c = bitshift(ua, 3);|c = np.left_shift(ua, 3)"
  "bitshift uint32 1e7 by -3|10|c = bitshift(ua, -3);|c = np.right_shift(ua, 3)"
  "bitshift int64 1e7 by 5|10|c = bitshift(la, 5);|c = np.left_shift(la, 5)"
  "bitshift int64 1e7 by -5|10|c = bitshift(la, -5);|c = np.right_shift(la, 5)"
  "bitshift col row 1.6e7|10|c = bitshift(col, krow);|c = np.left_shift(col, krow)"
  "bitget uint32 1e7|10|c = bitget(ua, 5);|c = (ua >> 4) & 1"
  "bitget int64 1e7|10|c = bitget(la, 40);|c = (la >> 39) & 1"
  "bitget col row 1.6e7|10|c = bitget(col, krow + 1);|c = (col >> krow) & 1"
  "bitcmp uint32 1e7|10|c = bitcmp(ua);|c = np.invert(ua)"
  "bitset uint32 1e7|10|c = bitset(ua, 5);|c = ua | np.uint32(16)"
)
run_cases "$zsetup" "$psetup" "${cases[@]}"
