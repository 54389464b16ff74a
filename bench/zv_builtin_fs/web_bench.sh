#!/usr/bin/env bash
# webread over loopback beside its peers: a 50 MB body beside the curl command line (libcurl), and
# a 20 MB JSON body beside Debian's /usr/bin/python3 (urllib with json.loads). One Python
# http.server on 127.0.0.1 serves both sides. Median wall seconds of RUNS paired runs (default 5)
# and the median ratio ours/peer.
#   bash bench/zv_builtin_fs/web_bench.sh [path/to/zelvara] [RUNS] [path/to/earlier/zelvara]
# webread keeps the body as a char row, so curl keeps it too: in a file on a memory file system
# (the row "body, peer discards" gives curl writing to /dev/null). With an earlier build named,
# each case also runs it beside the same peer in the same run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/paired_runs.sh"
zelvara=$(realpath "${1:-build/bin/zelvara}")
runs=${2:-5}
before=${3:+$(realpath "$3")}
python=/usr/bin/python3
work=$(mktemp -d)
kept=$(mktemp -d -p /dev/shm)
server_pid=
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work" "$kept"' EXIT
cd "$work"
unset OPENBLAS_CORETYPE OPENBLAS_L2_SIZE
# A home of its own: a search path saved in the user's settings cannot hide weboptions.
mkdir home
export HOME="$work/home"

mkdir site
"$python" - <<'PY'
import json, random
random.seed(1)
with open('site/big.txt', 'wb') as f:
    line = b''.join(b'%08d value %d\n' % (k, k * 7) for k in range(1000))
    while f.tell() < 50 * 1024 * 1024:
        f.write(line)
    f.truncate(50 * 1024 * 1024)
rows = []
size = 0
k = 0
while size < 20 * 1024 * 1024:
    row = {"id": k, "name": "item %d" % k, "value": random.random(), "flags": [k % 2 == 0, k % 3 == 0]}
    rows.append(row)
    size += len(json.dumps(row)) + 1
    k += 1
with open('site/data.json', 'w') as f:
    json.dump({"rows": rows}, f, separators=(',', ':'))
PY

cat > serve.py <<'PY'
import functools, http.server, os
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory='site')
handler.func.log_message = lambda *a: None
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
with open('port.tmp', 'w') as f:
    f.write(str(server.server_address[1]))
os.rename('port.tmp', 'port.txt')
server.serve_forever()
PY
"$python" serve.py &
server_pid=$!
for _ in $(seq 200); do [ -s port.txt ] && break; sleep 0.05; done
url="http://127.0.0.1:$(cat port.txt)"

program=$zelvara
z_body() { "$program" -r "t = webread('$url/big.txt', weboptions('Timeout', 60)); assert(numel(t) == 52428800);" > /dev/null; }
z_discard() { z_body; }
p_body() { curl -s --compressed -o "$kept/big.txt" "$url/big.txt"; [ "$(stat -c %s "$kept/big.txt")" = 52428800 ]; }
p_discard() { curl -s --compressed -o /dev/null "$url/big.txt"; }
z_json() { "$program" -r "s = webread('$url/data.json', weboptions('Timeout', 60)); assert(isstruct(s.rows));" > /dev/null; }
p_json() { "$python" -c "
import json, urllib.request
s = json.loads(urllib.request.urlopen('$url/data.json', timeout=60).read())
assert isinstance(s['rows'], list)"; }

# Each side once first: a failing command would otherwise be timed as a fast one.
for c in body json; do "z_$c" && "p_$c" || { echo "$c fails" >&2; exit 1; }; done
printf '%-28s %10s %10s %8s\n' case ours peer ratio
for c in body discard json; do
  label=$c
  [ "$c" = discard ] && label="body, peer discards"
  program=$zelvara
  read -r a b r < <(paired_wall "$runs" "z_$c" "p_$c")
  printf '%-28s %10s %10s %8s\n' "$label" "$a" "$b" "$r"
  if [ -n "$before" ]; then
    program=$before
    read -r a b r < <(paired_wall "$runs" "z_$c" "p_$c")
    printf '%-28s %10s %10s %8s\n' "$label (before)" "$a" "$b" "$r"
  fi
done
