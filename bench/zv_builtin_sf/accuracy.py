#!/usr/bin/python3
"""Accuracy of the special-function builtins: per builtin, the largest relative error on a grid
against mpmath at 50 digits, for the builtin and for scipy.special side by side.

    /usr/bin/python3 bench/zv_builtin_sf/accuracy.py [path/to/zelvara]

Each row names the builtin's call over the grid variable x, the mpmath reference and the scipy
counterpart; later builtins add rows. Points where the reference is 0 or not finite, or where a
side fails, are left out of that side's maximum and counted.
"""
import math
import os
import subprocess
import sys
import tempfile

import mpmath as mp
import numpy as np
import scipy.special as sc

mp.mp.dps = 50


def grid(lo, hi, n):
    return [lo + (hi - lo) * k / (n - 1) for k in range(n)]


def scaled_ai(x, derivative):
    return mp.airyai(x, derivative=derivative) * mp.exp(mp.mpf(2) / 3 * mp.mpf(x) ** mp.mpf(1.5))


def scaled_bi(x, derivative):
    return mp.airybi(x, derivative=derivative) * mp.exp(-abs(mp.mpf(2) / 3 * mp.mpf(x) ** mp.mpf(1.5)))


AIRY_GRID = grid(-25, 25, 2001)
POSITIVE_GRID = grid(0, 25, 1001)
ORDERS = list(range(1, 201))

# label, call over x, grid, reference, scipy (vectorised)
ROWS = [
    ("airy(0,x)", "airy(0,x)", AIRY_GRID, lambda x: mp.airyai(x), lambda x: sc.airy(x)[0]),
    ("airy(1,x)", "airy(1,x)", AIRY_GRID, lambda x: mp.airyai(x, derivative=1), lambda x: sc.airy(x)[1]),
    ("airy(2,x)", "airy(2,x)", AIRY_GRID, lambda x: mp.airybi(x), lambda x: sc.airy(x)[2]),
    ("airy(3,x)", "airy(3,x)", AIRY_GRID, lambda x: mp.airybi(x, derivative=1), lambda x: sc.airy(x)[3]),
    ("airy(0,x,1) x>=0", "airy(0,x,1)", POSITIVE_GRID, lambda x: scaled_ai(x, 0), lambda x: sc.airye(x)[0]),
    ("airy(1,x,1) x>=0", "airy(1,x,1)", POSITIVE_GRID, lambda x: scaled_ai(x, 1), lambda x: sc.airye(x)[1]),
    ("airy(2,x,1) x>=0", "airy(2,x,1)", POSITIVE_GRID, lambda x: scaled_bi(x, 0), lambda x: sc.airye(x)[2]),
    ("airy(3,x,1) x>=0", "airy(3,x,1)", POSITIVE_GRID, lambda x: scaled_bi(x, 1), lambda x: sc.airye(x)[3]),
    ("airyzero(0,n)", "airyzero(0,x)", ORDERS, lambda n: mp.airyaizero(int(n)),
     lambda n: sc.ai_zeros(len(n))[0]),
    ("airyzero(1,n)", "airyzero(1,x)", ORDERS, lambda n: mp.airyaizero(int(n), derivative=1),
     lambda n: sc.ai_zeros(len(n))[1]),
    ("airyzero(2,n)", "airyzero(2,x)", ORDERS, lambda n: mp.airybizero(int(n)),
     lambda n: sc.bi_zeros(len(n))[0]),
    ("airyzero(3,n)", "airyzero(3,x)", ORDERS, lambda n: mp.airybizero(int(n), derivative=1),
     lambda n: sc.bi_zeros(len(n))[1]),
]


def ours(zelvara, call, xs):
    """The builtin's values over xs, one failure per point as None."""
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "values.txt")
        literal = " ".join("%.17g" % x for x in xs)
        script = os.path.join(work, "run_values.m")
        with open(script, "w") as f:
            f.write("xs = [%s];\nfid = fopen('%s', 'w');\n" % (literal, out))
            f.write("for k = 1:numel(xs)\n    x = xs(k);\n    try\n        y = %s;\n" % call)
            f.write("        fprintf(fid, '%.17g\\n', y);\n    catch\n        fprintf(fid, 'fail\\n');\n"
                    "    end\nend\nfclose(fid);\n")
        subprocess.run([zelvara, "-m", script], cwd=work, check=True, stdout=subprocess.DEVNULL,
                       env=dict(os.environ, HOME=work))
        with open(out) as f:
            return [None if line.strip() == "fail" else float(line) for line in f]


def max_relative(values, refs):
    worst, skipped = 0.0, 0
    for v, r in zip(values, refs):
        if v is None or not mp.isfinite(r) or r == 0 or (isinstance(v, float) and math.isnan(v)):
            skipped += 1
            continue
        worst = max(worst, float(abs((mp.mpf(v) - r) / r)))
    return worst, skipped


def main():
    zelvara = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else "build/bin/zelvara")
    print("%-20s %6s %14s %6s %14s %6s" % ("builtin", "points", "ours", "left", "scipy", "left"))
    for label, call, xs, reference, peer in ROWS:
        refs = [reference(x) for x in xs]
        a, a_left = max_relative(ours(zelvara, call, xs), refs)
        with np.errstate(all="ignore"):
            theirs = [float(v) for v in np.asarray(peer(np.array(xs, dtype=float)), dtype=float)]
        b, b_left = max_relative(theirs, refs)
        print("%-20s %6d %14.3e %6d %14.3e %6d" % (label, len(xs), a, a_left, b, b_left))


if __name__ == "__main__":
    main()
