// besseli(x), besseli(n, x), besseli(n, x, scale), besselk(n, x) and besselk(n, x, scale): the
// modified Bessel functions I and K of real order, element by element through GSL, scale 1
// giving exp(-|x|) I or exp(x) K.
#include <cmath>
#include <stdexcept>

#include <gsl/gsl_sf_bessel.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

constexpr const char* i_call = "gsl_sf_bessel_Inu_e(nu, x, &result)";
constexpr const char* i_scaled_call = "gsl_sf_bessel_Inu_scaled_e(nu, x, &result)";

// I0(x), times exp(-|x|) when scaled. Up to |x| = 3 GSL's series is off by up to 2 ulps: there
// the power series sum((x^2/4)^k / k!^2), all terms positive, is summed in extended precision.
double bessel_i0(SfErrorState& state, bool scaled, double x, const char* call) {
    if (std::fabs(x) <= 3.0) {
        const long double q = 0.25L * x * x;
        long double sum = 1.0L, term = 1.0L;
        for (int k = 1; k < 40 && term > 1e-21L * sum; ++k) {
            term *= q / (static_cast<long double>(k) * k);
            sum += term;
        }
        return static_cast<double>(scaled ? sum * std::exp(-std::fabs(static_cast<long double>(x))) : sum);
    }
    return scaled ? sf_checked(state, call, gsl_sf_bessel_I0_scaled, x) : sf_checked(state, call, gsl_sf_bessel_I0, x);
}

// GSL's Inu gives NaN, unreported, for order 0 beyond x of about 287: order 0 goes to I0, over
// Inu's own domain (x >= 0), and fails with Inu's text.
double order_zero_i(SfErrorState& state, bool scaled, double x) {
    const char* call = scaled ? i_scaled_call : i_call;
    if (x < 0) throw std::runtime_error(call);
    try {
        return bessel_i0(state, scaled, x, call);
    } catch (const std::runtime_error&) {
        throw std::runtime_error(call);
    }
}

double bessel_i(SfErrorState& state, bool scaled, double nu, double x) {
    if (nu == 0) return order_zero_i(state, scaled, x);
    return scaled ? sf_checked(state, i_scaled_call, gsl_sf_bessel_Inu_scaled, nu, x)
                  : sf_checked(state, i_call, gsl_sf_bessel_Inu, nu, x);
}

// A scale of exactly one element equal to 0 or 1 (in its own type); otherwise "请检查输入参数！".
template <class S> bool scaled_by(const matrix<S>& scale) {
    const int c = scale.size() == 1 ? choice_of(scale.data()[0], 2) : -1;
    if (c < 0) argument_error();
    return c == 1;
}

struct besseli_x {
    using operands = std::tuple<real_role>;
    using result = single_if_any_single;
    static double eval(SfErrorState& state, double x) {
        return bessel_i0(state, false, x, "gsl_sf_bessel_I0_e(x, &result);");
    }
};

struct besseli_n_x {
    using operands = std::tuple<real_role, real_role>;
    using result = single_if_any_single;
    static double eval(SfErrorState& state, double nu, double x) { return bessel_i(state, false, nu, x); }
};

struct besseli_n_x_scale {
    using operands = std::tuple<real_role, real_role, selector_role>;
    using result = single_if_any_single;
    template <class N, class X, class S> static bool prepare(const matrix<N>&, const matrix<X>&, const matrix<S>& s) {
        return scaled_by(s);
    }
    static double eval(SfErrorState& state, bool scaled, double nu, double x) { return bessel_i(state, scaled, nu, x); }
};

struct besselk_n_x {
    using operands = std::tuple<real_role, real_role>;
    using result = single_if_any_single;
    static double eval(SfErrorState& state, double nu, double x) {
        return sf_checked(state, "gsl_sf_bessel_Knu_e(nu, x, &result)", gsl_sf_bessel_Knu, nu, x);
    }
};

struct besselk_n_x_scale {
    using operands = std::tuple<real_role, real_role, selector_role>;
    using result = single_if_any_single;
    template <class N, class X, class S> static bool prepare(const matrix<N>&, const matrix<X>&, const matrix<S>& s) {
        return scaled_by(s);
    }
    static double eval(SfErrorState& state, bool scaled, double nu, double x) {
        return scaled ? sf_checked(state, "gsl_sf_bessel_Knu_scaled_e(nu, x, &result)", gsl_sf_bessel_Knu_scaled, nu, x)
                      : sf_checked(state, "gsl_sf_bessel_Knu_e(nu, x, &result)", gsl_sf_bessel_Knu, nu, x);
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_besseli_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::besseli_x, sf::besseli_n_x, sf::besseli_n_x_scale>(in, out);
}

void proto_besselk_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::besselk_n_x, sf::besselk_n_x_scale>(in, out);
}

}  // namespace zelv
