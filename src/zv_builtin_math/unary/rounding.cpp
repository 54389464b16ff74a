// ceil, floor, fix and round: one rounding functor over the floating element types, the integer
// classes returned as they are, round(X, N) to decimals or significant digits.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <complex>
#include <cstring>
#include <string>
#include <type_traits>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/string_arg_parser.hpp>

#include "unary/elementary_builtins.hpp"
#include "unary/rounding.hpp"
#include "unary/rounding_kernels.hpp"
#include "unary/unary_engine_impl.hpp"
#include "scalar_rule_rows.hpp"

namespace zelv::internal {

namespace {

using unary::code_set;

// Ceil, floor, fix and round all run through rounding_entry, which checks the counts and then
// picks a path by the type of the first input and by whether a second one is present. Durations go
// to round_duration_value, a digit count (round alone) goes to round_digits, and the rest goes to
// round_one, which copies integers and sends floating values through rounding_rule. The mode is a
// template argument, so each builtin gets its own compiled path. Digit rounding pairs one of two
// rounders, decimal or significant, with a dense or a sparse loop; both rounders offer the same
// apply(), which is all the loops need.
enum class rounding_mode { ceil, floor, fix, round };

// The one rounding rule of the four builtins; complex elements are rounded part by part.
template <rounding_mode M> struct rounding_rule {
    // The last arm serves round, so a mode added to the enum without an arm of its own would round
    // to nearest.
    static constexpr rounding::direction dir = M == rounding_mode::ceil    ? rounding::direction::up
                                               : M == rounding_mode::floor ? rounding::direction::down
                                               : M == rounding_mode::fix   ? rounding::direction::toward_zero
                                                                           : rounding::direction::nearest;
    // The single-value kernel, traced for round(2.5): adding and subtracting 2^52 gives 2 (tie to
    // even), the remainder 0.5 reaches the half, so one is added and the result is 3; -2.5 gives
    // -3 by the restored sign.
    template <class R> static R real(R x) { return rounding::round_to_integer<dir>(x); }
    // A real run a vector at a time.
    template <class R>
        requires std::is_floating_point_v<R>
    static void fill(const R* a, R* b, long n) {
        // Each vector is loaded before its result is stored at the same index, so a and b may be
        // the same array.
        rounding::round_array<dir>(a, b, n);
    }
    // The parts do not affect each other: ceil(1.2 - 1.7i) is 2 - 1i, and a NaN in one part leaves
    // the other rounded.
    template <class T> T operator()(T x) const {
        if constexpr (is_complex_elem<T>) return T(real(x.real()), real(x.imag()));
        else return real(x);
    }
};

// Declared without a body, so a mode that has no line in the macro list below fails to compile
// when round_one asks for its descriptor.
template <rounding_mode M> struct rounding_desc;
#define ZV_ROUNDING_DESC(mode, text)                                             \
    template <> struct rounding_desc<rounding_mode::mode> {                     \
        static constexpr const char* name = text;                               \
        static constexpr code_set accepts = unary::all_floating;                \
        static constexpr long parallel_threshold = unary::cheap_rule_threshold; \
        using rule = rounding_rule<rounding_mode::mode>;                        \
    };
// The first argument names the enum member and so selects the rule; the text is the name the
// engine is given. The two are separate, so they have to be kept in step by hand.
ZV_ROUNDING_DESC(ceil, "ceil")
ZV_ROUNDING_DESC(floor, "floor")
ZV_ROUNDING_DESC(fix, "fix")
ZV_ROUNDING_DESC(round, "round")
#undef ZV_ROUNDING_DESC

void check_rounding_counts(const value_inputs& in, const value_outputs& out, std::size_t max_inputs) {
    // The code after this check reads in[0] without testing for it, so an empty input list has to
    // stop here.
    if (in.empty()) math_msg::core_arg_error("输入参数过少。");
    if (in.size() > max_inputs) math_msg::core_arg_error("输入参数过多。");
    if (out.empty()) math_msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) math_msg::core_arg_error("输出参数过多。");
}

// The one-input form: integers are their own rounding, char and logical become double.
template <rounding_mode M> void round_one(value_inputs& in, value_outputs& out) {
    // Comes before the branches because some of them write through *out[0].
    unary::ensure_outputs(out);
    const int code = in[0]->type();
    // The range test relies on the integer codes lying together from ZA_INT8 to ZA_UINT64. Copying
    // also spares 64-bit integers a trip through double, which is exact only up to 2^53.
    if (code >= ZA_INT8 && code <= ZA_UINT64) *out[0] = *in[0];
    else if (code == ZA_CHAR || code == ZA_LOGICAL) out[0] = matrix_numeric_cast<9>(in[0]);
    else if (code == ZA_SPARSE_LOGICAL) out[0] = matrix_numeric_cast<26>(in[0]);
    else unary::unary_map<rounding_desc<M>>(in, out);
}

// The order of the tests matters: counts, then duration, then second input. So round(X, 2) reaches
// round_digits, ceil(t, "hours") reaches the duration code, and ceil(X, 2) is an error.
template <rounding_mode M> void rounding_entry(value_inputs& in, value_outputs& out) {
    constexpr bool is_round = M == rounding_mode::round;
    // Round may have a value, a digit count and a type; the others get room for a second input
    // because a duration can bring a time unit.
    check_rounding_counts(in, out, is_round ? 3 : 2);
    const bool is_duration = in[0]->type() == ZA_DURATION;
    // Tested before the number of inputs, since the second input of a duration is a unit and must
    // not be read as a digit count.
    if (is_duration) {
        // Fix has no counterpart in duration_rounding; without this branch the selection below
        // would quietly treat it as nearest.
        if constexpr (M == rounding_mode::fix) {
            unary::refuse_type("fix", ZA_DURATION);
        } else {
            // Can trigger for round only, whose general limit of three is one too many for a
            // duration.
            if (in.size() > 2) math_msg::arg_error("输入参数太多。");
            constexpr duration_rounding dir = M == rounding_mode::ceil    ? duration_rounding::up
                                              : M == rounding_mode::floor ? duration_rounding::down
                                                                          : duration_rounding::nearest;
            unary::ensure_outputs(out);
            za_obj result = round_duration_value(in, dir);
            *out[0] = std::move(result);
            return;
        }
    }
    // The first input is no duration from here on, so a second one can only be a digit count. The
    // two-input limit let it pass for the other modes, which is why they refuse it here.
    if (in.size() > 1) {
        if constexpr (is_round) round_digits(in, out);
        else math_msg::arg_error("输入参数太多。");
        return;
    }
    round_one<M>(in, out);
}

// ---- round(X, N) and round(X, N, type) ----

// Decimals: x * 10^N rounded and scaled back, in double. An element whose digits do not reach
// the place (10^N or x * 10^N overflows) comes back as it is; a place beyond every double
// (10^N underflows to zero) leaves a zero of the element's sign.
struct decimal_rounder {
    // With N = 1, 1.25 becomes 12.5, rounds to 13 and returns as 1.3; with N = -2 the scale is
    // 0.01, so 1234 becomes 12.34, then 12, then 1200.
    double scale;
    // Both flags depend on N alone and are worked out once per call: N = 309 overflows the scale,
    // N = -324 makes it vanish.
    bool scale_overflows, scale_vanishes;
    explicit decimal_rounder(long n)
        : scale(std::pow(10.0, static_cast<double>(n))), scale_overflows(std::isinf(scale)), scale_vanishes(scale == 0) {}
    double apply(double x) const {
        // Non-finite values leave before the vanishing-scale test, otherwise an infinity with a
        // very negative N would come back as zero.
        if (!std::isfinite(x) || scale_overflows) return x;
        if (scale_vanishes) return std::copysign(0.0, x);
        const double scaled = x * scale;
        // 1e300 with N = 10 would scale to infinity and stay there after the division; so large a
        // value has no digits at that place anyway.
        if (std::isinf(scaled)) return x;
        return std::round(scaled) / scale;
    }
    // Working in double keeps products that single cannot hold, such as 1e38 * 10^5, and leaves
    // one rounding to single at the end.
    float apply(float x) const { return static_cast<float>(apply(static_cast<double>(x))); }
};

// Significant digits through the decimal text: the 15-digit (single: 6-digit) text of x, its
// (N+1)-th significant digit moved from 5 to 6 so that the N-digit printing, which breaks ties to
// even, rounds halves away from zero. The text conversions are the locale-independent ones.
struct significant_rounder {
    int digits;
    // Seventeen significant digits identify any double, so a larger N is capped there; the cap
    // also keeps the narrowing to int exact and the text well inside the buffer. N must be at
    // least 1, which round_digits checks.
    explicit significant_rounder(long n) : digits(static_cast<int>(std::min<long>(n, 17))) {}

