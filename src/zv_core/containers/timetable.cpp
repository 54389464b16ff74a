// Row times of timetables: display format, its validation and the text of one row time.

#include "tabular_record.hpp"

#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/duration.hpp>

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>

#include <cmath>
#include <cstdio>
#include <regex>

namespace zelv::internal {

namespace {

// Shared by every timetable; its zone and pattern are set on each use.
struct shared_formatter {
    std::unique_ptr<icu::SimpleDateFormat> fmt;
    icu::UnicodeString default_pattern;  // the locale's pattern, for timetables without one
};

shared_formatter const& row_time_formatter()
{
    static shared_formatter const f = [] {
        shared_formatter r;
        UErrorCode st = U_ZERO_ERROR;
        r.fmt = std::make_unique<icu::SimpleDateFormat>(st);
        if (U_FAILURE(st)) r.fmt.reset();
        else r.fmt->toPattern(r.default_pattern);
        return r;
    }();
    return f;
}

std::regex const& re_unit()
{
    static std::regex const re("^[ydmhs]$", std::regex::ECMAScript);
    return re;
}

std::regex const& re_digit()
{
    static std::regex const re(R"(^((dd:)?hh:)?mm:ss(\.S{0,9})?$)", std::regex::ECMAScript);
    return re;
}

char const* const unit_str[] = {"sec", "min", "hr", "day", "yr"};

std::string utf8(icu::UnicodeString const& s)
{
    std::string out;
    s.toUTF8String(out);
    return out;
}

std::string format_number(char const* fmt, double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

std::string datetime_text(tabular_record<0> const& rec, double t)
{
    auto const& shared = row_time_formatter();
    icu::SimpleDateFormat* f = shared.fmt.get();
    if (!f) return "NaT";
    f->setTimeZone(*rec.zone);
    // A timetable without a pattern of its own shows the locale's pattern, not the one that
    // the last timetable with a pattern left behind.
    f->applyPattern(rec.format.isEmpty() ? shared.default_pattern : rec.format);
    UErrorCode st = U_ZERO_ERROR;
    icu::GregorianCalendar cal(*rec.zone, st);
    // Proleptic Gregorian: no change-over from the Julian calendar.
    if (U_SUCCESS(st)) cal.setGregorianChange(-1.7976931348623157e308, st);
    if (U_FAILURE(st)) return {};
    if (std::isnan(t)) return "NaT";
    if (std::isinf(t)) return t > 0 ? "Inf" : "-Inf";
    cal.setTime(t, st);
    if (U_FAILURE(st)) return "NaT";
    icu::UnicodeString out;
    icu::FieldPosition pos;
    f->format(cal, out, pos);
    return utf8(out);
}

std::string duration_text(tabular_record<0> const& rec, double t)
{
    std::string const f = utf8(rec.format);
    char const* num = (global::fmt_fl.mode & ~6) == 1 ? "%.4g" : "%.15g";
    if (std::isnan(t) || std::isinf(t)) {
        std::string out = std::isnan(t) ? "NaN" : (t > 0 ? "Inf" : "-Inf");
        if (f.size() == 1) {
            auto const u = duration::char_to_unit(f[0]);
            out += std::string(" ") + unit_str[u];
            if (u == duration::days || u == duration::years) out += 's';
        }
        return out;
    }
    if (f.size() < 2) {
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
    icu::UnicodeString const pattern = icu::UnicodeString::fromUTF8(text);
    if (rec.datetime_flag == 1) {
        UErrorCode st = U_ZERO_ERROR;
        icu::SimpleDateFormat f(pattern, st);
        if (U_FAILURE(st)) return false;
        icu::UnicodeString out;
        f.format(0.0, out, nullptr, st);
        if (U_FAILURE(st)) return false;
    } else if (!std::regex_match(text, re_unit()) && text != "hh:mm" && !std::regex_match(text, re_digit())) {
        return false;
    }
    rec.format = pattern;
    return true;
}

std::string timetable_display_string(tabular_record<0> const& rec, long i)
{
    if (i < 0 || i >= static_cast<long>(rec.row_labels.size())) return {};
    double const t = rec.row_labels[i];
    return rec.datetime_flag == 1 ? datetime_text(rec, t) : duration_text(rec, t);
}

}  // namespace zelv::internal
