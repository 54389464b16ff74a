#!/usr/bin/env bash
# archives_test.sh PROGRAM: archives written by tar, zip and gzip open in outside readers, and
# hostile or damaged archives are refused without writing outside the destination. Downloads
# come from a loopback server this test starts on a port it bound itself.
set -u
program=$(realpath "$1")
py=/usr/bin/python3
[ -x "$py" ] || py=python3
work=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/tmp" "$work/outside"
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run CODE: the program's output for CODE, errors shown as their message.
run() {
  HOME="$work/home" TMPDIR="$work/tmp" LANG=C.UTF-8 LC_ALL=C.UTF-8 timeout 60 "$program" -r "try, $1, catch err, disp(err), end" 2>&1
}
# expect CODE TEXT: CODE's output holds TEXT.
expect() {
  local got
  got=$(run "$1")
  case "$got" in *"$2"*) ;; *) fail "$1: expected '$2', got: $got" ;; esac
}

# --- Archives written, read by outside readers -------------------------------------------
mkdir -p src/d/f
printf 'alpha\n' > src/a.txt
printf 'eee\n' > src/d/e.txt
head -c 100000 /dev/urandom > src/d/big.bin
printf 'x\n' > src/x.txt
chmod 4755 src/x.txt
(cd src && run "zip('m', {'a.txt', 'd'}); tar('b.tar.gz', {'x.txt', 'd'}); tar('c', 'x.txt'); gzip('a.txt');" > /dev/null)
"$py" - "$work/src" <<'PY' || fail "outside readers"
import gzip, os, sys, tarfile, zipfile
root = sys.argv[1]
os.chdir(root)
z = zipfile.ZipFile('m.zip')
names = z.namelist()
# The named folder's contents first; the shorter name a.txt after them.
assert names[-1] == 'a.txt' and set(names[:-1]) == {'d/e.txt', 'd/big.bin', 'd/f/'}, names
for n in ('a.txt', 'd/e.txt', 'd/big.bin'):
    assert z.read(n) == open(n, 'rb').read(), n
assert z.testzip() is None
with tarfile.open('b.tar.gz', 'r:gz') as t:
    members = {m.name: m for m in t}
    assert set(members) == {'d/e.txt', 'd/big.bin', 'd/f', 'x.txt'}, members
    assert t.extractfile('d/big.bin').read() == open('d/big.bin', 'rb').read()
    # setuid is not stored
    assert members['x.txt'].mode == 0o755, oct(members['x.txt'].mode)
with tarfile.open('c.tar', 'r:') as t:
    assert t.getnames() == ['x.txt']
assert gzip.open('a.txt.gz').read() == open('a.txt', 'rb').read()
PY
command -v unzip > /dev/null && { unzip -tq src/m.zip > /dev/null || fail "unzip -t m.zip"; }
tar tzf src/b.tar.gz > /dev/null || fail "tar tzf b.tar.gz"
command -v bsdtar > /dev/null && { bsdtar tf src/m.zip > /dev/null || fail "bsdtar tf m.zip"; }
command -v gzip > /dev/null && { gzip -t src/a.txt.gz || fail "gzip -t a.txt.gz"; }

# Data deflated in 256 KiB blocks on a team of three (a batch is then 3 MiB): empty files, one
# block, one byte more, and files of many blocks and batches with noise and text, each read back
# byte for byte, the gzip member whole and no more than 1% larger than one stream. A non-ASCII name
# keeps its bytes.
mkdir -p blocks/p
: > blocks/p/empty.bin
printf 'accent\n' > "blocks/p/$(printf '\303\251').txt"
"$py" - "$work/blocks/p" <<'PY'
import os, random, sys
os.chdir(sys.argv[1])
rnd = random.Random(7)
text = b''.join(b'row %07d value %d\n' % (k, k % 13) for k in range(60000))
open('one.bin', 'wb').write(text[:262144])
open('one_more.bin', 'wb').write(text[:262145])
parts = []
for k in range(8):
    parts.append(rnd.randbytes(300000) if k % 2 else text[k * 100000:k * 100000 + 600000])
