# The test web server: HTTP and HTTPS on 127.0.0.1 with handlers for the cases, a port that
# accepts connections and never answers, and a port nobody listens on. Writes
# "http https silent closed" into port.txt; prints what the echo paths received; ends on
# GET /quit or after 50 seconds.
import base64
import http.server
import os
import socket
import ssl
import struct
import subprocess
import sys
import threading
import wave
import io
import zlib


def png(width, height, color_type, pixels, palette=None):
    # pixels: rows of byte strings, already in the color type's layout
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)
    raw = b''.join(b'\0' + row for row in pixels)
    out = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, color_type, 0, 0, 0))
    if palette:
        out += chunk(b'PLTE', b''.join(bytes(c) for c in palette))
    return out + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')


def rgba_png():
    # 2 rows, 3 columns; pixel (r, c) = (10r + c, 100 + c, 200 + r) with alpha 255 - 50c
    rows = [b''.join(bytes([10 * r + c, 100 + c, 200 + r, 255 - 50 * c]) for c in range(3)) for r in range(2)]
    return png(3, 2, 6, rows)


def palette_png():
    palette = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0)]
    rows = [bytes([0, 1, 2]), bytes([3, 2, 1])]
    return png(3, 2, 3, rows, palette)


def huge_png():
    # A header announcing 100000 x 100000 pixels, with one row of data.
    return png(100000, 100000, 2, [bytes(300000)])


def wav():
    buf = io.BytesIO()
    w = wave.open(buf, 'wb')
    w.setnchannels(2)
    w.setsampwidth(2)
    w.setframerate(8000)
    w.writeframes(struct.pack('<8h', 0, 16384, -16384, 8192, 32767, 0, -32768, 4096))
    w.close()
    return buf.getvalue()


SVG = b'<?xml version="1.0"?>\n<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">' \
      b'<image href="file:///etc/passwd" width="4" height="4"/></svg>\n'

FIXED = {
    '/text': ('text/plain', b'hello web'),
    '/json': ('application/json', b'{"a":1}'),
    '/data.csv': ('text/csv', b'x,y\n1,2\n3,4\n'),
    '/rgba': ('application/octet-stream', rgba_png()),
    '/palette.png': ('image/png', palette_png()),
    '/sound': ('audio/wav', wav()),
    '/drawing': ('image/svg+xml', SVG),
    '/drawing.svg': ('image/svg+xml', SVG),
    '/': ('text/html', b'<html><body>page</body></html>'),
    '/gbk': ('text/plain; charset=GBK', '中文'.encode('gbk')),
    '/badsound': ('application/octet-stream', b'RIFF\x24\0\0\0WAVEjunk' + b'\xff' * 64),
    '/empty.csv': ('text/csv', b''),
    '/huge.png': ('image/png', huge_png()),
}

auth_calls = {'once': 0}
quit_event = threading.Event()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def log_message(self, *args):
        pass

    def send(self, status, kind, body, extra=()):
        self.send_response(status)
        if kind:
            self.send_header('Content-Type', kind)
        for k, v in extra:
            self.send_header(k, v)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def body(self):
        n = int(self.headers.get('Content-Length') or 0)
        return self.rfile.read(n) if n else b''

    def route(self):
        path, _, query = self.path.partition('?')
        if path == '/quit':
            self.send(200, 'text/plain', b'bye')
            quit_event.set()
        elif path == '/echo' or path.startswith('/echo/'):
            # What reached the server, as the server saw it.
            print('echo', self.command, self.path, flush=True)
            for name in ('X-A', 'X-B', 'K', 'Accept', 'Content-Type'):
                if name in self.headers:
                    print('  %s: %s' % (name, self.headers[name]), flush=True)
            data = self.body()
            if data:
                print('  body:', data.decode('utf-8', 'replace'), flush=True)
            self.send(200, 'text/plain', b'ok')
        elif path == '/jsonastext':
            self.body()
            self.send(200, 'text/plain', b'{"ok":true,"n":[1,2]}')
        elif path == '/missing':
            self.send(404, 'text/plain', b'no')
        elif path.startswith('/auth'):
            # /auth/once: 401 without credentials, 200 with them; /auth/never: always 401
            got = self.headers.get('Authorization')
            if path == '/auth/once' and got:
                print('auth', 'ok' if got == 'Basic ' + base64.b64encode(b'ann:s3cret').decode() else 'wrong', flush=True)
                self.send(200, 'text/plain', b'welcome')
            else:
                self.send(401, 'text/plain', b'who', [('WWW-Authenticate', 'Basic realm="t"')])
        elif path == '/loop':
            self.send(302, 'text/plain', b'', [('Location', '/loop')])
        elif path == '/toftp':
            self.send(302, 'text/plain', b'', [('Location', 'ftp://127.0.0.1/x')])
        elif path == '/big':
            self.send(200, 'text/csv', b'x\n' + b'1\n' * 600000)
        elif path in FIXED:
            kind, data = FIXED[path]
            self.send(200, kind, data)
        else:
            self.send(404, 'text/plain', b'none')

    def do_GET(self):
        self.route()

    def do_POST(self):
        self.route()

    def do_PUT(self):
        self.route()

    def do_DELETE(self):
        self.route()


def serve(server):
    threading.Thread(target=server.serve_forever, daemon=True).start()


http_server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
serve(http_server)

subprocess.run(['openssl', 'req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-keyout', 'key.pem', '-out', 'cert.pem',
                '-days', '1', '-subj', '/CN=127.0.0.1'], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
https_server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain('cert.pem', 'key.pem')
https_server.socket = context.wrap_socket(https_server.socket, server_side=True)
serve(https_server)

silent = socket.socket()
silent.bind(('127.0.0.1', 0))
silent.listen(8)

closed = socket.socket()
closed.bind(('127.0.0.1', 0))
closed_port = closed.getsockname()[1]
closed.close()

with open('port.tmp', 'w') as f:
    f.write('%d %d %d %d' % (http_server.server_address[1], https_server.server_address[1],
                             silent.getsockname()[1], closed_port))
os.rename('port.tmp', 'port.txt')
if not quit_event.wait(50):
    print('no /quit within 50 s')
    sys.exit(1)
http_server.shutdown()
https_server.shutdown()
print('quit')
