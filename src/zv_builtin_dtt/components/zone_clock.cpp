#include "zone_clock.hpp"

#include <algorithm>

#include <unicode/tztrans.h>

namespace zelv::internal::dtt {

namespace {

// More changes than this within an array's span (far-future data under a daylight rule): the
// zone is asked per element instead.
constexpr std::size_t max_tabled_changes = 1 << 17;

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

}  // namespace

std::int64_t days_from_civil(std::int64_t y, std::int64_t m, std::int64_t d) {
    // Months outside 1..12 carry into the year, days outside the month into the next ones.
    y += floor_div(m - 1, 12);
    m -= 12 * floor_div(m - 1, 12);
    y -= m <= 2;
    const std::int64_t era = floor_div(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

civil_date civil_from_days(std::int64_t z) {
    z += 719468;
    const std::int64_t era = floor_div(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

int days_in_month(std::int64_t year, int month) {
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month != 2) return lengths[month - 1];
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return leap ? 29 : 28;
}

zone_clock::zone_clock(const icu::TimeZone& zone, const double* instants, long n, double margin) : zone_(zone) {
    basic_ = dynamic_cast<const icu::BasicTimeZone*>(&zone);
    if (!basic_) return;
    icu::TimeZoneTransition tr;
    std::int32_t raw = 0, dst = 0;
    UErrorCode st = U_ZERO_ERROR;
    if (!basic_->getNextTransition(-1e300, false, tr)) {
        zone.getOffset(0.0, false, raw, dst, st);
        if (U_FAILURE(st)) return;
        fixed_ = true;
        total_ = {raw + dst};
        dst_ = {dst};
        return;
    }
    double lo = local_range_ms, hi = -local_range_ms;
    for (long i = 0; i < n; ++i) {
        const double x = instants[i];
        if (x > -local_range_ms && x < local_range_ms) {
            lo = x < lo ? x : lo;
            hi = x > hi ? x : hi;
        }
    }
    if (lo > hi) return;
    lo_ = std::max(lo - margin, -local_range_ms);
    hi_ = std::min(hi + margin, local_range_ms);
    if (!(lo_ <= hi_)) return;
    zone.getOffset(lo_, false, raw, dst, st);
    if (U_FAILURE(st)) return;
    total_.push_back(raw + dst);
    dst_.push_back(dst);
    for (double t = lo_; basic_->getNextTransition(t, false, tr) && tr.getTime() <= hi_;) {
        t = tr.getTime();
        zone.getOffset(t, false, raw, dst, st);
        if (U_FAILURE(st) || at_.size() >= max_tabled_changes) return;
        at_.push_back(t);
        total_.push_back(raw + dst);
        dst_.push_back(dst);
    }
    tabled_ = true;
    wall_at_.resize(at_.size());
    for (std::size_t k = 0; k < at_.size(); ++k) wall_at_[k] = at_[k] + total_[k + 1];
    wall_tabled_ = std::is_sorted(wall_at_.begin(), wall_at_.end());
}

std::int32_t zone_clock::lookup(double utc) const {
    const std::size_t n = at_.size();
    std::size_t k = last_;
    if (!((k == 0 || at_[k - 1] <= utc) && (k == n || utc < at_[k]))) {
        k = static_cast<std::size_t>(std::upper_bound(at_.begin(), at_.end(), utc) - at_.begin());
        last_ = k;
    }
    return static_cast<std::int32_t>(k);
}

bool zone_clock::offsets(double utc, std::int32_t& raw, std::int32_t& dst) const {
    if (fixed_ || (tabled_ && utc >= lo_ && utc <= hi_)) {
        const std::size_t k = fixed_ ? 0 : static_cast<std::size_t>(lookup(utc));
        dst = dst_[k];
        raw = total_[k] - dst;
        return true;
    }
    UErrorCode st = U_ZERO_ERROR;
    zone_.getOffset(utc, false, raw, dst, st);
    return U_SUCCESS(st);
}

std::int32_t zone_clock::total_offset(double utc) const {
    if (fixed_) return total_[0];
    if (tabled_ && utc >= lo_ && utc <= hi_) return total_[static_cast<std::size_t>(lookup(utc))];
    std::int32_t raw = 0, dst = 0;
    return offsets(utc, raw, dst) ? raw + dst : 0;
}

double zone_clock::utc_of_wall(double wall) const {
    if (fixed_) return wall - total_[0];
    if (wall_tabled_ && wall >= lo_ + ms_per_day && wall <= hi_ - ms_per_day) {
        const auto k = std::upper_bound(wall_at_.begin(), wall_at_.end(), wall) - wall_at_.begin();
        return wall - total_[static_cast<std::size_t>(k)];
    }
    std::int32_t raw = 0, dst = 0;
    UErrorCode st = U_ZERO_ERROR;
    if (basic_)
        basic_->getOffsetFromLocal(wall, UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_LATTER, raw, dst, st);
    else
        zone_.getOffset(wall, true, raw, dst, st);
    return U_FAILURE(st) ? wall : wall - (raw + dst);
}

}  // namespace zelv::internal::dtt
