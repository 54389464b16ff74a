// idivide: integer division element by element with a rounding mode ("fix", "floor", "ceil",
// "round"): two integer arrays of one class, or an integer array of at most 32 bits with a double
// scalar on either side. The result has the integer class and saturates.
#include <cmath>
#include <limits>
#include <type_traits>

#include <zelvara/zv_builtin_base/string_arg_parser.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/element_types.hpp"
#include "arith/elementwise_impl.hpp"
#include "array/array_builtins.hpp"
#include "binary_builtins.hpp"
#include "constructors/typed_result.hpp"
#include "message.hpp"

namespace zelv::internal {

namespace {

enum rounding { round_fix = 0, round_floor = 1, round_ceil = 2, round_nearest = 3 };

// Two 64-bit integers of one class, exactly: the truncated quotient and remainder in 128 bits,
// adjusted by the mode; only a nonzero dividend over zero and the signed minimum over -1 saturate.
template <class T> inline T divide_exact(T a, T b, int mode) {
    using L = std::numeric_limits<T>;
    if (a == 0) return 0;
    if (b == 0) return std::is_signed_v<T> && a < 0 ? L::min() : L::max();
    using W = std::conditional_t<std::is_signed_v<T>, __int128, unsigned __int128>;
    const W x = a, y = b;
    W q = x / y;
    const W r = x % y;
    if (r != 0) {
        const bool negative = std::is_signed_v<T> && ((x < 0) != (y < 0));
        const W ar = r < 0 ? -r : r, ay = y < 0 ? -y : y;
        if (mode == round_floor && negative) q -= 1;
        else if (mode == round_ceil && !negative) q += 1;
        else if (mode == round_nearest && 2 * ar >= ay) q += negative ? -1 : 1;
    }
    if (q > W(L::max())) return L::max();
    return static_cast<T>(q);
}

// The quotient in double, rounded by the mode.
template <int Mode> inline double rounded(double q) {
    if constexpr (Mode == round_floor) return std::floor(q);
    else if constexpr (Mode == round_ceil) return std::ceil(q);
    else if constexpr (Mode == round_nearest) return std::round(q);
    else return std::trunc(q);
}

// Narrow classes: the mode is fixed per loop and the clamp has no branches; infinite quotients
// saturate, NaN (0/0, NaN operands) gives 0, a zero dividend gives 0 whatever the divisor.
template <int Mode> struct idivide_narrow_rule {
    static constexpr long parallel_threshold = 99999;
    template <class Out, class A, class B> Out apply(A a, B b) const {
        using L = std::numeric_limits<Out>;
        const double r = rounded<Mode>(static_cast<double>(a) / static_cast<double>(b));
        const double lo = static_cast<double>(L::min()), hi = static_cast<double>(L::max());
        double c = r < lo ? lo : r;
        c = c > hi ? hi : c;
        c = c == c ? c : 0.0;
        return static_cast<Out>(c);
    }
};

struct idivide_wide_rule {
    static constexpr long parallel_threshold = 99999;
    int mode = round_fix;
    template <class Out, class A, class B> Out apply(A a, B b) const { return divide_exact<Out>(a, b, mode); }
};

bool narrow_integer(int c) { return is_integer_code(c) && c != ZA_INT64 && c != ZA_UINT64; }

template <class A, class B, class Out>
void run(const value_inputs& in, value_outputs& out, int mode) {
    const auto& x = in[0]->payload<matrix<A>>();
    const auto& y = in[1]->payload<matrix<B>>();
    auto& z = out[0]->payload<matrix<Out>>();
    if constexpr (sizeof(Out) == 8) {
        elementwise<idivide_wide_rule, A, B, Out>::run(x, y, z, idivide_wide_rule{mode});
    } else {
        switch (mode) {
        case round_floor: elementwise<idivide_narrow_rule<round_floor>, A, B, Out>::run(x, y, z); break;
        case round_ceil: elementwise<idivide_narrow_rule<round_ceil>, A, B, Out>::run(x, y, z); break;
        case round_nearest: elementwise<idivide_narrow_rule<round_nearest>, A, B, Out>::run(x, y, z); break;
        default: elementwise<idivide_narrow_rule<round_fix>, A, B, Out>::run(x, y, z); break;
        }
    }
}

}  // namespace

void builtin_idivide(value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 2, 3);
    for (std::size_t i = 0; i < 2; ++i)
        if (in[i]->type() == ZA_DOUBLE && !in[i]->payload<matrix<double>>().is_scalar())
            msg::arg_error("整数只能和整数或双精度标量组合使用。");
    int mode = round_fix;
    if (in.size() == 3) {
        StringArgParser parser;
        parser.add_option("opt", {"fix", "floor", "ceil", "round"});
        mode = parser.parse(in, 2).at("opt");
    }
    const int a = in[0]->type(), b = in[1]->type();
    binary::screen_operands(a, b);
    const bool accepted = (is_integer_code(a) && a == b) || (narrow_integer(a) && b == ZA_DOUBLE) ||
                          (a == ZA_DOUBLE && narrow_integer(b));
    if (!accepted) binary::refuse_pair("idivide", a, b);
    const value_inputs operands{in[0], in[1]};
    const int code = a == ZA_DOUBLE ? b : a;
    if (!binary::prepare_result(operands, out, code)) return;
    with_dense_type(code, [&]<class T>() {
        if constexpr (!is_int_elem<T>) {
            return;  // the pair table admits integer results only
        } else if constexpr (sizeof(T) == 8) {
            run<T, T, T>(operands, out, mode);
        } else {
            if (a == ZA_DOUBLE) run<double, T, T>(operands, out, mode);
            else if (b == ZA_DOUBLE) run<T, double, T>(operands, out, mode);
            else run<T, T, T>(operands, out, mode);
        }
    });
}

}  // namespace zelv::internal