    // The end is passed as a pointer because to_chars writes no terminating zero. Reading straight
    // into R gives a single its nearest value without a stop in double.
    template <class R> static R read(const char* first, const char* last) {
        R y{};
        std::from_chars(first, last, y);
        return y;
    }
    template <class R> R apply(R x) const {
        if (!std::isfinite(x)) return x;
        constexpr int text_digits = std::is_same_v<R, float> ? 6 : 15;
        char buf[64];
        // The short text hides the binary error of the stored value: 1.005 is held slightly below
        // 1.005, yet prints as "1.005", so three digits give 1.01 and not 1.
        const auto t = std::to_chars(buf, buf + sizeof buf, static_cast<double>(x), std::chars_format::general, text_digits);
        int seen = 0;
        // Stops at the exponent, whose digits are not significant ones.
        for (char* p = buf; p < t.ptr && *p != 'e'; ++p) {
            // Signs, the point and leading zeros do not count; zeros after the first significant
            // digit do. In "0.25" the 2 is therefore digit one.
            if (*p < '0' || *p > '9' || (seen == 0 && *p == '0')) continue;
            if (++seen == digits + 1) {
                // For 2.5 and N = 1 the text becomes "2.6" and prints as "3"; left alone, the tie
                // would go to the even "2". Other digits already decide the direction and need no
                // change.
                if (*p == '5') *p = '6';
                break;
            }
        }
        const R y = read<R>(buf, t.ptr);
        // The buffer is reused, which is possible only because y has been read out of it.
        const auto u = std::to_chars(buf, buf + sizeof buf, static_cast<double>(y), std::chars_format::general, digits);
        return read<R>(buf, u.ptr);
    }
};

// A complex element is rounded part by part when both parts are finite, else kept whole.
template <class Rounder, class T> T round_element(const Rounder& r, T x) {
    if constexpr (is_complex_elem<T>) {
        if (!std::isfinite(x.real()) || !std::isfinite(x.imag())) return x;
        return T(r.apply(x.real()), r.apply(x.imag()));
    } else {
        return r.apply(x);
    }
}

template <class Rounder, class T> za_obj round_digits_dense(const za_obj& v, const Rounder& r) {
    // The loop below walks a flat index, so the elements must lie one after another.
    const matrix<T> src = v.payload<matrix<T>>().contiguous();
    auto* result = new matrix<T>(src.dim_vec());
    // The result keeps the input's type code, which fits T because round_digits_value chose T from
    // that same code.
    za_obj holder(v.type(), result);
    const long n = src.size();
    const T* a = src.data();
    T* b = result->data();
    for (long i = 0; i < n; ++i) b[i] = round_element(r, a[i]);
    return holder;
}

// The stored entries in one pass, back to back; those that round to zero are left out.
template <class Rounder, class T> za_obj round_digits_sparse(const za_obj& v, const Rounder& r) {
    const auto& s = v.payload<sparse_matrix<T>>();
    const long cols = s.cols();
    // Room for the input's entry count is enough, as each stored entry yields at most one in the
    // result.
    auto* result = new sparse_matrix<T>(s.rows(), cols, s.nnz());
    za_obj holder(v.type(), result);
    long* jc = result->jc();
    long* jce = result->jce();
    long* ir = result->ir();
    T* pr = result->pr();
    long k = 0;
    jc[0] = 0;
    for (long c = 0; c < cols; ++c) {
        // A column runs from jc[c] to jce[c], not to jc[c + 1], so unused slots between columns
        // are never read.
        for (long e = s.jc()[c]; e < s.jce()[c]; ++e) {
            const T y = round_element(r, s.pr()[e]);
            // 0.004 with N = 2 rounds to zero and is dropped.
            if (unary::is_zero(y)) continue;
            ir[k] = s.ir()[e];
            pr[k] = y;
            ++k;
        }
        // k ends this column and starts the next, which is what packs the result. Columns keeping
        // 2, 0 and 1 entries give jc = 0, 2, 2, 3 and jce = 2, 2, 3.
        jc[c + 1] = k;
        jce[c] = k;
    }
    return holder;
}

template <class Rounder> za_obj round_digits_value(const za_obj& v, const Rounder& r) {
    switch (v.type()) {
        case ZA_DOUBLE: return round_digits_dense<Rounder, double>(v, r);
        case ZA_SINGLE: return round_digits_dense<Rounder, float>(v, r);
        case ZA_COMPLEX_DOUBLE: return round_digits_dense<Rounder, std::complex<double>>(v, r);
        case ZA_COMPLEX_SINGLE: return round_digits_dense<Rounder, std::complex<float>>(v, r);
        case ZA_SPARSE_DOUBLE: return round_digits_sparse<Rounder, double>(v, r);
        case ZA_SPARSE_SINGLE: return round_digits_sparse<Rounder, float>(v, r);
        case ZA_SPARSE_COMPLEX_DOUBLE: return round_digits_sparse<Rounder, std::complex<double>>(v, r);
        // The default stands for sparse complex single and reads the payload as such, so the type
        // must have been checked against digit_rounding_codes first.
        default: return round_digits_sparse<Rounder, std::complex<float>>(v, r);
    }
}

constexpr code_set digit_rounding_codes = unary::all_floating;

}  // namespace

