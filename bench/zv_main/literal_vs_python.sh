#!/usr/bin/env bash
# Long matrix literals in script files (1000 rows of 1200 numbers written with six decimals, and a
# column of 1200000 such numbers one a line: about 11 MB each) parsed and built by the real binary
# beside Debian's python3 running the same literal as a list (of lists) in a source file, and
# reading its text with ast.literal_eval. The pairs run in turn (bench/paired_runs.sh):
# medians of the wall seconds and the median paired ratio; then the median peak resident size of
# each side over three runs, and the bytes per element beyond the same side's run of an empty file.
#   bash bench/zv_main/literal_vs_python.sh [path/to/zelvara] [runs] [other/zelvara]
# With a second binary its figures follow, paired against the first.
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
runs=${2:-5}
other=${3:+$(realpath "$3")}
source "$(dirname "$0")/../paired_runs.sh"
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"

elements=1200000

side() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE HOME="$work/home" "$@"; }
run_zelvara() { side "$zelvara" -m literal.m; }
run_python() { side "$python" literal.py; }
run_literal_eval() { side "$python" literal_eval.py; }
run_other() { side "$other" -m literal.m; }

# Median peak resident kilobytes of three runs.
peak_of() {
    local t
    t=$(mktemp)
    for i in 1 2 3; do
        side /usr/bin/time -o "$t" -a -f %M "$@" > /dev/null 2>&1 || true
    done
    median_of $(cat "$t")
    rm -f "$t"
}
per_element() { awk -v a="$1" -v b="$2" -v n="$elements" 'BEGIN { printf "%.1f", (a - b) * 1024 / n }'; }

# shape NAME COLUMNS: the literal in a folder of its own (the path scan reads the folder's files).
shape() {
    local name=$1 columns=$2
    mkdir -p "$work/$name"
    cd "$work/$name"
    "$python" - "$columns" "$elements" <<'EOF'
import random, sys
columns, count = int(sys.argv[1]), int(sys.argv[2])
random.seed(1)
rows = [['%.6f' % random.uniform(-10, 10) for _ in range(columns)] for _ in range(count // columns)]
with open('literal.m', 'w') as f:
    f.write('x = [' + (';\n' if columns > 1 else '\n').join(' '.join(r) for r in rows) + '];\n')
text = '[' + ',\n'.join('[' + ','.join(r) + ']' if columns > 1 else r[0] for r in rows) + ']\n'
with open('literal.py', 'w') as f:
    f.write('x = ' + text)
with open('literal.txt', 'w') as f:
    f.write(text)
EOF
    printf 'import ast\nx = ast.literal_eval(open("literal.txt").read())\n' > literal_eval.py
    printf 'import ast\n' > empty_eval.py
    : > empty.m
    : > empty.py

    printf '\n%s: %s bytes, %d numbers\n' "$name" "$(stat -c %s literal.m)" "$elements"
    printf '%-26s %10s %10s %8s\n' case 'zelvara s' 'peer s' 'A/B'
    read -r a b r < <(paired_wall "$runs" run_zelvara run_python)
    printf '%-26s %10s %10s %8s\n' "python3 source file" "$a" "$b" "$r"
    read -r a b r < <(paired_wall "$runs" run_zelvara run_literal_eval)
    printf '%-26s %10s %10s %8s\n' "python3 ast.literal_eval" "$a" "$b" "$r"
    if [ -n "$other" ]; then
        read -r a b r < <(paired_wall "$runs" run_zelvara run_other)
        printf '%-26s %10s %10s %8s\n' "the other binary" "$a" "$b" "$r"
    fi

    local zk ze pk pe lk le ok oe
    zk=$(peak_of "$zelvara" -m literal.m); ze=$(peak_of "$zelvara" -m empty.m)
    pk=$(peak_of "$python" literal.py); pe=$(peak_of "$python" empty.py)
    lk=$(peak_of "$python" literal_eval.py); le=$(peak_of "$python" empty_eval.py)
    printf 'peak KB (bytes per element beyond an empty run): zelvara %s (%s), python3 source %s (%s), ast.literal_eval %s (%s)\n' \
        "$zk" "$(per_element "$zk" "$ze")" "$pk" "$(per_element "$pk" "$pe")" "$lk" "$(per_element "$lk" "$le")"
    if [ -n "$other" ]; then
        ok=$(peak_of "$other" -m literal.m); oe=$(peak_of "$other" -m empty.m)
        printf 'peak KB of the other binary: %s (%s)\n' "$ok" "$(per_element "$ok" "$oe")"
    fi
}

shape rows 1200
shape column 1
