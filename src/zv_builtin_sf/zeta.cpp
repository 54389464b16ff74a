// zeta(s), eta(s) and hzeta(s, q): the Riemann zeta, Dirichlet eta and Hurwitz zeta functions
// element by element through GSL; the result is always double.
#include <gsl/gsl_sf_zeta.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

struct zeta_s {
    using operands = std::tuple<real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double s) {
        return sf_checked(state, "gsl_sf_zeta_e(s, &result)", gsl_sf_zeta, s);
    }
};

struct eta_s {
    using operands = std::tuple<real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double s) {
        return sf_checked(state, "gsl_sf_eta_e(s, &result)", gsl_sf_eta, s);
    }
};

struct hzeta_s_q {
    using operands = std::tuple<real_role, real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double s, double q) {
        return sf_checked(state, "gsl_sf_hzeta_e(s, a, &result)", gsl_sf_hzeta, s, q);
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_zeta_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::zeta_s>(in, out); }
void proto_eta_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::eta_s>(in, out); }
void proto_hzeta_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::hzeta_s_q>(in, out); }

}  // namespace zelv
