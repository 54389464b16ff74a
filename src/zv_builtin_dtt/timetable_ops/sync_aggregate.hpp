#pragma once
// Aggregation of timetable variables over time bins, for synchronize and retime.
#include <memory>
#include <string>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal::sync {

// Method codes of the aggregations, as placed in the method word list.
enum aggregate_code : unsigned long { agg_sum = 9, agg_prod, agg_mean, agg_median, agg_mode, agg_min, agg_max,
                                      agg_count, agg_first, agg_last };

// Refuses, with the method's message, the first variable whose type the method cannot reduce.
void check_aggregate_types(const za_obj& timetable, unsigned long method, const std::string& name);

// One result column of rows entries: bins[i] is the result row of input row i (-1: none).
std::shared_ptr<const za_obj> aggregate_variable(const std::shared_ptr<const za_obj>& var,
                                                 const std::vector<long>& bins, long rows, unsigned long method,
                                                 const std::string& name);

// Result row of every row time: bins between consecutive targets, the included edge on side
// "left" or "right", through the discretize builtin.
std::vector<long> time_bins(const std::vector<double>& row_times, const std::vector<double>& targets,
                            bool datetimes, const std::string& zone, const std::string& side);

}  // namespace zelv::internal::sync
