// synchrotron(k, x) and transport(n, x): the synchrotron functions (k = 1, 2) and the transport
// integrals J(n, x) (n = 2 .. 5) element by element through GSL. The selector is one element
// compared in its own type, never rounded; the result is single when the selector or x is single.
#include <iterator>

#include <gsl/gsl_sf_synchrotron.h>
#include <gsl/gsl_sf_transport.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

struct selected_function {
    double (*value)(double);
    const char* call;  // GSL's text when the call fails
};

struct synchrotron_functions {
    static constexpr int first = 1;
    static constexpr selected_function rows[] = {
        {gsl_sf_synchrotron_1, "gsl_sf_synchrotron_1_e(x, &result)"},
        {gsl_sf_synchrotron_2, "gsl_sf_synchrotron_2_e(x, &result)"},
    };
};

struct transport_functions {
    static constexpr int first = 2;
    static constexpr selected_function rows[] = {
        {gsl_sf_transport_2, "gsl_sf_transport_2_e(x, &result)"},
        {gsl_sf_transport_3, "gsl_sf_transport_3_e(x, &result)"},
        {gsl_sf_transport_4, "gsl_sf_transport_4_e(x, &result)"},
        {gsl_sf_transport_5, "gsl_sf_transport_5_e(x, &result)"},
    };
};

// The selector: one element equal to one of the table's values; otherwise "请检查输入参数！",
// also before an empty x.
template <class Table> struct selected_x {
    using operands = std::tuple<selector_role, real_role>;
    using result = single_if_any_single;
    template <class K, class X> static const selected_function* prepare(const matrix<K>& k, const matrix<X>&) {
        constexpr int count = static_cast<int>(std::size(Table::rows));
        const int c = k.size() == 1 ? choice_of(k.data()[0], Table::first + count) : -1;
        if (c < Table::first) argument_error();
        return &Table::rows[c - Table::first];
    }
    static double eval(SfErrorState& state, const selected_function* f, double x) {
        return sf_checked(state, f->call, f->value, x);
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_synchrotron_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::selected_x<sf::synchrotron_functions>>(in, out);
}
void proto_transport_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::selected_x<sf::transport_functions>>(in, out);
}

}  // namespace zelv
