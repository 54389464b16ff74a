// e, pi, i and j; realmax and realmin; flintmax; nzmax; eps.
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>

#include <libintl.h>

#include <zelvara/zv_core/duration.hpp>

#include "../message.hpp"
#include "constructor_builtins.hpp"
#include "typed_result.hpp"

namespace zelv::internal {

namespace {

// dgettext returns the id itself when the zelv_core domain holds no translation, so the Chinese
// text is both lookup key and fallback message. Since this never returns, callers can go on after
// a failed check without an else.
[[noreturn]] void core_error(const char* id) { throw std::invalid_argument(dgettext("zelv_core", id)); }

// Run before out[0] is written: the vector comes in already sized to the requested outputs, so an
// empty one has no slot to assign and a second slot would stay unfilled.
void check_one_output(const ctor_outputs& out) {
    if (out.empty()) core_error("输出参数过少。");
    if (out.size() > 1) core_error("输出参数过多。");
}

// Constants take neither sizes nor a class name, so one input is already an error. Both counts are
// checked before a new object is placed in out[0].
void scalar_constant(ctor_inputs& in, ctor_outputs& out, za_obj value) {
    if (!in.empty()) core_error("输入参数过多。");
    check_one_output(out);
    out[0] = std::make_shared<za_obj>(std::move(value));
}

// A string scalar, or a char array that is empty or one row of two dimensions.
bool is_text(const za_obj& v) {
    if (v.type() == ZA_STRING) return v.payload<matrix<std::string>>().size() == 1;
    if (v.type() == ZA_CHAR) {
        // For example a 1x6 char row and a 0x0 array pass, while a 2x3 char matrix does not.
        const auto& m = v.payload<matrix<char>>();
        return m.is_empty() || (m.ndims() == 2 && m.rows() == 1);
    }
    return false;
}

// Two range tests: the codes from ZA_DOUBLE to ZA_COMPLEX_SINGLE, and their sparse counterparts,
// must each stay contiguous in the type enumeration. Sparse logical lies beyond the second range
// and is refused.
bool is_floating_code(int t) {
    return (t >= ZA_DOUBLE && t <= ZA_COMPLEX_SINGLE) || (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_COMPLEX_SINGLE);
}

// Picks which of the two precomputed values floating_scalar stores. Both precisions are passed
// because one cannot be derived from the other: the double maximum does not fit in a float, and
// the two eps values differ.
bool is_single_based(int t) {
    return t == ZA_SINGLE || t == ZA_COMPLEX_SINGLE || t == ZA_SPARSE_SINGLE || t == ZA_SPARSE_COMPLEX_SINGLE;
}

// A 1x1 value of a floating code (dense or sparse with one stored entry) holding x (+0i).
za_obj floating_scalar(int type, double x_double, float x_single) {
    switch (type) {
        case ZA_DOUBLE: return za_obj(x_double);
        case ZA_SINGLE: return za_obj(x_single);
        case ZA_COMPLEX_DOUBLE: return za_obj(std::complex<double>(x_double, 0.0));
        case ZA_COMPLEX_SINGLE: return za_obj(std::complex<float>(x_single, 0.0f));
        default: break;
    }
    // Compressed-column form of a 1x1 matrix: row index 0, and column 0 spanning entries 0 up to
    // 1. Callers must pass a floating code, otherwise the dispatch below leaves result unset.
    const long ir[1] = {0}, jc[2] = {0, 1};
    za_obj result;
    with_sparse_type(type, [&]<class T>() {
        const T v = is_single_based(type) ? T(x_single) : T(x_double);
        result = za_obj(type, new sparse_matrix<T>(1, 1, 1, ir, jc, &v));
    });
    return result;
}

// Shared by realmax and realmin. No input gives the double value, one input is a class name, and
// two are 'like' plus a prototype whose code decides precision, complexity and sparsity. With 1+1i
// as prototype, realmax yields the double maximum with a zero imaginary part.
void float_limit(ctor_inputs& in, ctor_outputs& out, double value_double, float value_single) {
    if (in.size() > 2) core_error("输入参数过多。");
    check_one_output(out);
    int type = ZA_DOUBLE;
    if (in.size() == 1) {
        const char* m1 = "参数 1 必须是合法的类型名，例如 'double' 或者 'single'";
        if (!is_text(*in[0])) math_msg::arg_error(m1);
        const std::string name = in[0]->as_string();
        if (name == "double") type = ZA_DOUBLE;
        else if (name == "single") type = ZA_SINGLE;
        else math_msg::arg_error(m1);
    } else if (in.size() == 2) {
        // The word must be exactly 'like' in lower case; abbreviations are not accepted here,
        // unlike in get_like_type.
        if (!is_text(*in[0]) || in[0]->as_string() != "like") math_msg::arg_error("当有两个输入参数时，参数 1 必须为 'like'");
        type = in[1]->type();
        if (!is_floating_code(type)) math_msg::arg_error("参数 2 的数据类型不支持。");
    }
    out[0] = std::make_shared<za_obj>(floating_scalar(type, value_double, value_single));
}

// Distance from a to the next larger number of the same precision. Expects a magnitude, so a >= 0
// or NaN. For 1.0 in double it gives 2^-52. NaN and infinity fall through to the last line, where
// the subtraction yields NaN.
template <class R>
R spacing_of(R a) {
    // Zero and subnormals share one fixed spacing, the smallest subnormal.
    if (a < std::numeric_limits<R>::min()) return std::numeric_limits<R>::denorm_min();
    // The next step above the maximum is infinity, so the gap is given directly: 2^(1023-52) =
    // 2^971 for double and 2^(127-23) = 2^104 for float.
    if (a == std::numeric_limits<R>::max())
        return std::is_same_v<R, double> ? R(std::ldexp(1.0, 971)) : R(std::ldexp(1.0, 104));
    return std::nextafter(a, std::numeric_limits<R>::infinity()) - a;
}

// The result is real even for complex input, because the spacing is taken at the modulus: 3+4i is
// measured at 5. It keeps the dimensions and the precision of m.
template <class T>
za_obj spacing_dense(const matrix<T>& m) {
    using R = std::conditional_t<std::is_same_v<T, float> || std::is_same_v<T, std::complex<float>>, float, double>;
    auto* r = new matrix<R>(m.dim_vec());
    za_obj result(std::is_same_v<R, float> ? ZA_SINGLE : ZA_DOUBLE, r);
    long k = 0;
    for (auto it = m.begin(); it != m.end(); ++it) (*r)[k++] = spacing_of<R>(static_cast<R>(std::abs(*it)));
    return result;
}

// Returns a dense matrix, since the spacing at an unstored zero is not zero.
template <class T>
za_obj spacing_sparse(const sparse_matrix<T>& s) {
    using R = std::conditional_t<std::is_same_v<T, float> || std::is_same_v<T, std::complex<float>>, float, double>;
    auto* r = new matrix<R>(s.rows(), s.cols());
    za_obj result(std::is_same_v<R, float> ? ZA_SINGLE : ZA_DOUBLE, r);
    // Every position starts with the spacing of 0, and the loop then overwrites just the stored
    // entries. Column ends come from jce, not from the next column's jc.
    std::fill(r->data(), r->data() + r->size(), std::numeric_limits<R>::denorm_min());
    for (long c = 0; c < s.cols(); ++c)
        for (long p = s.jc()[c]; p < s.jce()[c]; ++p)
            (*r)(s.ir()[p], c) = spacing_of<R>(static_cast<R>(std::abs(s.pr()[p])));
    return result;
}

}  // namespace

// The constant is given by its bit pattern, so no decimal conversion or library function affects
// the last digit.
void builtin_pi(ctor_inputs& in, ctor_outputs& out) { scalar_constant(in, out, za_obj(std::bit_cast<double>(0x400921FB54442D18ull))); }
void builtin_e(ctor_inputs& in, ctor_outputs& out) { scalar_constant(in, out, za_obj(std::bit_cast<double>(0x4005BF0A8B145769ull))); }
void builtin_imaginary_unit(ctor_inputs& in, ctor_outputs& out) {
    scalar_constant(in, out, za_obj(std::complex<double>(0.0, 1.0)));
}

void builtin_realmax(ctor_inputs& in, ctor_outputs& out) {
    float_limit(in, out, std::numeric_limits<double>::max(), std::numeric_limits<float>::max());
}
void builtin_realmin(ctor_inputs& in, ctor_outputs& out) {
    float_limit(in, out, std::numeric_limits<double>::min(), std::numeric_limits<float>::min());
}

// Has no 'like' form, so a second input is an error. The limits are 2^53 for double and 2^24 for
// single; one above them, 2^53 + 1 or 2^24 + 1, is no longer representable.
void builtin_flintmax(ctor_inputs& in, ctor_outputs& out) {
    if (in.size() > 1) core_error("输入参数过多。");
    check_one_output(out);
    za_obj result(9007199254740992.0);
    if (in.size() == 1) {
        if (!is_text(*in[0])) math_msg::arg_error("参数 1 必须为字符串。");
        const std::string name = in[0]->as_string();
        if (name == "single") result = za_obj(16777216.0f);
        else if (name != "double") math_msg::arg_error("参数 1 必须 \"single\" 或 \")double\"。");
    }
    out[0] = std::make_shared<za_obj>(std::move(result));
}

void builtin_nzmax(ctor_inputs& in, ctor_outputs& out) {
    if (in.empty()) core_error("输入参数过少。");
    if (in.size() > 1) core_error("输入参数过多。");
    check_one_output(out);
    const za_obj& v = *in[0];
    long count = 0;
    const int t = v.type();
    // Dense arrays count every element, so 2x3x4 gives 24 and a zero dimension gives 0.
    if (t >= ZA_INT8 && t <= ZA_LOGICAL) {
        count = 1;
        for (long d : v.payload<matrix_base>().dim_vec()) count *= d;
    } else {
        // For sparse input this is the allocated capacity, which may exceed the number of entries
        // in use. Sparse logical is turned away before the dispatch and ends in the error below.
        const bool sparse = t != ZA_SPARSE_LOGICAL && with_sparse_type(t, [&]<class T>() {
            count = v.payload<sparse_matrix<T>>().nzmax();
        });
        if (!sparse) math_msg::arg_error("不支持的输入类型。应为数值类型的稠密或稀疏矩阵。");
    }
    out[0] = std::make_shared<za_obj>(static_cast<double>(count));
}

void builtin_eps(ctor_inputs& in, ctor_outputs& out) {
    if (in.size() > 2) core_error("输入参数过多。");
    check_one_output(out);
    const double eps_double = std::ldexp(1.0, -52);
    const float eps_single = std::ldexp(1.0f, -23);
    const char* floating_only = "只支持输入浮点类型的数据。";
    // Covers both the call without inputs and the name 'double'; the branches below replace it in
    // the other cases.
    za_obj result(eps_double);
    if (in.size() == 1) {
        const za_obj& v = *in[0];
        // Text is tested before the element types, so a char row is read as a class name and never
        // measured as numbers.
        if (is_text(v)) {
            const std::string name = v.as_string();
            if (name == "single") result = za_obj(eps_single);
            else if (name != "double") math_msg::arg_error("datatype 必须为 'single' 或 'double'。");
        } else if (v.type() == ZA_DURATION) {
            const auto& d = v.payload<duration>();
            // A new payload: a copy of the input could share its element block.
            auto* r = new duration(d.data().dim_vec());
            // r remains in use after this assignment: result holds the pointer, and the format and
            // elements are filled in through it.
            result = za_obj(ZA_DURATION, r);
            r->set_format(d.get_format());
            double* dst = r->data().data();
            long k = 0;
            for (auto it = d.data().begin(); it != d.data().end(); ++it) dst[k++] = spacing_of<double>(std::fabs(*it));
        } else {
            bool done = false;
            // Integer, logical and other classes reach default, leave done false and raise the
            // error after the switch.
            switch (v.type()) {
                case ZA_DOUBLE: result = spacing_dense(v.payload<matrix<double>>()); done = true; break;
                case ZA_SINGLE: result = spacing_dense(v.payload<matrix<float>>()); done = true; break;
                case ZA_COMPLEX_DOUBLE: result = spacing_dense(v.payload<matrix<std::complex<double>>>()); done = true; break;
                case ZA_COMPLEX_SINGLE: result = spacing_dense(v.payload<matrix<std::complex<float>>>()); done = true; break;
                case ZA_SPARSE_DOUBLE: result = spacing_sparse(v.payload<sparse_matrix<double>>()); done = true; break;
                case ZA_SPARSE_SINGLE: result = spacing_sparse(v.payload<sparse_matrix<float>>()); done = true; break;
                case ZA_SPARSE_COMPLEX_DOUBLE:
                    result = spacing_sparse(v.payload<sparse_matrix<std::complex<double>>>());
                    done = true;
                    break;
                case ZA_SPARSE_COMPLEX_SINGLE:
                    result = spacing_sparse(v.payload<sparse_matrix<std::complex<float>>>());
                    done = true;
                    break;
                default: break;
            }
            if (!done) math_msg::arg_error(floating_only);
        }
    } else if (in.size() == 2) {
        if (!is_text(*in[0]) || in[0]->as_string() != "like") math_msg::arg_error("输入两个参数时，第一个参数必须是'like'。");
        const int t = in[1]->type();
        if (!is_floating_code(t)) math_msg::arg_error(floating_only);
        // Gives eps at 1.0 in the prototype's type; the prototype's own value is not read.
        result = floating_scalar(t, eps_double, eps_single);
    }
    out[0] = std::make_shared<za_obj>(std::move(result));
}

}  // namespace zelv::internal
