# Holds a loopback UDP port without address reuse, so that nobody else can bind it, until the
# script sends "done" there; reports what arrived.
import os
import socket

s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(('127.0.0.1', 0))
with open('port.tmp', 'w') as f:
    f.write(str(s.getsockname()[1]))
os.rename('port.tmp', 'port.txt')
s.settimeout(30)
while True:
    data, sender = s.recvfrom(65536)
    print('got', data.decode(), 'from', sender[0])
    if data == b'done':
        break
