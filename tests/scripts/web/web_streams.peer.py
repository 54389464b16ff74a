# A server of large text bodies sent in the ways a body can come: with its length, in chunks
# without one, compressed (its announced length that of the compressed bytes), cut at a NUL,
# shorter than announced. Writes its port into port.txt; ends on GET /quit or after 50 seconds.
import gzip
import http.server
import os
import socket
import sys
import threading

TEXT = b''.join(b'%07d\n' % k for k in range(400000))
quit_event = threading.Event()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def log_message(self, *args):
        pass

    def head(self, kind, fields):
        self.send_response(200)
        self.send_header('Content-Type', kind)
        for k, v in fields:
            self.send_header(k, v)
        self.end_headers()

    def sized(self, body, kind='text/plain', fields=()):
        self.head(kind, [('Content-Length', str(len(body)))] + list(fields))
        self.wfile.write(body)

    def do_GET(self):
        path = self.path
        if path == '/quit':
            self.sized(b'bye')
            quit_event.set()
        elif path == '/sized':
            self.sized(TEXT)
        elif path == '/chunked':
            self.head('text/plain', [('Transfer-Encoding', 'chunked')])
            at, step = 0, 1
            while at < len(TEXT):
                part = TEXT[at:at + step]
                self.wfile.write(b'%x\r\n' % len(part) + part + b'\r\n')
                at += len(part)
                step = step * 3 + 7
            self.wfile.write(b'0\r\n\r\n')
        elif path == '/gzip':
            self.sized(gzip.compress(TEXT), fields=[('Content-Encoding', 'gzip')])
        elif path == '/nul-early':
            self.sized(TEXT[:1000005] + b'\0' + TEXT[1000006:])
        elif path == '/nul-late':
            self.sized(TEXT[:-3] + b'\0' + TEXT[-2:])
        elif path == '/empty':
            self.sized(b'')
        elif path == '/json-chunked':
            body = b'{"n":[' + b','.join(b'%d' % k for k in range(300000)) + b'],"s":"\\u00e9"}'
            self.head('application/json', [('Transfer-Encoding', 'chunked')])
            for at in range(0, len(body), 65521):
                part = body[at:at + 65521]
                self.wfile.write(b'%x\r\n' % len(part) + part + b'\r\n')
            self.wfile.write(b'0\r\n\r\n')
        elif path == '/short':
            # Announces the whole text, sends a tenth of it and closes.
            self.head('text/plain', [('Content-Length', str(len(TEXT))), ('Connection', 'close')])
            self.wfile.write(TEXT[:len(TEXT) // 10])
            self.wfile.flush()
            self.connection.shutdown(socket.SHUT_RDWR)
            self.close_connection = True
        else:
            self.sized(b'none')


server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
threading.Thread(target=server.serve_forever, daemon=True).start()
with open('port.tmp', 'w') as f:
    f.write('%d' % server.server_address[1])
os.rename('port.tmp', 'port.txt')
if not quit_event.wait(50):
    print('no /quit within 50 s')
    sys.exit(1)
server.shutdown()
print('quit')
