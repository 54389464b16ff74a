# A server that sends three bytes to its one client, waits for "go" and then resets the
# connection instead of ending it.
import os
import socket
import struct

server = socket.socket()
server.bind(('127.0.0.1', 0))
server.listen(1)
with open('port.tmp', 'w') as f:
    f.write(str(server.getsockname()[1]))
os.rename('port.tmp', 'port.txt')
server.settimeout(30)
c, _ = server.accept()
c.settimeout(30)
c.sendall(b'abc')
got = b''
while len(got) < 2:
    chunk = c.recv(2 - len(got))
    if not chunk:
        break
    got += chunk
print('got', got.decode())
c.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))
c.close()
print('reset')
