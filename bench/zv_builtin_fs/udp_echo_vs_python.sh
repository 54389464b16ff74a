#!/usr/bin/env bash
# UDP through a loopback echo server, by the real binary (echoudp, udpport, udpwrite, udpread)
# beside plain sockets under /usr/bin/python3 (an echo thread and a client in one process), in turn
# as whole processes (A = zelvara, B = Python), both without the OpenBLAS tuning variables:
#   echo       1e5 datagrams of 512 bytes sent in windows of 50 and read back
#   start-up   the same process that only starts and stops the echo server and binds its port
# Every run appends the datagrams it lost (sent, never read back within 0.2 s) to a file per side;
# the totals over all runs are printed after the times.
#   bash bench/zv_builtin_fs/udp_echo_vs_python.sh [path/to/zelvara] [runs]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
runs=${2:-5}
source "$(dirname "$0")/../paired_runs.sh"
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A loopback port that is free now; every run binds it again.
port=$("$python" -c "import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(('127.0.0.1', 0)); print(s.getsockname()[1])")
count=100000
window=50

write_cases() {  # name, datagrams
  cat > "$1.m" <<M
echoudp('on', $port);
u = udpport('datagram', 'LocalHost', '127.0.0.1', 'Timeout', 0.2, 'OutputDatagramSize', 512);
data = uint8(mod(0:512 * $window - 1, 256));
got = 0;
for k = 1:($2 / $window)
    udpwrite(u, data, '127.0.0.1', $port);
    r = udpread(u, $window);
    got = got + numel(r);
end
f = fopen('lost_zelvara.txt', 'a');
fprintf(f, '%d\n', $2 - got);
fclose(f);
udpport_clear(u);
echoudp('off');
M
  cat > "$1.py" <<P
import socket, threading
server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(('127.0.0.1', $port))
def echo():
    while True:
        b, peer = server.recvfrom(65536)
        if not b:
            break
        server.sendto(b, peer)
t = threading.Thread(target=echo)
t.start()
c = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
c.bind(('127.0.0.1', 0))
c.settimeout(0.2)
data = bytes(k % 256 for k in range(512 * $window))
chunks = [data[k:k + 512] for k in range(0, len(data), 512)]
got = 0
for k in range($2 // $window):
    for chunk in chunks:
        c.sendto(chunk, ('127.0.0.1', $port))
    for _ in chunks:
        try:
            c.recvfrom(65536)
            got += 1
        except socket.timeout:
            break
with open('lost_python.txt', 'a') as f:
    f.write('%d\n' % ($2 - got))
c.sendto(b'', ('127.0.0.1', $port))
t.join()
c.close()
server.close()
P
}

write_cases startup 0
write_cases echo $count

case_name=
run_zelvara() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -m "$work/$case_name.m"; }
run_python() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$work/$case_name.py"; }

printf '%-40s %10s %10s %8s\n' case 'zelvara s' 'python s' 'A/B'
for case_name in startup echo; do
  rm -f lost_zelvara.txt lost_python.txt
  # A failing side would be timed as a fast one: each must run cleanly first.
  run_zelvara > "$work/check" 2>&1 || { cat "$work/check"; exit 1; }
  run_python > "$work/check" 2>&1 || { cat "$work/check"; exit 1; }
  read -r a b r < <(paired_wall "$runs" run_zelvara run_python)
  case $case_name in
    startup) label='start-up, echo on, bind' ;;
    echo) label='1e5 x 512 B through the echo server' ;;
  esac
  printf '%-40s %10s %10s %8s\n' "$label" "$a" "$b" "$r"
  if [ "$case_name" = echo ]; then
    runs_done=$(wc -l < lost_zelvara.txt)
    printf '  datagrams lost over %d runs of %d: zelvara %d, python %d\n' "$runs_done" "$count" \
      "$(paste -sd+ lost_zelvara.txt | bc)" "$(paste -sd+ lost_python.txt | bc)"
  fi
done
