// erf_Q(x), erf_Z(x) and hazard(x): the upper tail, the density and the hazard of the standard
// normal distribution element by element through GSL; always double.
#include <gsl/gsl_sf_erf.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

template <double (*Fn)(double), const char* Call> struct normal_x {
    using operands = std::tuple<real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double x) { return sf_checked(state, Call, Fn, x); }
};

constexpr char erf_Q_call[] = "gsl_sf_erf_Q_e(x, &result)";
constexpr char erf_Z_call[] = "gsl_sf_erf_Z_e(x, &result)";
constexpr char hazard_call[] = "gsl_sf_hazard_e(x, &result)";

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_erf_Q_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::normal_x<gsl_sf_erf_Q, sf::erf_Q_call>>(in, out);
}
void proto_erf_Z_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::normal_x<gsl_sf_erf_Z, sf::erf_Z_call>>(in, out);
}
void proto_hazard_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::normal_x<gsl_sf_hazard, sf::hazard_call>>(in, out);
}

}  // namespace zelv
