// timerange: two endpoints (datetimes or durations, or texts read as either) and an interval
// type or a calendar unit.
#include "table_builtins.hpp"

#include "calendar/calendar.hpp"

#include <cmath>
#include <limits>

#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/datetime_format.hpp>
#include <zelvara/zv_builtin_base/duration_text.hpp>
#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/parser_flags.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/timerange.hpp>

namespace zelv::internal::tables {

namespace {

// Builds a time range from a start, an end and an optional interval word or calendar unit. The
// last argument is looked up as a keyword, then text endpoints become datetimes or durations so
// that both ends share one type before the scalar and zone checks run. A calendar unit moves the
// ends to period boundaries through snap. The keyword index finally selects the stored code from a
// table for datetimes or one for durations, so it must stay between 0 and 14 by that point.
constexpr long k_no_keyword = 14;
// Position of 'years' in k_keywords. The keyword minus this value is the unit number that snap
// switches on, so 'months' at 8 becomes case 2.
constexpr long k_first_unit = 6;

const char* const k_endpoint_kind =
    "TIMERANGE 端点必须为日期时间或持续时间标量，或者为表示日期时间或持续时间标量的文本。";
const char* const k_duration_unit = "持续时间只能在指定区间类型时使用。指定时间单位时使用日期时间。";

// Interval words, then calendar units; the position is the keyword index.
const std::vector<std::string> k_keywords{"open",   "closed",   "openright", "closedleft", "openleft",
                                          "closedright", "years", "quarters", "months", "weeks",
                                          "days",   "hours",    "minutes",   "seconds"};
// Stored codes of the interval words and of no keyword: durations, datetimes.
const std::uint8_t k_duration_codes[15] = {2, 3, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Both code tables are indexed by keyword, so a word added to k_keywords needs an entry at the
// same position in each. The last entry, for no keyword, equals that of 'openright'.
const std::uint8_t k_datetime_codes[15] = {6, 7, 4, 4, 5, 5, 8, 9, 10, 11, 12, 13, 14, 15, 4};

// A string array counts as text only with exactly one element; other string arrays are left to the
// endpoint type checks.
bool is_text(const value& v) {
    if (v->type() == ZA_STRING) return v->payload<matrix<std::string>>().size() == 1;
    return v->is_char_vector();
}

// The keyword index of a text: an exact word first, else the one word it abbreviates; -1 when
// it is no text, names no word or abbreviates several.
long keyword_index(const value& v) {
    if (!is_text(v)) return -1;
    const std::string s = ascii_lower(v->as_string());
    long found = -1;
    for (std::size_t i = 0; i < k_keywords.size(); ++i) {
        if (k_keywords[i] == s) return static_cast<long>(i);
        // The second prefix hit returns at once, so 'open' and 'closed' must stand before their
        // longer forms in the list. For example, 'mo' gives 8, while 'm' hits 'months' and then
        // 'minutes' and gives -1.
        if (!s.empty() && k_keywords[i].compare(0, s.size(), s) == 0) {
            if (found >= 0) return -1;
            found = static_cast<long>(i);
        }
    }
    return found;
}

// The magnitude gives the kind (1 infinity, 2 NaN, 3 NaT) and the sign gives the sign, so callers
// can test std::abs(code). Zero means ordinary text that still has to be parsed.
int special_code(const value& v) {
    const std::string s = ascii_lower(v->as_string());
    if (s == "inf") return 1;
    if (s == "-inf") return -1;
    if (s == "nan") return 2;
    if (s == "-nan") return -2;
    if (s == "nat") return 3;
    return 0;
}

std::string utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

std::string zone_of(const value& v) { return dtt::zone_id(display_zone(v->payload<datetime>())); }

// Expects a datetime or a duration: whatever is not a datetime is read as a duration, so the type
// must be checked before the call.
bool is_scalar_time(const value& v) {
    if (v->type() == ZA_DATETIME) return v->payload<datetime>().is_scalar();
    return v->payload<duration>().is_scalar();
}

value char_row(const std::string& s) { return std::make_shared<za_obj>(s.c_str(), ZA_CHAR); }

value datetime_scalar(double ms, const std::string& format, const std::string& zone) {
    auto d = std::make_unique<datetime>(1, 1);
    d->data()[0] = ms;
    d->set_timezone(zone);
    d->set_format(format);
    return std::make_shared<za_obj>(static_cast<int>(ZA_DATETIME), d.release());
}

value duration_scalar(double ms, const std::string& format) {
    auto d = std::make_unique<duration>(1, 1);
    d->data()[0] = ms;
    d->set_format(format);
    return std::make_shared<za_obj>(static_cast<int>(ZA_DURATION), d.release());
}

// Parsing is left to the 'datetime' builtin, called with a format pair and, for zoned endpoints, a
// zone pair. The lookup happens on the first call and is kept.
value text_to_datetime(const value& text, const std::string& format, const std::string& zone) {
    static const BuiltinFunction datetime_builtin = lookup_builtin_function("datetime");
    // An unzoned endpoint is asked for without a zone.
    inputs args{text, char_row("Format"), char_row(format)};
    if (zone != "Etc/Unknown") {
        args.push_back(char_row("Timezone"));
        args.push_back(char_row(zone));
    }
    outputs result{za_obj::make_void()};
    datetime_builtin(args, result);
    return result[0];
}

// The duration reading is tried first; a NaN result means the text is no duration, and only then
// is it read as a datetime. The text itself therefore decides the type of the endpoint.
value text_to_time(const value& text, const std::string& format, const std::string& zone) {
    myINFMT descriptor;
    const double ms = check_input_time_string(text->as_string(), descriptor);
    if (std::isnan(ms)) return text_to_datetime(text, format, zone);
    static const char* const layouts[] = {"dd:hh:mm:ss", "hh:mm", "mm:ss", "hh:mm:ss"};
    const int layout = descriptor.field_layout;
    // Layouts 1 to 3 pick their own entry and any other value falls back to entry 0, which also
    // keeps the index inside the array.
    return duration_scalar(ms, layouts[layout >= 1 && layout <= 3 ? layout : 0]);
}

// Only the infinities follow as_datetime. NaN texts give a duration and 'nat' gives a datetime
// whatever the other endpoint is, so a mismatch surfaces in the type comparison of
// builtin_timerange.
value special_endpoint(int code, bool as_datetime, const std::string& format, const std::string& zone) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    switch (code) {
        case 1:
        case -1: {
            const double v = code > 0 ? inf : -inf;
            return as_datetime ? datetime_scalar(v, format, zone) : duration_scalar(v, format);
        }
        case 2:
        case -2: return duration_scalar(code > 0 ? nan : -nan, "d");
        default: return datetime_scalar(nan, format, zone);
    }
}

// A text endpoint read after the kind, format and zone of the other endpoint.
value text_like(const value& text, const value& other, int code) {
    const bool other_datetime = other->type() == ZA_DATETIME;
    const std::string format =
        other_datetime ? utf8(display_pattern(other->payload<datetime>())) : other->payload<duration>().get_format();
    const std::string zone = other_datetime ? zone_of(other) : std::string();
    if (code != 0) return special_endpoint(code, other_datetime, format, zone);
    if (other_datetime) return text_to_datetime(text, format, zone);
    // The other endpoint is a duration here, so text that does not read as a duration is an error
    // and is not retried as a datetime, unlike in text_to_time.
    myINFMT descriptor;
    const std::string s = text->as_string();
    const double ms = check_input_time_string(s, descriptor);
    if (std::isnan(ms)) msg::arg_error("无法识别 '%s' 的日期/时间格式。请将文本转换为日期时间或持续时间。", msg::excerpt(s).c_str());
    return duration_scalar(ms, format);
}

// Moves a datetime endpoint to the start of its calendar period (an end: of the next one).
value snap(const value& endpoint, long unit, bool is_end, const std::string& zone_text) {
    const double t = endpoint->payload<datetime>().data()[0];
    // An infinite or NaT endpoint lies in no calendar period and is returned unchanged.
    if (!std::isfinite(t)) return endpoint;
    const std::unique_ptr<icu::GregorianCalendar> calendar = dtt::proleptic_calendar(dtt::zone_of(zone_text));
    icu::GregorianCalendar& cal = *calendar;
    UErrorCode st = U_ZERO_ERROR;
    cal.clear();
    cal.setTime(t, st);
    // Clears the fields finer than the unit: for 'minutes' (6) seconds and milliseconds become
    // zero and the minute stays, while 'seconds' (7) drops only the milliseconds.
    auto clear_time = [&](bool hours) {
        if (hours) cal.set(UCAL_HOUR_OF_DAY, 0);
        if (unit <= 6) cal.set(UCAL_SECOND, 0);
        if (unit <= 5) cal.set(UCAL_MINUTE, 0);
        cal.set(UCAL_MILLISECOND, 0);
    };
    switch (unit) {
        case 0:
            cal.set(UCAL_MONTH, UCAL_JANUARY);
            cal.set(UCAL_DATE, 1);
            clear_time(true);
            if (is_end) cal.add(UCAL_YEAR, 1, st);
            break;
        case 1:
            // The day goes to 1 before the month changes, since 31 May moved to April would
            // otherwise roll over into May. Months count from zero, so May (4) gives 4 / 3 * 3 =
            // 3, which is April.
            cal.set(UCAL_DATE, 1);
            clear_time(true);
            cal.set(UCAL_MONTH, cal.get(UCAL_MONTH, st) / 3 * 3);
            if (is_end) cal.add(UCAL_MONTH, 3, st);
            break;
        case 2:
            cal.set(UCAL_DATE, 1);
            clear_time(true);
            if (is_end) cal.add(UCAL_MONTH, 1, st);
            break;
        case 3: {
            clear_time(true);
            // ICU numbers the days from Sunday = 1, so weeks begin on Sunday. A Wednesday (4) goes
            // back 3 days as a start and forward 4 as an end; an end already on Sunday moves 7
            // days.
            const int dow = cal.get(UCAL_DAY_OF_WEEK, st);
            cal.add(UCAL_DATE, is_end ? 8 - dow : 1 - dow, st);
            break;
        }
        case 4:
            clear_time(true);
            // An end exactly on a boundary still moves on a whole period: midnight of 5 May
            // becomes midnight of 6 May.
            if (is_end) cal.add(UCAL_DATE, 1, st);
            break;
        case 5:
            clear_time(false);
            if (is_end) cal.add(UCAL_HOUR_OF_DAY, 1, st);
            break;
        case 6:
            clear_time(false);
            if (is_end) cal.add(UCAL_MINUTE, 1, st);
            break;
        default:
            clear_time(false);
            if (is_end) cal.add(UCAL_SECOND, 1, st);
            break;
    }
    auto out = std::make_shared<za_obj>(*endpoint);
    // Must come before the write below, because the endpoint may be the caller's own input and has
    // to keep its time.
    out->copy_on_write();
    out->payload<datetime>().data()[0] = cal.getTime(st);
    return out;
}

}  // namespace

void builtin_timerange(inputs& in, outputs& out) {
    check_counts(in, out, 2, 3);
    const bool three = in.size() == 3;
    // With two arguments the second may be a unit or the end, so it is tried as a keyword first.
    // An unknown word is an error only in third place.
    long keyword = keyword_index(in[three ? 2 : 1]);
    if (keyword < 0) {
        if (three)
            msg::arg_error(
                "将第三个参数指定为区间类型 ('openright'、'openleft'、'open'、'closed') 或时间单位 ('years'、'quarters'、"
                "'months'、'weeks'、'days'、'hours'、'minutes'、'seconds')。");
        keyword = k_no_keyword;
    }
    const bool unit_given = keyword >= k_first_unit && keyword < k_no_keyword;
    const bool two_argument_unit = !three && unit_given;
    // An interval word in second place is no interval type: it is handled as the text of the end,
    // and the range gets the code for no keyword.
    if (!three && !unit_given) keyword = k_no_keyword;
    const std::string fmt = get_default_date_format() + " HH:mm:ss";

    value start = in[0], end = in[1];
    const bool start_text = is_text(start), end_text = !two_argument_unit && is_text(end);
    const int start_code = start_text ? special_code(start) : 0;
    const int end_code = end_text ? special_code(end) : 0;
    std::string zone;
    if (two_argument_unit) {
        if (start->type() == ZA_DURATION) msg::arg_error(k_duration_unit);
        if (start->type() == ZA_DATETIME) {
            if (!start->payload<datetime>().is_scalar()) msg::arg_error("参数必须为标量。");
            zone = zone_of(start);
        } else if (!start_text || std::abs(start_code) == 1 || std::abs(start_code) == 2) {
            msg::arg_error(k_endpoint_kind);
        } else {
            zone = "Etc/Unknown";
            start = start_code == 3 ? special_endpoint(3, false, fmt, zone) : text_to_datetime(start, fmt, zone);
        }
    } else {
        auto time_kind = [](const value& v) { return v->type() == ZA_DATETIME || v->type() == ZA_DURATION; };
        if ((!time_kind(start) && !start_text) || (!time_kind(end) && !end_text)) msg::arg_error(k_endpoint_kind);
        const std::string unknown = "Etc/Unknown";
        if (start_text && end_text) {
            // An infinite text has no type of its own, so the other end is resolved first and the
            // infinity takes its type. Two infinities leave no type to take and are refused.
            if (std::abs(start_code) == 1) {
                if (std::abs(end_code) == 1) msg::arg_error(k_endpoint_kind);
                end = end_code ? special_endpoint(end_code, false, fmt, unknown) : text_to_time(end, fmt, unknown);
                start = special_endpoint(start_code, end->type() == ZA_DATETIME, fmt, unknown);
            } else {
                start = start_code ? special_endpoint(start_code, false, fmt, unknown) : text_to_time(start, fmt, unknown);
                end = end_code ? special_endpoint(end_code, start->type() == ZA_DATETIME, fmt, unknown)
                               : text_to_time(end, fmt, unknown);
            }
        } else if (start_text) {
            start = text_like(start, end, start_code);
        } else if (end_text) {
            end = text_like(end, start, end_code);
        }
        // Also catches special texts of a fixed type, such as 'nat' beside a duration or 'nan'
        // beside a datetime.
        if (start->type() != end->type()) msg::arg_error("持续时间必须与持续时间输入配对。");
        if (start->type() == ZA_DURATION && unit_given) msg::arg_error(k_duration_unit);
        if (!is_scalar_time(start) || !is_scalar_time(end)) msg::arg_error("参数必须为标量。");
        if (start->type() == ZA_DATETIME) {
            const std::string a = zone_of(start), b = zone_of(end);
            // Two different known zones are accepted; only a zoned end beside an unzoned one is
            // refused. The zone of the start then serves to snap both ends.
            if (a != b && (a == unknown || b == unknown))
                msg::arg_error("无法将具有时区的日期时间与无时区的日期时间合并在一起。");
            zone = a;
        }
    }
    if (unit_given) {
        const long unit = keyword - k_first_unit;
        start = snap(start, unit, false, zone);
        // The end begins as the snapped start and is then moved one period on: 15 May with
        // 'months' gives 1 May to 1 June.
        if (two_argument_unit) end = start;
        end = snap(end, unit, true, zone);
    }
    std::unique_ptr<timerange> range;
    // Both ends have one type here. Durations with a unit were refused above, so the unit entries
    // of k_duration_codes are not reached.
    if (start->type() == ZA_DATETIME)
        range = std::make_unique<timerange>(start->payload<datetime>(), end->payload<datetime>(),
                                            k_datetime_codes[keyword]);
    else
        range = std::make_unique<timerange>(start->payload<duration>(), end->payload<duration>(),
                                            k_duration_codes[keyword]);
    out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_TIMERANGE), range.release());
}

}  // namespace zelv::internal::tables
