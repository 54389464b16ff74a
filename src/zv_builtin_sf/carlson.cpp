// ellint_RC(x, y), ellint_RD(x, y, z), ellint_RF(x, y, z) and ellint_RJ(x, y, z, p): Carlson's
// symmetric elliptic integrals, element by element through GSL at double precision. Every
// operand is real and of any of the four element types; the result is always double, and the
// operands reach GSL in the order they were given.
#include <gsl/gsl_mode.h>
#include <gsl/gsl_sf_ellint.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

struct carlson_rc {
    using operands = std::tuple<real_role, real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double x, double y) {
        return sf_checked(state, "gsl_sf_ellint_RC_e(x, y, mode, &result)", gsl_sf_ellint_RC, x, y, GSL_PREC_DOUBLE);
    }
};

struct carlson_rd {
    using operands = std::tuple<real_role, real_role, real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double x, double y, double z) {
        return sf_checked(state, "gsl_sf_ellint_RD_e(x, y, z, mode, &result)", gsl_sf_ellint_RD, x, y, z,
                          GSL_PREC_DOUBLE);
    }
};

struct carlson_rf {
    using operands = std::tuple<real_role, real_role, real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double x, double y, double z) {
        return sf_checked(state, "gsl_sf_ellint_RF_e(x, y, z, mode, &result)", gsl_sf_ellint_RF, x, y, z,
                          GSL_PREC_DOUBLE);
    }
};

struct carlson_rj {
    using operands = std::tuple<real_role, real_role, real_role, real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double x, double y, double z, double p) {
        return sf_checked(state, "gsl_sf_ellint_RJ_e(x, y, z, p, mode, &result)", gsl_sf_ellint_RJ, x, y, z, p,
                          GSL_PREC_DOUBLE);
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_ellint_RC_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::carlson_rc>(in, out); }
void proto_ellint_RD_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::carlson_rd>(in, out); }
void proto_ellint_RF_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::carlson_rf>(in, out); }
void proto_ellint_RJ_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::carlson_rj>(in, out); }

}  // namespace zelv
