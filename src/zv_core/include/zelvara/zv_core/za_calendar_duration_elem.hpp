/*
 * Keeps eight independent parts with no carrying between them: 14 months stays 14, not 1 year 2
 * months.
 */
#pragma once
// One element of a calendarDuration array: calendar parts kept apart.
#include <cstdint>

struct za_calendar_duration_elem {
    std::int32_t years = 0;
    std::int32_t quarters = 0;
    std::int32_t months = 0;
    std::int32_t weeks = 0;
    std::int32_t days = 0;
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    double seconds = 0.0;

    za_calendar_duration_elem() = default;
    // Takes no quarters or weeks; both stay 0 unless set afterwards.
    za_calendar_duration_elem(int y, int mo, int d, int h, int mi, double s)
        : years(y), months(mo), days(d), hours(h), minutes(mi), seconds(s) {}
};

namespace zelv {
using ::za_calendar_duration_elem;
}
