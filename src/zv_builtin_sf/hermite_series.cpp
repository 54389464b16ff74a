// hermite_series(n, x, a), hermite_prob_series(n, x, a) and hermite_func_series(n, x, a): the
// series sum a_j P_j(x), j = 0 .. numel(a)-1, at every element of x through GSL. n states the
// number of coefficients and must equal numel(a); a is copied once per call and its shape is not
// read; the result has the shape of x.
#include <climits>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include <gsl/gsl_sf_hermite.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

using series_function = double (*)(int, double, const double*);

// The coefficients as doubles, shared by every point of the call.
struct series_setup {
    std::shared_ptr<const std::vector<double>> coefficients;
    int order;
};

// n equals the count exactly, compared in n's own type: no fraction, NaN or wrapped int64 passes.
template <class N> bool states_count(N n, std::size_t count) {
    if constexpr (std::is_integral_v<N>) return static_cast<long long>(n) == static_cast<long long>(count);
    else return n == static_cast<N>(count);
}

template <series_function Fn> struct series_n_x_a {
    using operands = std::tuple<selector_role, real_role, selector_role>;
    using result = single_if_any_single;
    template <class N, class X, class A>
    static series_setup prepare(const matrix<N>& n, const matrix<X>&, const matrix<A>& a) {
        const matrix<A> coefficients = a.contiguous();
        const auto count = static_cast<std::size_t>(coefficients.size());
        auto copy = std::make_shared<std::vector<double>>(count);
        for (std::size_t j = 0; j < count; ++j) (*copy)[j] = real_role::convert(coefficients.data()[j]);
        if (n.size() != 1 || count == 0 || count > static_cast<std::size_t>(INT_MAX) ||
            !states_count(n.contiguous().data()[0], count))
            argument_error();
        return {std::move(copy), static_cast<int>(count - 1)};
    }
    static double eval(SfErrorState& state, const series_setup& setup, double x) {
        // Infinite or NaN coefficients give NaN without a GSL report: no silent-NaN test here.
        const double r = Fn(setup.order, x, setup.coefficients->data());
        check_sf_error(state);
        return r;
    }
};

using hermite_series_spec = series_n_x_a<gsl_sf_hermite_series>;
using hermite_prob_series_spec = series_n_x_a<gsl_sf_hermite_prob_series>;
using hermite_func_series_spec = series_n_x_a<gsl_sf_hermite_func_series>;

}  // namespace

void hermite_prob_series_entry(value_inputs& in, value_outputs& out) { sf_entry<hermite_prob_series_spec>(in, out); }

}  // namespace zelv::sf

namespace zelv {

void proto_hermite_series_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::hermite_series_spec>(in, out);
}
void proto_hermite_func_series_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::hermite_func_series_spec>(in, out);
}

}  // namespace zelv
