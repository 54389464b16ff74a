// conicalP(mu, lambda, x), conicalP_cyl_reg(m, lambda, x), conicalP_sph_reg(l, lambda, x),
// legendre_H3d(l, lambda, eta), legendre_P(l, x) and legendre_Q(l, x): the conical and Legendre
// functions element by element through GSL. Orders and degrees are integer operands, the rest
// real; the result is single when any operand is single.
#include <climits>

#include <gsl/gsl_sf_legendre.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

// Pairs a GSL function with the text passed along when it is called, so that choosing an entry
// fixes both at once and the text names the function that ran.
struct conical_function {
    double (*value)(double, double);
    const char* call;
};

// mu is a code: 1 gives P^(1/2), -1 P^(-1/2), 0 P^0 and 2 P^1.
constexpr conical_function conical_functions[] = {
    {gsl_sf_conicalP_half, "gsl_sf_conicalP_half_e(lambda, x, &result)"},
    {gsl_sf_conicalP_mhalf, "gsl_sf_conicalP_mhalf_e(lambda, x, &result)"},
    {gsl_sf_conicalP_0, "gsl_sf_conicalP_0_e(lambda, x, &result)"},
    {gsl_sf_conicalP_1, "gsl_sf_conicalP_1_e(lambda, x, &result)"},
};

// Exactly one element, compared in its own type; NaN and fractions select nothing.
template <class T> const conical_function* conical_selected(const matrix<T>& mu) {
    // An empty mu or one with several elements skips the search and ends in the argument error
    // below.
    if (mu.size() == 1) {
        const T v = mu.data()[0];
        // The position in this list is the index into conical_functions, so both must keep the
        // same order: mu = 2 matches at c = 3 and gives the entry of gsl_sf_conicalP_1. The
        // pointer stays valid during evaluation because the table has static storage.
        constexpr int codes[] = {1, -1, 0, 2};
        for (int c = 0; c < 4; ++c)
            if (v == static_cast<T>(codes[c])) return &conical_functions[c];
    }
    // No return follows, so this call has to leave by throwing; a mu of 0.5 ends here too.
    argument_error();
}

struct conicalP_mu_lambda_x {
    using operands = std::tuple<selector_role, real_role, real_role>;
    using result = single_if_any_single;
    // Only mu decides the function; lambda and x are taken just to fit the operand list. The
    // pointer returned has the type that eval takes as f.
    template <class M, class L, class X>
    static const conical_function* prepare(const matrix<M>& mu, const matrix<L>&, const matrix<X>&) {
        return conical_selected(mu);
    }
    // mu itself is not passed on: its choice is already in f, and GSL gets lambda and x alone.
    static double eval(SfErrorState& state, const conical_function* f, double lambda, double x) {
        return sf_checked(state, f->call, f->value, lambda, x);
    }
};

// These texts are named arrays because a string literal cannot be a template argument for Call.
constexpr char cyl_reg_call[] = "gsl_sf_conicalP_cyl_reg_e(m, lambda, x, &result)";
constexpr char sph_reg_call[] = "gsl_sf_conicalP_sph_reg_e(l, lambda, x, &result)";
constexpr char h3d_call[] = "gsl_sf_legendre_H3d_e(l, lambda, eta, &result)";
constexpr char pl_call[] = "gsl_sf_legendre_Pl_e(l, x, &result)";
constexpr char ql_call[] = "gsl_sf_legendre_Ql_e(l, x, &result)";

// Call and F are independent arguments, so the compiler cannot notice a text paired with the wrong
// function; the aliases below must match them.
template <const char* Call, double (*F)(int, double, double)> struct order_real_real {
    using operands = std::tuple<order_role, real_role, real_role>;
    using result = single_if_any_single;
    static double eval(SfErrorState& state, int k, double a, double b) {
        // The order is tested before GSL sees it, with the same text as the call itself.
        refuse_largest(Call, k);
        return sf_checked(state, Call, F, k, a, b);
    }
};

// The same scheme for functions of an order and one real argument.
template <const char* Call, double (*F)(int, double)> struct order_real {
    using operands = std::tuple<order_role, real_role>;
    using result = single_if_any_single;
    static double eval(SfErrorState& state, int k, double x) {
        refuse_largest(Call, k);
        return sf_checked(state, Call, F, k, x);
    }
};

using conicalP_cyl_reg_m_lambda_x = order_real_real<cyl_reg_call, gsl_sf_conicalP_cyl_reg>;
using conicalP_sph_reg_l_lambda_x = order_real_real<sph_reg_call, gsl_sf_conicalP_sph_reg>;
using legendre_H3d_l_lambda_eta = order_real_real<h3d_call, gsl_sf_legendre_H3d>;
using legendre_P_l_x = order_real<pl_call, gsl_sf_legendre_Pl>;
using legendre_Q_l_x = order_real<ql_call, gsl_sf_legendre_Ql>;

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_conicalP_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::conicalP_mu_lambda_x>(in, out);
}
void proto_conicalP_cyl_reg_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::conicalP_cyl_reg_m_lambda_x>(in, out);
}
void proto_conicalP_sph_reg_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::conicalP_sph_reg_l_lambda_x>(in, out);
}
void proto_legendre_H3d_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::legendre_H3d_l_lambda_eta>(in, out);
}
void proto_legendre_P_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::legendre_P_l_x>(in, out); }
void proto_legendre_Q_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::legendre_Q_l_x>(in, out); }

}  // namespace zelv
