#pragma once
// Aggregation of timetable variables over time bins, for synchronize and retime.
#include <complex>
#include <cmath>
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

// One result column of rows entries: bins[i] is the result row of input row i (-1: none).
std::shared_ptr<const za_obj> aggregate_variable(const std::shared_ptr<const za_obj>& var,
                                                 const std::vector<long>& bins, long rows, unsigned long method,
                                                 const std::string& name);

// Result row of every row time (-1: none): bin b holds the times from edges[b] to edges[b + 1],
// the left end included (the right one with right_edge) and both in the outermost bin on the
// other side; missing and infinite times fall in no bin. The edges increase strictly.
std::vector<long> time_bins(const std::vector<double>& row_times, const std::vector<double>& edges, bool right_edge);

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
