// gamma(x), gammaln(x) and gammastar(x): Γ(x), ln Γ(x) and the regulated Γ*(x) element by
// element. gamma and gammaln keep the operand's type (double or single) and its dims and settle
// the poles, NaN and the ranges GSL refuses before GSL; gammastar is a frame builtin, always double.
#include <cmath>
#include <limits>
#include <memory>

#include <boost/math/special_functions/gamma.hpp>
#include <gsl/gsl_sf_gamma.h>

#include <zelvara/zv_builtin_base/message.hpp>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

// GSL gives up past 171 and below -170.5, where Γ is still finite up to about 171.62 and tends
// to 0 through the subnormals: there the value beyond the double range is +Inf, or 0.
using wide_gamma_policy =
    boost::math::policies::policy<boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
                                  boost::math::policies::underflow_error<boost::math::policies::ignore_error>>;

template <class T> double gamma_element(SfErrorState& state, T x) {
    if (x > T(171)) {
        if (std::isinf(x)) return std::numeric_limits<double>::infinity();
        return boost::math::tgamma(static_cast<double>(x), wide_gamma_policy());
    }
    if (x <= T(0) && x == std::floor(x)) return std::numeric_limits<double>::infinity();
    // Below -200 every non-integer Γ is smaller than the least subnormal (and Boost's parity
    // test of x would overflow an int).
    if (x < T(-200)) return 0.0;
    if (x < T(-170.5)) return boost::math::tgamma(static_cast<double>(x), wide_gamma_policy());
    if (std::isnan(x)) return std::numeric_limits<double>::quiet_NaN();
    return sf_checked(state, "gsl_sf_gamma_e(x, &result)", gsl_sf_gamma, static_cast<double>(x));
}

constexpr char not_non_negative[] = "输入参数必须为非负实数稠密矩阵。";

template <class T> double gammaln_element(SfErrorState& state, T x) {
    if (std::isnan(x)) return std::numeric_limits<double>::quiet_NaN();
    if (x < T(0)) invalid(not_non_negative);
    if (x == T(0)) return std::numeric_limits<double>::infinity();
    return sf_checked(state, "gsl_sf_lngamma_e(x, &result)", gsl_sf_lngamma, static_cast<double>(x));
}

// One input and one output, counted with the core's messages.
void check_counts(const value_inputs& in, const value_outputs& out) {
    using internal::msg::core_arg_error;
    if (in.empty()) core_arg_error("输入参数过少。");
    if (in.size() > 1) core_arg_error("输入参数过多。");
    if (out.empty()) core_arg_error("输出参数过少。");
    if (out.size() > 1) core_arg_error("输出参数过多。");
}

// The result has the operand's type and full dims and replaces out[0]; elements are written in
// place, so those before a failing one keep their values.
template <class T, class Element> void map_same_type(value_inputs& in, value_outputs& out, const Element& element) {
    const matrix<T> x = in[0]->payload<matrix<T>>().contiguous();
    if (!out[0] || out[0].get() == in[0].get()) out[0] = std::make_shared<za_obj>();
    auto* made = new matrix<T>(x.dim_vec());
    *out[0] = za_obj(matrix_elem_traits<T>::code, made);
    T* const result = out[0]->payload<matrix<T>>().data();
    const T* const source = x.data();
    frame::run_elements(x.size(), default_parallel_threshold,
                        [&](SfErrorState& state, long i) { result[i] = store_as<T>(element(state, source[i])); });
}

template <class Element> void same_type_entry(value_inputs& in, value_outputs& out, const char* type_message,
                                              const Element& element) {
    check_counts(in, out);
    switch (in[0]->type()) {
    case ZA_SINGLE: map_same_type<float>(in, out, [&](SfErrorState& s, float x) { return element(s, x); }); break;
    case ZA_DOUBLE: map_same_type<double>(in, out, [&](SfErrorState& s, double x) { return element(s, x); }); break;
    default: invalid(type_message);
    }
}

struct gammastar_x {
    using operands = std::tuple<real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double x) {
        return sf_checked(state, "gsl_sf_gammastar_e(x, &result)", gsl_sf_gammastar, x);
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_gamma_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::same_type_entry(in, out, "输入参数必须是实数稠密矩阵。",
                        [](sf::SfErrorState& state, auto x) { return sf::gamma_element(state, x); });
}

void proto_gammaln_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::same_type_entry(in, out, sf::not_non_negative,
                        [](sf::SfErrorState& state, auto x) { return sf::gammaln_element(state, x); });
}

void proto_gammastar_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::gammastar_x>(in, out); }

}  // namespace zelv