open('mixed.bin', 'wb').write(b''.join(parts))
open('noise.bin', 'wb').write(rnd.randbytes(2 * 262144 + 5))
# Text across two batch ends: a block primed with the wrong bytes does not read back.
open('text.bin', 'wb').write(b''.join(b'line %07d of %d\n' % (k, k * 7919 % 1000) for k in range(400000)))
PY
chmod 640 blocks/p/one.bin
(cd blocks && OMP_NUM_THREADS=3 run "zip('p.zip', 'p'); tar('p.tar.gz', 'p'); disp('written')" | grep -q written) || fail "block-deflated archives not written"
"$py" - "$work/blocks" <<'PY' || fail "block-deflated archives read back"
import os, sys, tarfile, time, zipfile, zlib
os.chdir(sys.argv[1])
names = sorted(os.listdir('p'))
data = {n: open('p/' + n, 'rb').read() for n in names}
z = zipfile.ZipFile('p.zip')
assert z.testzip() is None
assert sorted(i.filename for i in z.infolist()) == ['p/' + n for n in names]
for i in z.infolist():
    n = i.filename[2:]
    assert z.read(i) == data[n], n
    st = os.stat('p/' + n)
    assert i.external_attr >> 16 == st.st_mode, (n, oct(i.external_attr >> 16))
    t = time.localtime(st.st_mtime)
    assert i.date_time[:5] == t[:5] and i.date_time[5] == t.tm_sec // 2 * 2, (n, i.date_time)
    one = zlib.compressobj(6, zlib.DEFLATED, -15)
    single = len(one.compress(data[n]) + one.flush())
    assert i.compress_size <= single + max(8, single // 100), (n, i.compress_size, single)
raw = open('p.tar.gz', 'rb').read()
# One member, no name or time: the same input gives the same bytes.
assert raw[:10] == bytes([0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3]), raw[:10]
d = zlib.decompressobj(31)
tar_bytes = d.decompress(raw)
assert d.eof and d.unused_data == b'', 'not one gzip member'
one = zlib.compressobj(6, zlib.DEFLATED, 31)
single = len(one.compress(tar_bytes) + one.flush())
assert len(raw) <= single + single // 100, (len(raw), single)
with tarfile.open('p.tar.gz', 'r:gz') as t:
    got = {m.name: t.extractfile(m).read() for m in t if m.isfile()}
assert got == {'p/' + n: data[n] for n in names}, sorted(got)
PY
command -v unzip > /dev/null && { unzip -tq blocks/p.zip > /dev/null || fail "unzip -t p.zip"; }
gzip -t blocks/p.tar.gz || fail "gzip -t p.tar.gz"
cp blocks/p.tar.gz blocks/first.tar.gz
(cd blocks && OMP_NUM_THREADS=3 run "tar('p.tar.gz', 'p');" > /dev/null)
cmp -s blocks/p.tar.gz blocks/first.tar.gz || fail "tar.gz of the same files differs between runs"
# A failing write leaves no partial archive and keeps the earlier one.
if command -v prlimit > /dev/null; then
  (cd blocks && trap '' XFSZ && OMP_NUM_THREADS=3 HOME="$work/home" TMPDIR="$work/tmp" prlimit --fsize=1000000 "$program" -r "try, zip('p.zip', 'p'), catch err, disp(err), end; try, tar('p.tar.gz', 'p'), catch err, disp(err), end" > fsize.out 2>&1)
  grep -q "写入归档条目数据失败。\|关闭归档写对象失败。" blocks/fsize.out || fail "a write past the size limit: $(cat blocks/fsize.out)"
  cmp -s blocks/p.tar.gz blocks/first.tar.gz || fail "a failed tar.gz changed the earlier archive"
  [ -z "$(ls -A blocks | grep '^\.')" ] || fail "partial archives left: $(ls -A blocks)"
fi

# A folder link back into the tree being walked: the walk ends, the files go in once.
mkdir -p loop/inner && printf 'i\n' > loop/inner/i.txt && ln -s ../inner loop/inner/up
got=$(cd loop && run "n = tar('../loop.tar', 'inner'); disp(numel(n))")
case "$got" in *"1"*) ;; *) fail "tar of a looping folder link: $got" ;; esac

# --- Hostile and damaged archives ----------------------------------------------------------
"$py" - "$work" <<'PY'
import io, os, sys, tarfile
work = sys.argv[1]
def tar(name, members):
    with tarfile.open(os.path.join(work, name), 'w', format=tarfile.GNU_FORMAT) as t:
        for m, data in members:
            t.addfile(m, io.BytesIO(data) if data is not None else None)
def reg(name, data=b'x', mode=0o644):
    m = tarfile.TarInfo(name); m.size = len(data); m.mode = mode
    return m, data
def link(name, target):
    m = tarfile.TarInfo(name); m.type = tarfile.SYMTYPE; m.linkname = target
    return m, None
