# Told the ports of a connection and of the echo server, tries to bind them with address reuse
# (which would take their datagrams if they allowed it) and reports to the connection.
import os
import socket

control = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
control.bind(('127.0.0.1', 0))
with open('port.tmp', 'w') as f:
    f.write(str(control.getsockname()[1]))
os.rename('port.tmp', 'port.txt')
control.settimeout(30)
data, sender = control.recvfrom(100)
conn_port, echo_port = (int(x) for x in data.split())
for name, host, port in (('connection', '127.0.0.1', conn_port), ('connection', '0.0.0.0', conn_port),
                         ('echo server', '127.0.0.1', echo_port)):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    try:
        s.bind((host, port))
        print(name, 'at', host, 'taken over')
    except OSError as e:
        print(name, 'at', host, 'refused:', os.strerror(e.errno))
    s.close()
control.sendto(b'checked', sender)
