// airyzero(k, n): the n-th zero of Ai, Ai', Bi or Bi' (k 0 to 3) for every element of n.
#include <cstdint>

#include <gsl/gsl_sf_airy.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

struct zero_function {
    double (*value)(unsigned int);
    const char* call;
};

const zero_function zero_functions[] = {
    {gsl_sf_airy_zero_Ai, "gsl_sf_airy_zero_Ai_e(s, &result)"},
    {gsl_sf_airy_zero_Ai_deriv, "gsl_sf_airy_zero_Ai_deriv_e(s, &result)"},
    {gsl_sf_airy_zero_Bi, "gsl_sf_airy_zero_Bi_e(s, &result)"},
    {gsl_sf_airy_zero_Bi_deriv, "gsl_sf_airy_zero_Bi_deriv_e(s, &result)"},
};

// The order GSL is given: the element truncated toward zero, taken modulo 2^32. A negative
// order names no zero; NaN and orders beyond the 64-bit range give 0, which GSL refuses.
struct order_role {
    template <class T> static unsigned int convert(T v) {
        if constexpr (std::is_integral_v<T>) {
            if (v < 0) invalid("n 不能为负数。");
            return static_cast<unsigned int>(static_cast<std::uint64_t>(v));
        } else {
            const truncation t = truncate_toward_zero(static_cast<double>(v));
            if (t.where == truncation::kind::below || (t.where == truncation::kind::in_range && t.value < 0))
                invalid("n 不能为负数。");
            if (t.where != truncation::kind::in_range) return 0;
            return static_cast<unsigned int>(static_cast<std::uint64_t>(t.value));
        }
    }
};

struct airyzero_k_n {
    using operands = std::tuple<selector_role, order_role>;
    using result = single_if_any_single;
    template <class K, class N> static const zero_function* prepare(const matrix<K>& k, const matrix<N>&) {
        const int c = k.size() == 1 ? choice_of(k.data()[0], 4) : -1;
        if (c < 0) argument_error();
        return &zero_functions[c];
    }
    static double eval(SfErrorState& state, const zero_function* f, unsigned int s) {
        return sf_checked(state, f->call, f->value, s);
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_airyzero_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::airyzero_k_n>(in, out); }

}  // namespace zelv
