#!/usr/bin/env python3
"""fuzz-seeds.py OUT: writes raw seed inputs for every fuzz target to OUT/<target>/, taken from
the language tests (scripts, format strings) and from small hand-made values. fuzz-corpus.sh
merges them into fuzz/corpus/, keeping only the inputs that add coverage."""
import json
import os
import random
import re
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1]
rng = random.Random(41)
counter = {}


def write(target, data):
    if isinstance(data, str):
        data = data.encode('utf-8')
    folder = os.path.join(OUT, target)
    os.makedirs(folder, exist_ok=True)
    n = counter.get(target, 0)
    counter[target] = n + 1
    with open(os.path.join(folder, 'seed%05d' % n), 'wb') as f:
        f.write(data)


def scripts():
    for base, _, files in os.walk(os.path.join(ROOT, 'tests', 'scripts')):
        for name in sorted(files):
            if name.endswith('.m'):
                with open(os.path.join(base, name), 'rb') as f:
                    yield f.read()


OPENERS = re.compile(rb'^\s*(if|for|while|switch|try|function|parfor|classdef)\b')
CLOSER = re.compile(rb'^\s*end\b')


def statement_chunks(text, limit=900):
    """Pieces of a script cut between top-level statements, each under limit bytes."""
    chunk, depth = [], 0
    for line in text.splitlines(keepends=True):
        if OPENERS.match(line):
            depth += 1
        elif CLOSER.match(line):
            depth = max(0, depth - 1)
        chunk.append(line)
        if depth == 0 and sum(map(len, chunk)) > limit // 2:
            yield b''.join(chunk)[:limit]
            chunk = []
    if chunk:
        yield b''.join(chunk)[:limit]


texts = list(scripts())
for t in texts:
    write('parse', b'\x00' + t[:4000])
    write('parse', b'\x01' + t[:4000])
    for piece in statement_chunks(t):
        write('eval', piece)

# Format strings of the language tests and of the engine's unit tests.
formats = set()
for t in texts:
    formats.update(m.group(1) for m in re.finditer(rb"printf\('((?:[^']|'')*)'", t))
with open(os.path.join(ROOT, 'tests', 'zv_builtin_fs', 'printf_test.cpp'), 'rb') as f:
    formats.update(m.group(1) for m in re.finditer(rb'\{"([^"]*%[^"]*)"', f.read()))


def number_bytes():
    pick = rng.randrange(4)
    if pick == 0:
        return bytes([rng.randrange(21)])  # one of the steering values
    if pick == 1:
        return bytes([140 + rng.randrange(20)])  # a small integer
    return bytes([250]) + struct.pack('<d', rng.choice([3.14159, -2.5, 1e10, 1e-10, 65.0, 1099511627776.0]))


for fmt in sorted(formats):
    fmt = fmt.replace(b'\\\\', b'\\')
    for shape in (0, 1):
        values = bytes([rng.randrange(7)])
        for _ in range(4):
            values += bytes([0, 1, rng.choice([0, 12, 14])]) + number_bytes()  # 1xN double, char or string
        write('printf', bytes([shape]) + fmt + b'\x00' + values)

# Display: each mode and spacing, each class, a few sizes.
for mode in range(24):
    for cls in range(19):
        dims = bytes([rng.randrange(3), rng.randrange(4), rng.randrange(4)])
        body = b''.join(number_bytes() for _ in range(8))
        write('display', bytes([mode if mode < 12 else mode - 12 + 0x80, rng.randrange(256)]) + dims +
              bytes([cls]) + body)

# Index: references, assignments and deletions on small targets.
for op in range(3):
    for cls in (0, 4, 12, 13, 15, 16, 18):
        for _ in range(4):
            write('index', bytes([op, 0, 3, 4, cls]) + bytes(rng.randrange(256) for _ in range(40)))

# Settings files: the store's own shape, other JSON, broken text.
good = {'worker': {'language': 'en_US.utf8', 'log_level': 2, 'log_retention_days': 30,
                   'log_max_files': 150, 'log_dir': '/tmp/x'},
        'editor': {'font': 'mono', 'size': 12.5, 'flags': [True, False], 'names': ['a', 'b'],
                   'sizes': [1, 2, 3], 'ratios': [0.5, 1e300]}}
write('settings', json.dumps(good))
write('settings', json.dumps(good)[:40])
write('settings', json.dumps({'worker': [1, 2, 3]}))
write('settings', json.dumps({'worker': {'language': 5, 'log_level': 'x'}, 'm': None}))
write('settings', json.dumps({'worker': {'log_level': 1e300, 'log_max_files': -9223372036854775809}}))
write('settings', json.dumps([1, {'a': 2}]))
write('settings', '{"worker": {"language": "\\ud800"}}')
write('settings', b'\xef\xbb\xbf{"worker": {}}')
write('settings', '')
