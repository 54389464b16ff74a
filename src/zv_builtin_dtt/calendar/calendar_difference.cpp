/*
 * Computes the difference between two datetimes in chosen calendar units, for single pairs and for
 * neighbours along an array dimension. Requested components become an ordered set of codes, which
 * drives both the display format and the calculation. The calculation depends on a calendar that
 * moves towards the later argument as each unit is measured, so larger units have to come before
 * smaller ones. One calendar is reused for a whole array and set anew for each finite pair.
 */
#include "calendar/calendar_difference.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "calendar/calendar.hpp"

namespace zelv::internal::dtt {

// The codes index into letters, and the set's ascending order puts the largest unit first. Months,
// days and time are added in any case, so a set holding just weeks gives "mwdt".
std::string component_format(const component_set& components) {
    static const char letters[] = "yqmwdt";
    component_set shown = components;
    shown.insert({months_part, days_part, time_part});
    std::string format;
    for (std::int64_t code : shown) format += letters[code];
    return format;
}

void read_components(const za_obj& argument, component_set& components) {
    if (argument.type() != ZA_CHAR && argument.type() != ZA_STRING && !argument.is_cell_of_char_vector())
        msg::arg_error("components 必须为 'Years'、'Quarters'、'Months'、'Weeks'、'Days' 或 'Time'，"
                       "或者为包含这些分量的字符串数组或元胞数组。");
    // The position of a word here is inserted as its component code, so this order must match the
    // component constants and the letters in component_format.
    static const std::vector<std::string> words = {"years", "quarters", "months", "weeks", "days", "time"};
    std::vector<std::string> given;
    // The empty deleter makes a non-owning pointer: argument belongs to the caller and must not be
    // freed here.
    as_string_vector(given, std::shared_ptr<const za_obj>(&argument, [](const za_obj*) {}), true);
    for (const std::string& word : given) {
        unsigned long index = 0;
        if (!strings_input_match_prefix(word, words, index, false))
            msg::arg_error("COMPONENTS 必须为 'Years'、'Quarters'、'Months'、'Weeks'、'Days' 或 'Time'，"
                           "或者为包含这些分量的字符串数组或元胞数组。");
        components.insert(static_cast<std::int64_t>(index));
    }
}

// The unknown zone has a constant offset of 0, so no daylight saving change makes a day longer or
// shorter than 24 hours.
std::unique_ptr<icu::GregorianCalendar> difference_calendar() { return proleptic_calendar(unknown_zone()); }

namespace {

// ICU's fieldDifference also advances the calendar by the amount it returns, so the next call
// measures what is left. Changing the order of calls changes the results.
std::int32_t field_difference(icu::GregorianCalendar& calendar, double t2, UCalendarDateFields field) {
    UErrorCode status = U_ZERO_ERROR;
    const std::int32_t n = calendar.fieldDifference(t2, field, status);
    if (U_FAILURE(status)) msg::arg_error("计算字段差值时出错。");
    return n;
}

// Must follow any larger units, since hours take the whole remainder. With 3723500 ms left, this
// gives 1 hour, 2 minutes and 3.5 seconds, the milliseconds being folded into the seconds.
void time_difference(icu::GregorianCalendar& calendar, za_calendar_duration_elem& e, double t2) {
    e.hours = field_difference(calendar, t2, UCAL_HOUR);
    e.minutes = field_difference(calendar, t2, UCAL_MINUTE);
    const std::int32_t s = field_difference(calendar, t2, UCAL_SECOND);
    const std::int32_t ms = field_difference(calendar, t2, UCAL_MILLISECOND);
    e.seconds = ms / 1000.0 + s;
}

}  // namespace

void calendar_difference(icu::GregorianCalendar& calendar, const component_set& components,
                         za_calendar_duration_elem& e, double t2) {
    // No chosen components means the default split into years, months, days and time.
    if (components.empty()) {
        e.years = field_difference(calendar, t2, UCAL_YEAR);
        e.months = field_difference(calendar, t2, UCAL_MONTH);
        e.days = field_difference(calendar, t2, UCAL_DATE);
        time_difference(calendar, e, t2);
        return;
    }
    std::int32_t carried_years = 0, carried_months = 0;
    // The set is ordered, so its first code tells whether any of years, quarters or months was
    // chosen. If so, years and months are measured up front and shared out by the loop below.
    if (*components.begin() <= months_part) {
        carried_years = field_difference(calendar, t2, UCAL_YEAR);
        carried_months = field_difference(calendar, t2, UCAL_MONTH);
    }
    for (std::int64_t code : components) {
        switch (code) {
        case years_part:
            e.years = carried_years;
            carried_years = 0;
            break;
        case quarters_part:
            // For a difference of 2 years and 7 months without years chosen, this gives 7 / 3 + 4
            // * 2 = 10 quarters, and 1 month is carried on. Division truncates towards zero, so
            // negative differences keep their sign in both parts.
            e.quarters = carried_months / 3 + 4 * carried_years;
            carried_months -= 3 * (carried_months / 3);
            carried_years = 0;
            break;
        case months_part:
            // If neither years nor quarters were chosen, 2 years and 7 months become 7 + 12 * 2 =
            // 31 months.
            e.months = carried_months + 12 * carried_years;
            carried_months = 0;
            break;
        default: {
            // Months no chosen component took are turned back and counted in the smaller units.
            if (carried_months != 0) {
                UErrorCode status = U_ZERO_ERROR;
                calendar.add(UCAL_MONTH, -carried_months, status);
            }
            if (code == weeks_part)
                e.weeks = field_difference(calendar, t2, UCAL_WEEK_OF_YEAR);
            else if (code == days_part)
                e.days = field_difference(calendar, t2, UCAL_DATE);
            else
                time_difference(calendar, e, t2);
            // Cleared so that a further small unit, such as days after weeks, does not turn the
            // calendar back a second time.
            carried_months = 0;
        }
        }
    }
}

// Measures from a to b. Non-finite input sets just the seconds: NaN if either is NaN or both are
// infinite, whatever their signs; otherwise an infinite a gives minus infinity and an infinite b
// plus infinity, regardless of the sign of the input.
void difference_element(icu::GregorianCalendar& calendar, const component_set& components, double a, double b,
                        za_calendar_duration_elem& e) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    if (std::isnan(a) || std::isnan(b)) {
        e.seconds = nan;
    } else if (std::isinf(a)) {
        e.seconds = std::isinf(b) ? nan : -inf;
    } else if (std::isinf(b)) {
        e.seconds = inf;
    } else {
        UErrorCode status = U_ZERO_ERROR;
        calendar.setTime(a, status);
        calendar_difference(calendar, components, e, b);
    }
}

