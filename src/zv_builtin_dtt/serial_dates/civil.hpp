#pragma once
// Proleptic Gregorian day arithmetic on plain integers: the same dates, carries and fields as a
// lenient Gregorian calendar with no Julian change, without building one per element.
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_core/datetime.hpp>

namespace zelv::internal::civil {

inline constexpr double ms_per_day = 86400000.0;
// Serial day number of 1970-01-01.
inline constexpr double epoch_serial = 719529.0;
inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// The instants a calendar can hold (about 5.8 million years either side of 1970).
inline constexpr double min_ms = datetime::min_instant;
inline constexpr double max_ms = datetime::max_instant;

inline constexpr int month_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
inline constexpr const char* month_abbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

constexpr bool is_leap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Days of month m (1..12) of year y.
constexpr int month_length(std::int64_t y, int m) { return m == 2 && is_leap(y) ? 29 : month_days[m - 1]; }

// Division rounding toward minus infinity by a positive constant, for |a| below 2^62: shifted to
// an unsigned dividend, which compilers always divide by multiplying.
template <std::int64_t B> constexpr std::int64_t floor_div(std::int64_t a) {
    static_assert(B > 0);
    constexpr std::uint64_t k = (std::uint64_t{1} << 62) / B;
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(a) + k * B) / B - k);
}

