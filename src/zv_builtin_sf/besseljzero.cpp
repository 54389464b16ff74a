// besseljzero(nu, n): the n-th positive zero of J_nu for every pair of elements.
#include <cstdint>
#include <type_traits>

#include <gsl/gsl_sf_bessel.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

// The index GSL is given: the element truncated toward zero, taken modulo 2^32. A negative
// index names no zero ("n 不能为负数。"); NaN, the infinities and floating values beyond the
// 64-bit range name none either ("请检查输入参数！").
struct zero_index_role {
    template <class T> static unsigned int convert(T v) {
        if constexpr (std::is_integral_v<T>) {
            if (v < 0) invalid("n 不能为负数。");
            return static_cast<unsigned int>(static_cast<std::uint64_t>(v));
        } else {
            const truncation t = truncate_toward_zero(static_cast<double>(v));
            if (t.where != truncation::kind::in_range) argument_error();
            if (t.value < 0) invalid("n 不能为负数。");
            return static_cast<unsigned int>(static_cast<std::uint64_t>(t.value));
        }
    }
};

struct besseljzero_nu_n {
    using operands = std::tuple<real_role, zero_index_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double nu, unsigned int s) {
        return sf_checked(state, "gsl_sf_bessel_zero_Jnu_e(nu, s, &result)", gsl_sf_bessel_zero_Jnu, nu, s);
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_besseljzero_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::besseljzero_nu_n>(in, out);
}

}  // namespace zelv
