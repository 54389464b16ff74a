#!/usr/bin/env bash
# dir and genpath over large folders, run by the real binary beside the same work in Debian's
# /usr/bin/python3 (os.scandir and os.walk): the least wall-clock seconds of five runs each, the
# two sides taken in turn. Also the time of one exist call with 1,000 folders on the search path.
#   bash bench/zv_builtin_fs/folders_bench.sh [path/to/zelvara]   (default build/bin/zelvara)
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A flat folder of 1e5 files; a tree of 1,110 folders holding 1e5 files, a third of them .m.
"$python" - "$work" <<'PY'
import os, sys
root = sys.argv[1]
flat = os.path.join(root, 'flat')
os.makedirs(flat)
for k in range(100000):
    open(os.path.join(flat, 'f%d' % k), 'w').close()
for a in range(10):
    for b in range(10):
        for c in range(10):
            d = os.path.join(root, 'tree', 'd%d' % a, 'e%d' % b, 'g%d' % c)
            os.makedirs(d)
            for k in range(100):
                open(os.path.join(d, 'x%d.%s' % (k, 'm' if k % 3 == 0 else 'txt')), 'w').close()
for k in range(1000):
    os.makedirs(os.path.join(root, 'path', 'p%d' % k))
PY

best() {  # best of five wall-clock seconds of the command
  local t best=
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f %e -o "$work/time" "$@" > /dev/null 2>&1
    t=$(tail -1 "$work/time")
    if [ -z "$best" ] || awk "BEGIN{exit !($t < $best)}"; then best=$t; fi
  done
  echo "$best"
}

# name | program | python3 equivalent
cases=(
  "dir of 1e5 files|x = dir('$work/flat');|import os
x = [(e.name, e.path, e.stat().st_mtime, e.stat().st_size, e.is_dir()) for e in os.scandir('$work/flat')]
x.sort()"
  "dir('**/*.m') over 1e5 entries|x = dir('$work/tree/**/*.m');|import os
x = []
for d, subs, files in os.walk('$work/tree'):
    for f in files + subs:
        if f.endswith('.m'):
            s = os.stat(os.path.join(d, f))
            x.append((f, d, s.st_mtime, s.st_size))
x.sort()"
  "genpath over 1e5 entries|p = genpath('$work/tree');|import os
p = sorted(d for d, subs, files in os.walk('$work/tree') if d != '$work/tree')
p = ':'.join(['$work/tree'] + p) + ':'"
)

printf '%-34s %10s %10s %8s\n' case zelvara python3 ratio
for c in "${cases[@]}"; do
  IFS='|' read -r name prog _ <<< "$c"
  py=${c#*|*|}
  z=$(best "$zelvara" -nodesktop -r "$prog")
  p=$(best "$python" -c "$py")
  printf '%-34s %10s %10s %8.2f\n' "$name" "$z" "$p" "$(awk "BEGIN{print $z / $p}")"
done

# exist with 1,000 folders on the search path (a scratch home whose path file lists them): 1e4
# calls of a function registered in the last folder, of a folder name and of a name found
# nowhere (1e3 calls: one status query per path folder), each less the same loop without exist.
mkdir -p "$work/home/.config/zelvara"
for k in $(seq 0 999); do echo "$work/path/p$k"; done > "$work/home/.config/zelvara/pathdef"
printf 'function y = pathfn(x)\ny = x;\nend\n' > "$work/path/p999/pathfn.m"
per_call() {  # microseconds per call: loop with the call less the same loop with isempty
  local n=$1 name=$2 with without
  with=$(HOME="$work/home" best "$zelvara" -nodesktop -r "for k = 1:$n, exist('$name'); end")
  without=$(HOME="$work/home" best "$zelvara" -nodesktop -r "for k = 1:$n, isempty('$name'); end")
  awk "BEGIN{printf \"%.1f\", ($with - $without) / $n * 1e6}"
}
printf 'exist, 1,000 path folders: function %s us, folder %s us, missing name %s us per call\n' \
  "$(per_call 10000 pathfn)" "$(per_call 10000 p5)" "$(per_call 1000 nosuch_name)"
