#!/usr/bin/env bash
# Numbers as text, whole processes side by side with Debian's python3 doing the same over the
# same values: num2str and mat2str of a 1000x1000 matrix against '%g' % x, compose("%d") of
# 1:1e6 against '%d' % x, dec2bin(0:1e6) against format(x, 'b'), hex2dec of 1e6 texts against
# int(s, 16). The pairs run in turn (bench/paired_runs.sh): medians and the median paired ratio A/B.
#   bash bench/zv_builtin_array/number_text.sh [path/to/zelvara] [runs]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
source "$(dirname "$0")/../paired_runs.sh"
runs=${2:-5}
python=/usr/bin/python3
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# Fractional parts of multiples of the golden ratio: a spread of values without a generator.
X="x = (1:1e6)' * 0.6180339887498949; x = x - double(int64(x - 0.5)); x = reshape(x, 1000, 1000);"
pyX="x = [k * 0.6180339887498949 for k in range(1, 10**6 + 1)]; x = [v - round(v - 0.5) for v in x]"
H="h = compose(\"%X\", 0:999999);"
pyH="h = ['%X' % v for v in range(10**6)]"

# name | zelvara set-up | zelvara operation | python set-up | python operation
cases=(
  "set-up of x|$X||$pyX|"
  "num2str(x) 1000x1000|$X|s = num2str(x);|$pyX|s = ['%g' % v for v in x]"
  "mat2str(x) 1000x1000|$X|s = mat2str(x);|$pyX|s = ['%.15g' % v for v in x]"
  "compose(\"%d\", 1:1e6)||s = compose(\"%d\", 1:1e6);|x = 0|s = ['%d' % v for v in range(1, 10**6 + 1)]"
  "dec2bin(0:1e6)||s = dec2bin(0:1e6);|x = 0|s = [format(v, 'b') for v in range(0, 10**6 + 1)]"
  "set-up of 1e6 hex texts|$H||$pyH|"
  "hex2dec of 1e6 texts|$H|d = hex2dec(h);|$pyH|d = [int(s, 16) for s in h]"
)

run_zelvara() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE HOME="$home" "$zelvara" -r "$zs $zo"; }
run_python() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" -c "$ps; $po"; }

printf '%-28s %10s %10s %8s\n' case 'zelvara s' 'python s' 'A/B'
for c in "${cases[@]}"; do
    IFS='|' read -r name zs zo ps po <<< "$c"
    read -r a b r < <(paired_wall "$runs" run_zelvara run_python)
    printf '%-28s %10s %10s %8s\n' "$name" "$a" "$b" "$r"
done