tar('dotdot.tar', [reg('ok.txt'), reg('../escaped.txt')])
tar('absolute.tar', [reg(os.path.join(work, 'outside', 'abs.txt'))])
tar('through_link.tar', [reg('lnk/via.txt')])
tar('link_then_file.tar', [link('l', os.path.join(work, 'outside')), reg('l/made.txt')])
tar('setuid.tar', [reg('s.sh', b'#!/bin/sh\n', 0o4755)])
big = os.urandom(200000)
tar('whole.tar', [reg('first.txt', b'first'), reg('second.bin', big)])
data = open(os.path.join(work, 'whole.tar'), 'rb').read()
open(os.path.join(work, 'truncated.tar'), 'wb').write(data[:len(data) // 2])
import gzip
raw = gzip.compress(os.urandom(50000))
bad = bytearray(raw); bad[len(bad) // 2] ^= 0xFF; bad[len(bad) // 2 + 1] ^= 0xFF
open(os.path.join(work, 'damaged.gz'), 'wb').write(bytes(bad))
open(os.path.join(work, 'cut.gz'), 'wb').write(raw[:len(raw) // 2])
PY
mkdir -p dest && ln -s "$work/outside" dest/lnk
mkdir -p dest2 dest3 dest4 dest5
expect "untar('dotdot.tar', 'dest2')" "无法创建文件。"
[ -e "$work/escaped.txt" ] && fail "'../escaped.txt' written outside"
[ -f dest2/ok.txt ] || fail "entry before the refused one not extracted"
expect "untar('absolute.tar', 'dest3')" "无法创建文件。"
expect "untar('through_link.tar', 'dest')" "无法创建文件。"
run "untar('link_then_file.tar', 'dest4')" > /dev/null
[ -z "$(ls -A "$work/outside")" ] || fail "files written outside: $(ls -A "$work/outside")"
[ -L dest4/l ] && fail "a link entry was made a link"
run "untar('setuid.tar', 'dest5')" > /dev/null
mode=$(stat -c %a dest5/s.sh 2>/dev/null)
[ "$mode" = 755 ] || fail "setuid member extracted with mode $mode"
mkdir -p dest6
got=$(run "n = untar('truncated.tar', 'dest6'); disp('reported success')")
case "$got" in *"reported success"*|"") fail "truncated tar: $got" ;; esac
[ "$(cat dest6/first.txt 2>/dev/null)" = first ] || fail "entry before the damage not kept"
expect "gunzip('damaged.gz', 'g1')" "读取 gzip 压缩文件失败。"
expect "gunzip('cut.gz', 'g2')" "读取 gzip 压缩文件失败。"
if command -v zip > /dev/null; then
  (cd src && zip -q -P secret ../locked.zip a.txt)
  expect "unzip('locked.zip', 'dest7')" "压缩文件受密码保护。"
fi
# untar('a') takes a.tar.
cp src/c.tar a.tar
mkdir -p dest8 && (cd dest8 && run "untar('../a')" > /dev/null)
[ -f dest8/x.txt ] || fail "untar('a') did not extract a.tar"

# --- Downloads from a loopback server --------------------------------------------------------
mkdir -p served && cp src/c.tar served/a.tar
"$py" - "$work/served" "$work/port" "$work/requests" <<'PY' &
import http.server, os, sys, functools
class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, fmt, *args):
        with open(sys.argv[3], 'a') as f: f.write(self.path + '\n')
httpd = http.server.HTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=sys.argv[1]))
open(sys.argv[2] + '.tmp', 'w').write(str(httpd.server_address[1]))
os.rename(sys.argv[2] + '.tmp', sys.argv[2])
httpd.serve_forever()
PY
server=$!
for _ in $(seq 50); do [ -f port ] && break; sleep 0.1; done
port=$(cat port)
mkdir -p dl
got=$(run "n = untar('http://127.0.0.1:$port/a.tar', 'dl')")
[ -f dl/x.txt ] || fail "download and extract: $got"
expect "untar('http://127.0.0.1:$port/missing.tar', 'dl2')" "网络压缩文件下载错误，检查文件 url 是否正确。"
# A port that nobody serves: bound, then released.
free=$("$py" -c "import socket; s = socket.socket(); s.bind(('127.0.0.1', 0)); print(s.getsockname()[1]); s.close()")
expect "unzip('http://127.0.0.1:$free/a.zip', 'dl3')" "网络压缩文件下载错误，检查文件 url 是否正确。"
"$py" -c "import wave; w = wave.open('served/s.wav', 'wb'); w.setnchannels(1); w.setsampwidth(2); w.setframerate(8000); w.writeframes(b'\\x00\\x40\\x00\\xc0'); w.close()"
expect "disp(audioread('http://127.0.0.1:$port/s.wav') * 4)" "-2"
expect "audioread('http://127.0.0.1:$free/s.wav')" "文件路径 'http://127.0.0.1:$free/s.wav' 不存在。"
[ -z "$(ls -A "$work/tmp")" ] || fail "temporary files left: $(ls -A "$work/tmp")"
requests=$(wc -l < requests)
mkdir -p src.old
expect "unzip('src.old/a.zip')" "打开压缩文件失败，检查文件是否存在。"
[ "$(wc -l < requests)" = "$requests" ] || fail "a local name went to the network"

[ "$failures" = 0 ] && echo "all archive checks passed"
exit $((failures > 0))
