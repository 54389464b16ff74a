// hypot: sqrt(|A|^2 + |B|^2) without intermediate overflow, for every pair of double, single,
// complex double and complex single operands; the result is real, single when either is.
#include <cmath>
#include <complex>
#include <limits>

#include <zelvara/zv_core/za_obj.hpp>

#include "arith/elementwise_impl.hpp"
#include "array/array_builtins.hpp"
#include "binary_builtins.hpp"
#include "typed_pairs.hpp"
#include "scalar_rule_rows.hpp"

namespace zelv::internal {

namespace {

template <class T> bool has_nan(T v) {
    if constexpr (is_complex_elem<T>) return std::isnan(v.real()) || std::isnan(v.imag());
    else return std::isnan(v);
}

// |v| in the operand's own precision (the complex magnitude through the library's hypot, as cabs).
template <class T> auto magnitude(T v) {
    if constexpr (is_complex_elem<T>) return std::abs(v);
    else return std::fabs(v);
}

// A NaN part anywhere gives the positive quiet NaN, before infinities are looked at.
struct hypot_rule {
    static constexpr long parallel_threshold = 99999;
    template <class Out, class A, class B> Out apply(A a, B b) const {
        if (has_nan(a) || has_nan(b)) return std::numeric_limits<Out>::quiet_NaN();
        return std::hypot(static_cast<Out>(magnitude(a)), static_cast<Out>(magnitude(b)));
    }
};

template <class T> constexpr bool single_part = std::is_same_v<T, float> || std::is_same_v<T, std::complex<float>>;

}  // namespace

void builtin_hypot(value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 2, 2);
    const int a = in[0]->type(), b = in[1]->type();
    binary::screen_operands(a, b);
    const auto floating = [](int c) { return c >= ZA_DOUBLE && c <= ZA_COMPLEX_SINGLE; };
    if (!floating(a) || !floating(b)) binary::refuse_pair("hypot", a, b);
    const bool single = a == ZA_SINGLE || a == ZA_COMPLEX_SINGLE || b == ZA_SINGLE || b == ZA_COMPLEX_SINGLE;
    const value_inputs operands{in[0], in[1]};
    if (!binary::prepare_result(operands, out, single ? ZA_SINGLE : ZA_DOUBLE)) return;
    binary::with_floating_pair(a, b, [&]<class A, class B>() {
        using Out = std::conditional_t<single_part<A> || single_part<B>, float, double>;
        elementwise<hypot_rule, A, B, Out>::run(operands[0]->payload<matrix<A>>(), operands[1]->payload<matrix<B>>(),
                                                out[0]->payload<matrix<Out>>());
    });
}

namespace {
const scalar_rule_registrar hypot_scalar{"hypot", {builtin_hypot, 2, nullptr, &binary_scalar<hypot_rule>}};
}  // namespace

}  // namespace zelv::internal
