#pragma once
// Local wall-clock time of instants in one time zone: the zone's offsets over the span of an
// array, looked up without an ICU call per element, and civil-date arithmetic on local days.
// Results equal those of a proleptic Gregorian ICU calendar in the zone (lenient, repeated and
// skipped wall times resolved to the later reading, as ICU's defaults do).
#include <cstdint>
#include <memory>
#include <vector>

#include <unicode/basictz.h>
#include <unicode/timezone.h>

#include "calendar/calendar.hpp"

namespace zelv::internal::dtt {

// Loops over instants (components, shifts) run in parallel parts above this many, on the
// elementwise engine's team. They take 2-25 ns an element on one thread, so each thread's share
// of at least half of this is 30-400 us of work, beyond the 20-300 us that waking a team costs.
constexpr long calendar_parallel_threshold = 32768;

// Instants the arithmetic here handles (about 273,000 years around 1970); others go to a calendar.
constexpr double local_range_ms = 8.64e15;

struct civil_date {
    std::int64_t year;  // astronomical: 0 is 1 BC
    int month;          // 1..12
    int day;            // 1..31
};

// floor(q) for |q| < 2^51 and NaN, in plain arithmetic the compiler can vectorise (the
// baseline instruction set has no vector floor): q rounded to nearest, less one where that
// rounded up. Gives +0 where floor(-0) gives -0. The test is written as a sign test of a
// difference: with trapping maths the compiler turns a comparison of r and q into a branch.
inline double floor_near(double q) {
    constexpr double shift = 6755399441055744.0;  // 1.5 * 2^52
    const double r = (q + shift) - shift;
    return r + ((q - r) < 0 ? -1.0 : 0.0);
}

// Floor division by a positive constant (compiles to multiplications).
template <std::int64_t B>
inline std::int64_t floor_div(std::int64_t a) {
    const std::int64_t q = a / B;
    return q - (a % B < 0);
}

// Days since 1970-01-01 of a proleptic Gregorian date; months outside 1..12 carry into the
// year, days outside the month into the next ones.
inline std::int64_t days_from_civil(std::int64_t y, std::int64_t m, std::int64_t d) {
    const std::int64_t carry = floor_div<12>(m - 1);
    y += carry;
    m -= 12 * carry;
    y -= m <= 2;
    const std::int64_t era = floor_div<400>(y);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

inline civil_date civil_from_days(std::int64_t z) {
    z += 719468;
    const std::int64_t era = floor_div<146097>(z);
    // Within an era every count is non-negative: unsigned division is cheaper.
    const std::uint64_t doe = static_cast<std::uint64_t>(z - era * 146097);
    const std::uint64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::uint64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::uint64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

int days_in_month(std::int64_t year, int month);
// 1 Sunday .. 7 Saturday.
inline int weekday_number(std::int64_t days) {
    const std::int64_t r = (days + 4) % 7;  // 1970-01-01 was a Thursday
    return static_cast<int>(r < 0 ? r + 7 : r) + 1;
}

// A wall-clock reading: whole local days since 1970-01-01 and whole milliseconds into the day.
struct local_time {
    std::int64_t days;
    int ms_of_day;
};

inline local_time split_local(double local_ms) {
    const double d = __builtin_floor(local_ms / ms_per_day);
    int ms = static_cast<int>(local_ms - d * ms_per_day);
    return {static_cast<std::int64_t>(d), ms};
}

// The lookups keep the interval they found: one clock serves one thread. Copies share the
// table, so each thread of a parallel loop takes its own copy.
class zone_clock {
public:
    // Offsets are tabled over the span of the n instants (widened by margin on both sides);
    // instants outside it ask the zone.
    zone_clock(const icu::TimeZone& zone, const double* instants, long n, double margin = 0);
    zone_clock(const zone_clock&) = default;

    // Raw and daylight offset at a UTC instant; false when the zone reports an error.
    bool offsets(double utc, std::int32_t& raw, std::int32_t& dst) const {
        if (utc >= cur_lo_ && utc < cur_hi_) {
            dst = cur_dst_;
            raw = cur_total_ - cur_dst_;
            return true;
        }
        return refill(utc, raw, dst);
    }
    std::int32_t total_offset(double utc) const {
        if (utc >= cur_lo_ && utc < cur_hi_) return cur_total_;
        std::int32_t raw = 0, dst = 0;
        return refill(utc, raw, dst) ? raw + dst : 0;
    }
    // Whether the arithmetic range holds the instant (else a calendar must answer).
    static bool in_range(double ms) { return ms > -local_range_ms && ms < local_range_ms; }
    local_time local(double utc) const { return split_local(utc + total_offset(utc)); }
    // The local day alone.
    std::int64_t local_day(double utc) const {
        return static_cast<std::int64_t>(__builtin_floor((utc + total_offset(utc)) / ms_per_day));
    }
    // The UTC instant of a wall-clock reading; a skipped reading counts with the offset before
    // the change, a repeated one as its later occurrence.
    double utc_of_wall(double wall) const {
        if (wall >= wall_lo_ && wall < wall_hi_) return wall - wall_total_;
        return varying_utc_of_wall(wall);
    }
    bool fixed() const { return fixed_; }

    // The intervals of constant offset the last lookups found (of instants, of wall-clock
    // readings); NaN bounds until one is found.
    struct interval {
        double lo, hi;
        std::int32_t total;
    };
    interval utc_interval() const { return {cur_lo_, cur_hi_, cur_total_}; }
    interval wall_interval() const { return {wall_lo_, wall_hi_, wall_total_}; }

private:
    // Offsets outside the current interval; makes the instant's interval current when tabled.
    bool refill(double utc, std::int32_t& raw, std::int32_t& dst) const;
    double varying_utc_of_wall(double wall) const;

    const icu::TimeZone& zone_;
    const icu::BasicTimeZone* basic_ = nullptr;
    bool fixed_ = false;
    bool tabled_ = false;
    bool wall_tabled_ = false;
    double lo_ = 0, hi_ = 0;
    // at[k] is a change of offset; total[k + 1] holds from it on, total[0] before at[0].
    struct changes {
        std::vector<double> at;
        std::vector<double> wall_at;
        std::vector<std::int32_t> total, dst;
    };
    std::shared_ptr<const changes> table_;
    // The interval of constant offset that the last lookup found (empty at first: NaN bounds).
    mutable double cur_lo_ = __builtin_nan(""), cur_hi_ = __builtin_nan("");
    mutable std::int32_t cur_total_ = 0, cur_dst_ = 0;
    // Likewise for wall-clock readings.
    mutable double wall_lo_ = __builtin_nan(""), wall_hi_ = __builtin_nan("");
    mutable std::int32_t wall_total_ = 0;
};

}  // namespace zelv::internal::dtt
