/*
 * Evaluates A.^B on dynamically typed arrays by fixing a result class first and then handing the
 * element loop to a typed driver. power_impl checks the operands, tries shortcuts for a real
 * scalar exponent, and otherwise chooses between general_power and promoted_power by looking at
 * the values of a floating pair. The paths that call a driver allocate their result beforehand and
 * skip the driver when that result is empty. realpow_impl goes the same way and then narrows a
 * complex result to real if its imaginary parts are negligible. Refusals leave as exceptions, so
 * power_impl stores into the output slot only once a result is complete.
 */
#include "linalg/power.hpp"

#include <cmath>
#include <complex>
#include <stdexcept>

#include <libintl.h>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/element_types.hpp"
#include "arith/operand_check.hpp"
#include "message.hpp"

namespace zelv::internal {

namespace {

using value = std::shared_ptr<const za_obj>;

[[noreturn]] void core_error(const char* id) { throw std::invalid_argument(dgettext("zelv_core", id)); }

// Strings pass this test on purpose of the later steps: they are refused by the result-type check
// of whichever path they reach, with that path's message.
bool power_operand(int c) { return (c >= ZA_INT8 && c <= ZA_LOGICAL) || c == ZA_STRING; }

template <class T> bool is_negative(T x) { return x < 0; }
// Infinities and NaN do not count as fractional, so a negative base with an infinite exponent does
// not by itself call for a complex result.
template <class T> bool is_fractional(T x) { return std::isfinite(x) && x != std::trunc(x); }

template <class T> const matrix<T>& dense(const za_obj& v) { return v.payload<matrix<T>>(); }

// Calls f.template operator()<T>() with the element type of a code 1-14.
template <class F> decltype(auto) with_element_type(int code, F&& f) {
    switch (code) {
    case 1: return f.template operator()<signed char>();
    case 2: return f.template operator()<short>();
    case 3: return f.template operator()<int>();
    case 4: return f.template operator()<long>();
    case 5: return f.template operator()<unsigned char>();
    case 6: return f.template operator()<unsigned short>();
    case 7: return f.template operator()<unsigned int>();
    case 8: return f.template operator()<unsigned long>();
    case 9: return f.template operator()<double>();
    case 10: return f.template operator()<float>();
    case 11: return f.template operator()<std::complex<double>>();
    case 12: return f.template operator()<std::complex<float>>();
    case 13: return f.template operator()<char>();
    // Any code outside 1-13 ends up here, so strings have to be screened out by the caller, as
    // dims_of does.
    default: return f.template operator()<bool>();
    }
}

const std::vector<long>& dims_of(const za_obj& v) {
    if (v.type() == ZA_STRING) return dense<std::string>(v).dim_vec();
    // The explicit reference return type matters: without it the lambda would return a copy of the
    // vector, and dims_of would hand out a dangling reference.
    return with_element_type(v.type(), [&]<class T>() -> const std::vector<long>& { return dense<T>(v).dim_vec(); });
}

// An integer base takes only exponents that are not negative and not fractional.
[[noreturn]] void integer_power_error() { math_msg::arg_error("整型只能提升为正整数幂。"); }

// -Inf is refused as negative, while +Inf and NaN fail both tests and so pass on to the element
// rule.
template <class T> void check_integer_base_exponents(const matrix<T>& e) {
    const matrix<T> c = e.contiguous();
    for (long i = 0; i < c.size(); ++i)
        if (c.data()[i] < 0 || is_fractional(c.data()[i])) integer_power_error();
}

// Unsigned exponents are not scanned, since they can be neither negative nor fractional.
void scan_integer_base_exponents(const za_obj& e) {
    const int c = e.type();
    if (c == ZA_DOUBLE) return check_integer_base_exponents(dense<double>(e));
    if (c == ZA_SINGLE) return check_integer_base_exponents(dense<float>(e));
    if (c >= ZA_INT8 && c <= ZA_INT64) {
        with_element_type(c, [&]<class T>() {
            // The lambda is instantiated for every element type, so this has to be decided at
            // compile time: the comparison with 0 below would not compile for complex elements.
            if constexpr (is_int_elem<T> && std::is_signed_v<T>) {
                const matrix<T> m = dense<T>(e).contiguous();
                for (long i = 0; i < m.size(); ++i)
                    if (m.data()[i] < 0) integer_power_error();
            }
        });
    }
}

// Result type of a pair of dense codes; 0 for a refused pair.
int power_result_type(int b, int e) {
    // Strings are turned away first so that dense_result_code is asked about dense codes only; the
    // power shares its result classes with the elementwise product.
    if (b == ZA_STRING || e == ZA_STRING) return 0;
    return dense_result_code(arith_op::times, b, e);
}

// Sizes out by implicit expansion: a 3-by-1 base with a 1-by-4 exponent gets a 3-by-4 array.
void reset_result(za_obj& out, int code, const za_obj& base, const za_obj& exponent) {
    reset_to_array(out, code, broadcast_dims(dims_of(base), dims_of(exponent)));
}

bool output_is_empty(const za_obj& v) {
    return with_element_type(v.type(), [&]<class T>() { return dense<T>(v).size() == 0; });
}

// The general path: operand check, result, then the typed driver of the pair.
za_obj general_power(const za_obj& base, const za_obj& exponent) {
    const int b = base.type(), e = exponent.type();
    const int c = power_result_type(b, e);
    if (c == 0) {
        // arg_error does not return, so the second message is reached only when neither operand is
        // an integer.
        if (is_integer_code(b) || is_integer_code(e)) math_msg::arg_error("整数数组只能与相同类型整数或双精度类型数组运算。");
        math_msg::arg_error("运算 '%1$s' 不支持输入类型为 %2$s 和 %3$s 的变量。", "power", type_str(b), type_str(e));
    }
    za_obj result;
    reset_result(result, c, base, exponent);
    if (!output_is_empty(result)) run_power(base, exponent, result);
    return result;
}

za_obj promoted_power(const za_obj& base, const za_obj& exponent) {
    za_obj result;
    // One single operand is enough to make the result complex single. This has to agree with
    // promoted_driver, which picks the payload type of the result from the operand types again.
    const int c = base.type() == ZA_DOUBLE && exponent.type() == ZA_DOUBLE ? ZA_COMPLEX_DOUBLE : ZA_COMPLEX_SINGLE;
    reset_result(result, c, base, exponent);
    if (!output_is_empty(result)) run_promoted_power(base, exponent, result);
    return result;
}

// Result type of a scalar exponent's pair, with the messages of that path.
int scalar_exponent_result_type(int b, int e) {
    const bool int_b = is_integer_code(b), int_e = is_integer_code(e);
    if (b < 1 || b > 14 || e < 1 || e > 14) {
        if (int_b || int_e) math_msg::arg_error("整数只能与同类型整数或双精度标量进行运算。");
        math_msg::arg_error("输入类型无效，仅支持数值类型矩阵。");
    }
    // This runs before any shortcut is considered, so a pair without a common result class is
    // refused even when the exponent is 1 or 0.
    const int c = dense_result_code(arith_op::times, b, e);
    if (c == 0) math_msg::arg_error("整数只能与同类型整数或双精度标量进行运算。");
    return c;
}

za_obj cast_to(const za_obj& v, int code) {
    const auto cast = matrix_numeric_cast(std::make_shared<const za_obj>(v), code);
    // A null cast becomes an exception here, so callers can use the returned object without a
    // test.
    if (!cast) throw std::runtime_error(math_msg::text("不支持输出到 %s 类型。", type_str(code)));
    return za_obj(*cast);
}

// NaN and -0.0 compare false with < 0, so neither turns a square root complex.
template <class T> bool any_negative_element(const matrix<T>& x) {
    const matrix<T> c = x.contiguous();
    bool negative = false;
    for (long i = 0; i < c.size(); ++i) negative |= c.data()[i] < 0;
    return negative;
}

// The square root of a floating base; char and logical bases are left to the general path.
bool square_root(const za_obj& base, za_obj& result) {
    int code;
    // The values decide the class for the whole array: [4 9] stays double, while a single negative
    // element, as in [4 -9], makes every element complex. Integer bases do not get this far,
    // because power_impl has already refused 0.5 for them.
    switch (base.type()) {
    case ZA_DOUBLE: code = any_negative_element(dense<double>(base)) ? ZA_COMPLEX_DOUBLE : ZA_DOUBLE; break;
    case ZA_SINGLE: code = any_negative_element(dense<float>(base)) ? ZA_COMPLEX_SINGLE : ZA_SINGLE; break;
    case ZA_COMPLEX_DOUBLE:
    case ZA_COMPLEX_SINGLE: code = base.type(); break;
    default: return false;
    }
    reset_to_array(result, code, dims_of(base));
    if (!output_is_empty(result)) run_square_root(base, result);
    return true;
}

// Scalar exponents 1, 0, 2, 3, 4 and 0.5 without the general path; false when declined.
bool exponent_shortcut(const za_obj& base, int exponent_type, double x, za_obj& result) {
    const int r = scalar_exponent_result_type(base.type(), exponent_type);
    if (x == 1) {
        result = cast_to(base, r);
        return true;
    }
    if (x == 0 || x == 2 || x == 3 || x == 4) {
        // The power is formed in the class that fixed_driver writes, and converted only afterwards
        // if the pair's result class differs. A double base whose pair result is single is
        // therefore squared in double and then narrowed.
        const int kernel_type = (base.type() == ZA_CHAR || base.type() == ZA_LOGICAL) ? int(ZA_DOUBLE) : base.type();
        za_obj powered;
        reset_to_array(powered, kernel_type, dims_of(base));
        if (!output_is_empty(powered)) run_fixed_power(static_cast<int>(x), base, powered);
        result = kernel_type == r ? std::move(powered) : cast_to(powered, r);
        return true;
    }
    if (x == 0.5) return square_root(base, result);
    return false;
}

// Both operands must be double or single, which real_pair in power_impl ensures; whatever is not
// double is read as float.
bool needs_complex_result(const za_obj& base, const za_obj& exponent) {
    const bool bd = base.type() == ZA_DOUBLE, ed = exponent.type() == ZA_DOUBLE;
    if (bd && ed) return power_result_is_complex(dense<double>(base), dense<double>(exponent));
    if (bd) return power_result_is_complex(dense<double>(base), dense<float>(exponent));
    if (ed) return power_result_is_complex(dense<float>(base), dense<double>(exponent));
    return power_result_is_complex(dense<float>(base), dense<float>(exponent));
}

}  // namespace

// Works on signs and fractions alone, without computing a power. Equal sizes are compared pair by
// pair, a qualifying scalar needs one scan of the other operand, and the mixed two-dimensional
// shapes use nested loops that enter the inner scan only for a qualifying outer element. The sizes
// must already be compatible, as the loops index one operand by the other's position.
template <class B, class E> bool power_result_is_complex(const matrix<B>& base_in, const matrix<E>& exp_in) {
    if (base_in.size() == 0 || exp_in.size() == 0) return false;
    const matrix<B> base = base_in.contiguous();
    const matrix<E> ex = exp_in.contiguous();
    const B* b = base.data();
    const E* e = ex.data();
    auto any_negative = [&] {
        for (long i = 0; i < base.size(); ++i)
            if (is_negative(b[i])) return true;
        return false;
    };
    auto any_fractional = [&] {
        for (long i = 0; i < ex.size(); ++i)
            if (is_fractional(e[i])) return true;
        return false;
    };
    if (base.dim_vec() == ex.dim_vec()) {
        for (long i = 0; i < base.size(); ++i)
            if (is_negative(b[i]) && is_fractional(e[i])) return true;
        return false;
    }
    if (base.size() == 1 && is_negative(b[0])) return any_fractional();
    if (ex.size() == 1 && is_fractional(e[0])) return any_negative();
    // Beyond two dimensions the expanded pairs are walked.
    if (base.ndims() > 2 || ex.ndims() > 2) return meets_under_expansion(base, ex);
    enum shape { scalar, row, column, full };
    auto shape_of = [](long rows, long cols) {
        if (rows == 1 && cols == 1) return scalar;
        if (rows == 1) return row;
        if (cols == 1) return column;
        return full;
    };
    const shape sb = shape_of(base.rows(), base.cols()), se = shape_of(ex.rows(), ex.cols());
    const long br = base.rows(), er = ex.rows();
    // Storage is column by column, so base element j meets exponent column j: with er = 2 and j =
    // 1 those are e[2] and e[3].
    if (sb == row && se == full) {
        for (long j = 0; j < base.cols(); ++j)
            if (is_negative(b[j]))
                for (long i = 0; i < er; ++i)
                    if (is_fractional(e[i + j * er])) return true;
        return false;
    }
    if (sb == full && se == row) {
        for (long j = 0; j < ex.cols(); ++j)
            if (is_fractional(e[j]))
                for (long i = 0; i < br; ++i)
                    if (is_negative(b[i + j * br])) return true;
        return false;
    }
    // Exponent element i meets row i of the base, whose elements lie br apart; compatible sizes
    // make er equal to br.
    if (sb == full && se == column) {
        for (long i = 0; i < er; ++i)
            if (is_fractional(e[i]))
                for (long j = 0; j < base.cols(); ++j)
                    if (is_negative(b[i + j * br])) return true;
        return false;
    }
    if (sb == column && se == full) {
        for (long i = 0; i < br; ++i)
            if (is_negative(b[i]))
                for (long j = 0; j < ex.cols(); ++j)
                    if (is_fractional(e[i + j * er])) return true;
        return false;
    }
    // What remains is a row against a column, or a scalar not settled above. There every base
    // element meets every exponent element, so one of each kind is enough: [1 -2] with [2; 0.5]
    // meets at -2 and 0.5.
    return any_negative() && any_fractional();
}

void power_impl(value_inputs& in, value_outputs& out) {
    if (in.size() <= 1) core_error("输入参数过少。");
    if (in.size() > 2) core_error("输入参数过多。");
    if (out.empty()) core_error("输出参数过少。");
    if (out.size() > 1) core_error("输出参数过多。");
    const value base = in[0], exponent = in[1];
    if (!power_operand(base->type()) || !power_operand(exponent->type()))
        math_msg::arg_error("不支持的数据类型。输入应当为数值、逻辑、或字符矩阵。");
    // The returned size is dropped; the call serves to refuse sizes that do not expand together
    // before any path is chosen.
    broadcast_dims(dims_of(*base), dims_of(*exponent));
    const bool integer_base = is_integer_code(base->type());
    za_obj result;
    bool done = false;
    // Only a real scalar (an integer, floating or logical one, or a complex one with a zero
    // imaginary part) converts.
    bool scalar_exponent = false;
    double x = 0;
    if (exponent->type() != ZA_CHAR && exponent->type() != ZA_STRING) {
        try {
            x = exponent->as_double();
            // Set only after as_double has returned, so a throw leaves it false and the exponent
            // takes the array route instead of failing the call.
            scalar_exponent = true;
        } catch (const std::invalid_argument&) {
        }
    }
    if (scalar_exponent) {
        // An integer base with 2.0 passes, while 0.5 or -1 stops here, ahead of the shortcut and
        // its class check.
        if (integer_base && (x < 0 || is_fractional(x))) integer_power_error();
        done = exponent_shortcut(*base, exponent->type(), x, result);
    }
    if (!done) {
        // This precedes the class check in general_power, so an array exponent with a negative
        // element is reported as such even if the pair of classes would be refused too.
        if (integer_base && exponent->type() >= ZA_INT8 && exponent->type() <= ZA_SINGLE)
            scan_integer_base_exponents(*exponent);
        const bool real_pair = (base->type() == ZA_DOUBLE || base->type() == ZA_SINGLE) &&
                               (exponent->type() == ZA_DOUBLE || exponent->type() == ZA_SINGLE);
        // A single offending pair promotes the whole result: -8 with 1/3 goes to promoted_power,
        // whereas -8 with 5 stays real.
        result = real_pair && needs_complex_result(*base, *exponent) ? promoted_power(*base, *exponent)
                                                                      : general_power(*base, *exponent);
    }
    *out[0] = std::move(result);
}

void realpow_impl(value_inputs& in, value_outputs& out) {
    power_impl(in, out);
    za_obj& r = *out[0];
    if (r.type() != ZA_COMPLEX_DOUBLE && r.type() != ZA_COMPLEX_SINGLE) return;
    r.copy_on_write(false);
    // The bound is absolute, not scaled by the element's size. The cube root of -8 comes out near
    // 1 + 1.73i and is refused.
    constexpr double tolerance = 0x1p-52;
    auto check = [&]<class C>() {
        const matrix<C> m = dense<C>(r).contiguous();
        using R = typename C::value_type;
        for (long i = 0; i < m.size(); ++i)
            if (std::fabs(m.data()[i].imag()) > static_cast<R>(tolerance))
                math_msg::arg_error("错误使用 realpow，Realpow 生成了复数结果。");
    };
    if (r.type() == ZA_COMPLEX_DOUBLE) check.template operator()<std::complex<double>>();
    else check.template operator()<std::complex<float>>();
    r = cast_to(r, r.type() == ZA_COMPLEX_DOUBLE ? ZA_DOUBLE : ZA_SINGLE);
}

// The template body lives in this unit, so these instantiations must cover each pair the header
// declares extern.
template bool power_result_is_complex<double, double>(const matrix<double>&, const matrix<double>&);
template bool power_result_is_complex<double, float>(const matrix<double>&, const matrix<float>&);
template bool power_result_is_complex<float, double>(const matrix<float>&, const matrix<double>&);
template bool power_result_is_complex<float, float>(const matrix<float>&, const matrix<float>&);

}  // namespace zelv::internal
