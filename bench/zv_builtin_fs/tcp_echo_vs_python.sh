#!/usr/bin/env bash
# TCP through a loopback echo server, by the real binary (echotcpip and tcpclient) beside plain
# sockets under /usr/bin/python3 (an echo thread and a client in one process), in turn as whole
# processes (A = zelvara, B = Python), both without the OpenBLAS tuning variables:
#   bulk       100 MB written in one call and read back
#   roundtrip  1e4 round trips of one byte
#   start-up   the same process that only starts and stops the echo server and connects
#   bash bench/zv_builtin_fs/tcp_echo_vs_python.sh [path/to/zelvara] [runs]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
runs=${2:-5}
source "$(dirname "$0")/../paired_runs.sh"
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A loopback port that is free now; every run listens on it again.
port=$("$python" -c "import socket; s = socket.socket(); s.bind(('127.0.0.1', 0)); print(s.getsockname()[1])")

write_cases() {  # name, language body, Python body
  cat > "$1.m" <<M
echotcpip('on', $port);
c = tcpclient('127.0.0.1', $port, 'Timeout', 120);
$2
tcpclient_clear(c);
echotcpip('off');
M
  cat > "$1.py" <<P
import socket, threading
server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(('127.0.0.1', $port))
server.listen(128)
def echo():
    peer, _ = server.accept()
    while True:
        b = peer.recv(65536)
        if not b:
            break
        peer.sendall(b)
    peer.close()
t = threading.Thread(target=echo)
t.start()
c = socket.create_connection(('127.0.0.1', $port))
def read_exactly(n):
    got = bytearray()
    while len(got) < n:
        b = c.recv(n - len(got))
        if not b:
            raise SystemExit('connection ended')
        got += b
    return got
$3
c.close()
t.join()
server.close()
P
}

write_cases startup "" ""
write_cases bulk "tcpclient_write(c, zeros(1e8, 1, 'uint8')); y = tcpclient_read(c, 1e8);
if numel(y) ~= 1e8, error('short echo'); end" \
"data = bytes(10**8)
sender = threading.Thread(target=c.sendall, args=(data,))
sender.start()
y = read_exactly(10**8)
sender.join()
assert len(y) == 10**8"
write_cases roundtrip "for k = 1:1e4, tcpclient_write(c, uint8(1)); r = tcpclient_read(c, 1); end" \
"for k in range(10**4):
    c.sendall(b'\\x01')
    r = read_exactly(1)"

case_name=
run_zelvara() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -m "$work/$case_name.m"; }
run_python() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$work/$case_name.py"; }

printf '%-32s %10s %10s %8s\n' case 'zelvara s' 'python s' 'A/B'
for case_name in startup bulk roundtrip; do
  # A failing side would be timed as a fast one: each must run cleanly first.
  run_zelvara > "$work/check" 2>&1 || { cat "$work/check"; exit 1; }
  run_python > "$work/check" 2>&1 || { cat "$work/check"; exit 1; }
  read -r a b r < <(paired_wall "$runs" run_zelvara run_python)
  case $case_name in
    startup) label='start-up, echo on, connect' ;;
    bulk) label='100 MB through the echo server' ;;
    roundtrip) label='1e4 one-byte round trips' ;;
  esac
  printf '%-32s %10s %10s %8s\n' "$label" "$a" "$b" "$r"
done
