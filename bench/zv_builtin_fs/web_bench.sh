#!/usr/bin/env bash
# webread over loopback beside its peers: a 50 MB body beside the curl command line (libcurl), and
# a 20 MB JSON body beside Debian's /usr/bin/python3 (urllib with json.loads). One Python
# http.server on 127.0.0.1 serves both sides. Median wall seconds of RUNS paired runs (default 5)
# and the median ratio ours/peer.
#   bash bench/zv_builtin_fs/web_bench.sh [path/to/zelvara] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/paired_runs.sh"
zelvara=$(realpath "${1:-build/bin/zelvara}")
runs=${2:-5}
python=/usr/bin/python3
work=$(mktemp -d)
server_pid=
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
unset OPENBLAS_CORETYPE OPENBLAS_L2_SIZE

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

z_body() { "$zelvara" -r "t = webread('$url/big.txt', weboptions('Timeout', 60)); assert(numel(t) == 52428800);" > /dev/null; }
p_body() { curl -s --compressed -o /dev/null "$url/big.txt"; }
z_json() { "$zelvara" -r "s = webread('$url/data.json', weboptions('Timeout', 60)); assert(isstruct(s.rows));" > /dev/null; }
p_json() { "$python" -c "
import json, urllib.request
s = json.loads(urllib.request.urlopen('$url/data.json', timeout=60).read())
assert isinstance(s['rows'], list)"; }

printf '%-28s %10s %10s %8s\n' case ours peer ratio
for c in body json; do
  read -r a b r < <(paired_wall "$runs" "z_$c" "p_$c")
  printf '%-28s %10s %10s %8s\n' "$c" "$a" "$b" "$r"
done
