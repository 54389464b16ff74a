// The builtin colon: ranges m:M and m:d:M over numbers and characters (one floating fill,
// one integer fill) and over durations and datetimes with plain steps (the floating fill on
// milliseconds).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_builtin_base/duration_text.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "concat/concat.hpp"
#include "index/dense_types.hpp"
#include "message.hpp"

namespace zelv::internal {

// Builds a row vector of equally spaced values from a start, an optional step and a stop. The
// entry point supplies a missing step of 1, type resolution picks the result type and rewrites
// time operands as plain double milliseconds, and the dispatcher then runs the fill for that type.
// Only first elements are read, so empty operands are tested beforehand and give an empty row.
// Apart from calendar steps, which walk an ICU calendar into a list, a fill fixes its element
// count before it allocates. Failures are reported by exceptions.
const char* const k_colon_help =
    "\n"
    "colon 冒号运算，生成等间隔的行向量。\n"
    "\n"
    "    colon(m,M) 等同于 m:M，即 [m, m+1, ..., M]。\n"
    "    colon(m,d,M) 等同于 m:d:M，即 [m, m+d, ..., m+n*d]，其中 n = fix((M-m)/d)。\n"
    "    操作数不是标量时只使用其第一个元素。\n"
    "\n"
    "示例：\n"
    "    x = colon(1,2,9)\n"
    "    y = 0:0.25:1\n";

namespace {

const char* const k_too_long = "所创建数组的长度超过允许范围的最大值。";
constexpr double k_two63 = 9223372036854775808.0;
constexpr double k_ms_per_day = 86400000.0;

[[noreturn]] void too_long() { throw std::runtime_error(msg::text(k_too_long)); }

// Relies on the integer type codes forming one unbroken run from ZA_INT8 to ZA_UINT64.
bool is_integer_code(int t) { return t >= ZA_INT8 && t <= ZA_UINT64; }

bool has_elements(const za_obj& v) { return !is_empty(v); }

// The first element (column-major) of a dense operand as F; complex gives its real part.
template <class F> F first_element_as(const za_obj& v) {
    F out = F(0);
    with_dense_type(v.type(), [&](auto tag) {
        using S = typename decltype(tag)::type;
        // Reads data()[0] without a test, so the operand must have an element; float_range and
        // time_range check has_elements before they come here.
        const S x = v.payload<matrix<S>>().data()[0];
        if constexpr (std::is_same_v<S, std::complex<double>> || std::is_same_v<S, std::complex<float>>)
            out = static_cast<F>(x.real());
        else if constexpr (std::is_same_v<S, char>)
            out = static_cast<F>(static_cast<signed char>(x));
        else
            out = static_cast<F>(x);
    });
    return out;
}

// Makes room for count elements in a 1xcount row; counts too large for memory are refused
// before the size arithmetic can wrap.
template <class T> T* size_row(matrix<T>& out, std::uint64_t count) {
    // Dividing the limit rather than multiplying the count keeps the test itself from overflowing.
    // A count that passes also fits the signed long that resize takes.
    if (count > static_cast<std::uint64_t>(std::numeric_limits<long>::max()) / sizeof(T))
        throw insufficient_memory(std::numeric_limits<std::uint64_t>::max());
    out.resize(1, static_cast<long>(count));
    return out.data();
}

// The same for a caller that writes every element next: the block is not zeroed first.
template <class T> T* size_row_for_fill(matrix<T>& out, std::uint64_t count) {
    // A named local lives until the return and so spans the resize; an unnamed temporary would be
    // gone before it.
    const blocks_for_overwrite filled_next;
    return size_row(out, count);
}

// Element k is k*d + a in T: computed from the index, never accumulated.
template <class T> void float_range_fill(matrix<T>& out, T a, T d, T b) {
    const T nan = std::numeric_limits<T>::quiet_NaN();
    // Must come first: comparisons with NaN are false, so the direction tests below would let one
    // through. 1:NaN:5 gives a single NaN.
    if (std::isnan(a) || std::isnan(b) || std::isnan(d)) {
        size_row(out, 1)[0] = nan;
        return;
    }
    // Precedes the equality test, so a zero step is empty even between equal ends: 3:0:3 has no
    // element while 3:1:3 is [3].
    if (d == 0 || (d > 0 && a > b) || (d < 0 && a < b)) {
        size_row(out, 0);
        return;
    }
    // Also settles equal infinities, where b - a would be NaN: Inf:1:Inf is [Inf].
    if (a == b) {
        size_row(out, 1)[0] = a;
        return;
    }
    const T f = (b - a) / d;
    // Past the tests above, NaN can only come from infinity over infinity, as in 1:Inf:Inf.
    if (std::isnan(f)) {
        size_row(out, 1)[0] = nan;
        return;
    }
    // Refused before the cast below, because converting a floating value outside the range of
    // uint64 is undefined.
    if (std::fabs(f) > std::numeric_limits<T>::max() || f >= static_cast<T>(k_two63)) too_long();
    std::uint64_t n = static_cast<std::uint64_t>(f);
    const T h = static_cast<T>(n + 1) * d + a;
    // Rounding can leave the quotient just under a whole number. For 0:0.1:0.3 it is
    // 2.9999999999999996, so n is 2; h, the next element, is 0.30000000000000004, about 5.6e-17
    // from the stop and within the tolerance of about 6.7e-17, so n becomes 3. The last element
    // may therefore lie slightly past the stop.
    if (std::max(std::fabs(b), std::fabs(h)) * std::numeric_limits<T>::epsilon() > std::fabs(h - b)) ++n;
    if (n > (std::uint64_t(1) << 63) - 2) too_long();
    T* o = size_row_for_fill(out, n + 1);
    // The first element is the start itself, also for an infinite step (0 * Inf is NaN).
    o[0] = a;
    // Signed counts convert in one instruction; k < 2^63 holds the same value.
    const long last = static_cast<long>(n);
    long k = 1;
    // Four indices at a time, counted in double: exact for every count that fits in memory
    // (below 2^53), and converted to T as the index itself would be, so the same elements.
    double at[4] = {1, 2, 3, 4};
    // Runs only while four whole indices remain, and the loop after it takes the rest. With last =
    // 10 the blocks cover 1 to 4 and 5 to 8, leaving 9 and 10.
    for (; k + 3 <= last; k += 4) {
#pragma omp simd
        for (int q = 0; q < 4; ++q) {
            o[k + q] = static_cast<T>(at[q]) * d + a;
            at[q] += 4;
        }
    }
    for (; k <= last; ++k) o[k] = static_cast<T>(k) * d + a;
}

// An operand of an integer or char range: its value, or (out of T's range) the integer value
// as a double.
template <class T> struct range_operand {
    bool in_range = true;
    T value{};
    // Meaningful only when in_range is false; value then stays zero and must not be used.
    double wide = 0;
};

template <class T> range_operand<T> to_range_integer(const za_obj& v) {
    using A = std::conditional_t<std::is_same_v<T, char>, signed char, T>;
    range_operand<T> r;
    // Any other type must already be the result type T, which resolve_type ensures; the payload is
    // read as matrix<T> without conversion.
    if (v.type() != ZA_DOUBLE) {
        r.value = v.payload<matrix<T>>().data()[0];
        return r;
    }
    const double x = v.payload<matrix<double>>().data()[0];
    // Infinities are refused here too: Inf - Inf is NaN, and NaN != 0 is true.
    if (std::trunc(x) - x != 0 || std::isnan(x)) msg::arg_error("与整数或字符交互的双精度类型必须具有整数值。");
    // The upper limit of the 64-bit types is 2^63 or 2^64 exclusive; no double equals their max.
    const double lo = static_cast<double>(std::numeric_limits<A>::min());
    const double hi = static_cast<double>(std::numeric_limits<A>::max());
    const bool above = sizeof(A) == 8 ? x >= hi : x > hi;
    if (x < lo || above) {
        r.in_range = false;
        r.wide = x;
        return r;
    }
    // The inner cast goes through signed char for character ranges, so a negative value is
    // converted within range even where plain char is unsigned.
    r.value = static_cast<T>(static_cast<A>(x));
    return r;
}

// The step of an integer range as a sign and a magnitude; beyond: |step| >= 2^64.
struct range_step {
    bool negative = false;
    bool beyond = false;
    // Stays zero when beyond is set, so zero means an empty range only after beyond has been ruled
    // out.
    std::uint64_t magnitude = 0;
};

// a + k*s for k = 0..n, exact: the distance and the step are unsigned magnitudes, so the
// whole span of the 64-bit types counts, and every element lies between a and b.
template <class T> void integer_range_fill(matrix<T>& out, T a, T b, const range_step& s) {
    using A = std::conditional_t<std::is_same_v<T, char>, signed char, T>;
    using W = std::conditional_t<std::is_signed_v<A>, std::int64_t, std::uint64_t>;
    const W wa = static_cast<A>(a), wb = static_cast<A>(b);
    // Empty when the step is zero or leads away from the stop, which also guarantees that the
    // division below has a nonzero divisor.
    if ((s.magnitude == 0 && !s.beyond) || (!s.negative && wa > wb) || (s.negative && wa < wb)) {
        size_row(out, 0);
        return;
    }
    if (wa == wb) {
        size_row(out, 1)[0] = a;
        return;
    }
    // Subtracting as unsigned avoids signed overflow and still yields the true distance: from the
    // lowest to the highest int64 it is 2^64 - 1, which no int64 could hold.
    const std::uint64_t dist = wa < wb ? static_cast<std::uint64_t>(wb) - static_cast<std::uint64_t>(wa)
                                       : static_cast<std::uint64_t>(wa) - static_cast<std::uint64_t>(wb);
    // A step beyond every distance gives the start alone.
    const std::uint64_t n = s.beyond ? 0 : dist / s.magnitude;
    // Only the 64-bit types can reach this count; a 32-bit span is at most 2^32 - 1. For them it
    // keeps n + 1 within a signed 64-bit count.
    if (sizeof(A) == 8 && n > (std::uint64_t(1) << 63) - 2) too_long();
    T* o = size_row_for_fill(out, n + 1);
    std::uint64_t x = static_cast<std::uint64_t>(wa);
    // The update after the last element may wrap, which is defined for unsigned values and never
    // stored. For int8 10:-4:1 the distance is 9 and n is 2, giving 10, 6, 2.
    for (std::uint64_t k = 0; k <= n; ++k, x = s.negative ? x - s.magnitude : x + s.magnitude)
        o[k] = static_cast<T>(static_cast<A>(static_cast<W>(x)));
}

template <class T> void integer_range(const value_list& ops, za_obj& out) {
    using A = std::conditional_t<std::is_same_v<T, char>, signed char, T>;
    auto& m = out.payload<matrix<T>>();
    // Tested before the operands are converted, so an empty operand yields an empty row even if
    // another one is fractional or out of range.
    if (!has_elements(*ops[0]) || !has_elements(*ops[1]) || !has_elements(*ops[2])) {
        size_row(m, 0);
        return;
    }
    const range_operand<T> a = to_range_integer<T>(*ops[0]);
    // Start and stop must be representable in T, since both bound the stored elements; with int8,
    // a double stop of 300 is an error.
    if (!a.in_range) msg::arg_error("与整数交互的 %f 超出范围。", a.wide);
    const range_operand<T> b = to_range_integer<T>(*ops[2]);
    if (!b.in_range) msg::arg_error("与整数交互的 %f 超出范围。", b.wide);
    // A step that T cannot hold is no error: it is taken as the integer it is.
    const range_operand<T> d = to_range_integer<T>(*ops[1]);
    range_step s;
    if (d.in_range) {
        const A v = static_cast<A>(d.value);
        s.negative = v < 0;
        // Negating in unsigned arithmetic handles the lowest value as well: the int64 step -2^63
        // has magnitude 2^63, which its own type cannot represent.
        if constexpr (std::is_signed_v<A>)
            s.magnitude = s.negative ? std::uint64_t(0) - static_cast<std::uint64_t>(static_cast<std::int64_t>(v))
                                     : static_cast<std::uint64_t>(v);
        else
            s.magnitude = static_cast<std::uint64_t>(v);
    } else {
        // This is the usual way down for unsigned types, which cannot hold a negative step. uint8
        // 10:-3:1 arrives with wide = -3, becomes negative with magnitude 3, and gives 10, 7, 4,
        // 1.
        s.negative = d.wide < 0;
        const double mag = std::fabs(d.wide);
        // Larger magnitudes are only flagged, because casting them to uint64 would be undefined.
        s.beyond = mag >= 18446744073709551616.0;
        if (!s.beyond) s.magnitude = static_cast<std::uint64_t>(mag);
    }
    integer_range_fill<T>(m, a.value, b.value, s);
}

template <class T> void float_range(const value_list& ops, za_obj& out) {
    auto& m = out.payload<matrix<T>>();
    if (!has_elements(*ops[0]) || !has_elements(*ops[1]) || !has_elements(*ops[2])) {
        size_row(m, 0);
        return;
    }
    // All three operands are converted to T before the count is computed, so a double step in a
    // single range is rounded to single first.
    float_range_fill<T>(m, first_element_as<T>(*ops[0]), first_element_as<T>(*ops[1]), first_element_as<T>(*ops[2]));
}

// ---- calendar steps ----

std::unique_ptr<icu::GregorianCalendar> gregorian(icu::TimeZone* zone) {
    UErrorCode st = U_ZERO_ERROR;
    // The calendar adopts the zone pointer, so callers hand over an object they own and must not
    // delete it.
    auto cal = std::make_unique<icu::GregorianCalendar>(zone, icu::Locale::getDefault(), st);
    // Moves the Julian cutover to the earliest possible time, so Gregorian rules apply to every
    // date the calendar handles.
    cal->setGregorianChange(-std::numeric_limits<double>::max(), st);
    cal->setLenient(false);
    return cal;
}

// k steps of s as calendar amounts; an amount beyond the calendar's 32-bit range is a range
// too long to build.
int calendar_amount(long k, double part) {
    // Truncates after multiplying, so fractions add up over the steps: a part of 1.5 gives 1, 3, 4
    // for k = 1, 2, 3.
    const double v = std::trunc(static_cast<double>(k) * part);
    // Written as a negated comparison so that NaN is refused as well; the cast below needs a
    // finite value within int range.
    if (!(std::fabs(v) <= 2147483647.0)) too_long();
    return static_cast<int>(v);
}

// Every element is computed from the start, so a day pinned at a month's end does not carry.
double calendar_step_at(icu::Calendar& cal, const za_calendar_duration_elem& s, long k, double start) {
    UErrorCode st = U_ZERO_ERROR;
    cal.setTime(start, st);
    // Larger units go first, and the order changes results. In a common year, January 30 plus one
    // month and one day goes to February 28 and then March 1; adding the day first would end on
    // February 28.
    cal.add(UCAL_YEAR, calendar_amount(k, s.years), st);
    cal.add(UCAL_MONTH, calendar_amount(k, 3.0 * s.quarters), st);
    cal.add(UCAL_MONTH, calendar_amount(k, s.months), st);
    cal.add(UCAL_DATE, calendar_amount(k, 7.0 * s.weeks), st);
    cal.add(UCAL_DATE, calendar_amount(k, s.days), st);
    cal.add(UCAL_HOUR_OF_DAY, calendar_amount(k, s.hours), st);
    cal.add(UCAL_MINUTE, calendar_amount(k, s.minutes), st);
    cal.add(UCAL_MILLISECOND, calendar_amount(k, s.seconds * 1000.0), st);
    return cal.getTime(st);
}

// A range whose elements could not be held fails before its first calendar step. The longest
// the step can last (31-day months, 366-day years, zone offsets moving the ends by less than a
// day each) bounds the element count from below; a step whose parts differ in sign has no bound.
void check_calendar_range_size(const za_calendar_duration_elem& s, double span) {
    const double parts[] = {static_cast<double>(s.years), static_cast<double>(s.quarters), static_cast<double>(s.months),
                            static_cast<double>(s.weeks), static_cast<double>(s.days),     static_cast<double>(s.hours),
                            static_cast<double>(s.minutes), s.seconds};
    const double longest[] = {366 * k_ms_per_day, 92 * k_ms_per_day, 31 * k_ms_per_day, 7 * k_ms_per_day,
                              k_ms_per_day,       3600000.0,          60000.0,            1000.0};
    bool up = false, down = false;
    double length = 0;
    for (int i = 0; i < 8; ++i) {
        up |= parts[i] > 0;
        down |= parts[i] < 0;
        length += std::fabs(parts[i]) * longest[i];
    }
    const double slack = 2 * k_ms_per_day;
    // Equal flags mean mixed signs or no nonzero part at all, so length is above zero whenever the
    // division below is reached. Short spans are let through as well.
    if (up == down || !(span > slack)) return;
    // A lower bound on the memory: a one-day step over ten days counts (10 - 2) / 1 = 8 elements,
    // or 64 bytes.
    const double bytes = std::floor((span - slack) / length) * sizeof(double);
    // Saturates instead of casting a value that uint64 cannot hold.
    const std::uint64_t asked = bytes < 0x1p64 ? static_cast<std::uint64_t>(bytes) : ~std::uint64_t{0};
    if (beyond_physical_memory(asked)) throw insufficient_memory(asked);
}

void calendar_range_fill(matrix<double>& out, const std::string& zone, double start, double stop,
                         const za_calendar_duration_elem& s) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (std::isnan(start) || std::isnan(stop)) {
        size_row(out, 1)[0] = nan;
        return;
    }
    // A NaN step still has a known first element, so the row is the start followed by NaN.
    if (calendar_duration::is_nan(s)) {
        double* o = size_row(out, 2);
        o[0] = start;
        o[1] = nan;
        return;
    }
    if (calendar_duration::is_zero(s)) {
        size_row(out, 0);
        return;
    }
    auto probe = gregorian(icu::TimeZone::getUnknown().clone());
    // One trial step shows which way the calendar step leads. It runs in the unknown zone,
    // separate from the calendar that computes the elements.
    const double next = calendar_step_at(*probe, s, 1, start);
    if ((stop > start && next < start) || (stop < start && next > start)) {
        size_row(out, 0);
        return;
    }
    if (start == stop || calendar_duration::is_inf(s)) {
        size_row(out, 1)[0] = start;
        return;
    }
    // Estimates the step's length with 28-day months, the shortest there are, so for a step with
    // parts of one sign the element count tends to be overestimated. One month over 365 days gives
    // g of about 13.
    const double e = ((static_cast<double>(s.years) * 12 + s.quarters * 3.0 + s.months) * 28 + s.weeks * 7.0 + s.days) *
                         k_ms_per_day +
                     s.hours * 3600000.0 + s.minutes * 60000.0 + s.seconds * 1000;
    const double g = (stop - start) / e;
    if (std::isnan(g)) {
        size_row(out, 1)[0] = nan;
        return;
    }
    if (std::fabs(g) > std::numeric_limits<double>::max() || g >= k_two63) too_long();
    check_calendar_range_size(s, std::fabs(stop - start));
    // The elements use the range's own zone, so steps of days or longer follow its local clock
    // across offset changes.
    auto cal = gregorian(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)));
    std::vector<double> list;
    // Only a hint to save reallocations; beyond the cap the list simply grows as elements are
    // found.
    if (g > 0 && g < 1e7) list.reserve(static_cast<std::size_t>(g) + 2);
    const bool up = stop > start;
    double l = start;
    // The calendar decides where the range ends, not the estimate. A monthly step from January 31
    // to May 1 in a common year gives January 31, February 28, March 31 and April 30; May 31 is
    // past the stop.
    for (long k = 0; up ? l <= stop : l >= stop;) {
        list.push_back(l);
        const double following = calendar_step_at(*cal, s, ++k, start);
        // A step whose parts cancel can stall; a range never walks backwards.
        if (up ? following <= l : following >= l) break;
        l = following;
    }
    double* o = size_row(out, list.size());
    std::copy(list.begin(), list.end(), o);
}

