#!/usr/bin/python3
"""Accuracy of the special-function builtins: per builtin, the largest relative error on a grid
against mpmath at 50 digits, for the builtin and for scipy.special side by side.

    /usr/bin/python3 bench/zv_builtin_sf/accuracy.py [path/to/zelvara] [label text]

With a label text, only the rows whose label contains it run.

Each row names the builtin's call over the grid variable x, the mpmath reference and the scipy
counterpart; later builtins add rows. Points where the reference is 0 or not finite, or where a
side fails, are left out of that side's maximum and counted. A row with a sixth entry measures
the error against that function of x instead of the reference (the envelope sqrt(2/(pi x)) of
an oscillating function far out, whose zeros would make a relative error meaningless).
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


def beta_root(a, b, u, upper):
    """The y with I_y(a, b) = u (1 - I_y(a, b) = u when upper), by mpmath's root finder."""
    start = float(sc.betaincinv(a, b, 1 - u if upper else u))
    def f(y):
        return (mp.betainc(a, b, y, 1, regularized=True) if upper else mp.betainc(a, b, 0, y, regularized=True)) - u
    return mp.findroot(f, mp.mpf(start))


def scaled_ai(x, derivative):
    return mp.airyai(x, derivative=derivative) * mp.exp(mp.mpf(2) / 3 * mp.mpf(x) ** mp.mpf(1.5))


def scaled_bi(x, derivative):
    return mp.airybi(x, derivative=derivative) * mp.exp(-abs(mp.mpf(2) / 3 * mp.mpf(x) ** mp.mpf(1.5)))


def gamma_p_root(a, u, upper):
    """The x with P(a, x) = u (Q(a, x) = u when upper), by Newton steps in mpmath."""
    a, u = mp.mpf(a), mp.mpf(u)
    start = float(sc.gammainccinv(float(a), float(u)) if upper else sc.gammaincinv(float(a), float(u)))
    x = mp.mpf(start)
    for _ in range(8):
        p = mp.gammainc(a, 0, x, regularized=True)
        f = (1 - p - u) if upper else (p - u)
        d = mp.exp(-x) * x ** (a - 1) / mp.gamma(a)
        x = x + f / d if upper else x - f / d
    return x


MATHIEU_TERMS = 44


