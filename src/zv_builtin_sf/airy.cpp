// airy(x), airy(k, x) and airy(k, x, scale): the Airy functions Ai and Bi and their
// derivatives, chosen by k, element by element through GSL, optionally times exp(t) (Ai, Ai')
// or exp(-|t|) (Bi, Bi') with t = x^1.5 * 2/3.
#include <cmath>

#include <gsl/gsl_mode.h>
#include <gsl/gsl_sf_airy.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

struct airy_function {
    double (*value)(double, gsl_mode_t);
    const char* call;  // GSL's text when the call fails
};

// By k: Ai, Ai', Bi, Bi'.
const airy_function airy_functions[] = {
    {gsl_sf_airy_Ai, "gsl_sf_airy_Ai_e(x, mode, &result)"},
    {gsl_sf_airy_Ai_deriv, "gsl_sf_airy_Ai_deriv_e(x, mode, &result)"},
    {gsl_sf_airy_Bi, "gsl_sf_airy_Bi_e(x, mode, &result)"},
    {gsl_sf_airy_Bi_deriv, "gsl_sf_airy_Bi_deriv_e(x, mode, &result)"},
};

struct airy_setup {
    const airy_function* function;
    bool scaled;
};

double airy_value(SfErrorState& state, const airy_setup& s, double x) {
    if (!s.scaled) return sf_checked(state, s.function->call, s.function->value, x, GSL_PREC_DOUBLE);
    // The factor first; a negative x makes it NaN, whatever GSL gives.
    const double t = std::pow(x, 1.5) * 0.6666666666666666;
    const double factor = s.function < airy_functions + 2 ? std::exp(t) : std::exp(-std::fabs(t));
    return sf_checked(state, s.function->call, s.function->value, x, GSL_PREC_DOUBLE) * factor;
}

// A selector of exactly one element equal to one of 0 .. n-1; otherwise "请检查输入参数！".
template <class T> int one_choice(const matrix<T>& m, int n) {
    const int c = m.size() == 1 ? choice_of(m.data()[0], n) : -1;
    if (c < 0) argument_error();
    return c;
}

struct airy_x {
    using operands = std::tuple<real_role>;
    using result = single_if_any_single;
    static double eval(SfErrorState& state, double x) {
        return sf_checked(state, airy_functions[0].call, airy_functions[0].value, x, GSL_PREC_DOUBLE);
    }
};

struct airy_k_x {
    using operands = std::tuple<selector_role, real_role>;
    using result = single_if_any_single;
    // Only k's first element counts; an empty k has none.
    template <class K, class X> static airy_setup prepare(const matrix<K>& k, const matrix<X>&) {
        const int c = k.size() >= 1 ? choice_of(k.data()[0], 4) : -1;
        if (c < 0) argument_error();
        return {&airy_functions[c], false};
    }
    static double eval(SfErrorState& state, const airy_setup& s, double x) { return airy_value(state, s, x); }
};

struct airy_k_x_scale {
    using operands = std::tuple<selector_role, real_role, selector_role>;
    using result = single_if_any_single;
    template <class K, class X, class S>
    static airy_setup prepare(const matrix<K>& k, const matrix<X>&, const matrix<S>& scale) {
        const int c = one_choice(k, 4);
        return {&airy_functions[c], one_choice(scale, 2) == 1};
    }
    static double eval(SfErrorState& state, const airy_setup& s, double x) { return airy_value(state, s, x); }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_airy_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::airy_x, sf::airy_k_x, sf::airy_k_x_scale>(in, out);
}

}  // namespace zelv