// The output is touched last, so an error in the arguments or during rounding leaves it as it was.
void round_digits(value_inputs& in, value_outputs& out) {
    const za_obj& x = *in[0];
    if (!digit_rounding_codes.has(x.type())) math_msg::arg_error("该函数只支持浮点型和双精度型的数及相关矩阵");
    long n = 0;
    try {
        n = in[1]->as_int();
    } catch (const std::invalid_argument&) {
        math_msg::arg_error("参数2必须整数");
    }
    bool significant = false;
    if (in.size() > 2) {
        StringArgParser parser;
        parser.add_option("type", {"decimals", "significant"});
        // The 1 is the place of "significant" in the option list above, counted from zero, so the
        // order of that list matters.
        significant = parser.parse(in, 2).at("type") == 1;
    }
    // Zero and negative counts are meaningful for decimals, but a number cannot be printed with
    // fewer than one significant digit.
    if (significant && n < 1) math_msg::arg_error("第2个参数必须为正整数");
    za_obj result = significant ? round_digits_value(x, significant_rounder(n)) : round_digits_value(x, decimal_rounder(n));
    unary::ensure_outputs(out);
    *out[0] = std::move(result);
}

// Plain functions over the template, so that the registrars below can take their addresses.
void builtin_ceil(value_inputs& in, value_outputs& out) { rounding_entry<rounding_mode::ceil>(in, out); }
void builtin_floor(value_inputs& in, value_outputs& out) { rounding_entry<rounding_mode::floor>(in, out); }
void builtin_fix(value_inputs& in, value_outputs& out) { rounding_entry<rounding_mode::fix>(in, out); }
void builtin_round(value_inputs& in, value_outputs& out) { rounding_entry<rounding_mode::round>(in, out); }