// Days from 1970-01-01 to y-m-d (m 1..12, d 1..31).
constexpr std::int64_t days_from_civil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = floor_div<400>(y);
    const auto yoe = static_cast<std::uint64_t>(y - era * 400);
    const auto doy = (153 * static_cast<std::uint64_t>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<std::uint64_t>(d) - 1;
    const std::uint64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct ymd {
    std::int64_t year;
    int month;  // 1..12
    int day;    // 1..31
};

constexpr ymd civil_from_days(std::int64_t z) {
    z += 719468;
    const std::int64_t era = floor_div<146097>(z);
    const auto doe = static_cast<std::uint64_t>(z - era * 146097);
    const std::uint64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::uint64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::uint64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {era * 400 + static_cast<std::int64_t>(yoe) + (m <= 2), m, d};
}

// Day of the week of a day count from 1970-01-01: 1 Sunday .. 7 Saturday.
constexpr int weekday_of_days(std::int64_t z) {
    // 1970-01-01 was a Thursday.
    return static_cast<int>(static_cast<std::uint64_t>(z + 4 - floor_div<7>(z + 4) * 7)) + 1;
}

// Milliseconds of year y, month index mo (0-based, any value carries into the year), day d and
// time fields, every field carried over as a lenient calendar does.
constexpr double instant_of_fields(std::int64_t y, std::int64_t mo, std::int64_t d, std::int64_t h, std::int64_t mi,
                                   std::int64_t s, std::int64_t ms) {
    if (mo < 0 || mo > 11) {
        y += floor_div<12>(mo);
        mo -= floor_div<12>(mo) * 12;
    }
    const std::int64_t days = days_from_civil(y, static_cast<int>(mo) + 1, 1) + (d - 1);
    // Far past the calendar's range (where the milliseconds would leave 64 bits) a bound stands in.
    if (days > 3000000000 || days < -3000000000) return days > 0 ? max_ms * 2 : min_ms * 2;
    return static_cast<double>(days * 86400000 + h * 3600000 + mi * 60000 + s * 1000 + ms);
}

inline bool fits_int32(double x) { return x > INT_MIN - 1.0 && x < INT_MAX + 1.0; }

// Whole part and fraction of a value that fits 32 bits (a cast truncates, with no library call).
inline std::int64_t whole_of(double x) { return static_cast<std::int64_t>(x); }
inline double frac(double x) { return x - static_cast<double>(whole_of(x)); }

// Rounds half away from zero, as std::round does, for values that fit 64 bits.
inline std::int64_t round_half_away(double x) {
    const std::int64_t r = whole_of(x);
    const double f = x - static_cast<double>(r);
    // Without branches: fractions near one half would mispredict.
    return r + static_cast<std::int64_t>(f >= 0.5) - static_cast<std::int64_t>(f <= -0.5);
}

// The instant of a date vector (year, month from 1, day, hour, minute, second): a fractional year
// adds its fraction of 365 days (and a day in a leap year), a month below 1 is January, fractions
// of day, hour, minute and second become whole milliseconds; NaN when a field does not fit, an
// instant past the calendar's range (for the caller to refuse) when the date lies there.
inline double instant_of_date_vector(double y, double mo, double d, double h, double mi, double s) {
    // A finite year beyond 32 bits lies past the calendar's range whatever the other fields.
    if (!fits_int32(y)) return std::isfinite(y) ? std::copysign(std::numeric_limits<double>::max(), y) : nan;
    const std::int64_t yi = whole_of(y);
    if (y != static_cast<double>(yi)) d += (y - static_cast<double>(yi)) * 365.0 + (is_leap(yi) ? 1.0 : 0.0);
    mo -= 1.0;
    if (mo < 0) mo = 0;
    // One test for all five (the & of 0/1 values keeps it one branch). Within these bounds, each
    // far past the calendar's range, the 64-bit arithmetic is exact; a larger field lies past it too.
    const auto fits = [](double x, double bound) { return unsigned(x > -bound) & unsigned(x < bound); };
    if (!(fits(mo, 0x1p40) & fits(d, 0x1p40) & fits(h, 0x1p38) & fits(mi, 0x1p44) & fits(s, 0x1p50))) {
        const double sum = mo + d + h + mi + s;
        return std::isfinite(sum) ? std::copysign(std::numeric_limits<double>::max(), sum) : nan;
    }
    const double parts = ms_per_day * frac(d) + 3600000.0 * frac(h) + 60000.0 * frac(mi) + 1000.0 * frac(s);
    if (!fits_int32(parts + (parts < 0 ? -0.5 : 0.5))) return nan;
    return instant_of_fields(yi, whole_of(mo), whole_of(d), whole_of(h), whole_of(mi), whole_of(s),
                             round_half_away(parts));
}

// Floor of a value within the calendar's range, without a library call.
inline std::int64_t floor_of(double t) {
    // Beyond the calendar's range the day is meaningless; keep the arithmetic defined.
    if (!(t > -4e18 && t < 4e18)) return t > 0 ? std::int64_t{4000000000000000000} : -std::int64_t{4000000000000000000};
    const std::int64_t w = static_cast<std::int64_t>(t);
    return static_cast<double>(w) > t ? w - 1 : w;
}

inline double serial_of_instant(double ms) { return ms / ms_per_day + epoch_serial; }
// A day number of our era resolves about 10 microseconds, and the time of day it was made from
// seldom falls on one exactly: the instant is taken to the nearest millisecond, so that 14:05:09
// does not come back as 14:05:08.999.
inline double instant_of_serial(double d) {
    const double t = (d - epoch_serial) * ms_per_day;
    return t > -4e18 && t < 4e18 ? static_cast<double>(round_half_away(t)) : t;
}

// The six fields of an instant: year, month 1..12, day, hour, minute, second with its whole
// milliseconds; a NaN or infinite instant gives itself as the year and NaN for the rest.
struct date_fields {
    double v[6];
};

// A date number past the calendar's range has no fields that a calendar would not wrap.
[[noreturn, gnu::cold, gnu::noinline]] inline void serial_out_of_range() {
    msg::arg_error("日期数字超出范围。");
}

// A finite instant past the calendar's range is refused.
inline double within_range(double t) {
    if (datetime::beyond_calendar(t)) serial_out_of_range();
    return t;
}

// Inlined: a call per element would pass the six fields through memory.
[[gnu::always_inline]] inline date_fields fields_of_instant(double t) {
    if (!std::isfinite(t)) return {{t, nan, nan, nan, nan, nan}};
    if (t < min_ms || t > max_ms) serial_out_of_range();
    const std::int64_t ms = floor_of(t);
    const std::int64_t days = floor_div<86400000>(ms);
    const auto in_day = static_cast<std::uint64_t>(ms - days * 86400000);  // unsigned: divided by multiplying
    const ymd c = civil_from_days(days);
    return {{static_cast<double>(c.year), static_cast<double>(c.month), static_cast<double>(c.day),
             static_cast<double>(in_day / 3600000), static_cast<double>(in_day / 60000 % 60),
             static_cast<double>(in_day / 1000 % 60) + static_cast<double>(in_day % 1000) / 1000.0}};
}

// Day count from 1970-01-01 of the calendar date holding instant t (finite).
inline std::int64_t days_of_instant(double t) { return floor_div<86400000>(floor_of(t)); }

}  // namespace zelv::internal::civil
