#include "bessel_jy.hpp"

#include <algorithm>
#include <cmath>

#include <gsl/gsl_sf_bessel.h>

namespace zelv::sf {

namespace {

// x / max(1, nu^2) from which the expansion is used: there its terms fall below 1e-18 within
// a dozen, while GSL's values drift from a few ulps of the envelope sqrt(2/(pi x)) at 1e2 to
// about 1e2 ulps at 1e3 and 1e4 at 1e5.
constexpr double asymptotic_ratio = 100.0;

// sin(pi t) and cos(pi t), t reduced modulo 2 without error: t = q/2 + f with |f| <= 1/4.
void sincos_pi(double t, double& s, double& c) {
    const double r = std::fmod(t, 2.0);
    const double q = std::nearbyint(2.0 * r);
    const double f = r - 0.5 * q;
    const double sf = std::sin(M_PI * f), cf = std::cos(M_PI * f);
    switch ((static_cast<int>(q) % 4 + 4) % 4) {
    case 0: s = sf, c = cf; break;
    case 1: s = cf, c = -sf; break;
    case 2: s = -sf, c = -cf; break;
    default: s = -cf, c = sf; break;
    }
}

// J = sqrt(2/(pi x)) (P cos w - Q sin w) and Y = sqrt(2/(pi x)) (P sin w + Q cos w), w = x - phi,
// phi = (nu/2 + 1/4) pi, with P = 1 - a2/x^2 + a4/x^4 - ..., Q = a1/x - a3/x^3 + ... and
// a_k/a_(k-1) = (4nu^2 - (2k-1)^2)/(8k).
double hankel_expansion(double nu, double x, bool y) {
    if (std::isinf(x)) return 0.0;  // the envelope's limit
    const double mu = 4.0 * nu * nu;
    double p = 1.0, q = 0.0, term = 1.0;
    for (int k = 1; k <= 40; ++k) {
        const double odd = 2.0 * k - 1.0;
        term *= (mu - odd * odd) / (8.0 * k * x);
        switch (k % 4) {
        case 1: q += term; break;
        case 2: p -= term; break;
        case 3: q -= term; break;
        default: p += term; break;
        }
        if (std::fabs(term) < 1e-18) break;
    }
    // cos and sin of phi from those of nu/2 turned by a quarter of pi; cos x and sin x come
    // from the maths library, whose reduction is exact for every x.
    double sa, ca;
    sincos_pi(0.5 * nu, sa, ca);
    const double cphi = (ca - sa) * M_SQRT1_2, sphi = (sa + ca) * M_SQRT1_2;
    double sx, cx;
    ::sincos(x, &sx, &cx);
    // cos w = cos x cos phi + sin x sin phi, sin w = sin x cos phi - cos x sin phi.
    const double sum = y ? sx * (p * cphi + q * sphi) + cx * (q * cphi - p * sphi)
                         : cx * (p * cphi + q * sphi) + sx * (p * sphi - q * cphi);
    return sum * (0.79788456080286535588 / std::sqrt(x));  // sqrt(2/pi)
}

}  // namespace

bool bessel_jy_asymptotic(double nu, double x) { return x >= asymptotic_ratio * std::max(1.0, nu * nu); }

double bessel_j_large_x(double nu, double x) { return hankel_expansion(nu, x, false); }

double bessel_y_large_x(double nu, double x) { return hankel_expansion(nu, x, true); }

bool try_bessel_j(SfErrorState& state, double nu, double x, double& value) {
    if (bessel_jy_asymptotic(nu, x)) {
        value = bessel_j_large_x(nu, x);
        return true;
    }
    value = gsl_sf_bessel_Jnu(nu, x);
    if (state.raised) [[unlikely]] {
        state.raised = false;
        return false;
    }
    return !(std::isnan(value) && !std::isnan(nu) && !std::isnan(x));
}

double guarded_bessel_jnu(SfErrorState& state, double nu, double x) {
    if (bessel_jy_asymptotic(nu, x)) return bessel_j_large_x(nu, x);
    return sf_checked(state, bessel_j_call, gsl_sf_bessel_Jnu, nu, x);
}

double guarded_bessel_ynu(SfErrorState& state, double nu, double x) {
    if (bessel_jy_asymptotic(nu, x)) return bessel_y_large_x(nu, x);
    return sf_checked(state, bessel_y_call, gsl_sf_bessel_Ynu, nu, x);
}

}  // namespace zelv::sf