def mathieu_coefficients(sine, order, q):
    """The Fourier coefficients of ce_order (se_order when sine) and the characteristic value, by
    the tridiagonal eigenproblem."""
    q = mp.mpf(q)
    m = mp.matrix(MATHIEU_TERMS, MATHIEU_TERMS)
    odd = order % 2
    for k in range(MATHIEU_TERMS):
        wave = 2 * k + 1 if odd else (2 * k + 2 if sine else 2 * k)
        m[k, k] = wave ** 2
        if k + 1 < MATHIEU_TERMS:
            m[k, k + 1] = q
        if k > 0:
            m[k, k - 1] = q
    if not sine and not odd:
        m[1, 0] = 2 * q
    if odd:
        m[0, 0] += -q if sine else q
    values, vectors = mp.eig(m)
    rank = sorted(range(MATHIEU_TERMS), key=lambda i: mp.re(values[i]))
    i = rank[order // 2 - 1 if sine and not odd else order // 2]
    return [mp.re(vectors[k, i]) for k in range(MATHIEU_TERMS)], mp.re(values[i])


def mathieu_value(sine, order, q):
    return mathieu_coefficients(sine, order, q)[1]


def mathieu_series(sine, kind, order, q, x):
    """Mc (Ms when sine) of the kind, by the Bessel-product series with offset 0, in GSL's
    normalisation; at 50 digits the terms' cancellation costs nothing that shows."""
    c, _ = mathieu_coefficients(sine, order, q)
    h = mp.sqrt(mp.mpf(q))
    u1, u2 = h * mp.exp(-mp.mpf(x)), h * mp.exp(mp.mpf(x))
    z = mp.besselj if kind == 1 else mp.bessely
    odd = order % 2
    gap = 1 if odd else (2 if sine else 0)
    total = mp.mpf(0)
    for l in range(MATHIEU_TERMS):
        a = mp.besselj(l, u1) * z(l + gap, u2)
        b = mp.besselj(l + gap, u1) * z(l, u2)
        total += (-1) ** l * c[l] * ((a - b) if sine else (a + b) / (1 if gap else 2))
    m = order // 2 - 1 if sine and not odd else order // 2
    return mp.sqrt(mp.pi / 2) * (-1) ** m * total / c[0]


AIRY_GRID = grid(-25, 25, 2001)
POSITIVE_GRID = grid(0, 25, 1001)
ORDERS = list(range(1, 201))
BESSEL_GRID = grid(0.1, 50, 1001)
LARGE_GRID = [10.0 ** (2 + 298 * k / 149) for k in range(150)]
LOG_GRID = [10.0 ** (-6 + 12 * k / 1000) for k in range(1001)]
# Either side of the poles 0, -1, ..., -9 of psi at distances 1e-1 .. 1e-10; 1 +- 1e-1 .. 1e-10;
# non-integer s below -20.
POLE_GRID = sorted(-k + sign * 10.0 ** -j for k in range(10) for j in range(1, 11) for sign in (-1, 1))
NEAR_ONE_GRID = sorted(1 + sign * 10.0 ** (-1 - 9 * k / 100) for k in range(101) for sign in (-1, 1))
NEGATIVE_GRID = grid(-169.93, -20.07, 1001)


def envelope(x):
    return math.sqrt(2 / math.pi) / math.sqrt(x)

def renorm_2f1(a, b, c, x):
    """2F1(a, b; c; x)/Γ(c); at c = 0, -1, -2, ... the limit, taken at c + 1e-40 (exactly 0 at
    x = 0, where the shifted c would leave 1/Γ(1e-40))."""
    if c <= 0 and c == int(c):
        if x == 0:
            return mp.mpf(0)
        c = mp.mpf(c) + mp.mpf(10) ** -40
    return mp.hyp2f1(a, b, c, x) / mp.gamma(c)


RENORM_GRID = grid(-0.95, 0.95, 381)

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
    ("besselj(2.5,x)", "besselj(2.5,x)", BESSEL_GRID, lambda x: mp.besselj(2.5, x), lambda x: sc.jv(2.5, x)),
    ("besselj(0,x) /env", "besselj(0,x)", LARGE_GRID, lambda x: mp.besselj(0, x), lambda x: sc.jv(0, x), envelope),
    ("besselj(-2.75,x) /env", "besselj(-2.75,x)", LARGE_GRID, lambda x: mp.besselj(-2.75, x),
     lambda x: sc.jv(-2.75, x), envelope),
    ("bessely(2.5,x)", "bessely(2.5,x)", BESSEL_GRID, lambda x: mp.bessely(2.5, x), lambda x: sc.yv(2.5, x)),
    ("bessely(-0.5,x) /env", "bessely(-0.5,x)", LARGE_GRID, lambda x: mp.bessely(-0.5, x),
     lambda x: sc.yv(-0.5, x), envelope),
    ("besseli(0,x,1)", "besseli(0,x,1)", grid(0, 700, 1401), lambda x: mp.besseli(0, x) * mp.exp(-x),
     lambda x: sc.ive(0, x)),
    ("besseli(2.5,x)", "besseli(2.5,x)", BESSEL_GRID, lambda x: mp.besseli(2.5, x), lambda x: sc.iv(2.5, x)),
    ("besselk(2.5,x)", "besselk(2.5,x)", BESSEL_GRID, lambda x: mp.besselk(2.5, x), lambda x: sc.kv(2.5, x)),
    ("besseljzero(1,n)", "besseljzero(1,x)", ORDERS, lambda n: mp.besseljzero(1, int(n)),
     lambda n: sc.jn_zeros(1, len(n))),
    ("beta(x,2.5)", "beta(x,2.5)", BESSEL_GRID, lambda x: mp.beta(x, 2.5), lambda x: sc.beta(x, 2.5)),
    ("2F1_renorm(1,1.5,2.5,x)", "hyperg_2F1_renorm(1,1.5,2.5,x)", RENORM_GRID,
     lambda x: renorm_2f1(1, 1.5, 2.5, x), lambda x: sc.hyp2f1(1, 1.5, 2.5, x) / sc.gamma(2.5)),
    # c-a-b an integer with 0.5 <= x < 1: Boost's 2F1.
    ("2F1_renorm(-.5,.5,1,x)", "hyperg_2F1_renorm(-0.5,0.5,1,x)", grid(0.5, 0.99, 99),
     lambda x: renorm_2f1(-0.5, 0.5, 1, x), lambda x: sc.hyp2f1(-0.5, 0.5, 1, x)),
    # The poles of Γ(c), where scipy's quotient is inf/inf.
    ("2F1_renorm(1.5,.5,0,x)", "hyperg_2F1_renorm(1.5,0.5,0,x)", RENORM_GRID,
     lambda x: renorm_2f1(1.5, 0.5, 0, x), lambda x: sc.hyp2f1(1.5, 0.5, 0, x) / sc.gamma(0)),
    ("2F1_renorm(1.5,.5,-1,x)", "hyperg_2F1_renorm(1.5,0.5,-1,x)", RENORM_GRID,
     lambda x: renorm_2f1(1.5, 0.5, -1, x), lambda x: sc.hyp2f1(1.5, 0.5, -1, x) / sc.gamma(-1)),
    ("2F1_renorm(1.5,.5,-2,x)", "hyperg_2F1_renorm(1.5,0.5,-2,x)", RENORM_GRID,
     lambda x: renorm_2f1(1.5, 0.5, -2, x), lambda x: sc.hyp2f1(1.5, 0.5, -2, x) / sc.gamma(-2)),
    ("ellint_RC(x,2)", "ellint_RC(x,2)", LOG_GRID, lambda x: mp.elliprc(x, 2), lambda x: sc.elliprc(x, 2)),
    ("ellint_RC(1,x)", "ellint_RC(1,x)", LOG_GRID, lambda x: mp.elliprc(1, x), lambda x: sc.elliprc(1, x)),
    ("ellint_RF(x,1.5,2.5)", "ellint_RF(x,1.5,2.5)", LOG_GRID, lambda x: mp.elliprf(x, 1.5, 2.5),
     lambda x: sc.elliprf(x, 1.5, 2.5)),
    ("ellint_RF(0,x,1)", "ellint_RF(0,x,1)", LOG_GRID, lambda x: mp.elliprf(0, x, 1), lambda x: sc.elliprf(0, x, 1)),
    ("ellint_RD(x,1.5,2.5)", "ellint_RD(x,1.5,2.5)", LOG_GRID, lambda x: mp.elliprd(x, 1.5, 2.5),
     lambda x: sc.elliprd(x, 1.5, 2.5)),
    ("ellint_RD(1,2,x)", "ellint_RD(1,2,x)", LOG_GRID, lambda x: mp.elliprd(1, 2, x), lambda x: sc.elliprd(1, 2, x)),
    ("ellint_RJ(x,1.5,2.5,.75)", "ellint_RJ(x,1.5,2.5,0.75)", LOG_GRID, lambda x: mp.elliprj(x, 1.5, 2.5, 0.75),
     lambda x: sc.elliprj(x, 1.5, 2.5, 0.75)),
    ("ellint_RJ(1,2,3,x)", "ellint_RJ(1,2,3,x)", LOG_GRID, lambda x: mp.elliprj(1, 2, 3, x),
     lambda x: sc.elliprj(1, 2, 3, x)),
    ("gamma(x)", "gamma(x)", grid(0.05, 171.55, 1001), lambda x: mp.gamma(x), lambda x: sc.gamma(x)),
    ("gamma(x) x<0", "gamma(x)", grid(-30.05, -0.05, 301), lambda x: mp.gamma(x), lambda x: sc.gamma(x)),
    ("gammaln(x)", "gammaln(x)", grid(0.05, 1000, 1001), lambda x: mp.loggamma(x), lambda x: sc.gammaln(x)),
    ("gammainc(x,3.5)", "gammainc(x,3.5)", grid(0.01, 30, 1001),
     lambda x: mp.gammainc(3.5, 0, x, regularized=True), lambda x: sc.gammainc(3.5, x)),
    ("gammainc(x,3.5,'upper')", "gammainc(x,3.5,'upper')", grid(0.01, 30, 1001),
     lambda x: 1 - mp.gammainc(3.5, 0, x, regularized=True), lambda x: sc.gammaincc(3.5, x)),
    ("gammaincinv(u,3.5)", "gammaincinv(x,3.5)", grid(0.001, 0.999, 999),
     lambda u: gamma_p_root(3.5, u, False), lambda u: sc.gammaincinv(3.5, u)),
    ("gammaincinv(u,3.5,'upper')", "gammaincinv(x,3.5,'upper')", grid(0.001, 0.999, 999),
     lambda u: gamma_p_root(3.5, u, True), lambda u: sc.gammainccinv(3.5, u)),
    ("betainc(x,2,3)", "betainc(x,2,3)", grid(0.001, 0.999, 999),
     lambda x: mp.betainc(2, 3, 0, x, regularized=True), lambda x: sc.betainc(2, 3, x)),
    # The upper tail near 1, where 1 - I_x cancels.
    ("betainc(x,2,30,'upper')", "betainc(x,2,30,'upper')", grid(0.9, 0.9999, 991),
     lambda x: mp.betainc(30, 2, 0, 1 - mp.mpf(x), regularized=True), lambda x: sc.betainc(30, 2, 1 - x)),
    ("betaincinv(u,2,3)", "betaincinv(x,2,3)", grid(0.001, 0.999, 999),
     lambda u: beta_root(2, 3, u, False), lambda u: sc.betaincinv(2, 3, u)),
    ("betaincinv(u,2,3,'upper')", "betaincinv(x,2,3,'upper')", grid(0.001, 0.999, 999),
     lambda u: beta_root(2, 3, u, True), lambda u: sc.betaincinv(2, 3, 1 - u)),
    ("hermite(10,x)", "hermite(10,x)", grid(-5, 5, 1001), lambda x: mp.hermite(10, x),
     lambda x: sc.eval_hermite(10, x)),
    ("hermite_prob(7,x)", "hermite_prob(7,x)", grid(-5, 5, 1001),
     lambda x: mp.hermite(7, x / mp.sqrt(2)) / mp.sqrt(2) ** 7, lambda x: sc.eval_hermitenorm(7, x)),
    ("gegenpoly(10,1.5,x)", "gegenpoly(10,1.5,x)", grid(-1, 1, 1001), lambda x: mp.gegenbauer(10, 1.5, x),
     lambda x: sc.eval_gegenbauer(10, 1.5, x)),
    ("laguerre(10,0.5,x)", "laguerre(10,0.5,x)", grid(0, 40, 1001), lambda x: mp.laguerre(10, 0.5, x),
     lambda x: sc.eval_genlaguerre(10, 0.5, x)),
    ("hermite_func(10,x)", "hermite_func(10,x)", grid(-10, 10, 1001),
     lambda x: mp.hermite(10, x) * mp.exp(-mp.mpf(x) ** 2 / 2) / mp.sqrt(2 ** 10 * mp.factorial(10) * mp.sqrt(mp.pi)),
     None),
    ("legendre_P(10,x)", "legendre_P(10,x)", grid(-1, 1, 1001), lambda x: mp.legendre(10, x),
     lambda x: sc.eval_legendre(10, x)),
    ("legendre_P(200,x)", "legendre_P(200,x)", grid(-1, 1, 1001), lambda x: mp.legendre(200, x),
     lambda x: sc.eval_legendre(200, x)),
    ("legendre_Q(3,x)", "legendre_Q(3,x)", grid(-0.999, 0.999, 1001), lambda x: mp.legenq(3, 0, x, type=2),
     np.vectorize(lambda x: sc.lqn(3, x)[0][3])),
    # P^0 of degree -1/2 + i: on (-1, 1) the cut's value, beyond 1 the other branch.
    ("conicalP(0,1,x) |x|<1", "conicalP(0,1,x)", grid(-0.99, 0.99, 991),
     lambda x: mp.re(mp.legenp(-0.5 + 1j, 0, x, type=2)), None),
    ("conicalP(0,1,x) x>1", "conicalP(0,1,x)", grid(1.01, 50, 991),
     lambda x: mp.re(mp.legenp(-0.5 + 1j, 0, x, type=3)), None),
    ("conicalP(1,1,x) |x|<1", "conicalP(1,1,x)", grid(-0.99, 0.99, 991),
     lambda x: mp.re(mp.legenp(-0.5 + 1j, 0.5, x, type=2)), None),
    ("hyperg_0F1(1.5,x)", "hyperg_0F1(1.5,x)", grid(-50, 50, 1001), lambda x: mp.hyp0f1(1.5, x),
     lambda x: sc.hyp0f1(1.5, x)),
    ("hyperg_1F1(1.5,2.5,x)", "hyperg_1F1(1.5,2.5,x)", grid(-10, 10, 1001), lambda x: mp.hyp1f1(1.5, 2.5, x),
     lambda x: sc.hyp1f1(1.5, 2.5, x)),
    ("hyperg_2F0(1,1,x)", "hyperg_2F0(1,1,x)", grid(-10, -0.01, 1000), lambda x: mp.hyp2f0(1, 1, x), None),
    ("hyperg_U(1.5,2.5,x)", "hyperg_U(1.5,2.5,x)", grid(0.1, 10, 1001), lambda x: mp.hyperu(1.5, 2.5, x),
     lambda x: sc.hyperu(1.5, 2.5, x)),
    ("hyperg_2F1(1,1.5,2.5,x)", "hyperg_2F1(1,1.5,2.5,x)", grid(-1, 0.499, 1001),
     lambda x: mp.hyp2f1(1, 1.5, 2.5, x), lambda x: sc.hyp2f1(1, 1.5, 2.5, x)),
    # c-a-b = 0 with 0.5 <= x < 1: Boost's 2F1.
    ("hyperg_2F1 x>=.5", "hyperg_2F1(1,1.5,2.5,x)", grid(0.5, 0.999, 100),
     lambda x: mp.hyp2f1(1, 1.5, 2.5, x), lambda x: sc.hyp2f1(1, 1.5, 2.5, x)),
    ("psi(x) near poles", "psi(x)", POLE_GRID, lambda x: mp.digamma(x), lambda x: sc.digamma(x)),
    ("psi(x)", "psi(x)", grid(0.01, 50, 1001), lambda x: mp.digamma(x), lambda x: sc.digamma(x)),
    ("psi(1,x)", "psi(1,x)", grid(0.01, 50, 1001), lambda x: mp.polygamma(1, x), lambda x: sc.polygamma(1, x)),
    ("psi_n(3,x)", "psi_n(3,x)", grid(0.01, 50, 1001), lambda x: mp.polygamma(3, x),
     lambda x: sc.polygamma(3, x)),
    ("zeta(s) near 1", "zeta(x)", NEAR_ONE_GRID, lambda s: mp.zeta(s), lambda s: sc.zeta(s)),
    ("zeta(s) s<-20", "zeta(x)", NEGATIVE_GRID, lambda s: mp.zeta(s), lambda s: sc.zeta(s)),
    ("zeta(s) 1<s<60", "zeta(x)", grid(1.05, 60, 1001), lambda s: mp.zeta(s), lambda s: sc.zeta(s)),
    ("eta(s)", "eta(x)", grid(-30.05, 30, 1001), lambda s: mp.altzeta(s),
     lambda s: (1 - 2.0 ** (1 - s)) * sc.zeta(s)),
    ("hzeta(2,x)", "hzeta(2,x)", LOG_GRID, lambda x: mp.zeta(2, x), lambda x: sc.zeta(2, x)),
    # -1 < a < 0: the recurrence's region.
    ("laguerre(100,-0.5,x)", "laguerre(100,-0.5,x)", grid(0.01, 400, 1001), lambda x: mp.laguerre(100, -0.5, x),
     lambda x: sc.eval_genlaguerre(100, -0.5, x)),
    ("erf_Q(x)", "erf_Q(x)", grid(-10, 37, 1001), lambda x: mp.ncdf(-x), lambda x: sc.ndtr(-x)),
    ("hazard(x)", "hazard(x)", grid(-10, 30, 1001), lambda x: mp.npdf(x) / mp.ncdf(-x),
     lambda x: np.exp(-0.5 * x * x - sc.log_ndtr(-x)) / np.sqrt(2 * np.pi)),
    ("Ei(x)", "Ei(x)", grid(-50.05, 50.05, 1002), lambda x: mp.ei(x), lambda x: sc.expi(x)),
    ("Chi(x)", "Chi(x)", grid(0.01, 50, 1001), lambda x: mp.chi(x), lambda x: sc.shichi(x)[1]),
    ("Ci(x)", "Ci(x)", grid(0.01, 50, 1001), lambda x: mp.ci(x), lambda x: sc.sici(x)[1]),
    ("Si(x)", "Si(x)", grid(-50, 50, 1001), lambda x: mp.si(x), lambda x: sc.sici(x)[0]),
    ("fermi_dirac_int(2,x)", "fermi_dirac_int(2,x)", grid(-20, 40, 1001),
     lambda x: -mp.polylog(3, -mp.exp(x)), None),
    ("lambert_w(0,x)", "lambert_w(0,x)", grid(-0.3678, 50, 1001), lambda x: mp.lambertw(x),
     lambda x: sc.lambertw(x).real),
    ("lambert_w(-1,x)", "lambert_w(-1,x)", grid(-0.3678, -0.0001, 1001), lambda x: mp.lambertw(x, -1),
     lambda x: sc.lambertw(x, -1).real),
    ("mathieu_aq(0,4,q)", "mathieu_aq(0,4,x)", grid(0.25, 25, 41), lambda q: mathieu_value(False, 4, q),
     lambda q: sc.mathieu_a(4, q)),
    # GSL's normalisation is scipy's times sqrt(pi/2).
    ("mathieu_McMs(0,1,10,1,x)", "mathieu_McMs(0,1,10,1,x)", grid(0.05, 2, 40),
     lambda x: mathieu_series(False, 1, 10, 1, x), lambda x: sc.mathieu_modcem1(10, 1, x)[0] * np.sqrt(np.pi / 2)),
    ("mathieu_McMs(0,1,20,1,x)", "mathieu_McMs(0,1,20,1,x)", grid(0.05, 2, 40),
     lambda x: mathieu_series(False, 1, 20, 1, x), lambda x: sc.mathieu_modcem1(20, 1, x)[0] * np.sqrt(np.pi / 2)),
    ("mathieu_McMs(1,2,10,5,x)", "mathieu_McMs(1,2,10,5,x)", grid(0.05, 2, 40),
     lambda x: mathieu_series(True, 2, 10, 5, x), lambda x: sc.mathieu_modsem2(10, 5, x)[0] * np.sqrt(np.pi / 2)),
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


def max_relative(values, refs, scales=None):
    worst, skipped = 0.0, 0
    for k, (v, r) in enumerate(zip(values, refs)):
        if v is None or not mp.isfinite(r) or r == 0 or (isinstance(v, float) and math.isnan(v)):
            skipped += 1
            continue
        d = scales[k] if scales else r
        worst = max(worst, float(abs((mp.mpf(v) - r) / d)))
    return worst, skipped


def main():
    zelvara = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else "build/bin/zelvara")
    print("%-24s %6s %14s %6s %14s %6s" % ("builtin", "points", "ours", "left", "scipy", "left"))
    picked = sys.argv[2] if len(sys.argv) > 2 else ""
    for label, call, xs, reference, peer, *scale in ROWS:
        if picked not in label:
            continue
        refs = [reference(x) for x in xs]
        scales = [scale[0](x) for x in xs] if scale else None
        a, a_left = max_relative(ours(zelvara, call, xs), refs, scales)
        if peer is None:
            print("%-24s %6d %14.3e %6d %14s %6s" % (label, len(xs), a, a_left, "-", "-"))
            continue
        with np.errstate(all="ignore"):
            theirs = [float(v) for v in np.asarray(peer(np.array(xs, dtype=float)), dtype=float)]
        b, b_left = max_relative(theirs, refs, scales)
        print("%-24s %6d %14.3e %6d %14.3e %6d" % (label, len(xs), a, a_left, b, b_left))


if __name__ == "__main__":
    main()
