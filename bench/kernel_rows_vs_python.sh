#!/usr/bin/env bash
# Row-wise diff, max along a dimension, filter, jsondecode, str2double and compose + strjoin, timed
# in process (tic/toc, median of REPS runs after a warm-up) by the real binary beside NumPy, SciPy
# and plain Python on Debian's python3. The two sides run in turn as whole processes, ROUNDS pairs;
# printed: the median of each side's in-process medians (ms) and the median of the pairs' ratios.
# Every row runs with the default thread count and with OMP_NUM_THREADS=1 on both sides.
#   bash bench/kernel_rows_vs_python.sh [path/to/zelvara] [rounds] [row filter regex] [reps]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
rounds=${2:-3}
filter=${3:-.}
reps=${4:-7}
source "$(dirname "$0")/paired_runs.sh"
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# 20 MB of records with the same fields: a struct array on one side, a list of dicts on the other.
"$python" - <<'EOF'
import json, math
recs = [{"id": k, "name": "item%d" % k, "x": math.sin(k), "y": k * 0.25 - 1e3, "ok": k % 3 == 0,
         "tags": [k % 7, k % 11, k % 13]} for k in range(1, 225001)]
open("records.json", "w").write(json.dumps(recs, separators=(",", ":")))
EOF

A='A = reshape(sin(1:16000000), 4000, 4000);'
pyA='A = np.sin(np.arange(1, 16000001, dtype=float)).reshape(4000, 4000, order="F")'
# A stable order-8 filter: eight poles at 0.5, a moving average of nine for the numerator.
F='b = ones(1, 9) / 9; a = [1 -4 7 -7 4.375 -1.75 0.4375 -0.0625 0.00390625]; x = sin(1:1e7);'
pyF='b = np.ones(9) / 9; a = np.array([1, -4, 7, -7, 4.375, -1.75, 0.4375, -0.0625, 0.00390625]); x = np.sin(np.arange(1, 10000001, dtype=float))'
# The same filter over eight signals of 1e6 samples, down columns and along rows (column-major on both sides).
F8="$F X = reshape(x(1:8e6), 1e6, 8); R = X.';"
pyF8="$pyF; X = x[:8000000].reshape(1000000, 8, order='F'); R = np.asfortranarray(X.T)"
X='x = sin(1:1e6) * 1000;'
pyX='x = [math.sin(k) * 1000 for k in range(1, 1000001)]'
C="c = compose('%.15g', sin(1:1e6) * 1000);"
pyC="c = ['%.15g' % (math.sin(k) * 1000) for k in range(1, 1000001)]"

# name | zelvara set-up | zelvara operation | python set-up | python operation
rows=(
  "diff(A,1,2) 4000^2|$A|D = diff(A, 1, 2);|$pyA|D = np.diff(A, 1, axis=1)"
  "diff(A,1,1) 4000^2|$A|D = diff(A, 1, 1);|$pyA|D = np.diff(A, 1, axis=0)"
  "max(A,[],1) 4000^2|$A|m = max(A, [], 1);|$pyA|m = np.max(A, axis=0)"
  "max(A,[],2) 4000^2|$A|m = max(A, [], 2);|$pyA|m = np.max(A, axis=1)"
  "filter order 8, 1e7|$F|y = filter(b, a, x);|$pyF|y = sig.lfilter(b, a, x)"
  "filter order 8, 1e6x8 columns|$F8|y = filter(b, a, X);|$pyF8|y = sig.lfilter(b, a, X, axis=0)"
  "filter order 8, 8x1e6 rows|$F8|y = filter(b, a, R, [], 2);|$pyF8|y = sig.lfilter(b, a, R, axis=1)"
  "jsondecode 20 MB records|t = fileread('records.json');|s = jsondecode(t);|t = open('records.json').read()|s = json.loads(t)"
  "str2double 1e6 cellstr|$C|d = str2double(c);|$pyC|d = [float(s) for s in c]"
  "strjoin(compose('%g'))|$X|s = strjoin(compose('%g', x), newline);|$pyX|s = '\\n'.join(['%g' % v for v in x])"
)

one_zelvara() {
    cat > z.m <<EOF
$zs
elapsed = zeros(1, $reps);
$zo
for rep = 1:$reps, t0 = tic; $zo elapsed(rep) = toc(t0); end
fprintf('%.3f\n', median(elapsed) * 1000);
EOF
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE HOME="$work" "$zelvara" -m z.m
}
one_python() {
    cat > p.py <<EOF
import json, math, statistics, time
import numpy as np, scipy.signal as sig
$ps
$po
elapsed = []
for rep in range($reps):
    t0 = time.perf_counter(); $po; elapsed.append(time.perf_counter() - t0)
print('%.3f' % (statistics.median(elapsed) * 1000))
EOF
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" p.py
}

echo "load: $(uptime)"
printf '%-8s %-26s %10s %10s %7s\n' threads row 'zelvara ms' 'peer ms' ratio
for threads in default 1; do
    if [ "$threads" = 1 ]; then export OMP_NUM_THREADS=1; else unset OMP_NUM_THREADS; fi
    for r in "${rows[@]}"; do
        IFS='|' read -r name zs zo ps po <<< "$r"
        [[ "$name" =~ $filter ]] || continue
        zt=() pt=() rt=()
        for ((i = 0; i < rounds; i++)); do
            a=$(one_zelvara); b=$(one_python)
            zt+=("$a"); pt+=("$b")
            rt+=("$(awk -v x="$a" -v y="$b" 'BEGIN { printf "%.3f", (y > 0 ? x / y : 0) }')")
        done
        printf '%-8s %-26s %10s %10s %7s\n' "$threads" "$name" "$(median_of "${zt[@]}")" "$(median_of "${pt[@]}")" \
            "$(median_of "${rt[@]}")"
    done
done
echo "load: $(uptime)"
