#pragma once
// Calendar-math differences between instants, by calendar components, shared by between and
// caldiff.
#include <cstdint>
#include <set>

#include <unicode/gregocal.h>

#include <zelvara/zv_core/za_calendar_duration_elem.hpp>

#include "registration/dtt_entries.hpp"

namespace zelv {
template <class T>
class matrix;
}

namespace zelv::internal::dtt {

// Component codes, largest first; a set is walked in this order.
enum calendar_component : std::int64_t { years_part = 0, quarters_part, months_part, weeks_part, days_part, time_part };
using component_set = std::set<std::int64_t>;

// Display format of a result made with components (months, days and time always shown).
std::string component_format(const component_set& components);

// Fills components from a text argument ('Years', "Mon", {'days','time'}); throws on a bad one.
void read_components(const za_obj& argument, component_set& components);

// The calendar of calendar arithmetic: on the unknown zone, proleptic.
std::unique_ptr<icu::GregorianCalendar> difference_calendar();

// With calendar set to t1 and t2 finite: the fields of the chosen components into element,
// the calendar left advanced toward t2.
void calendar_difference(icu::GregorianCalendar& calendar, const component_set& components,
                         za_calendar_duration_elem& element, double t2);

// One element of a difference from a to b, with the missing and infinite rules.
void difference_element(icu::GregorianCalendar& calendar, const component_set& components, double a, double b,
                        za_calendar_duration_elem& element);

// caldiff's arguments: the datetime, then optional components, then an optional dimension
// (0-based into dim; left alone when not given).
void caldiff_check_inputs(const dtt_inputs& in, component_set& components, long& dim);

// Differences of successive elements of values (dims) along dim into out (dims with dims[dim]
// reduced by one).
void caldiff_along_dim(const matrix<double>& values, const component_set& components, long dim,
                       matrix<za_calendar_duration_elem>& out);

}  // namespace zelv::internal::dtt