// ---- type resolution ----

bool is_text(const za_obj& v) {
    return v.type() == ZA_CHAR || v.type() == ZA_STRING || (v.type() == ZA_CELL && v.is_cell_of_char_vector());
}

std::string utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

std::shared_ptr<const za_obj> ms_row(std::vector<double> ms, const std::vector<long>& dims) {
    auto* m = new matrix<double>(dims);
    // Elements are copied by linear index, so ms needs at least as many entries as dims has
    // elements.
    for (long e = 0; e < m->size(); ++e) (*m)[e] = ms[static_cast<std::size_t>(e)];
    return std::make_shared<za_obj>(ZA_DOUBLE, m);
}

bool is_blank(const std::string& s, bool nul_blank) {
    // Empty text counts as blank. The unsigned char matters because isspace is undefined for
    // negative values other than EOF.
    for (unsigned char c : s)
        if (!(std::isspace(c) || (nul_blank && c == 0))) return false;
    return true;
}

std::shared_ptr<const za_obj> text_as_strings(const std::shared_ptr<const za_obj>& v) {
    if (v->type() == ZA_CHAR) return char_as_string_mat(v);
    if (v->type() == ZA_CELL) return cell_as_string_mat(v);
    return v;
}

// Start or stop of a datetime range in milliseconds.
void operand_to_datetime_ms(std::shared_ptr<const za_obj>& p, const std::string& zone, const std::string& format) {
    if (p->type() == ZA_DATETIME) {
        const auto& d = p->payload<datetime>().data();
        p = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(d.contiguous()));
        return;
    }
    const auto strings = text_as_strings(p);
    const auto& texts = strings->payload<matrix<std::string>>();
    std::vector<double> ms(static_cast<std::size_t>(texts.size()), std::numeric_limits<double>::quiet_NaN());
    // Looked up once, at the first text operand, and kept for later calls, including a null
    // result.
    static const BuiltinFunction fn = [] {
        BuiltinFunction f = nullptr;
        return lookup_shared_function("datetime", f) ? f : nullptr;
    }();
    if (fn) {
        // A failure of the called builtin is not passed on: the entries stay NaN, and the loop
        // below reports the first nonblank text without a value.
        try {
            const auto chars = [](const std::string& s) { return std::make_shared<za_obj>(s.c_str(), ZA_CHAR); };
            value_list in{strings, chars("Timezone"), chars(zone), chars("Format"), chars(format)};
            output_list out{std::make_shared<za_obj>()};
            fn(in, out);
            if (out[0]->type() == ZA_DATETIME) {
                const auto& d = out[0]->payload<datetime>().data();
                long e = 0;
                for (auto it = d.begin(); it != d.end() && e < texts.size(); ++it, ++e) ms[e] = *it;
            }
        } catch (const std::exception&) {
        }
    }
    // Blank text is allowed to stay NaN, which the fills later turn into a NaN row.
    long e = 0;
    for (auto it = texts.begin(); it != texts.end(); ++it, ++e)
        if (std::isnan(ms[e]) && !is_blank(*it, false))
            msg::arg_error("无法将文本 '%s' 转换为日期时间值，因为无法识别该文本的格式。", msg::excerpt(*it).c_str());
    p = ms_row(std::move(ms), texts.dim_vec());
}

