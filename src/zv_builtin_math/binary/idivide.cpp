// idivide: integer division element by element with a rounding mode ("fix", "floor", "ceil",
// "round"): two integer arrays of one class, or an integer array of at most 32 bits with a double
// scalar on either side. The result has the integer class and saturates.
#include <cfloat>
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

// q rounded by the mode; a quotient of 2^52 or more in magnitude is whole already, NaN stays.
inline double round_quotient(double q, int mode) {
    if (!(std::fabs(q) < 0x1p52)) return q;
    const double t = std::copysign(static_cast<double>(static_cast<long>(q)), q);
    switch (mode) {
    case round_floor: return t > q ? t - 1 : t;
    case round_ceil: return q > t ? t + 1 : t;
    case round_nearest: return std::round(q);
    default: return t;
    }
}

// A whole double (or NaN) into T with saturation; NaN gives 0.
template <class T> inline T saturate_whole(double r) {
    using L = std::numeric_limits<T>;
    if (std::isnan(r)) return 0;
    if (r >= static_cast<double>(L::max())) return L::max();
    if (r <= static_cast<double>(L::min())) return L::min();
    return static_cast<T>(r);
}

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

struct idivide_rule {
    static constexpr long parallel_threshold = 99999;
    int mode = round_fix;
    template <class Out, class A, class B> Out apply(A a, B b) const {
        if constexpr (sizeof(Out) == 8) {
            return divide_exact<Out>(a, b, mode);
        } else {
            if (a == 0) return 0;
            const double q = static_cast<double>(a) / static_cast<double>(b);
            if (std::fabs(q) > DBL_MAX) return q > 0 ? std::numeric_limits<Out>::max() : std::numeric_limits<Out>::min();
            return saturate_whole<Out>(round_quotient(q, mode));
        }
    }
};

bool narrow_integer(int c) { return is_integer_code(c) && c != ZA_INT64 && c != ZA_UINT64; }

template <class A, class B, class Out>
void run(const value_inputs& in, value_outputs& out, int mode) {
    elementwise<idivide_rule, A, B, Out>::run(in[0]->payload<matrix<A>>(), in[1]->payload<matrix<B>>(),
                                              out[0]->payload<matrix<Out>>(), idivide_rule{mode});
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
