/*
 * Builds and searches the offset tables that spare loops over instants an ICU call per element.
 * The constructor finds the span of the usable instants, walks the zone's changes across it and
 * records each one in UTC and in wall-clock terms. The inline lookups of the class try a cached
 * interval of constant offset first and come here when it does not hold the value; the search then
 * replaces that interval, or ICU answers where no table applies.
 */
#include "zone_clock.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <unicode/tztrans.h>

#include <zelvara/zv_builtin_math/elementwise_engine_impl.hpp>

namespace zelv::internal::dtt {

namespace {

// More changes than this within an array's span (far-future data under a daylight rule): the
// zone is asked per element instead.
constexpr std::size_t max_tabled_changes = 1 << 17;

struct span {
    double lo, hi;
};

// Eight running bounds, independent of each other, keep the pass at memory speed.
span near_span(const double* instants, long first, long last) {
    constexpr int lanes = 8;
    double lo[lanes], hi[lanes];
    // Each lane starts with crossed bounds, so a part without any near instant returns lo > hi.
    // The constructor relies on that to see that there is nothing to table.
    for (int k = 0; k < lanes; ++k) {
        lo[k] = local_range_ms;
        hi[k] = -local_range_ms;
    }
    const auto take = [&](int k, double x) {
        const bool near = std::fabs(x) < local_range_ms;
        const double a = near ? x : local_range_ms, b = near ? x : -local_range_ms;
        lo[k] = a < lo[k] ? a : lo[k];
        hi[k] = b > hi[k] ? b : hi[k];
    };
    long i = first;
    for (; i + lanes <= last; i += lanes)
        for (int k = 0; k < lanes; ++k) take(k, instants[i + k]);
    for (; i < last; ++i) take(0, instants[i]);
    span s{local_range_ms, -local_range_ms};
    for (int k = 0; k < lanes; ++k) {
        s.lo = std::min(s.lo, lo[k]);
        s.hi = std::max(s.hi, hi[k]);
    }
    return s;
}

}  // namespace

// The month must already be 1..12, as it indexes the table without any carry. February 1900 has 28
// days (divisible by 100 but not 400), February 2000 has 29.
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
    // No change after an instant this early means the zone never changes, so the offset at 0
    // serves for all time and no table is needed.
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
    // The span of the near instants (NaT and far instants leave it alone), in vector passes over
    // parts of the data in parallel.
    double lo = local_range_ms, hi = -local_range_ms;
    std::mutex joined;
    engine::run_items(n, memory_bound_parallel_threshold, [&](long first, long last) {
        const span part = near_span(instants, first, last);
        const std::lock_guard<std::mutex> hold(joined);
        lo = std::min(lo, part.lo);
        hi = std::max(hi, part.hi);
    });
    if (lo > hi) return;
    lo_ = std::max(lo - margin, -local_range_ms);
    hi_ = std::min(hi + margin, local_range_ms);
    // Negated so that a NaN bound, from a NaN margin, also ends here and leaves lookups to the
    // zone.
    if (!(lo_ <= hi_)) return;
    zone.getOffset(lo_, false, raw, dst, st);
    if (U_FAILURE(st)) return;
    auto table = std::make_shared<changes>();
    table->total.push_back(raw + dst);
    table->dst.push_back(dst);
    // The search excludes t itself, so every round moves forward. Leaving on an error or on too
    // many changes drops the partial table, since tabled_ is still false.
    for (double t = lo_; basic_->getNextTransition(t, false, tr) && tr.getTime() <= hi_;) {
        t = tr.getTime();
        zone.getOffset(t, false, raw, dst, st);
        if (U_FAILURE(st) || table->at.size() >= max_tabled_changes) return;
        table->at.push_back(t);
        table->total.push_back(raw + dst);
        table->dst.push_back(dst);
    }
    tabled_ = true;
    table->wall_at.resize(table->at.size());
    // The wall reading at the change under the new offset. Going from +1 h to +2 h at t gives t +
    // 2 h, so the skipped hour before it keeps the old offset; going back gives t + 1 h, so the
    // repeated hour takes the new one.
    for (std::size_t k = 0; k < table->at.size(); ++k) table->wall_at[k] = table->at[k] + table->total[k + 1];
    // Changes close together can swap order in wall time, which would break the binary search;
    // wall readings then go to ICU while UTC lookups keep the table.
    wall_tabled_ = std::is_sorted(table->wall_at.begin(), table->wall_at.end());
    table_ = std::move(table);
}

bool zone_clock::refill(double utc, std::int32_t& raw, std::int32_t& dst) const {
    if (tabled_ && utc >= lo_ && utc <= hi_) {
        const auto& at = table_->at;
        // Counts the changes at or before utc, which is the index of the offset in force: with
        // changes at 100 and 200, utc = 100 gives k = 1 and the interval from 100 up to 200.
        const std::size_t k = static_cast<std::size_t>(std::upper_bound(at.begin(), at.end(), utc) - at.begin());
        cur_lo_ = k > 0 ? at[k - 1] : lo_;
        cur_hi_ = k < at.size() ? at[k] : hi_;
        cur_total_ = table_->total[k];
        cur_dst_ = table_->dst[k];
        dst = cur_dst_;
        raw = cur_total_ - cur_dst_;
        return true;
    }
    UErrorCode st = U_ZERO_ERROR;
    zone_.getOffset(utc, false, raw, dst, st);
    return U_SUCCESS(st);
}

double zone_clock::varying_utc_of_wall(double wall) const {
    // The table is bounded in UTC, and a wall reading lies up to an offset away from it, so a day
    // is held back at each end. A table shorter than two days therefore serves no wall reading.
    const double first = lo_ + ms_per_day, last = hi_ - ms_per_day;
    if (wall_tabled_ && wall >= first && wall < last) {
        const auto& wall_at = table_->wall_at;
        const auto k =
            static_cast<std::size_t>(std::upper_bound(wall_at.begin(), wall_at.end(), wall) - wall_at.begin());
        wall_lo_ = k > 0 ? std::max(wall_at[k - 1], first) : first;
        wall_hi_ = k < wall_at.size() ? std::min(wall_at[k], last) : last;
        wall_total_ = table_->total[k];
        return wall - wall_total_;
    }
    std::int32_t raw = 0, dst = 0;
    UErrorCode st = U_ZERO_ERROR;
    if (basic_)
        basic_->getOffsetFromLocal(wall, UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_LATTER, raw, dst, st);
    else
        zone_.getOffset(wall, true, raw, dst, st);
    // If ICU fails, the reading comes back unshifted and the caller gets no sign of it.
    return U_FAILURE(st) ? wall : wall - (raw + dst);
}

}  // namespace zelv::internal::dtt
