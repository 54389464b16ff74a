// The exponentials and logarithms. The logarithms route the whole array: a real input with no
// element outside the real domain keeps its real type, any other input gives a complex result.
#include <algorithm>
#include <cmath>
#include <complex>

#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/core_bridge.hpp>

#include "unary/elementary_builtins.hpp"
#include "unary/unary_engine_impl.hpp"
#include "scalar_rule_rows.hpp"

namespace zelv::internal {

namespace {

using unary::all_floating;
using unary::code_set;
using unary::dense_floating;

// A real element enters a complex function as x + 0i.
template <class T> auto as_complex(T x) {
    if constexpr (is_complex_elem<T>) return x;
    else return std::complex<T>(x, T(0));
}

// The real type of an element: R for std::complex<R>, the type itself otherwise. log2_split uses
// it so that complex inputs get real outputs.
template <class T> struct real_of {
    using type = T;
};
template <class R> struct real_of<std::complex<R>> {
    using type = R;
};
template <class T> using real_t = typename real_of<T>::type;

// Each part of a complex logarithm over the logarithm of the base, in the element's precision:
// a zero element keeps its zero imaginary part (-Inf + 0i).
template <class C> C over_log_base(C w, double base_log_double, float base_log_single) {
    using R = typename C::value_type;
    const R k = std::is_same_v<R, float> ? R(base_log_single) : R(base_log_double);
    // Each part is divided by a real number; log10(-100) is (4.60517 + 3.14159i) / 2.302585 = 2 +
    // 1.36438i. A complex divisor could turn the zero imaginary part beside -Inf into NaN.
    return C(w.real() / k, w.imag() / k);
}

bool non_negative_real(const za_obj& v) { return is_real_non_negative(v); }

// No dense element below -1 (NaN is not below); sparse inputs are refused by both rules anyway.
template <class T> bool none_below_minus_one(const za_obj& v) {
    const matrix<T> m = v.payload<matrix<T>>().contiguous();
    // -1 itself passes, since log1p(-1) is the real value -Inf. The scan stops at the first
    // element below -1.
    return std::none_of(m.data(), m.data() + m.size(), [](T x) { return x < T(-1); });
}

struct exp_fn {
    static constexpr const char* name = "exp";
    static constexpr code_set accepts = all_floating;
    struct rule {
        template <class T> T operator()(T x) const { return std::exp(x); }
    };
};

struct expm1_fn {
    static constexpr const char* name = "expm1";
    static constexpr code_set accepts = dense_floating;
    struct rule {
        template <class T> T operator()(T x) const {
            if constexpr (is_complex_elem<T>) {
                // Away from zero exp(x) - 1 is accurate enough; close to it the subtraction
                // cancels leading digits: for x = 1e-10 a double would keep only about six. The
                // test is false for NaN, which then passes through the sum and stays NaN.
                if (double(std::abs(x)) > 1e-6) {
                    const T w = std::exp(x);
                    return T(w.real() - 1, w.imag());
                }
                // Near zero (or NaN): the Taylor sum to the fifth power.
                const T z2 = x * x, z3 = x * z2, z4 = x * z3, z5 = x * z4;
                // The first term left out is x^6 / 720, far below rounding at magnitudes up to
                // 1e-6.
                return (((x + z2 / T(2)) + z3 / T(6)) + z4 / T(24)) + z5 / T(120);
            } else {
                return std::expm1(x);
            }
        }
    };
};

struct log_real {
    template <class T> T operator()(T x) const { return std::log(x); }
};

// stays_real is a question about the whole array: log([1 -1]) has one negative element, so both
// results are complex, 0 + 0i and 0 + 3.14159i.
struct log_fn {
    static constexpr const char* name = "log";
    static constexpr code_set accepts = all_floating;
    static bool stays_real(const za_obj& v) { return non_negative_real(v); }
    using real_rule = log_real;
    struct complex_rule {
        template <class T> auto operator()(T x) const { return std::log(as_complex(x)); }
    };
};

// Shares the domain test and real rule of log but has no complex_rule; input that fails stays_real
// gets domain_error instead.
struct reallog_fn {
    static constexpr const char* name = "reallog";
    static constexpr code_set accepts = all_floating;
    static constexpr const char* domain_error = "错误使用 reallog, 请保证输入为非负实数。";
    static bool stays_real(const za_obj& v) { return non_negative_real(v); }
    using real_rule = log_real;
};

struct log10_fn {
    static constexpr const char* name = "log10";
    static constexpr code_set accepts = dense_floating;
    static bool stays_real(const za_obj& v) { return non_negative_real(v); }
    struct real_rule {
        template <class T> T operator()(T x) const { return std::log10(x); }
    };
    struct complex_rule {
        template <class T> auto operator()(T x) const {
            return over_log_base(std::log(as_complex(x)), 2.302585092994046, 2.3025851f);
        }
    };
};

struct log2_fn {
    static constexpr const char* name = "log2";
    static constexpr code_set accepts = dense_floating;
    static bool stays_real(const za_obj& v) { return non_negative_real(v); }
    struct real_rule {
        template <class T> T operator()(T x) const { return std::log2(x); }
    };
    struct complex_rule {
        template <class T> auto operator()(T x) const {
            return over_log_base(std::log(as_complex(x)), 0.6931471805599453, 0.6931472f);
        }
    };
};

struct log1p_fn {
    static constexpr const char* name = "log1p";
    static constexpr code_set accepts = dense_floating;
    // The real domain starts at -1 here, not at 0 as for the other logarithms. Complex classes
    // answer false and so take complex_rule.
    static bool stays_real(const za_obj& v) {
        if (v.type() == ZA_DOUBLE) return none_below_minus_one<double>(v);
        if (v.type() == ZA_SINGLE) return none_below_minus_one<float>(v);
        return false;
    }
    struct real_rule {
        template <class T> T operator()(T x) const { return std::log1p(x); }
    };
    struct complex_rule {
        template <class T> auto operator()(T x) const {
            if constexpr (is_complex_elem<T>) {
                using R = typename T::value_type;
                // (1 + a) + (0 + b)i: a negative zero imaginary part becomes +0.
                if (double(std::abs(x)) > 0.005) return std::log(T(R(1) + x.real(), R(0) + x.imag()));
                // For small x, forming 1 + x would drop low digits of x, so the series of log(1 +
                // x) is summed to the fifth power. At magnitude 0.005 the first omitted term, x^6
                // / 6, is about 2.6e-15. NaN also comes here and stays NaN.
                const T z2 = x * x, z3 = z2 * x, z4 = x * z3, z5 = x * z4;
                return (((x - z2 / T(2)) + z3 / T(3)) - z4 / T(4)) + z5 / T(5);
            } else {
                using C = std::complex<T>;
                // Real elements come here when some element of the array is below -1. For [0.5
                // -3], 0.5 keeps the accuracy of log1p and gives 0.405 + 0i.
                if (x > T(-1)) return C(std::log1p(x), T(0));
                // -3 becomes log(-2 + 0i) = 0.693 + 3.14159i, the +0 imaginary part choosing +pi.
                // Exactly -1 gives log(0 + 0i), that is -Inf + 0i.
                return std::log(C(x + T(1), T(0)));
            }
        }
    };
};

// [F, E] = log2(X): mantissa and exponent of the real parts, in the input's precision.
template <class In> void log2_split(const za_obj& v, value_outputs& out) {
    using R = real_t<In>;
    const matrix<In> src = v.payload<matrix<In>>().contiguous();
    auto* f = new matrix<R>(src.dim_vec());
    // The za_obj takes over the matrix before the next allocation, while f stays a plain pointer
    // for filling it; the same holds for e.
    za_obj mantissa(unary::dense_code_of<R>, f);
    auto* e = new matrix<R>(src.dim_vec());
    za_obj exponent(unary::dense_code_of<R>, e);
    const In* a = src.data();
    R* fp = f->data();
    R* ep = e->data();
    // Handles the half-open range [first, last) and writes only its own indices, so separate
    // ranges can run at the same time without locking.
    auto body = [&](long first, long last) {
        for (long i = first; i < last; ++i) {
            R x;
            if constexpr (is_complex_elem<In>) x = a[i].real();
            else x = a[i];
            // frexp leaves the exponent unspecified for Inf and NaN, so these pass through as the
            // mantissa with exponent 0.
            if (!std::isfinite(x)) {
                fp[i] = x;
                ep[i] = 0;
            } else {
                int k = 0;
                // 8 splits into 0.5 and 4, since 0.5 * 2^4 = 8; -3 splits into -0.75 and 2; zero
                // gives 0 and 0.
                fp[i] = std::frexp(x, &k);
                ep[i] = static_cast<R>(k);
            }
        }
    };
    // Above 100000 elements the whole team shares the work.
    const long n = src.size();
    // An empty input goes to body(0, 0), which does nothing, and the outputs keep the empty
    // dimensions.
    if (n > 0 && elementwise_in_parallel(n, 100000)) engine::parallel_items(n, body);
    else body(0, n);
    *out[0] = std::move(mantissa);
    *out[1] = std::move(exponent);
}

void log2_two_outputs(value_inputs& in, value_outputs& out) {
    const za_obj& v = *in[0];
    const int code = v.type();
    // The range test relies on the four codes of the switch below being consecutive, from
    // ZA_DOUBLE to ZA_COMPLEX_SINGLE.
    if (code < ZA_DOUBLE || code > ZA_COMPLEX_SINGLE)
        math_msg::arg_error("未定义与  %s 类型的输入参数相对应的函数 'log2'。", type_str(code));
    // Warned once per call, before the split, not per element.
    if (code == ZA_COMPLEX_DOUBLE || code == ZA_COMPLEX_SINGLE)
        write_io_flush(ZELV_IO_WARNING, math_msg::tr("警告：复数的虚部已被忽略。\n"));
    switch (code) {
    case ZA_DOUBLE: log2_split<double>(v, out); break;
    case ZA_SINGLE: log2_split<float>(v, out); break;
    case ZA_COMPLEX_DOUBLE: log2_split<std::complex<double>>(v, out); break;
    default: log2_split<std::complex<float>>(v, out); break;
    }
}

}  // namespace

void builtin_exp(value_inputs& in, value_outputs& out) { unary::unary_map<exp_fn>(in, out); }
void builtin_expm1(value_inputs& in, value_outputs& out) { unary::unary_map<expm1_fn>(in, out); }
void builtin_log(value_inputs& in, value_outputs& out) { unary::unary_map<log_fn>(in, out); }
void builtin_reallog(value_inputs& in, value_outputs& out) { unary::unary_map<reallog_fn>(in, out); }
void builtin_log10(value_inputs& in, value_outputs& out) { unary::unary_map<log10_fn>(in, out); }
void builtin_log1p(value_inputs& in, value_outputs& out) { unary::unary_map<log1p_fn>(in, out); }

void builtin_log2(value_inputs& in, value_outputs& out) {
    // The counts are checked here, with up to two outputs allowed, because log2_two_outputs reads
    // in[0] and writes out[0] and out[1] without checks of its own.
    unary::check_counts(in, out, 2);
    unary::ensure_outputs(out);
    if (out.size() == 2) log2_two_outputs(in, out);
    else unary::unary_map<log2_fn>(in, out);
}

namespace {
// exp and expm1 are real for every real argument, so their rows carry no lower bound.
const scalar_rule_registrar exp_scalar{"exp", {builtin_exp, 1, &unary_scalar<exp_fn::rule>}};
const scalar_rule_registrar expm1_scalar{"expm1", {builtin_expm1, 1, &unary_scalar<expm1_fn::rule>}};
// Only the real rule is registered, so the row carries the bound 0 that matches stays_real: a
// negative scalar needs the complex result of the array route.
const scalar_rule_registrar log_scalar{"log", {builtin_log, 1, &unary_scalar<log_real>, nullptr, &at_or_above<0>}};
const scalar_rule_registrar log10_scalar{
    "log10", {builtin_log10, 1, &unary_scalar<log10_fn::real_rule>, nullptr, &at_or_above<0>}};
const scalar_rule_registrar log2_scalar{
    "log2", {builtin_log2, 1, &unary_scalar<log2_fn::real_rule>, nullptr, &at_or_above<0>}};
// The bound is -1, in step with none_below_minus_one; -1 itself is still real and gives -Inf.
const scalar_rule_registrar log1p_scalar{
    "log1p", {builtin_log1p, 1, &unary_scalar<log1p_fn::real_rule>, nullptr, &at_or_above<-1>}};
}  // namespace

const char* const exp_help =
    "\nexp 指数函数。\n\n    Y = exp(X) 返回 X 各元素的指数 e^x。\n    该函数同时接受实数和复数输入。对于复数 z = x + i*y，\n"
    "    exp(z) 返回 exp(x)*(cos(y) + i*sin(y))。\n    \n示例：\n    A = [0 1 2];\n    B = exp(A)\n";
const char* const expm1_help =
    "\nexpm1 针对较小的 x 值正确计算 exp(x)-1。\n\n    y = expm1(x) 计算 exp(x)-1，并补偿减法中的舍入。\n"
    "    对于较小的 x 值，expm1(x) 比 exp(x)-1 更准确。\n    \n示例：\n    A = [1e-10, 1, 2];\n    B = expm1(A)\n";
const char* const log_help =
    "\nlog 自然对数。\n\n    Y = log(X) 返回数组 X 中每个元素的自然对数 ln(x)。\n        \n"
    "    log 函数的域包含负数和复数，如果使用不当，可能会导致意外结果。\n"
    "    对于负数和复数 z = u + i*w，复数对数 log(z) 返回  log(abs(z)) + i*angle(z) 。\n\n"
    "    如果想要负数和复数返回错误消息而不是返回复数结果，改用 reallog。\n    \n示例：\n    A = [1,2,3;2,3,4];\n"
    "    B = log(A)\n";
const char* const reallog_help =
    "\n非负实数数组的自然对数\n\n    Y = reallog(X)  返回数组 X 中每个元素的自然对数。数组 X 只能包含非负实数。Y 的大小与 X 的大小相同。\n"
    "    输入负数和复数时，返回错误消息。\n    \n示例：\n    A = [1,2,3;2,3,4];\n    B = reallog(A)\n";
const char* const log10_help =
    "\nlog10 常用对数，该函数同时接受实数和复数输入。\n\n    Y = log10(X) 返回数组 X 中每个元素的常用对数。\n"
    "    对于 X 在区间 (0, Inf) 内的实数值，log10 返回区间 (-Inf ,Inf) 内的实数值。\n"
    "    对于 X 的复数值和负实数值，log10 函数返回复数值。\n\n示例：\n    A=[1,2,3;2,3,4];\n    B = log10(A)\n";
const char* const log2_help =
    "\nlog2 以 2 为底的对数和浮点数分解，该函数同时接受实数和复数输入。\n\n"
    "    Y = log2(X) 返回数组 X 中每个元素以 2 为底的对数，使得 2.^Y = X。\n"
    "    [F,E] = log2(X) 返回数组 F 和 E，使得 X = F.*2.^E，通常 0.5 <= abs(F) < 1。\n\n示例：\n"
    "    A = [1,2,3;2,3,4];\n    B = log2(A)\n    [F, E] = log2(A)\n";
const char* const log1p_help =
    "\nlog1p 针对较小的 x 值正确计算 log(1+x)。\n\n    y = log1p(x) 计算 log(1+x)，并补偿 1+x 中的舍入。\n"
    "    对于较小的 x 值，log1p(x) 比 log(1+x) 更准确。\n    对于较小的 x 值，log1p(x) 约为 x，而 log(1+x) 可能为零。\n"
    "    \n示例：\n    A = [1.33,0.0001,3];\n    B = log1p(A)\n";

}  // namespace zelv::internal