// components and dim keep the caller's values unless the matching input is present. The dimension
// is given one-based and stored zero-based, so 2 becomes 1.
void caldiff_check_inputs(const dtt_inputs& in, component_set& components, long& dim) {
    if (in.empty() || in[0]->type() != ZA_DATETIME) msg::arg_error("输入必须是日期时间数组。");
    if (in.size() >= 2) read_components(*in[1], components);
    if (in.size() == 3) {
        long d = 0;
        try {
            d = in[2]->as_int();
        } catch (const std::exception&) {
            msg::arg_error("维度必须为正整数值");
        }
        if (d < 1) msg::arg_error("维度必须为正整数值");
        dim = d - 1;
    }
}

// The caller must pass a dim below the number of dimensions and an out already sized like values,
// but one shorter along dim. Elements are addressed with the first dimension varying fastest:
// before is the stride along dim, and after counts the outer blocks. For a 2-by-3 array with dim =
// 1, before is 2, so j = 1, i = 0 compares elements 2 and 4 and writes element 2.
void caldiff_along_dim(const matrix<double>& values, const component_set& components, long dim,
                       matrix<za_calendar_duration_elem>& out) {
    auto calendar = difference_calendar();
    const std::vector<long>& dims = values.dim_vec();
    long before = 1, after = 1;
    for (long k = 0; k < dim; ++k) before *= dims[k];
    const long len = dims[dim];
    for (long k = dim + 1; k < static_cast<long>(dims.size()); ++k) after *= dims[k];
    // Fewer than two entries along dim form no pair, so out is left untouched.
    if (len <= 1 || after < 1) return;
    for (long g = 0; g < after; ++g)
        for (long j = 0; j + 1 < len; ++j)
            for (long i = 0; i < before; ++i)
                difference_element(*calendar, components, values[g * before * len + j * before + i],
                                   values[g * before * len + (j + 1) * before + i],
                                   out[g * before * (len - 1) + j * before + i]);
}

}  // namespace zelv::internal::dtt
