// The square root and its real-only form; dense arrays only.
#include <cmath>
#include <complex>

#include <zelvara/zv_builtin_base/type_query.hpp>

#include "unary/elementary_builtins.hpp"
#include "unary/unary_engine_impl.hpp"
#include "scalar_rule_rows.hpp"

namespace zelv::internal {

namespace {

using unary::code_set;
using unary::dense_floating;

// Real square roots are used as long as the whole input is real and non-negative. Each descriptor
// puts that question in stays_real and names this rule for a yes; for a no, sqrt supplies a
// complex rule and realsqrt an error text. The choice is made per array, not per element, so the
// result has one element type throughout. Single values registered for sqrt use the real rule as
// well, behind a guard at zero.
struct sqrt_real {
    template <class T> T operator()(T x) const { return std::sqrt(x); }
};

struct sqrt_fn {
    static constexpr const char* name = "sqrt";
    static constexpr code_set accepts = dense_floating;
    static constexpr long parallel_threshold = unary::cheap_rule_threshold;
    // [4 9] stays real and gives [2 3]; [4 -9] takes the complex rule and gives [2 3i], the 2
    // stored as complex too.
    static bool stays_real(const za_obj& v) { return is_real_non_negative(v); }
    using real_rule = sqrt_real;
    struct complex_rule {
        // A real element comes out complex, hence the deduced return type. Its imaginary part is a
        // positive zero, which puts the root of -9 at +3i; a negative zero would give -3i.
        template <class T> auto operator()(T x) const {
            if constexpr (is_complex_elem<T>) return std::sqrt(x);
            else return std::sqrt(std::complex<T>(x, T(0)));
        }
    };
};

struct realsqrt_fn {
    static constexpr const char* name = "realsqrt";
    static constexpr code_set accepts = dense_floating;
    static constexpr long parallel_threshold = unary::cheap_rule_threshold;
    // Stands where sqrt_fn has its complex_rule: this descriptor has no rule for negative or
    // complex input.
    static constexpr const char* domain_error = "错误使用 realsqrt, 请保证输入为非负实数。";
    static bool stays_real(const za_obj& v) { return is_real_non_negative(v); }
    using real_rule = sqrt_real;
};

}  // namespace

void builtin_sqrt(value_inputs& in, value_outputs& out) { unary::unary_map<sqrt_fn>(in, out); }
void builtin_realsqrt(value_inputs& in, value_outputs& out) { unary::unary_map<realsqrt_fn>(in, out); }

namespace {
// The real rule would turn a negative number into NaN, so the guard at_or_above<0> goes with it.
const scalar_rule_registrar sqrt_scalar{"sqrt", {builtin_sqrt, 1, &unary_scalar<sqrt_real>, nullptr, &at_or_above<0>}};
}  // namespace

const char* const sqrt_help =
    "\nsqrt 平方根。\n    sqrt(X) 返回数组 X 的每个元素的平方根。若 X 存在负元素或为复数类型，\n    则 sqrt(X) 生成复数结果。\n\n"
    "    sqrt 支持的输入为实数或复数浮点类型矩阵，不支持整数、字符、逻辑矩阵。\n\n"
    "    sqrt 函数的域包含负数和复数，如果使用不当，可能会导致意外结果。\n"
    "    对于负的复数 z = u + i*w，复数方根 sqrt(z) 返回 sqrt(r)*(cos(phi/2) + 1i*sin(phi/2))\n"
    "    其中 r = abs(z) 是半径，phi = angle(z) 是在闭区间 -pi <= phi <= pi 内的相位角。  \n    \n"
    "    如果想要负数和复数返回错误消息而不是返回复数结果，改用 realsqrt。\n    \n示例：\n    A=[1,2,3;2,3,4];\n"
    "    B = sqrt(A)\n";
const char* const realsqrt_help =
    "\n非负实数数组的平方根\n\n    Y = realsqrt(X)  返回数组 X 中每个元素的平方根。数组 X 只能包含非负实数。Y 的大小与 X 的大小相同。\n"
    "    输入负数和复数时，返回错误消息。\n    \n示例：\n    A=[1,2,3;2,3,4];\n    B = realsqrt(A)\n";

}  // namespace zelv::internal
