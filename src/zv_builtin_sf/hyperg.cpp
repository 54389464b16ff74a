// hyperg_0F1(c, x), hyperg_1F1(a, b, x), hyperg_2F0(a, b, x), hyperg_U(a, b, x) and
// hyperg_2F1(a, b, c, x): the hypergeometric functions element by element, always a double
// result. GSL evaluates them, except where its values are wrong without a report: 1F1 with b
// negative and not an integer, and 2F1 with c-a-b an integer and 0.5 <= x < 1, go to Boost.Math.
// hyperg_2F1_renorm(a, b, c, x), 2F1/Γ(c), gives a single result for a single operand; at
// c = 0, -1, -2, ... it is the limit, and in 2F1's Boost region Boost's 2F1 over Boost's Γ(c).
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include <gsl/gsl_sf_gamma.h>
#include <gsl/gsl_sf_hyperg.h>
#include <gsl/gsl_sf_result.h>

// With Boost 1.74 these come before the pFq header, or it does not link.
#include <boost/math/special_functions/expm1.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/special_functions/hypergeometric_1F1.hpp>
#include <boost/math/special_functions/hypergeometric_pFq.hpp>

#include "hyperg.hpp"
#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

constexpr char hyperg_0F1_call[] = "gsl_sf_hyperg_0F1_e(c, x, &result)";
constexpr char hyperg_1F1_call[] = "gsl_sf_hyperg_1F1_e(a, b, x, &result)";
constexpr char hyperg_2F0_call[] = "gsl_sf_hyperg_2F0_e(a, b, x, &result)";
constexpr char hyperg_U_call[] = "gsl_sf_hyperg_U_e(a, b, x, &result)";
constexpr char hyperg_2F1_call[] = "gsl_sf_hyperg_2F1_e(a, b, c, x, &result)";
constexpr char hyperg_2F1_renorm_call[] = "gsl_sf_hyperg_2F1_renorm_e(a, b, c, x, &result)";

bool hyperg_1F1_by_boost(double b) { return b < 0 && b != std::nearbyint(b); }

bool hyperg_2F1_by_boost(double a, double b, double c, double x) {
    const double d = c - a - b;
    return x >= 0.5 && x < 1 && std::isfinite(d) && d == std::nearbyint(d);
}

namespace {

// A Boost evaluation that throws, or gives no finite value, fails with the GSL call's text.
template <class F> double boost_checked(const char* call_text, F evaluate) {
    double r;
    try {
        r = evaluate();
    } catch (const std::exception&) {
        throw std::runtime_error(call_text);
    }
    if (!std::isfinite(r)) throw std::runtime_error(call_text);
    return r;
}

// m = 0, 1, 2, ... for c = -m (and finite).
bool is_pole_of_gamma(double c) { return c <= 0 && std::isfinite(c) && c == std::nearbyint(c); }

// -k with 0 <= k <= m: a factor of (a)_(m+1) is 0.
bool ends_series_by(double a, double m) { return a <= 0 && a >= -m && a == std::nearbyint(a); }

// Up to this m the coefficient is the product of its factors (exact for integer a and b);
// above it the logarithms of its Pochhammer symbols, so that the cost stays bounded.
constexpr double product_terms = 1000;

// (a)_(m+1) (b)_(m+1) / (m+1)! x^(m+1).
double pole_coefficient(SfErrorState& state, double a, double b, double m, double x) {
    if (m <= product_terms) {
        double p = 1;
        for (double k = 0; k <= m; ++k) p *= (a + k) * (b + k) / (k + 1) * x;
        return p;
    }
    gsl_sf_result la, lb;
    double sa = 0, sb = 0;
    gsl_sf_lnpoch_sgn_e(a, m + 1, &la, &sa);
    gsl_sf_lnpoch_sgn_e(b, m + 1, &lb, &sb);
    const double lf = gsl_sf_lngamma(m + 2);
    if (state.raised) {
        state.raised = false;
        throw std::runtime_error(hyperg_2F1_renorm_call);
    }
    const double sx = x < 0 && std::fmod(m + 1, 2) != 0 ? -1 : 1;
    return sa * sb * sx * std::exp(la.val + lb.val - lf + (m + 1) * std::log(std::fabs(x)));
}

// 2F1(a, b; -m; x) / Γ(-m) as the limit
// (a)_(m+1) (b)_(m+1) / (m+1)! x^(m+1) 2F1(a+m+1, b+m+1; m+2; x).
double renorm_at_pole(SfErrorState& state, double a, double b, double m, double x) {
    if (ends_series_by(a, m) || ends_series_by(b, m) || x == 0) return 0;
    // Beyond the double range either way fails, as GSL's own overflow and underflow do.
    const double coefficient = pole_coefficient(state, a, b, m, x);
    if (coefficient == 0 || !std::isfinite(coefficient)) throw std::runtime_error(hyperg_2F1_renorm_call);
    double f;
    try {
        f = hyperg_2F1_checked(state, a + m + 1, b + m + 1, m + 2, x);
    } catch (const std::runtime_error&) {
        throw std::runtime_error(hyperg_2F1_renorm_call);
    }
    const double r = coefficient * f;
    if (!std::isfinite(r) || (r == 0 && f != 0)) throw std::runtime_error(hyperg_2F1_renorm_call);
    return r;
}

}  // namespace

