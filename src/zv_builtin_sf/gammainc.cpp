// gammainc(X, A [, tail]) and gammaincinv(Y, A [, tail]): the regularised incomplete gamma
// functions P(a, x) ("lower", the default) and Q(a, x) ("upper") through GSL, and their inverses
// in x through Boost.Math. The tail is a text compared exactly. The first array shapes the result.
#include <string>
#include <type_traits>

#include <boost/math/special_functions/gamma.hpp>
#include <gsl/gsl_sf_gamma.h>

#include "boost_policy.hpp"
#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

// single, else double, else int32, else int64; integer results hold the value truncated.
struct incomplete_gamma_result {
    template <class... T>
    using type = std::conditional_t<
        (std::is_same_v<T, float> || ...), float,
        std::conditional_t<(std::is_same_v<T, double> || ...), double,
                           std::conditional_t<(std::is_same_v<T, int> || ...), int, long>>>;
};

struct gammainc_lower {
    using operands = std::tuple<real_role, real_role>;
    using result = incomplete_gamma_result;
    static double eval(SfErrorState& state, double x, double a) {
        return sf_checked(state, "gsl_sf_gamma_inc_P_e(a, x, &result)", gsl_sf_gamma_inc_P, a, x);
    }
};

struct gammainc_upper {
    using operands = std::tuple<real_role, real_role>;
    using result = incomplete_gamma_result;
    static double eval(SfErrorState& state, double x, double a) {
        return sf_checked(state, "gsl_sf_gamma_inc_Q_e(a, x, &result)", gsl_sf_gamma_inc_Q, a, x);
    }
};

long element_count(const za_obj& v) {
    switch (v.type()) {
    case ZA_INT32: return v.payload<matrix<int>>().size();
    case ZA_INT64: return v.payload<matrix<long>>().size();
    case ZA_DOUBLE: return v.payload<matrix<double>>().size();
    default: return v.payload<matrix<float>>().size();
    }
}

enum class tail { lower, upper, other };

// The counts, the two operand types, then the third input's type; the tail's text last.
tail check_and_read_tail(const value_inputs& in, const value_outputs& out, unsigned accepted) {
    if ((in.size() != 2 && in.size() != 3) || out.size() != 1) count_error();
    for (int j = 0; j < 2; ++j) {
        const int k = element_index(in[j]->type());
        if (k < 0 || !(accepted >> k & 1u)) type_error();
    }
    if (in.size() == 2) return tail::lower;
    if (in[2]->type() != ZA_STRING && in[2]->type() != ZA_CHAR) type_error();
    const std::string text = in[2]->as_string();
    if (text == "lower") return tail::lower;
    if (text == "upper") return tail::upper;
    return tail::other;
}

// Evaluated in double, and in single when both operands are single; no long double.
using inverse_policy = boost::math::policies::normalise<boost_policy, boost::math::policies::promote_float<false>,
                                                        boost::math::policies::promote_double<false>>::type;

// The operand's own element type: the precision is chosen by the pair.
struct floating_role {
    template <class T> static T convert(T v) { return v; }
};

template <bool Upper> struct gammaincinv_y_a {
    using operands = std::tuple<floating_role, floating_role>;
    using result = single_if_any_single;
    static constexpr std::array<unsigned, 2> accepts{floating_types, floating_types};
    template <class Y, class A> static double eval(SfErrorState&, Y y, A a) {
        using T = std::conditional_t<std::is_same_v<Y, float> && std::is_same_v<A, float>, float, double>;
        if constexpr (Upper) return boost::math::gamma_q_inv(static_cast<T>(a), static_cast<T>(y), inverse_policy());
        else return boost::math::gamma_p_inv(static_cast<T>(a), static_cast<T>(y), inverse_policy());
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_gammainc_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    using namespace sf;
    switch (check_and_read_tail(in, out, all_types)) {
    case tail::lower: sf_map<gammainc_lower>(in, out); break;
    case tail::upper: sf_map<gammainc_upper>(in, out); break;
    case tail::other:
        // An empty operand gives its empty result before the text is looked at.
        if (element_count(*in[0]) != 0 && element_count(*in[1]) != 0) argument_error();
        sf_map<gammainc_lower>(in, out);
        break;
    }
}

void proto_gammaincinv_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    using namespace sf;
    switch (check_and_read_tail(in, out, floating_types)) {
    case tail::lower: sf_map<gammaincinv_y_a<false>>(in, out); break;
    case tail::upper: sf_map<gammaincinv_y_a<true>>(in, out); break;
    case tail::other: argument_error();
    }
}

}  // namespace zelv
