// bessely(n, x): Y of real order; besselh(n, x) and besselh(n, k, x): the Hankel functions
// J + iY (k = 1) and J - iY (k = 2). Element by element, Y before J.
#include <complex>
#include <type_traits>

#include "bessel_jy.hpp"
#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

struct complex_single_if_any_single {
    template <class... T>
    using type = std::conditional_t<(std::is_same_v<T, float> || ...), std::complex<float>, std::complex<double>>;
};

struct bessely_n_x {
    using operands = std::tuple<real_role, real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double nu, double x) { return guarded_bessel_ynu(state, nu, x); }
};

std::complex<double> hankel(SfErrorState& state, bool second, double nu, double x) {
    const double y = guarded_bessel_ynu(state, nu, x);
    const double j = guarded_bessel_jnu(state, nu, x);
    return {j, second ? -y : y};
}

struct besselh_n_x {
    using operands = std::tuple<real_role, real_role>;
    using result = complex_single_if_any_single;
    static std::complex<double> eval(SfErrorState& state, double nu, double x) { return hankel(state, false, nu, x); }
};

struct besselh_n_k_x {
    using operands = std::tuple<real_role, selector_role, real_role>;
    using result = complex_single_if_any_single;
    // k: exactly one element equal to 1 or 2 in its own type; true for the second kind.
    template <class N, class K, class X> static bool prepare(const matrix<N>&, const matrix<K>& k, const matrix<X>&) {
        const int c = k.size() == 1 ? choice_of(k.data()[0], 3) : -1;
        if (c < 1) argument_error();
        return c == 2;
    }
    static std::complex<double> eval(SfErrorState& state, bool second, double nu, double x) {
        return hankel(state, second, nu, x);
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_bessely_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::bessely_n_x>(in, out); }

void proto_besselh_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::besselh_n_x, sf::besselh_n_k_x>(in, out);
}

}  // namespace zelv