// A step of a datetime range or any operand of a duration range in milliseconds.
void operand_to_duration_ms(std::shared_ptr<const za_obj>& p, const std::string& format) {
    const int t = p->type();
    if (t == ZA_DURATION) {
        p = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(p->payload<duration>().data().contiguous()));
    } else if (t == ZA_DOUBLE) {
        const auto& d = p->payload<matrix<double>>();
        auto* m = new matrix<double>(d.dim_vec());
        long e = 0;
        // Plain numbers count as days, so 0.5 becomes 43200000 ms, and the default step of 1
        // between two datetimes is one day.
        for (auto it = d.begin(); it != d.end(); ++it, ++e) (*m)[e] = *it * k_ms_per_day;
        p = std::make_shared<za_obj>(ZA_DOUBLE, m);
    } else if (is_text(*p)) {
        const auto strings = text_as_strings(p);
        const auto& texts = strings->payload<matrix<std::string>>();
        std::string f = format;
        myINFMT descriptor = check_input_format(f);
        std::vector<double> ms;
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            const double v = check_input_time_string(*it, descriptor);
            // Unlike datetime text, text made up of NUL characters also passes as blank here and
            // stays NaN.
            if (std::isnan(v) && !is_blank(*it, true))
                msg::arg_error("无法将文本 '%s' 转换为持续时间值，因为无法识别该文本的格式。", msg::excerpt(*it).c_str());
            ms.push_back(v);
        }
        p = ms_row(std::move(ms), texts.dim_vec());
    }
}

