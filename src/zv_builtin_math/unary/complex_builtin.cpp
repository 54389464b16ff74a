// complex(x) and complex(a, b): complex arrays from real parts and imaginary parts.
#include <array>
#include <complex>
#include <type_traits>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>

#include "arith/elementwise_impl.hpp"
#include "arith/operand_check.hpp"
#include "unary/elementary_builtins.hpp"
#include "unary/unary_engine_impl.hpp"

namespace zelv::internal {

namespace {

using unary::code_set;

// An element as a component of the result: a char byte is a signed 8-bit number, a logical 0 or 1.
template <class C, class T> C component(T x) {
    // Whether plain char is signed depends on the platform, so the byte goes through signed char
    // first: byte 0xFF gives -1 everywhere, not 255 on some builds.
    if constexpr (std::is_same_v<T, char>) return static_cast<C>(static_cast<signed char>(x));
    else return static_cast<C>(x);
}

struct complex_of_fn {
    static constexpr const char* name = "complex";
    static constexpr code_set accepts{9, 10, 11, 12, 13, 14};
    // The one-input form goes to the team much earlier than the two-input rows.
    static constexpr long parallel_threshold = 100;
    struct rule {
        template <class T> auto operator()(T x) const {
            if constexpr (is_complex_elem<T>) return x;
            else if constexpr (std::is_same_v<T, float>) return std::complex<float>(x, 0.0f);
            else return std::complex<double>(component<double>(x), 0.0);
        }
    };
};

struct complex_rule {
    static constexpr long parallel_threshold = 99999;
    template <class Out, class A, class B> static Out apply(A a, B b) {
        using C = typename Out::value_type;
        // The parts are placed, not computed as a + b*i: for a = 1 and b = Inf this gives 1 + Inf
        // i, where a complex product with i would turn the real part into NaN.
        return Out(component<C>(a), component<C>(b));
    }
};

// The four element classes of the two-input form, in table order.
constexpr int operand_codes[] = {ZA_DOUBLE, ZA_SINGLE, ZA_CHAR, ZA_LOGICAL};

// Row or column of a class in pair_table; -1 marks a class without one, which complex_two must
// reject before it indexes the table.
constexpr int operand_slot(int code) {
    for (int k = 0; k < 4; ++k)
        if (operand_codes[k] == code) return k;
    return -1;
}

// The classes the operand check recognises; any other is an unsupported data type.
bool recognised_code(int c) {
    return is_dense(c) || c == ZA_STRING || c == ZA_HANDLE || is_sparse(c) || is_time_code(c) || c == ZA_CATEGORICAL;
}

using pair_driver = void (*)(const za_obj&, const za_obj&, za_obj&);

// One single operand is enough to make the result complex single. O has to agree with the code
// complex_two gave the result, because the payload is read as matrix<O>.
template <int CA, int CB> void complex_pair(const za_obj& a, const za_obj& b, za_obj& out) {
    using L = elem_t<CA>;
    using R = elem_t<CB>;
    using O = std::conditional_t<CA == ZA_SINGLE || CB == ZA_SINGLE, std::complex<float>, std::complex<double>>;
    elementwise<complex_rule, L, R, O>::run(a.payload<matrix<L>>(), b.payload<matrix<R>>(), out.payload<matrix<O>>());
}

template <std::size_t... I> constexpr std::array<pair_driver, 16> make_pair_table(std::index_sequence<I...>) {
    return {&complex_pair<operand_codes[I / 4], operand_codes[I % 4]>...};
}
constexpr auto pair_table = make_pair_table(std::make_index_sequence<16>{});

void complex_two(value_inputs& in, value_outputs& out) {
    const za_obj& a = *in[0];
    const za_obj& b = *in[1];
    const int ca = a.type(), cb = b.type();
    // Two refusals in this order: a class outside the recognised set gets the general message,
    // while a recognised one without a slot, such as a string, gets the message that names both
    // operand types.
    if (!recognised_code(ca) || !recognised_code(cb))
        math_msg::arg_error("不支持的数据类型。输入应当为数值、逻辑、或字符矩阵。");
    const int sa = operand_slot(ca), sb = operand_slot(cb);
    if (sa < 0 || sb < 0)
        math_msg::arg_error("运算 '%1$s' 不支持输入类型为 %2$s 和 %3$s 的变量。", "complex", type_str(ca), type_str(cb));
    const std::vector<long> dims =
        broadcast_dims(getDimVec(in[0]), getDimVec(in[1]));
    const int code = ca == ZA_SINGLE || cb == ZA_SINGLE ? ZA_COMPLEX_SINGLE : ZA_COMPLEX_DOUBLE;
    za_obj result;
    reset_to_array(result, code, dims);
    // result already has its class and broadcast size here, which the driver relies on; the index
    // must follow the row-major layout of make_pair_table.
    pair_table[sa * 4 + sb](a, b, result);
    unary::ensure_outputs(out);
    *out[0] = std::move(result);
}

}  // namespace

void builtin_complex(value_inputs& in, value_outputs& out) {
    if (in.empty()) math_msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) math_msg::core_arg_error("输入参数过多。");
    if (out.empty()) math_msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) math_msg::core_arg_error("输出参数过多。");
    // Integers are refused in both forms ahead of their own type tests, so they get this specific
    // message.
    for (const auto& v : in)
        if (is_integer_code(v->type())) math_msg::arg_error("不支持创建复整数数组。");
    if (in.size() == 1) unary::unary_map<complex_of_fn>(in, out);
    else complex_two(in, out);
}

const char* const complex_help =
    "\ncomplex 创建复数数组。\n\n    z = complex(a,b) 通过两个实数输入创建一个复数输出 z，这样 z = a + bi。\n"
    "    z = complex(x) 返回 x 的等效复数\n    如果 x 是实数，则 z 是 x + 0i。\n    如果 x 是复数，则 z 与 x 相同。\n"
    "    \n 示例：\n    Z = 2 + 3i\n    X = complex(Z)\n";

}  // namespace zelv::internal