namespace {
// Single values use the very rule that arrays use, so ceil of a scalar and of an array element
// agree.
const scalar_rule_registrar ceil_scalar{"ceil", {builtin_ceil, 1, &unary_scalar<rounding_rule<rounding_mode::ceil>>}};
const scalar_rule_registrar floor_scalar{
    "floor", {builtin_floor, 1, &unary_scalar<rounding_rule<rounding_mode::floor>>}};
const scalar_rule_registrar fix_scalar{"fix", {builtin_fix, 1, &unary_scalar<rounding_rule<rounding_mode::fix>>}};
const scalar_rule_registrar round_scalar{
    "round", {builtin_round, 1, &unary_scalar<rounding_rule<rounding_mode::round>>}};
}  // namespace


const char* const ceil_help =
    "\nceil 向正无穷大舍入。\n\n    Y = ceil(X) 将 X 的每个元素舍入到大于或等于该元素的最接近整数。\n\n    Y = ceil(t) 将 duration "
    "数组 t 的每个元素四舍五入到大于或等于此元素的最接近的秒数。\n\n    Y = ceil(t,unit) 将 t "
    "的每个元素四舍五入到大于或等于此元素的最接近的数（使用指定的时间单位）。\n    unit 可取 "
    "\"seconds\"、\"minutes\"、\"hours\"、\"days\" 或 \"years\"。\n\n示例：\n    A = [1.33,2,3;2,3.57,4.9];\n    B = "
    "ceil(A)\n";
