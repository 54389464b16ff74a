#pragma once
// Aggregation of timetable variables over time bins, for synchronize and retime.
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class TimeZone;
U_NAMESPACE_END

namespace zelv {
class za_obj;
}

namespace zelv::internal::sync {

template <class T>
constexpr bool is_complex_v = false;
template <class F>
constexpr bool is_complex_v<std::complex<F>> = true;

// The missing value of an element type (NaN, NaN + 0i), or its zero when it has none.
template <class T>
T missing() {
    if constexpr (std::is_floating_point_v<T>) return std::numeric_limits<T>::quiet_NaN();
    else if constexpr (is_complex_v<T>) return T(std::numeric_limits<typename T::value_type>::quiet_NaN(), 0);
    else return T{};
}

template <class T>
bool is_nan(const T& v) {
    if constexpr (std::is_floating_point_v<T>) return std::isnan(v);
    else if constexpr (is_complex_v<T>) return std::isnan(v.real()) || std::isnan(v.imag());
    else return false;
}

// Method codes of the aggregations, as placed in the method word list.
enum aggregate_code : unsigned long { agg_sum = 9, agg_prod, agg_mean, agg_median, agg_mode, agg_min, agg_max,
                                      agg_count, agg_first, agg_last };

// Refuses, with the method's message, the first variable whose type the method cannot reduce.
void check_aggregate_types(const za_obj& timetable, unsigned long method, const std::string& name);

// Result row of each input row for an aggregation: one entry per row (-1: none), or, for rows
// in time order, the rows of result row b from start[b] to end[b] - 1.
struct bin_map {
    std::vector<long> of_row;
    std::vector<long> start, end;

    // f(result row, first row, end row) for the binned rows below n, in increasing row order,
    // a run of consecutive rows of one result row at a time.
    template <class F>
    void each(long n, long rows, F&& f) const {
        if (start.empty()) {
            n = std::min(n, static_cast<long>(of_row.size()));
            for (long i = 0; i < n;) {
                const long b = of_row[i];
                long j = i + 1;
                while (j < n && of_row[j] == b) ++j;
                if (b >= 0 && b < rows) f(b, i, j);
                i = j;
            }
            return;
        }
        for (long b = 0; b < rows && b < static_cast<long>(start.size()); ++b)
            if (const long e = std::min(end[b], n); start[b] < e) f(b, start[b], e);
    }
};

// One result column of rows entries.
std::shared_ptr<const za_obj> aggregate_variable(const std::shared_ptr<const za_obj>& var, const bin_map& bins,
                                                 long rows, unsigned long method, const std::string& name);

// One pass over row times: the count before the first missing time, whether those increase
// (equal neighbours allowed) and all later ones are missing, and the least and greatest time.
struct row_scan {
    long finite = 0;
    bool in_order = true;
    bool any = false;
    double first = 0, last = 0;
};
row_scan scan_rows(const std::vector<double>& t);

// Bins between consecutive targets (at least two, strictly increasing): bin b holds the times
// from targets[b] to targets[b + 1], the left end included (the right one with right_edge) and
// both in the outermost bin on the other side; missing and infinite times fall in no bin. Unless
// drop_edge, times on the last target (the first, with right_edge) have the row of that target.
bin_map time_bins(const std::vector<double>& row_times, const row_scan& scan, const std::vector<double>& targets,
                  bool right_edge, bool drop_edge);

}  // namespace zelv::internal::sync

namespace zelv::internal::sync {

// Least and greatest row time over all timetables, missing times left out.
struct time_span {
    double first = 0, last = 0;
    bool set = false;
};

// Targets of a named step (0 yearly .. 7 secondly) covering the span; calendar units in zone
// for datetimes (zone null for durations).
std::vector<double> step_targets(unsigned long step, const time_span& span, const icu::TimeZone* zone);

// Targets of 'regular' with a TimeStep (duration or calendarDuration) or a sample rate.
std::vector<double> regular_targets(const time_span& span, const za_obj* time_step, double sample_rate,
                                    const icu::TimeZone* zone);

}  // namespace zelv::internal::sync
