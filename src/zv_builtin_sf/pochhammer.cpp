// poch(a, x), lnpoch(a, x) and pochrel(a, x): the Pochhammer symbol (a)_x = Γ(a+x)/Γ(a), its
// logarithm and ((a)_x - 1)/x, element by element through GSL, always double.
#include <gsl/gsl_sf_gamma.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

struct poch_a_x {
    using operands = std::tuple<real_role, real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double a, double x) {
        return sf_checked(state, "gsl_sf_poch_e(a, x, &result)", gsl_sf_poch, a, x);
    }
};

struct lnpoch_a_x {
    using operands = std::tuple<real_role, real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double a, double x) {
        return sf_checked(state, "gsl_sf_lnpoch_e(a, x, &result)", gsl_sf_lnpoch, a, x);
    }
};

struct pochrel_a_x {
    using operands = std::tuple<real_role, real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double a, double x) {
        return sf_checked(state, "gsl_sf_pochrel_e(a, x, &result)", gsl_sf_pochrel, a, x);
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_poch_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::poch_a_x>(in, out); }
void proto_lnpoch_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::lnpoch_a_x>(in, out); }
void proto_pochrel_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::pochrel_a_x>(in, out); }

}  // namespace zelv
