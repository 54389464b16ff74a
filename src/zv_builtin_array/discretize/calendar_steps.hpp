#pragma once
// discretize over datetimes: edges on calendar units of the data's own time zone.
#include <string>
#include <vector>

#include <zelvara/zv_core/za_calendar_duration_elem.hpp>

#include <unicode/timezone.h>

namespace zelv::internal {

// Edges for a unit word; sets the label format and whether the names are intervals.
std::vector<double> datetime_edges_by_unit(const std::string& word, const icu::TimeZone& zone, std::string& format,
                                           bool& intervals, double lo, double hi);
std::vector<double> pick_datetime_bin_edges(long count, const icu::TimeZone& zone, double lo, double hi);
std::vector<double> datetime_edges_by_duration(double width, const icu::TimeZone& zone, double lo, double hi);
std::vector<double> datetime_edges_by_calendar_duration(const za_calendar_duration_elem& e, const icu::TimeZone& zone,
                                                        double lo, double hi);

}  // namespace zelv::internal
