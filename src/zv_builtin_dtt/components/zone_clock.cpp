#include "zone_clock.hpp"

#include <algorithm>
#include <cmath>

#include <unicode/tztrans.h>

namespace zelv::internal::dtt {

namespace {

// More changes than this within an array's span (far-future data under a daylight rule): the
// zone is asked per element instead.
constexpr std::size_t max_tabled_changes = 1 << 17;

}  // namespace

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
        cur_lo_ = -HUGE_VAL;
        cur_hi_ = HUGE_VAL;
        cur_total_ = raw + dst;
        cur_dst_ = dst;
        wall_lo_ = -HUGE_VAL;
        wall_hi_ = HUGE_VAL;
        wall_total_ = raw + dst;
        return;
    }
    // The span of the near instants (NaT and far instants leave it alone), in four independent
    // running bounds: one pass over the data at memory speed.
    double lo4[4] = {local_range_ms, local_range_ms, local_range_ms, local_range_ms};
    double hi4[4] = {-local_range_ms, -local_range_ms, -local_range_ms, -local_range_ms};
    const auto take = [&](int k, double x) {
        const bool near = std::fabs(x) < local_range_ms;
        const double a = near ? x : local_range_ms, b = near ? x : -local_range_ms;
        lo4[k] = a < lo4[k] ? a : lo4[k];
        hi4[k] = b > hi4[k] ? b : hi4[k];
    };
    long i = 0;
    for (; i + 4 <= n; i += 4)
        for (int k = 0; k < 4; ++k) take(k, instants[i + k]);
    for (; i < n; ++i) take(0, instants[i]);
    const double lo = std::min({lo4[0], lo4[1], lo4[2], lo4[3]}), hi = std::max({hi4[0], hi4[1], hi4[2], hi4[3]});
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

bool zone_clock::refill(double utc, std::int32_t& raw, std::int32_t& dst) const {
    if (tabled_ && utc >= lo_ && utc <= hi_) {
        const std::size_t k = static_cast<std::size_t>(std::upper_bound(at_.begin(), at_.end(), utc) - at_.begin());
        cur_lo_ = k > 0 ? at_[k - 1] : lo_;
        cur_hi_ = k < at_.size() ? at_[k] : hi_;
        cur_total_ = total_[k];
        cur_dst_ = dst_[k];
        dst = cur_dst_;
        raw = cur_total_ - cur_dst_;
        return true;
    }
    UErrorCode st = U_ZERO_ERROR;
    zone_.getOffset(utc, false, raw, dst, st);
    return U_SUCCESS(st);
}

double zone_clock::varying_utc_of_wall(double wall) const {
    const double first = lo_ + ms_per_day, last = hi_ - ms_per_day;
    if (wall_tabled_ && wall >= first && wall < last) {
        const auto k = static_cast<std::size_t>(std::upper_bound(wall_at_.begin(), wall_at_.end(), wall) - wall_at_.begin());
        wall_lo_ = k > 0 ? std::max(wall_at_[k - 1], first) : first;
        wall_hi_ = k < wall_at_.size() ? std::min(wall_at_[k], last) : last;
        wall_total_ = total_[k];
        return wall - wall_total_;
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
