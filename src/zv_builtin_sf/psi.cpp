// psi(x), psi(n, x), psi_1(x), psi_1piy(y) and psi_n(n, x): the digamma function, its
// derivatives and Re ψ(1+iy) element by element through GSL. Orders reach GSL as 32-bit integers;
// psi and psi_1 always give double, psi_n gives single when an operand is single.
#include <gsl/gsl_sf_psi.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

constexpr char psi_n_call[] = "gsl_sf_psi_n_e(n, x, &result)";

struct psi_x {
    using operands = std::tuple<real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double x) {
        return sf_checked(state, "gsl_sf_psi_e(x, &result)", gsl_sf_psi, x);
    }
};

template <class Result> struct polygamma_n_x {
    using operands = std::tuple<order_role, real_role>;
    using result = Result;
    static double eval(SfErrorState& state, int n, double x) { return sf_checked(state, psi_n_call, gsl_sf_psi_n, n, x); }
};

struct psi_1_x {
    using operands = std::tuple<real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double x) {
        return sf_checked(state, "gsl_sf_psi_1_e(x, &result)", gsl_sf_psi_1, x);
    }
};

struct psi_1piy_y {
    using operands = std::tuple<real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double y) {
        return sf_checked(state, "gsl_sf_psi_1piy_e(x, &result)", gsl_sf_psi_1piy, y);
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_psi_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::psi_x, sf::polygamma_n_x<sf::always_double>>(in, out);
}
void proto_psi_1_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::psi_1_x>(in, out); }
void proto_psi_1piy_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::psi_1piy_y>(in, out); }
void proto_psi_n_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::polygamma_n_x<sf::single_if_any_single>>(in, out);
}

}  // namespace zelv