// No duration form is described, in line with rounding_entry, which refuses durations for fix.
const char* const fix_help =
    "\nfix 向零舍入。\n\n    Y = fix(X) 将 X 的每个元素朝零方向舍入为最近的整数。\n    此操作实际上是通过删除 X "
    "中每个数的小数部分，将它们截断为整数：\n    对于正数，fix 的行为与 floor 相同。\n    对于负数，fix 的行为与 ceil "
    "相同。\n\n示例：\n      A = [1.33,2,3;2,3.57,4.9];\n      B = fix(A)\n";
const char* const floor_help =
    "\nfloor 向负无穷大舍入。\n\n    Y = floor(X) 将 X 的每个元素舍入到小于或等于该元素的最接近整数。\n\n    Y = floor(t) 将 "
    "duration 数组 t 的每个元素四舍五入到小于或等于此元素的最接近的秒数。\n\n    Y = floor(t,unit) 将 t "
    "的每个元素四舍五入到小于或等于该元素的最接近数（使用指定的时间单位）。\n    unit 可取 "
    "\"seconds\"、\"minutes\"、\"hours\"、\"days\" 或 \"years\"。\n\n示例：\n    A = [1.33,2,3;2,3.57,4.9];\n    B = "
    "floor(A)\n";
// The promise that halves move away from zero is kept by the nearest kernel, by std::round in
// decimal_rounder and by the 5-to-6 step in significant_rounder; a change to any of them affects
// this text.
const char* const round_help =
    "\nround 舍入至最近的小数或整数。\n\n    Y = round(X) 将 X 的每个元素四舍五入为最近的整数。\n    "
    "在舍入机会均等的情况下，即有元素的小数部分恰为 0.5 时，round "
    "函数会偏离零四舍五入到具有更大幅值的整数。\n         \n    Y = round(X,N) 四舍五入到 N 位数：\n        N > "
    "0：舍入到小数点右侧的第 N 位数。\n        N = 0：四舍五入到最接近的整数。\n        N < 0：舍入到小数点左侧的第 N "
    "位数。\n            \n    Y = round(X,N,type) 指定四舍五入的类型。\n    指定 'significant' 以四舍五入为 N "
    "位有效数（从最左位数开始计数）。在此情况下，N 必须为正整数。\n\n    Y = round(t) 将 duration 数组 t "
    "的每个元素四舍五入到最接近的秒数。\n\n    Y = round(t,unit) 将 t 的每个元素四舍五入到指定单位时间的最接近的数。\n    "
    "unit 可取 \"seconds\"、\"minutes\"、\"hours\"、\"days\" 或 \"years\"。\n\n示例：\n    A = [1.33,2,3;2,3.57,4.9];\n    "
    "B = round(A)\n";

}  // namespace zelv::internal