double hyperg_0F1_checked(SfErrorState& state, double c, double x) {
    return sf_checked(state, hyperg_0F1_call, gsl_sf_hyperg_0F1, c, x);
}

double hyperg_1F1_checked(SfErrorState& state, double a, double b, double x) {
    if (hyperg_1F1_by_boost(b) && !std::isnan(a) && !std::isnan(x))
        return boost_checked(hyperg_1F1_call, [&] { return boost::math::hypergeometric_1F1(a, b, x); });
    return sf_checked(state, hyperg_1F1_call, gsl_sf_hyperg_1F1, a, b, x);
}

double hyperg_2F0_checked(SfErrorState& state, double a, double b, double x) {
    return sf_checked(state, hyperg_2F0_call, gsl_sf_hyperg_2F0, a, b, x);
}

double hyperg_U_checked(SfErrorState& state, double a, double b, double x) {
    return sf_checked(state, hyperg_U_call, gsl_sf_hyperg_U, a, b, x);
}

double hyperg_2F1_checked(SfErrorState& state, double a, double b, double c, double x) {
    // With a or b zero every term past the first vanishes: the value is 1 wherever GSL evaluates
    // (its transformations for x >= 0.5 raise a domain error or, for c = 0, give a wrong value).
    if ((a == 0 || b == 0) && !std::isnan(a) && !std::isnan(b) && !std::isnan(c) && std::fabs(x) <= 1) return 1;
    if (hyperg_2F1_by_boost(a, b, c, x)) {
        return boost_checked(hyperg_2F1_call, [&] {
            double error = 0;
            const double r = boost::math::hypergeometric_pFq({a, b}, {c}, x, &error);
            if (!(error <= 1e-12 * std::fabs(r))) throw std::runtime_error(hyperg_2F1_call);
            return r;
        });
    }
    return sf_checked(state, hyperg_2F1_call, gsl_sf_hyperg_2F1, a, b, c, x);
}

double hyperg_2F1_renorm_checked(SfErrorState& state, double a, double b, double c, double x) {
    if (is_pole_of_gamma(c) && !std::isnan(a) && !std::isnan(b) && !std::isnan(x))
        return renorm_at_pole(state, a, b, -c, x);
    if (hyperg_2F1_by_boost(a, b, c, x)) {
        // Either evaluation failing fails with our text. Γ(c) in extended precision stays in range
        // past c = 171.6; a quotient below the normal doubles fails, as GSL's underflow does.
        return boost_checked(hyperg_2F1_renorm_call, [&] {
            const long double q = static_cast<long double>(hyperg_2F1_checked(state, a, b, c, x)) /
                                  boost::math::tgamma(static_cast<long double>(c));
            const double r = static_cast<double>(q);
            if (q != 0 && !(std::fabs(r) >= std::numeric_limits<double>::min()))
                throw std::runtime_error(hyperg_2F1_renorm_call);
            return r;
        });
    }
    return sf_checked(state, hyperg_2F1_renorm_call, gsl_sf_hyperg_2F1_renorm, a, b, c, x);
}

namespace {

struct hyperg_0F1_c_x {
    using operands = std::tuple<real_role, real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double c, double x) { return hyperg_0F1_checked(state, c, x); }
};

template <double (*F)(SfErrorState&, double, double, double)> struct hyperg_three {
    using operands = std::tuple<real_role, real_role, real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double a, double b, double x) { return F(state, a, b, x); }
};

struct hyperg_2F1_a_b_c_x {
    using operands = std::tuple<real_role, real_role, real_role, real_role>;
    using result = always_double;
    static constexpr std::array<unsigned, 4> accepts{floating_types, floating_types, floating_types, floating_types};
    static double eval(SfErrorState& state, double a, double b, double c, double x) {
        return hyperg_2F1_checked(state, a, b, c, x);
    }
};

struct hyperg_2F1_renorm_a_b_c_x {
    using operands = std::tuple<real_role, real_role, real_role, real_role>;
    using result = single_if_any_single;
    static double eval(SfErrorState& state, double a, double b, double c, double x) {
        return hyperg_2F1_renorm_checked(state, a, b, c, x);
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_hyperg_0F1_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::hyperg_0F1_c_x>(in, out); }
void proto_hyperg_1F1_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::hyperg_three<sf::hyperg_1F1_checked>>(in, out);
}
void proto_hyperg_2F0_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::hyperg_three<sf::hyperg_2F0_checked>>(in, out);
}
void proto_hyperg_U_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::hyperg_three<sf::hyperg_U_checked>>(in, out);
}
void proto_hyperg_2F1_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::hyperg_2F1_a_b_c_x>(in, out);
}
void proto_hyperg_2F1_renorm_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::hyperg_2F1_renorm_a_b_c_x>(in, out);
}

}  // namespace zelv
