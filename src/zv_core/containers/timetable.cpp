// Row times of timetables: display format, its validation and the text of one row time.

#include "tabular_record.hpp"

#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/duration.hpp>

#include <cmath>
#include <cstdio>
#include <regex>

namespace zelv::internal {

namespace {

// Checks and stores the display format of a timetable's row times and turns a single row time into
// text. A datetime_flag of 1 sends both jobs to the calendar, while other values mean durations,
// which are checked and formatted here. The duration formatter tells a unit letter from a clock
// pattern by the length of the stored text.
std::regex const& re_unit()
{
    static std::regex const re("^[ydmhs]$", std::regex::ECMAScript);
    return re;
}

std::regex const& re_digit()
{
    // Days may appear only together with hours, and minutes and seconds are required, which is why
    // "hh:mm" is accepted separately by the setter.
    static std::regex const re(R"(^((dd:)?hh:)?mm:ss(\.S{0,9})?$)", std::regex::ECMAScript);
    return re;
}

// Indexed by the duration unit value, so the order must match that numbering.
char const* const unit_str[] = {"sec", "min", "hr", "day", "yr"};

std::string format_number(char const* fmt, double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

std::string duration_text(tabular_record<0> const& rec, double t)
{
    std::string const f = calendar().pattern_text(*rec.settings);
    // Clearing the bits of 6 leaves 1 for modes 1, 3, 5 and 7, which get four significant digits;
    // other modes get fifteen.
    char const* num = (global::fmt_fl.mode & ~6) == 1 ? "%.4g" : "%.15g";
    if (std::isnan(t) || std::isinf(t)) {
        std::string out = std::isnan(t) ? "NaN" : (t > 0 ? "Inf" : "-Inf");
        // A unit letter still adds its unit, as in "NaN days", while a clock pattern gives the
        // bare word.
        if (f.size() == 1) {
            auto const u = duration::char_to_unit(f[0]);
            out += std::string(" ") + unit_str[u];
            if (u == duration::days || u == duration::years) out += 's';
        }
        return out;
    }
    if (f.size() < 2) {
        // An empty pattern counts as days. A value of 1.5 gives "1.5 days" and exactly 1 gives "1
        // day"; only days and years take a plural.
        auto const u = duration::char_to_unit(f.empty() ? 'd' : f[0]);
        double const v = duration::ms_to_unit(t, u);
        std::string out = format_number(num, v) + " " + unit_str[u];
        if (v != 1 && (u == duration::days || u == duration::years)) out += 's';
        return out;
    }
    return duration::ms_to_hms_str(t, f);
}

}  // namespace

bool timetable_set_format(tabular_record<0>& rec, std::string const& text)
{
    if (rec.datetime_flag == 1) {
        if (!calendar().row_time_pattern_valid(text)) return false;
    } else if (!std::regex_match(text, re_unit()) && text != "hh:mm" && !std::regex_match(text, re_digit())) {
        return false;
    }
    // Reached only by accepted text, so a rejected pattern leaves the old one in place.
    calendar().set_row_time_pattern(*rec.settings, text);
    return true;
}

std::string timetable_display_string(tabular_record<0> const& rec, long i)
{
    if (i < 0 || i >= static_cast<long>(rec.row_labels.size())) return {};
    double const t = rec.row_labels[i];
    return rec.datetime_flag == 1 ? calendar().row_time_text(*rec.settings, t) : duration_text(rec, t);
}

}  // namespace zelv::internal
