// hermite_func(n, x) and hermite_func_deriv(m, n, x): the Hermite functions psi_n and their
// derivatives element by element through GSL. Degrees and orders are integer operands, the point
// real; the result is single when any operand is single.
#include <climits>

#include <gsl/gsl_sf_hermite.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

constexpr char hermite_func_call[] = "gsl_sf_hermite_func_e(n, x, &result)";
constexpr char hermite_func_der_call[] = "gsl_sf_hermite_func_der_e(m, n, x, &result)";

struct hermite_func_n_x {
    using operands = std::tuple<order_role, real_role>;
    using result = single_if_any_single;
    static double eval(SfErrorState& state, int n, double x) {
        refuse_largest(hermite_func_call, n);
        return sf_checked(state, hermite_func_call, gsl_sf_hermite_func, n, x);
    }
};

struct hermite_func_der_m_n_x {
    using operands = std::tuple<order_role, order_role, real_role>;
    using result = single_if_any_single;
    static double eval(SfErrorState& state, int m, int n, double x) {
        refuse_largest(hermite_func_der_call, m);
        refuse_largest(hermite_func_der_call, n);
        return sf_checked(state, hermite_func_der_call, gsl_sf_hermite_func_der, m, n, x);
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_hermite_func_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::hermite_func_n_x>(in, out);
}
void proto_hermite_func_deriv_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::hermite_func_der_m_n_x>(in, out);
}

}  // namespace zelv
