// hyperg_0F1(c, x), hyperg_1F1(a, b, x), hyperg_2F0(a, b, x), hyperg_U(a, b, x) and
// hyperg_2F1(a, b, c, x): the hypergeometric functions element by element, always a double
// result. GSL evaluates them, except where its values are wrong without a report: 1F1 with b
// negative and not an integer, and 2F1 with c-a-b an integer and 0.5 <= x < 1, go to Boost.Math.
#include <cmath>
#include <exception>
#include <stdexcept>

#include <gsl/gsl_sf_hyperg.h>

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

}  // namespace zelv
