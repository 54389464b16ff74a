// linspace and logspace over the four floating classes.
#include <cmath>
#include <complex>
#include <limits>
#include <stdexcept>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_calendar/datetime_parse.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_builtin_base/duration_text.hpp>
#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <unicode/locid.h>

#include "../message.hpp"
#include "element_kinds.hpp"
#include "shape_builtins.hpp"

namespace zelv::internal {

// Builds row vectors of n points between two endpoints, evenly spaced either in value or in the
// exponent of 10. Both builtins check the endpoints first and then call read_count, which may
// answer the call itself for a NaN or negative count. Numeric endpoints go on to spaced, which
// picks the result class, converts both endpoints to it and runs fill_linear or fill_log. Datetime
// and duration endpoints, possibly paired with text, go through linspace_time, which reduces both
// to doubles and shares fill_linear.
const char* const k_linspace_help =
    "\n"
    "linspace 生成线性间隔向量。\n"
    "\n"
    "    y = linspace(x1,x2) 返回包含 x1 和 x2 之间的 100 个等间距点的行向量。\n"
    "    y = linspace(x1,x2,n) 生成 n 个点，点之间的间距为 (x2-x1)/(n-1)。\n"
    "\n"
    "示例：\n"
    "    linspace(0, 1, 5)\n";

const char* const k_logspace_help =
    "\n"
    "logspace 生成对数间隔向量。\n"
    "\n"
    "    y = logspace(a,b) 生成 10^a 和 10^b 之间的 50 个对数间距点的行向量。\n"
    "    y = logspace(a,b,n) 生成 n 个点。b 为 pi 时，这些点位于 10^a 和 pi 之间。\n"
    "\n"
    "示例：\n"
    "    logspace(1, 2, 3)\n";

namespace {

// The order of the values matters: result_class takes the greater of two classes, so complex must
// stay above real and, within each, single above double.
enum class fclass { none, dbl, sgl, cdbl, csgl };

fclass class_of(int t) {
    switch (t) {
        case ZA_DOUBLE: case ZA_SPARSE_DOUBLE: return fclass::dbl;
        case ZA_SINGLE: case ZA_SPARSE_SINGLE: return fclass::sgl;
        case ZA_COMPLEX_DOUBLE: case ZA_SPARSE_COMPLEX_DOUBLE: return fclass::cdbl;
        case ZA_COMPLEX_SINGLE: case ZA_SPARSE_COMPLEX_SINGLE: return fclass::csgl;
        default: return fclass::none;
    }
}

fclass result_class(int t1, int t2) {
    const fclass a = class_of(t1), b = class_of(t2);
    // Types without a floating class of their own, such as logical, adopt the other endpoint's
    // class; two of them give double.
    if (a == fclass::none && b == fclass::none) return fclass::dbl;
    if (a == fclass::none) return b;
    if (b == fclass::none) return a;
    // Taking the greater class would give complex double here and lose the single, so this pair is
    // handled apart. Double with complex single needs no such case, since the maximum is already
    // right.
    if ((a == fclass::sgl && b == fclass::cdbl) || (a == fclass::cdbl && b == fclass::sgl)) return fclass::csgl;
    return a > b ? a : b;
}

// The range tests here and in array_payload_type depend on the numeric order of the ZA_ codes; a
// code added inside a range is accepted at once.
bool endpoint_type(int t) {
    return (t >= ZA_DOUBLE && t <= ZA_LOGICAL) || (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL);
}

bool array_payload_type(int t) {
    return (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || t == ZA_HANDLE ||
           (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL) || (t >= ZA_DATETIME && t <= ZA_CALENDAR_DURATION) ||
           t == ZA_CATEGORICAL;
}

// Types outside array_payload_type, a cell for instance, count as not scalar, so the builtins
// report them with the scalar message and not as an unsupported type. An empty array has product 0
// and fails too.
bool is_scalar_endpoint(const std::shared_ptr<const za_obj>& v) {
    if (!array_payload_type(v->type())) return false;
    long p = 1;
    for (long d : getDimVec(v)) p *= d;
    return p == 1;
}

template <class T> struct real_part { using type = T; };
template <class T> struct real_part<std::complex<T>> { using type = T; };

// The endpoint's first element in T: char as signed 8-bit, logical 0 or 1, sparse as its value.
template <class T>
T endpoint_value(const std::shared_ptr<const za_obj>& v) {
    const auto c = matrix_numeric_cast(v, ZA_COMPLEX_DOUBLE);
    // Element 0 is read without a size test, so callers must have ruled out empty endpoints.
    // Dropping the imaginary part below loses nothing, because result_class yields a real class
    // only if neither endpoint is complex.
    const std::complex<double> x = c->payload<matrix<std::complex<double>>>()(0);
    if constexpr (std::is_floating_point_v<T>)
        return static_cast<T>(x.real());
    else
        return T(static_cast<typename T::value_type>(x.real()), static_cast<typename T::value_type>(x.imag()));
}

// Resizes m to 1 by n and fills it; n must not be negative. For x1 = 0, x2 = 1 and n = 5 the step
// is 0.25 and the loop writes 0.25, 0.5 and 0.75 between the two ends.
template <class T>
void fill_linear(long n, matrix<T>& m, T x1, T x2) {
    using R = typename real_part<T>::type;
    m.resize(1, n);
    if (n == 0) return;
    T* p = m.data();
    // A single point is the upper endpoint, not the lower one. This case also has to leave before
    // the division by n - 1.
    if (n == 1) {
        p[0] = x2;
        return;
    }
    // Equal endpoints skip the step, so two equal infinities give infinities and not the NaN of
    // their difference. A NaN endpoint compares unequal and takes this branch, which makes the
    // inner points NaN.
    if (x1 != x2) {
        const T step = (x2 - x1) / T(static_cast<R>(n - 1));
        for (long k = 1; k < n - 1; ++k) p[k] = step * T(static_cast<R>(k)) + x1;
        // The ends are stored directly, so that rounding in the step can't shift them.
        p[0] = x1;
        p[n - 1] = x2;
    } else {
        for (long k = 0; k < n; ++k) p[k] = x1;
    }
}

template <class T>
T power_of_ten(T e) {
    if constexpr (std::is_same_v<T, double>) {
        return std::pow(10.0, e);
    } else if constexpr (std::is_same_v<T, float>) {
        return static_cast<float>(std::pow(10.0, static_cast<double>(e)));
    } else {
        using R = typename T::value_type;
        // For a complex exponent p + qi the magnitude is 10^p and the angle is q times the natural
        // logarithm of 10.
        const double l = 2.302585092994046;
        const double p = static_cast<double>(e.real()), q = static_cast<double>(e.imag());
        const double mag = std::pow(10.0, p);
        return T(static_cast<R>(mag * std::cos(q * l)), static_cast<R>(mag * std::sin(q * l)));
    }
}

// Replaces an upper exponent equal to pi by its base-10 logarithm, so that power_of_ten later
// gives back pi and not 10^pi. Other values pass unchanged.
template <class T>
T pi_rule(T b) {
    if constexpr (std::is_same_v<T, double>) {
        // The tolerance is smaller than the gap between neighbouring doubles near pi, so in effect
        // only the double nearest to pi matches. The float test works the same way.
        if (std::fabs(b - 3.141592653589793) < 2.220446049250313e-16) return std::log10(b);
    } else if constexpr (std::is_same_v<T, float>) {
        if (std::fabs(b - 3.1415927f) < 1.1920929e-07f) return std::log10(b);
    } else if constexpr (std::is_same_v<T, std::complex<double>>) {
        if (b.imag() == 0 && std::fabs(b.real() - 3.141592653589793) < 2.220446049250313e-16)
            return std::log(b) / 2.302585092994046;
    } else {
        if (b.imag() == 0 && std::fabs(b.real() - 3.1415927f) < 1.1920929e-07f) return std::log(b) / 2.3025851f;
    }
    return b;
}

template <class T>
void fill_log(long n, matrix<T>& m, T a, T b) {
    using R = typename real_part<T>::type;
    // Only the upper exponent gets this rule, and it must come before the n == 1 case and the
    // step, which both use b. As b is already in class T, a double pi next to a single endpoint
    // has been narrowed and still matches the float test.
    b = pi_rule(b);
    m.resize(1, n);
    if (n == 0) return;
    T* p = m.data();
    if (n == 1) {
        p[0] = power_of_ten(b);
        return;
    }
    if (a != b) {
        const T step = (b - a) / T(static_cast<R>(n - 1));
        // Spacing is linear in the exponent: a = 1, b = 2 and n = 3 give a step of 0.5, and the
        // middle point is 10^1.5.
        for (long k = 1; k < n - 1; ++k) p[k] = power_of_ten(step * T(static_cast<R>(k)) + a);
        p[0] = power_of_ten(a);
        p[n - 1] = power_of_ten(b);
    } else {
        const T v = power_of_ten(a);
        for (long k = 0; k < n; ++k) p[k] = v;
    }
}

// Reads the count: false when the special results (negative or NaN) answer the call.
bool read_count(const shape_inputs& in, shape_outputs& out, long fallback, const char* unreadable, long& n) {
    double v = static_cast<double>(fallback);
    if (in.size() == 3) {
        try {
            v = in[2]->as_double();
        } catch (const std::invalid_argument&) {
            msg::arg_error(unreadable);
        }
    }
    v = std::trunc(v);
    // The bound is 2^63, the first double that doesn't fit a 64-bit long, so the cast below stays
    // defined. Infinities of either sign are refused here, before the negative case.
    if (std::isinf(v) || v >= 9223372036854775808.0) msg::arg_error("请求的数组超过允许的最大变量大小。");
    if (std::isnan(v)) {
        out[0] = std::make_shared<za_obj>(std::numeric_limits<double>::quiet_NaN());
        return false;
    }
    // The fraction is cut off first, so -0.5 becomes zero and gives n = 0 in the endpoints' class,
    // while -1 gives a 1-by-0 double whatever the endpoints are.
    if (v < 0) {
        out[0] = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(1, 0));
        return false;
    }
    n = static_cast<long>(v);
    return true;
}

template <bool Log>
void spaced(const shape_inputs& in, shape_outputs& out, long n) {
    // tag carries the element type T and code must be the matching ZA_ code, since the object is
    // labelled with code but holds a matrix<T>.
    auto build = [&](auto tag, int code) {
        using T = typename decltype(tag)::type;
        auto* m = new matrix<T>(1, 0);
        auto result = std::make_shared<za_obj>(code, m);
        if constexpr (Log)
            fill_log<T>(n, *m, endpoint_value<T>(in[0]), endpoint_value<T>(in[1]));
        else
            fill_linear<T>(n, *m, endpoint_value<T>(in[0]), endpoint_value<T>(in[1]));
        out[0] = std::move(result);
    };
    switch (result_class(in[0]->type(), in[1]->type())) {
        case fclass::sgl: build(std::type_identity<float>{}, ZA_SINGLE); break;
        case fclass::cdbl: build(std::type_identity<std::complex<double>>{}, ZA_COMPLEX_DOUBLE); break;
        case fclass::csgl: build(std::type_identity<std::complex<float>>{}, ZA_COMPLEX_SINGLE); break;
        default: build(std::type_identity<double>{}, ZA_DOUBLE); break;
    }
}

bool is_time(int t) { return t == ZA_DATETIME || t == ZA_DURATION; }
bool is_text(int t) { return t == ZA_CHAR || t == ZA_STRING; }

// Decides which endpoint classes may be mixed, in either order. A datetime goes with text, a
// duration with text or a double; datetime with duration, or string with a number, is refused.
bool pairs(int a, int b) {
    if (a == b) return true;
    auto one_way = [](int x, int y) {
        return (x == ZA_DATETIME && is_text(y)) || (x == ZA_DURATION && (y == ZA_DOUBLE || is_text(y)));
    };
    if (one_way(a, b) || one_way(b, a)) return true;
    // Two numeric classes are spaced in the class they combine to, as logspace does.
    return endpoint_type(a) && endpoint_type(b);
}

bool is_nonempty_row(const std::shared_ptr<const za_obj>& v) {
    const auto d = getDimVec(v);
    return d.size() == 2 && d[0] == 1 && d[1] >= 1;
}

// Milliseconds of the non-duration endpoint next to a duration with display format F.
double duration_value(const std::shared_ptr<const za_obj>& v, const std::string& format) {
    if (v->type() == ZA_DURATION) return v->payload<duration>().data()(0);
    // A plain number counts as days: 0.5 becomes 43200000 milliseconds.
    if (v->type() == ZA_DOUBLE) return v->as_double() * 86400000.0;
    const std::string text = v->as_string();
    // Empty text is not an error but a missing value, which fill_linear then carries into the
    // inner points as NaN.
    if (text.empty()) return std::numeric_limits<double>::quiet_NaN();
    myINFMT descriptor;
    if (!format.empty()) {
        std::string f = format;
        descriptor = check_input_format(f);
    }
    const double ms = check_input_time_string(text, descriptor);
    if (std::isnan(ms)) msg::arg_error("无法将文本 '%s' 转换为持续时间值，因为无法识别该文本的格式。", msg::excerpt(text).c_str());
    return ms;
}

std::shared_ptr<za_obj> linspace_time(const shape_inputs& in, long n) {
    const auto& a = in[0];
    const auto& b = in[1];
    // pairs has already refused a datetime next to a duration, so one duration means that the
    // other endpoint is a duration, a double or text. If both are durations, the first one's
    // format is used.
    if (a->type() == ZA_DURATION || b->type() == ZA_DURATION) {
        const bool first = a->type() == ZA_DURATION;
        const auto& d = first ? a : b;
        const std::string format = d->payload<duration>().get_format();
        const double own = d->payload<duration>().data()(0);
        const double other = duration_value(first ? b : a, format);
        auto* result = new duration(std::vector<long>{1, 0});
        auto value = std::make_shared<za_obj>(ZA_DURATION, result);
        result->set_format(format);
        fill_linear<double>(n, result->data(), first ? own : other, first ? other : own);
        return value;
    }
    // The first datetime found supplies the display format and time zone, both for the result and
    // for reading a text endpoint. first remembers the argument order, so that the vector still
    // runs from in[0] to in[1].
    const bool first = a->type() == ZA_DATETIME;
    const auto& e = first ? a : b;
    const auto& other = first ? b : a;
    const datetime& dt = e->payload<datetime>();
    std::string format, zone_id;
    display_pattern(dt).toUTF8String(format);
    icu::UnicodeString zone;
    display_zone(dt).getID(zone).toUTF8String(zone_id);
    const double own = dt.data()(0);
    double value_other = std::numeric_limits<double>::quiet_NaN();
    if (other->type() == ZA_DATETIME) {
        const datetime& o = other->payload<datetime>();
        if (!are_timezones_consistent(&display_zone(dt), &display_zone(o)))
            msg::arg_error("不能将具有时区的日期时间数组与没有时区的日期时间数组进行合并或比较。");
        value_other = o.data()(0);
    } else {
        const std::string text = other->as_string();
        if (!text.empty()) {
            std::shared_ptr<za_obj> parsed = std::make_shared<za_obj>();
            datetime_single_text_date_strings_impl(std::make_shared<const za_obj>(text.c_str(), ZA_CHAR), parsed, zone_id,
                                                   icu::Locale::getDefault().getName(), format);
            value_other = parsed->payload<datetime>().data()(0);
        }
    }
    auto* result = new datetime(std::vector<long>{1, 0});
    auto value = std::make_shared<za_obj>(ZA_DATETIME, result);
    result->set_timezone(zone_id);
    result->set_format(format);
    fill_linear<double>(n, result->data(), first ? own : value_other, first ? value_other : own);
    return value;
}

}  // namespace

void builtin_linspace(shape_inputs& in, shape_outputs& out) {
    check_shape_counts(in, out, 2, 3);
    const int t1 = in[0]->type(), t2 = in[1]->type();
    // A char endpoint is a row with one element per character and would fail the scalar test, so
    // such a pair only has to consist of nonempty rows.
    const bool time_and_char = (is_time(t1) || is_time(t2)) && (t1 == ZA_CHAR || t2 == ZA_CHAR);
    if (time_and_char) {
        if (!is_nonempty_row(in[0]) || !is_nonempty_row(in[1])) msg::arg_error("输入必须为标量。");
    } else if (!is_scalar_endpoint(in[0]) || !is_scalar_endpoint(in[1])) {
        msg::arg_error("输入必须为标量。");
    }
    // The count is looked at here already, so that an unreadable or infinite one is reported
    // before an unsupported endpoint class. read_count reads it again below to get n.
    double v = 100;
    if (in.size() == 3) {
        try {
            v = in[2]->as_double();
        } catch (const std::invalid_argument&) {
            msg::arg_error("输入必须为数值标量。");
        }
    }
    if (std::isinf(v) || std::trunc(v) >= 9223372036854775808.0) msg::arg_error("请求的数组超过允许的最大变量大小。");
    for (int t : {t1, t2})
        if (!endpoint_type(t) && t != ZA_STRING && !is_time(t)) msg::arg_error("不支持数据类型 '%s'。", type_str(t));
    if (!pairs(t1, t2)) msg::arg_error("没有在 '%s' 和 '%s' 数组之间定义比较。", type_str(t1), type_str(t2));
    // Two string endpoints have no class to space in.
    if (t1 == ZA_STRING && t2 == ZA_STRING) msg::arg_error("不支持数据类型 '%s'。", type_str(t1));
    long n = 0;
    // Since this comes before the time branch, a NaN or negative count gives a double result for
    // datetime and duration endpoints as well.
    if (!read_count(in, out, 100, "输入必须为数值标量。", n)) return;
    if (is_time(t1) || is_time(t2)) {
        out[0] = linspace_time(in, n);
        return;
    }
    spaced<false>(in, out, n);
}

void builtin_logspace(shape_inputs& in, shape_outputs& out) {
    check_shape_counts(in, out, 2, 3);
    if (!is_scalar_endpoint(in[0]) || !is_scalar_endpoint(in[1])) msg::arg_error("输入必须为标量。");
    for (int i = 0; i < 2; ++i)
        if (!endpoint_type(in[static_cast<std::size_t>(i)]->type()))
            msg::arg_error("不支持数据类型 '%s'。", type_str(in[static_cast<std::size_t>(i)]->type()));
    long n = 0;
    if (!read_count(in, out, 50, "输入必须为标量。", n)) return;
    spaced<true>(in, out, n);
}

}  // namespace zelv::internal