struct resolution {
    // Zero marks a failed resolution, with message set; format and zone are filled only for time
    // results.
    int type = 0;
    std::string message;
    std::string format;
    std::string zone;
};

resolution resolve_type(value_list& ops) {
    resolution r;
    const auto any = [&](int t) {
        for (const auto& p : ops)
            if (p->type() == t) return true;
        return false;
    };
    const auto fail = [&](const char* id) {
        r.type = 0;
        r.message = msg::text(id);
        return r;
    };
    // Checked before durations, because a datetime range may have a duration as its step.
    if (any(ZA_DATETIME)) {
        const int st = ops[1]->type();
        if (st != ZA_DURATION && st != ZA_CALENDAR_DURATION && st != ZA_DOUBLE)
            return fail("步长必须为持续时间、日历持续时间或实数双精度值。");
        const za_obj* source = nullptr;
        if (ops[0]->type() == ZA_DATETIME && ops[2]->type() == ZA_DATETIME) {
            if (!are_timezones_consistent(&display_zone(ops[0]->payload<datetime>()),
                                          &display_zone(ops[2]->payload<datetime>())))
                return fail("不能将具有时区的日期时间数组与没有时区的日期时间数组进行合并或比较。");
            source = ops[0].get();
        } else {
            for (int k : {0, 2})
                if (ops[k]->type() != ZA_DATETIME && !is_text(*ops[k]))
                    return fail("冒号运算符的输入必须为日期时间数组、日期/时间字符向量元胞数组或日期/时间字符串。");
            source = ops[0]->type() == ZA_DATETIME ? ops[0].get() : ops[2].get();
        }
        const auto& dt = source->payload<datetime>();
        // Format and zone are copied out before the operands are converted, since dt refers into
        // an entry of ops that the conversion replaces.
        r.format = utf8(display_pattern(dt));
        r.zone = get_timezone_str(display_zone(dt));
        operand_to_datetime_ms(ops[0], r.zone, r.format);
        operand_to_datetime_ms(ops[2], r.zone, r.format);
        // A calendar step keeps its type, by which time_range later chooses the calendar fill.
        if (st != ZA_CALENDAR_DURATION) operand_to_duration_ms(ops[1], r.format);
        r.type = ZA_DATETIME;
        return r;
    }
    if (any(ZA_DURATION)) {
        const auto ok = [](const za_obj& v) { return v.type() == ZA_DURATION || v.type() == ZA_DOUBLE || is_text(v); };
        if (!ok(*ops[1])) return fail("步长必须为持续时间或双精度实数值。");
        if (!ok(*ops[0]) || !ok(*ops[2]))
            return fail("用于持续时间算术运算的数据无效。需要持续时间或数值标量、字符向量或标量字符串。");
        // With several durations, the first in the order start, step, stop sets the display
        // format.
        for (const auto& p : ops)
            if (p->type() == ZA_DURATION) {
                r.format = p->payload<duration>().get_format();
                break;
            }
        for (auto& p : ops) operand_to_duration_ms(p, r.format);
        r.type = ZA_DURATION;
        return r;
    }
    if (any(ZA_CHAR)) {
        if (ops[0]->type() != ZA_CHAR || ops[2]->type() != ZA_CHAR)
            return fail("输入为字符类型时，第一个和第三个操作数必须为字符类型。");
        if (ops[1]->type() != ZA_CHAR && ops[1]->type() != ZA_DOUBLE)
            return fail("字符类型只能与字符类型或双精度类型组合。");
        r.type = ZA_CHAR;
        return r;
    }
    const auto unsupported = [&](int t) {
        r.type = 0;
        r.message = msg::text("colon 不支持 %s 类型的输入。", type_str(t));
        return r;
    };
    // Holds the result type found so far. Double gives way to any other supported type, while two
    // different integer types clash: double, int8, int16 moves to int8 and then fails.
    int e = ops[0]->type();
    if (e < ZA_INT8 || e > ZA_COMPLEX_SINGLE) return unsupported(e);
    for (int k = 1; k < 3; ++k) {
        const int t = ops[k]->type();
        if (t == ZA_DOUBLE) continue;
        if (t == ZA_SINGLE || t == ZA_COMPLEX_DOUBLE || t == ZA_COMPLEX_SINGLE) {
            if (is_integer_code(e)) return fail("整数只能和相同类型整数或双精度浮点类型结合。");
            e = t;
        } else if (is_integer_code(t)) {
            if (t == e) continue;
            if (e != ZA_DOUBLE) return fail("整数只能和相同类型整数或双精度浮点类型结合。");
            e = t;
        } else {
            return unsupported(t);
        }
    }
    r.type = e;
    return r;
}

