#!/usr/bin/python3
"""Writes hyperg_renorm_grid.hpp: 2F1(a, b; c; x)/Γ(c) at 30 digits over the halves and integers
of hyperg_grid.hpp, c = 0, -1, -2 included, where the value is the series sum over n > -c of
(a)_n (b)_n / (Γ(c+n) n!) x^n.

    /usr/bin/python3 tests/zv_builtin_sf/make_hyperg_renorm_grid.py > tests/zv_builtin_sf/hyperg_renorm_grid.hpp
"""
import mpmath as mp

mp.mp.dps = 30

P = [-2.5, -2.0, -1.5, -1.0, -0.5, 0.5, 1.0, 1.5, 2.0, 2.5]
C = [-2.0, -1.5, -1.0, -0.5, 0.0, 0.5, 1.0, 1.5, 2.0, 3.0]
X = [-0.9, -0.5, -0.1, 0.1, 0.5, 0.6, 0.75, 0.9, 0.95]


def renorm(a, b, c, x):
    a, b, c, x = (mp.mpf(v) for v in (a, b, c, x))
    if c <= 0 and c == int(c):
        m = int(-c)
        return mp.nsum(lambda n: mp.rf(a, n) * mp.rf(b, n) * mp.rgamma(c + n) / mp.factorial(n) * x ** n,
                       [m + 1, mp.inf])
    # A terminating series can cancel to exactly 0 (1 - b x / c at a = -1).
    return mp.hyp2f1(a, b, c, x, zeroprec=4 * mp.mp.prec) / mp.gamma(c)


def row(name, values):
    text = ", ".join(repr(float(v)) for v in values)
    return "constexpr double %s[] = {%s};" % (name, text)


def main():
    refs = [renorm(a, b, c, x) for a in P for b in P for c in C for x in X]
    print("#pragma once")
    print("// 2F1(a, b; c; x)/Γ(c) at 30 digits over grid_p x grid_p x grid_c_renorm x grid_x21, the")
    print("// last axis fastest (make_hyperg_renorm_grid.py).")
    print('#include "hyperg_grid.hpp"')
    print("namespace hyperg_grid {")
    print(row("grid_c_renorm", C))
    out = ["constexpr double ref_2F1_renorm[] = {"]
    line = "   "
    for v in refs:
        item = " %r," % float(v)
        if len(line) + len(item) > 110:
            out.append(line)
            line = "   "
        line += item
    out.append(line)
    out.append("};")
    print("\n".join(out))
    print("}  // namespace hyperg_grid")


if __name__ == "__main__":
    main()
