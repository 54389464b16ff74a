// debye(n, x): the Debye function D_n(x) = n/x^n ∫0^x t^n/(e^t - 1) dt of one order n = 1 .. 6
// over every element of x, through GSL. The result is single when n or x is single.
#include <gsl/gsl_sf_debye.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

struct debye_function {
    double (*value)(double);
    const char* call;  // GSL's text when the call fails
};

// By order, from 1.
const debye_function debye_functions[] = {
    {gsl_sf_debye_1, "gsl_sf_debye_1_e(x, &result)"}, {gsl_sf_debye_2, "gsl_sf_debye_2_e(x, &result)"},
    {gsl_sf_debye_3, "gsl_sf_debye_3_e(x, &result)"}, {gsl_sf_debye_4, "gsl_sf_debye_4_e(x, &result)"},
    {gsl_sf_debye_5, "gsl_sf_debye_5_e(x, &result)"}, {gsl_sf_debye_6, "gsl_sf_debye_6_e(x, &result)"},
};

struct debye_n_x {
    using operands = std::tuple<selector_role, real_role>;
    using result = single_if_any_single;
    // n is one element equal to 1 .. 6, settled before x's shape is looked at.
    template <class N, class X> static const debye_function* prepare(const matrix<N>& n, const matrix<X>&) {
        const int order = n.size() == 1 ? choice_of(n.data()[0], 7) : -1;
        if (order < 1) argument_error();
        return &debye_functions[order - 1];
    }
    static double eval(SfErrorState& state, const debye_function* f, double x) {
        return sf_checked(state, f->call, f->value, x);
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_debye_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::debye_n_x>(in, out); }

}  // namespace zelv
