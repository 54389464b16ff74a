# A client on the IPv6 loopback: picks a free port, tells the script, connects as soon as the
# script's server listens there, makes sure that nothing listens at that port on the IPv4
# loopback while the server waits for data, then sends two bytes and waits for the reply.
import os
import socket
import sys
import time

probe = socket.socket(socket.AF_INET6)
probe.bind(('::1', 0))
port = probe.getsockname()[1]
probe.close()
with open('port.tmp', 'w') as f:
    f.write(str(port))
os.rename('port.tmp', 'port.txt')

deadline = time.monotonic() + 30
while True:
    c = socket.socket(socket.AF_INET6)
    try:
        c.connect(('::1', port))
        break
    except OSError:
        c.close()
        if time.monotonic() > deadline:
            print('the server did not listen')
            sys.exit(1)
        time.sleep(0.02)
c.settimeout(30)
v4 = socket.socket(socket.AF_INET)
v4.settimeout(5)
try:
    v4.connect(('127.0.0.1', port))
    print('IPv4 accepted')
except ConnectionRefusedError:
    print('IPv4 refused')
v4.close()
c.sendall(b'hi')
reply = b''
while len(reply) < 2:
    chunk = c.recv(2 - len(reply))
    if not chunk:
        break
    reply += chunk
print('reply', reply.decode())
