// fermi_dirac_half(n, x), fermi_dirac_int(j, x) and fermi_dirac_inc0(x, b): the complete
// Fermi-Dirac integrals of orders n/2 (n = -1, 1, 3) and j, and the incomplete one of order 0,
// element by element through GSL.
#include <gsl/gsl_sf_fermi_dirac.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

struct half_order {
    double (*value)(double);
    const char* call;  // GSL's text when the call fails
};

// By n = -1, 1, 3.
const half_order half_orders[] = {
    {gsl_sf_fermi_dirac_mhalf, "gsl_sf_fermi_dirac_mhalf_e(x, &result)"},
    {gsl_sf_fermi_dirac_half, "gsl_sf_fermi_dirac_half_e(x, &result)"},
    {gsl_sf_fermi_dirac_3half, "gsl_sf_fermi_dirac_3half_e(x, &result)"},
};

struct fermi_dirac_half_n_x {
    using operands = std::tuple<selector_role, real_role>;
    using result = single_if_any_single;
    // n: one element, exactly -1, 1 or 3 in its own type; tested before x.
    template <class N, class X> static const half_order* prepare(const matrix<N>& n, const matrix<X>&) {
        if (n.size() == 1) {
            const N v = n.data()[0];
            if (v == N(-1)) return &half_orders[0];
            if (v == N(1)) return &half_orders[1];
            if (v == N(3)) return &half_orders[2];
        }
        argument_error();
    }
    static double eval(SfErrorState& state, const half_order* f, double x) {
        return sf_checked(state, f->call, f->value, x);
    }
};

struct fermi_dirac_int_j_x {
    using operands = std::tuple<int_role, real_role>;
    using result = single_if_any_single;
    static double eval(SfErrorState& state, int j, double x) {
        return sf_checked(state, "gsl_sf_fermi_dirac_int_e(j, x, &result)", gsl_sf_fermi_dirac_int, j, x);
    }
};

struct fermi_dirac_inc0_x_b {
    using operands = std::tuple<real_role, real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double x, double b) {
        return sf_checked(state, "gsl_sf_fermi_dirac_inc_0_e(x, b, &result)", gsl_sf_fermi_dirac_inc_0, x, b);
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_fermi_dirac_half_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::fermi_dirac_half_n_x>(in, out);
}
void proto_fermi_dirac_int_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::fermi_dirac_int_j_x>(in, out);
}
void proto_fermi_dirac_inc0_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::fermi_dirac_inc0_x_b>(in, out);
}

}  // namespace zelv
