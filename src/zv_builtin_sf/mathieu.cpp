// mathieu_aq(k, n, q) and mathieu_sece(k, n, q, x): the characteristic values a_n(q) (k = 0)
// and b_n(q) (k = 1), and the angular functions ce_n(q, x) (k = 0) and se_n(q, x) (k = 1),
// element by element through GSL.
#include <gsl/gsl_sf_mathieu.h>

#include "mathieu.hpp"
#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

struct characteristic {
    double (*value)(int, double);
    const char* call;  // GSL's text when the call fails
};

// By k: a, b.
const characteristic characteristics[] = {
    {gsl_sf_mathieu_a, "gsl_sf_mathieu_a_e(order, qq, &result)"},
    {gsl_sf_mathieu_b, "gsl_sf_mathieu_b_e(order, qq, &result)"},
};

struct angular {
    double (*value)(int, double, double);
    const char* call;
};

// By k: ce, se.
const angular angulars[] = {
    {gsl_sf_mathieu_ce, "gsl_sf_mathieu_ce_e(order, qq, zz, &result)"},
    {gsl_sf_mathieu_se, "gsl_sf_mathieu_se_e(order, qq, zz, &result)"},
};

// k: one element, 0 or 1 in its own type; tested before the other operands.
template <class T> int zero_or_one(const matrix<T>& k) {
    const int c = k.size() == 1 ? choice_of(k.data()[0], 2) : -1;
    if (c < 0) argument_error();
    return c;
}

struct mathieu_aq_k_n_q {
    using operands = std::tuple<selector_role, mathieu_order_role, real_role>;
    using result = single_if_any_single;
    template <class K, class N, class Q>
    static const characteristic* prepare(const matrix<K>& k, const matrix<N>&, const matrix<Q>&) {
        return &characteristics[zero_or_one(k)];
    }
    static double eval(SfErrorState& state, const characteristic* f, int order, double q) {
        return sf_checked(state, f->call, f->value, order, q);
    }
};

struct mathieu_sece_k_n_q_x {
    using operands = std::tuple<selector_role, mathieu_order_role, real_role, real_role>;
    using result = single_if_any_single;
    static constexpr std::array<unsigned, 4> accepts{floating_types, floating_types, all_types, all_types};
    template <class K, class N, class Q, class X>
    static const angular* prepare(const matrix<K>& k, const matrix<N>&, const matrix<Q>&, const matrix<X>&) {
        return &angulars[zero_or_one(k)];
    }
    static double eval(SfErrorState& state, const angular* f, int order, double q, double x) {
        return sf_checked(state, f->call, f->value, order, q, x);
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_mathieu_aq_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::mathieu_aq_k_n_q>(in, out);
}
void proto_mathieu_sece_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::mathieu_sece_k_n_q_x>(in, out);
}

}  // namespace zelv
