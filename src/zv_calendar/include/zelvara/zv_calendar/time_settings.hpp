#pragma once
// The display pattern and time zone of datetime arrays and timetable row times as ICU objects.
#include <memory>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/table.hpp>

namespace zelv {

struct time_settings {
    icu::UnicodeString pattern;
    std::unique_ptr<icu::TimeZone> zone;
};

// Empty means the default pattern of the default locale.
inline const icu::UnicodeString& display_pattern(const datetime& d) { return d.settings().pattern; }
inline const icu::TimeZone& display_zone(const datetime& d) { return *d.settings().zone; }

// Row times of timetables; a table, or a zone asked of duration row times, is refused as before.
template <int N>
const icu::UnicodeString& display_pattern(const tabular<N>& t) {
    return t.row_time_settings().pattern;
}
template <int N>
const icu::TimeZone& display_zone(const tabular<N>& t) {
    return *t.row_time_zone_settings().zone;
}

}  // namespace zelv
