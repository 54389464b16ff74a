// atan2 and atan2d: the four-quadrant inverse tangent of Y and X, in radians or degrees, for
// double and single operands under implicit expansion.
#include <cmath>

#include <zelvara/zv_core/za_obj.hpp>

#include "arith/elementwise_impl.hpp"
#include "array/array_builtins.hpp"
#include "binary_builtins.hpp"
#include "typed_pairs.hpp"
#include "scalar_rule_rows.hpp"

namespace zelv::internal {

namespace {

// Both zeros (either sign) give +0, tested on the operands before a double is narrowed; the
// degree value is (r * 180) / pi, the product first, in double.
template <bool Degrees> struct atan2_rule {
    static constexpr long parallel_threshold = 9999;
    template <class Out, class Y, class X> Out apply(Y y, X x) const {
        if (y == 0 && x == 0) return Out(0);
        if constexpr (std::is_same_v<Out, double>) {
            const double r = std::atan2(y, x);
            return Degrees ? (r * 180.0) / 3.141592653589793 : r;
        } else {
            const float r = std::atan2(static_cast<float>(y), static_cast<float>(x));
            return Degrees ? static_cast<float>((static_cast<double>(r) * 180.0) / 3.141592653589793) : r;
        }
    }
};

template <bool Degrees> void atan2_entry(const char* name, value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 2, 2);
    const int a = in[0]->type(), b = in[1]->type();
    binary::screen_operands(a, b);
    const auto real = [](int c) { return c == ZA_DOUBLE || c == ZA_SINGLE; };
    if (!real(a) || !real(b)) binary::refuse_pair(name, a, b);
    const int code = a == ZA_DOUBLE && b == ZA_DOUBLE ? ZA_DOUBLE : ZA_SINGLE;
    const value_inputs operands{in[0], in[1]};
    if (!binary::prepare_result(operands, out, code)) return;
    binary::with_floating_pair(a, b, [&]<class Y, class X>() {
        if constexpr (!is_complex_elem<Y> && !is_complex_elem<X>) {
            using Out = std::conditional_t<std::is_same_v<Y, double> && std::is_same_v<X, double>, double, float>;
            elementwise<atan2_rule<Degrees>, Y, X, Out>::run(operands[0]->payload<matrix<Y>>(),
                                                             operands[1]->payload<matrix<X>>(),
                                                             out[0]->payload<matrix<Out>>());
        }
    });
}

}  // namespace

void builtin_atan2(value_inputs& in, value_outputs& out) { atan2_entry<false>("atan2", in, out); }
void builtin_atan2d(value_inputs& in, value_outputs& out) { atan2_entry<true>("atan2d", in, out); }

namespace {
const scalar_rule_registrar atan2_scalar{"atan2", {builtin_atan2, 2, nullptr, &binary_scalar<atan2_rule<false>>}};
}  // namespace

}  // namespace zelv::internal
