# texraster's start to its first answer and 20 later tick-label formulas one request each, beside
# mathtext's math_to_image on the same formulas, in one run. Run with Debian's python3:
#   env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 bench/texraster/formula_side_by_side.py build/bin/texraster [rounds]
import io
import json
import os
import subprocess
import sys
import tempfile
import time

program = sys.argv[1]
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
labels = ['10^{%d}' % k for k in range(-4, 6)] + ['x_{%d}^{2}' % k for k in range(10)]
font = {'fontName': 'JetBrains Mono', 'fontWeight': 'normal', 'fontSize': '13.3333', 'fontColor': 'rgb(0,0,0)'}


def ask(proc, folder, n, formulas):
    path = os.path.join(folder, 'r%d.json' % n)
    line = json.dumps({'id': n, 'latexList': formulas, 'font': font, 'outputPath': path}, separators=(',', ':'))
    proc.stdin.write((line + '\n').encode())
    proc.stdin.flush()
    while True:
        try:
            with open(path, 'rb') as f:
                text = f.read()
            if text.endswith(b'\n'):
                return json.loads(text)
        except FileNotFoundError:
            pass
        time.sleep(0.002)


def ours():
    with tempfile.TemporaryDirectory() as folder:
        t0 = time.perf_counter()
        proc = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        first = ask(proc, folder, 0, [labels[0]])
        start = time.perf_counter() - t0
        assert first['results'][0]['width'] > 0
        each = []
        for k, label in enumerate(labels):
            t = time.perf_counter()
            r = ask(proc, folder, k + 1, [label])
            each.append(time.perf_counter() - t)
            assert r['results'][0]['width'] > 0
        proc.stdin.write(b'{"command":"exit"}\n')
        proc.stdin.close()
        proc.wait()
        return start, each


def peer():
    t0 = time.perf_counter()
    import matplotlib
    matplotlib.use('Agg')
    from matplotlib import mathtext
    from matplotlib.font_manager import FontProperties
    prop = FontProperties(size=10)
    buf = io.BytesIO()
    mathtext.math_to_image('$' + labels[0] + '$', buf, prop=prop, dpi=96, format='png')
    start = time.perf_counter() - t0
    each = []
    for label in labels:
        t = time.perf_counter()
        buf = io.BytesIO()
        mathtext.math_to_image('$' + label + '$', buf, prop=prop, dpi=96, format='png')
        each.append(time.perf_counter() - t)
    return start, each


for r in range(rounds):
    for name, fn in (('texraster', ours), ('mathtext', peer)):
        start, each = fn()
        each.sort()
        print('%-9s start-to-first %7.1f ms   per formula: median %6.2f ms  max %6.2f ms  (%d formulas)'
              % (name, start * 1e3, each[len(each) // 2] * 1e3, each[-1] * 1e3, len(each)))