void time_range(const value_list& ops, za_obj& out, int type, const resolution& r) {
    // Filled as plain milliseconds first, so both time types share the same fills and differ only
    // in how the result is stored.
    matrix<double> ms;
    if (!has_elements(*ops[0]) || !has_elements(*ops[1]) || !has_elements(*ops[2]))
        size_row(ms, 0);
    else if (ops[1]->type() == ZA_CALENDAR_DURATION)
        calendar_range_fill(ms, r.zone, first_element_as<double>(*ops[0]), first_element_as<double>(*ops[2]),
                            ops[1]->payload<calendar_duration>().data().data()[0]);
    else
        float_range_fill<double>(ms, first_element_as<double>(*ops[0]), first_element_as<double>(*ops[1]),
                                 first_element_as<double>(*ops[2]));
    const auto store = [&](auto& payload) {
        payload.resize(ms.dim_vec());
        std::copy(ms.data(), ms.data() + ms.size(), payload.data().data());
    };
    if (type == ZA_DURATION) {
        auto& d = out.payload<duration>();
        if (!r.format.empty()) d.set_format(r.format);
        store(d);
    } else {
        auto& d = out.payload<datetime>();
        d.set_timezone(r.zone);
        d.set_format(r.format);
        store(d);
    }
}

void colon_dispatch(value_list& ops, output_list& outputs) {
    const resolution r = resolve_type(ops);
    // Thrown before the output is reset, so a type error leaves the existing output value alone.
    if (r.type == 0) throw std::invalid_argument(r.message);
    int type = r.type;
    if (type == ZA_COMPLEX_DOUBLE || type == ZA_COMPLEX_SINGLE) {
        // Complex operands only cause a warning: the range is built in the matching real type from
        // their real parts.
        write_to_cout_flush(msg::tr("警告: 冒号操作数必须为实数标量。\n"));
        type = type == ZA_COMPLEX_DOUBLE ? ZA_DOUBLE : ZA_SINGLE;
    }
    za_obj& out = *outputs[0];
    out.reset(type, false);
    out.copy_on_write(false);
    switch (type) {
    case ZA_DOUBLE: float_range<double>(ops, out); break;
    case ZA_SINGLE: float_range<float>(ops, out); break;
    case ZA_INT8: integer_range<signed char>(ops, out); break;
    case ZA_INT16: integer_range<short>(ops, out); break;
    case ZA_INT32: integer_range<int>(ops, out); break;
    case ZA_INT64: integer_range<long>(ops, out); break;
    case ZA_UINT8: integer_range<unsigned char>(ops, out); break;
    case ZA_UINT16: integer_range<unsigned short>(ops, out); break;
    case ZA_UINT32: integer_range<unsigned int>(ops, out); break;
    case ZA_UINT64: integer_range<unsigned long>(ops, out); break;
    case ZA_CHAR: integer_range<char>(ops, out); break;
    case ZA_DURATION:
    case ZA_DATETIME: time_range(ops, out, type, r); break;
    default: break;
    }
}

}  // namespace

void colon(value_list& inputs, output_list& outputs) {
    if (inputs.size() < 2) msg::core_arg_error("输入参数过少。");
    if (inputs.size() > 3) msg::core_arg_error("输入参数过多。");
    if (outputs.empty()) msg::core_arg_error("输出参数过少。");
    if (outputs.size() > 1) msg::core_arg_error("输出参数过多。");
    if (!outputs[0]) outputs[0] = std::make_shared<za_obj>();
    // ops is a separate list, so the conversions in resolve_type replace its entries and leave the
    // caller's inputs as they were.
    value_list ops = inputs.size() == 2 ? value_list{inputs[0], std::make_shared<za_obj>(1.0), inputs[1]} : inputs;
    colon_dispatch(ops, outputs);
}

}  // namespace zelv::internal
