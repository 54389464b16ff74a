// beta(a, b) and betaln(z, w): the Euler beta function B(a, b) and its logarithm element by
// element through GSL, always double. betaln's result takes w's dims where both are arrays.
#include <gsl/gsl_sf_gamma.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

struct beta_a_b {
    using operands = std::tuple<real_role, real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double a, double b) {
        return sf_checked(state, "gsl_sf_beta_e(x, y, &result)", gsl_sf_beta, a, b);
    }
};

struct betaln_z_w {
    using operands = std::tuple<real_role, real_role>;
    using result = always_double;
    static constexpr int shape_operand = 1;
    static double eval(SfErrorState& state, double z, double w) {
        return sf_checked(state, "gsl_sf_lnbeta_e(x, y, &result)", gsl_sf_lnbeta, z, w);
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_beta_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::beta_a_b>(in, out); }
void proto_betaln_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::betaln_z_w>(in, out); }

}  // namespace zelv
