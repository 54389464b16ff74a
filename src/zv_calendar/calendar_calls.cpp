// The calendar library's table: datetime and row-time patterns, zones, texts and calendar steps.
#include <zelvara/zv_calendar/time_settings.hpp>

#include <zelvara/zv_core/calendar_calls.hpp>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <new>

#include <unicode/bytestream.h>
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>

namespace zelv {

namespace {

// NaN plays the part of NaT in every instant handled here: arithmetic passes it on, and the text
// functions test for it before ICU sees the value.
constexpr double k_nat = std::numeric_limits<double>::quiet_NaN();
// The largest finite double. A magnitude above it can only be an infinity, and its negative, used
// as the change-over instant, puts all dates under Gregorian rules.
constexpr double k_max = 1.7976931348623157e308;

std::string utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Settings

time_settings* make_unzoned() {
    // The caller owns the result and gives it back through destroy. The pattern starts empty,
    // which the text functions read as "use the locale's pattern".
    auto* s = new time_settings;
    s->zone.reset(icu::TimeZone::createTimeZone("Etc/Unknown"));
    return s;
}

// A deep copy: the zone is cloned because each time_settings owns its own. The unique_ptr frees
// the half-built copy if the clone fails. from.zone must not be null.
time_settings* copy(const time_settings& from) {
    std::unique_ptr<time_settings> s(new time_settings);
    s->pattern = from.pattern;
    s->zone.reset(from.zone->clone());
    if (!s->zone) throw std::bad_alloc();
    return s.release();
}

void destroy(time_settings* s) { delete s; }

// The new zone is made before the old one is let go, so s still has a usable zone when this
// throws.
void set_default_zone(time_settings& s) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    if (!zone) throw std::bad_alloc();
    s.zone = std::move(zone);
}

std::string zone_id(const time_settings& s) {
    icu::UnicodeString id;
    return utf8(s.zone->getID(id));
}

std::string pattern_text(const time_settings& s) { return utf8(s.pattern); }

// Datetime arrays

// One formatter for display and one for parsing, shared by all arrays of the interpreter thread.
// The display formatter keeps the pattern and zone it was last given, with a calendar in that
// zone: an array shown element by element sets them up once, not once per element.
struct display_formatter_state {
    // Null when ICU could not make a formatter; datetime_text then returns an empty text.
    std::unique_ptr<icu::SimpleDateFormat> format;
    icu::UnicodeString pattern;
    // Needed beside the pattern itself: before the first use the stored pattern is empty, and
    // comparing alone could not tell that from a pattern already applied.
    bool has_pattern = false;
    std::unique_ptr<icu::TimeZone> zone;
    std::unique_ptr<icu::GregorianCalendar> calendar;
};

display_formatter_state& display_formatter() {
    // Runs once. A failure here is kept for the life of the process, since the lambda is not tried
    // again.
    static display_formatter_state d = [] {
        display_formatter_state s;
        UErrorCode status = U_ZERO_ERROR;
        s.format = std::make_unique<icu::SimpleDateFormat>(status);
        if (U_FAILURE(status)) s.format.reset();
        return s;
    }();
    return d;
}

// Kept apart from the display formatter, whose pattern datetime_text replaces; this one must stay
// on the locale's default pattern. Null if ICU failed at the first call.
icu::SimpleDateFormat* parse_formatter() {
    static std::unique_ptr<icu::SimpleDateFormat> f = [] {
        UErrorCode status = U_ZERO_ERROR;
        auto p = std::make_unique<icu::SimpleDateFormat>(status);
        return U_FAILURE(status) ? nullptr : std::move(p);
    }();
    return f.get();
}

// The default pattern of the default locale, taken from a fresh formatter once.
const icu::UnicodeString& default_pattern() {
    // The shared display formatter cannot be asked for this, because applyPattern overwrites its
    // pattern. The text stays empty if ICU fails.
    static const icu::UnicodeString p = [] {
        UErrorCode status = U_ZERO_ERROR;
        icu::SimpleDateFormat f(status);
        icu::UnicodeString out;
        if (U_SUCCESS(status)) f.toPattern(out);
        return out;
    }();
    return p;
}

std::string to_utf8(const icu::UnicodeString& u) {
    std::string out;
    out.reserve(static_cast<std::size_t>(u.length()));
    icu::StringByteSink<std::string> sink(&out);
    u.toUTF8(sink);
    return out;
}

// Proleptic Gregorian calendar in the given zone; null on failure.
std::unique_ptr<icu::GregorianCalendar> proleptic_calendar(const icu::TimeZone& zone) {
    UErrorCode status = U_ZERO_ERROR;
    auto cal = std::make_unique<icu::GregorianCalendar>(zone, status);
    if (U_FAILURE(status)) return nullptr;
    // Moves the change-over from the Julian calendar before any date, so days before October 1582
    // are counted by Gregorian rules too.
    cal->setGregorianChange(-k_max, status);
    if (U_FAILURE(status)) return nullptr;
    return cal;
}

// Reads the text with the locale's default pattern in the zone of s; the pattern stored in s plays
// no part. The zone is set on every call because the formatter is shared. Failure gives NaN.
double parse_default_text(const time_settings& s, const std::string& text) {
    icu::SimpleDateFormat* f = parse_formatter();
    if (!f) return k_nat;
    f->setTimeZone(*s.zone);
    UErrorCode status = U_ZERO_ERROR;
    const UDate d = f->parse(icu::UnicodeString(text.c_str()), status);
    return U_SUCCESS(status) ? d : k_nat;
}

double now() { return icu::Calendar::getNow(); }

// The parts are wall-clock time in the system's default zone. Months count from 1 here and from 0
// in ICU, hence month - 1. The calendar is lenient, so parts out of range carry over: month 13 of
// 2023 becomes January 2024.
double from_ymdhms(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    auto cal = proleptic_calendar(*zone);
    if (!cal) return k_nat;
    cal->set(year, month - 1, day, hour, minute, second);
    // Set on its own because the six-part set leaves milliseconds alone, and a new calendar starts
    // at the current time: without this line the result would carry the milliseconds of now.
    cal->set(UCAL_MILLISECOND, millisecond);
    UErrorCode status = U_ZERO_ERROR;
    const UDate t = cal->getTime(status);
    return U_FAILURE(status) ? k_nat : t;
}

// Returns false and leaves s as it was when ICU refuses the pattern; s.pattern is replaced only
// after both checks.
bool set_datetime_pattern(time_settings& s, const std::string& pattern) {
    icu::UnicodeString p(pattern.c_str());
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat f(p, status);
    if (U_FAILURE(status)) return false;
    icu::UnicodeString scratch;
    // A trial run on instant 0, since some bad pattern letters are reported only when formatting
    // and not by the constructor.
    f.format(0.0, scratch, nullptr, status);
    if (U_FAILURE(status)) return false;
    s.pattern = std::move(p);
    return true;
}

void set_datetime_zone(time_settings& s, const std::string& zone_id) {
    s.zone.reset(icu::TimeZone::createTimeZone(icu::UnicodeString(zone_id.c_str())));
}

// Brings the shared formatter in line with s, then formats one instant. The zone and pattern are
// compared by value with those last applied, so a run of elements with equal settings skips the
// costly setup.
std::string datetime_text(const time_settings& s, double v) {
    display_formatter_state& d = display_formatter();
    icu::SimpleDateFormat* f = d.format.get();
    if (!f) return std::string();
    const icu::TimeZone& zone = *s.zone;
    // Formatter, calendar and remembered zone change together; if one were left behind, the next
    // call with an equal zone would skip the update. A calendar that could not be made stays null,
    // so the next call tries again.
    if (!d.zone || !d.calendar || *d.zone != zone) {
        f->setTimeZone(zone);
        d.calendar = proleptic_calendar(zone);
        d.zone.reset(zone.clone());
    }
    const icu::UnicodeString& pattern = s.pattern.isEmpty() ? default_pattern() : s.pattern;
    if (!d.has_pattern || d.pattern != pattern) {
        f->applyPattern(pattern);
        d.pattern = pattern;
        d.has_pattern = true;
    }
    icu::GregorianCalendar* cal = d.calendar.get();
    if (!cal) return std::string();
    if (std::isnan(v)) return "NaT";
    // NaN is handled above, so only the two infinities can pass this test.
    if (std::fabs(v) > k_max) return v > 0 ? "Inf" : "-Inf";
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(v, status);
    if (U_FAILURE(status)) return "NaT";
    icu::UnicodeString out;
    icu::FieldPosition pos;
    // The calendar is passed rather than the number: given a plain instant, the formatter would
    // use its own calendar, which still has the 1582 change-over.
    f->format(*cal, out, pos);
    return to_utf8(out);
}

// The bulk form of datetime_text, with a formatter and calendar of its own, so the shared display
// state is not touched. out must have room for n texts. If the setup fails, it returns with out
// unchanged.
void datetime_texts(const time_settings& s, const double* instants, long n, std::string* out) {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat formatter(status);
    if (U_FAILURE(status)) return;
    if (!s.pattern.isEmpty()) formatter.applyPattern(s.pattern);
    icu::GregorianCalendar calendar(*s.zone, status);
    if (U_FAILURE(status)) return;
    // Gregorian rules for every date, also before 1582.
    calendar.setGregorianChange(-std::numeric_limits<double>::max(), status);
    if (U_FAILURE(status)) return;

    constexpr double largest = std::numeric_limits<double>::max();
    icu::UnicodeString text;
    for (long i = 0; i < n; ++i) {
        const double v = instants[i];
        std::string& t = out[i];
        if (datetime::is_NaT(v)) {
            t = "NaT";
        } else if (std::fabs(v) > largest) {
            t = v > 0 ? "Inf" : "-Inf";
        } else {
            // A fresh status for each element: ICU calls do nothing once a status holds an error,
            // so a shared one would turn all later elements into NaT.
            UErrorCode st = U_ZERO_ERROR;
            calendar.setTime(v, st);
            // format appends to the text, so the previous element's text has to be removed first.
            text.remove();
            if (U_SUCCESS(st)) formatter.format(calendar, text, nullptr, st);
            if (U_FAILURE(st)) {
                t = "NaT";
            } else {
                // The sink appends as well, so out[i] must come in empty for the result to stand
                // alone.
                icu::StringByteSink<std::string> sink(&t);
                text.toUTF8(sink);
            }
        }
    }
}

// Row times of timetables

void reset_row_times(time_settings& s) {
    // Made first, so a failure leaves both the zone and the pattern of s unchanged.
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone("Etc/Unknown"));
    if (!zone) throw std::bad_alloc();
    s.zone = std::move(zone);
    s.pattern.remove();
}

// Stores the pattern unchecked; row_time_pattern_valid is the test for it.
void set_row_time_pattern(time_settings& s, const std::string& pattern) {
    s.pattern = icu::UnicodeString::fromUTF8(pattern);
}

// Like set_datetime_pattern, formats instant 0 as a trial, but only answers and stores nothing.
bool row_time_pattern_valid(const std::string& text) {
    icu::UnicodeString const pattern = icu::UnicodeString::fromUTF8(text);
    UErrorCode st = U_ZERO_ERROR;
    icu::SimpleDateFormat f(pattern, st);
    if (U_FAILURE(st)) return false;
    icu::UnicodeString out;
    f.format(0.0, out, nullptr, st);
    return U_SUCCESS(st);
}

void set_row_time_zone(time_settings& s, const std::string& zone_id) {
    // An id that ICU does not know gives its unknown zone, offset 0.
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone_id)));
    if (!zone) throw std::bad_alloc();
    s.zone = std::move(zone);
}

// Shared by every timetable; its zone and pattern are set on each use.
struct shared_formatter {
    std::unique_ptr<icu::SimpleDateFormat> fmt;
    icu::UnicodeString default_pattern;  // the locale's pattern, for timetables without one
};

shared_formatter const& row_time_formatter() {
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

// Reconfigures the one shared formatter on each call, so two calls must not overlap. A calendar
// that cannot be set up gives an empty text, while an instant that ICU refuses gives "NaT".
std::string row_time_text(const time_settings& s, double t) {
    auto const& shared = row_time_formatter();
    icu::SimpleDateFormat* f = shared.fmt.get();
    if (!f) return "NaT";
    f->setTimeZone(*s.zone);
    // A timetable without a pattern of its own shows the locale's pattern, not the one that
    // the last timetable with a pattern left behind.
    f->applyPattern(s.pattern.isEmpty() ? shared.default_pattern : s.pattern);
    UErrorCode st = U_ZERO_ERROR;
    icu::GregorianCalendar cal(*s.zone, st);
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

// A 32-bit add amount, or nothing when part * i does not fit.
bool amount(double part, long i, int32_t& out) {
    const double a = part * static_cast<double>(i);
    // Written as a negated range so that NaN is refused too. The check must come before the cast,
    // which is undefined outside the range: part 3 with i = 1000000000 gives 3000000000, above
    // 2147483647, and is refused.
    if (!(a >= INT32_MIN && a <= INT32_MAX)) return false;
    out = static_cast<int32_t>(a);
    return true;
}

// Row i is t0 plus i times the step, counted from t0 and not from the row before. With a start of
// 31 January and one month, row 1 is the last day of February and row 2 is 31 March; chaining the
// rows would lose the 31.
std::vector<double> calendar_steps(double t0, const za_calendar_duration_elem& step, const time_settings& zs,
                                   long n) {
    const icu::TimeZone& zone = *zs.zone;
    const double s = step.seconds;
    if (std::isnan(t0) || std::isnan(s)) return std::vector<double>(static_cast<size_t>(n), k_nat);
    // An infinite start or step fills all rows, the first included, with the same sum; opposite
    // infinities add up to NaN.
    if (std::isinf(t0) || std::isinf(s)) return std::vector<double>(static_cast<size_t>(n), t0 + s);
    // Filled with NaN beforehand, so a row that is skipped or fails below is already NaT.
    std::vector<double> out(static_cast<size_t>(n), k_nat);
    if (n == 0) return out;
    out[0] = t0;
    UErrorCode st = U_ZERO_ERROR;
    icu::GregorianCalendar cal(zone, st);
    cal.setGregorianChange(-DBL_MAX, st);
    // Quarters and weeks count as three months and seven days.
    const double parts[6] = {static_cast<double>(step.years), 3.0 * step.quarters + step.months,
                             7.0 * step.weeks + step.days, static_cast<double>(step.hours),
                             static_cast<double>(step.minutes), std::trunc(s * 1000.0)};
    // Matched with parts by index, largest unit first. The order affects the result, because
    // adding years or months may pull the day back to the month's end before days are added.
    // Milliseconds are truncated before the multiplication: a step of 1.2345 s counts as 1234 ms,
    // so row 2 gets 2468 ms.
    const UCalendarDateFields fields[6] = {UCAL_YEAR,        UCAL_MONTH,  UCAL_DATE,
                                           UCAL_HOUR_OF_DAY, UCAL_MINUTE, UCAL_MILLISECOND};
    for (long i = 1; i < n; ++i) {
        if (U_FAILURE(st)) break;  // once ICU fails, this row and the rest stay NaN
        // Starts again from t0, which also discards what a row that did not fit had already added.
        cal.setTime(t0, st);
        bool fits = true;
        for (int k = 0; k < 6 && fits; ++k) {
            int32_t a = 0;
            fits = amount(parts[k], i, a);
            if (fits) cal.add(fields[k], a, st);
        }
        if (!fits) continue;  // an amount beyond ICU's range: this row is NaT
        const UDate t = cal.getTime(st);
        if (U_SUCCESS(st)) out[static_cast<size_t>(i)] = t;
    }
    return out;
}

// The designators must follow the order in which calendar_calls declares its members, as C++
// requires.
const calendar_calls calls = {
    .make_unzoned = make_unzoned,
    .copy = copy,
    .destroy = destroy,
    .set_default_zone = set_default_zone,
    .zone_id = zone_id,
    .pattern_text = pattern_text,
    .parse_default_text = parse_default_text,
    .now = now,
    .from_ymdhms = from_ymdhms,
    .set_datetime_pattern = set_datetime_pattern,
    .set_datetime_zone = set_datetime_zone,
    .datetime_text = datetime_text,
    .datetime_texts = datetime_texts,
    .reset_row_times = reset_row_times,
    .set_row_time_pattern = set_row_time_pattern,
    .row_time_pattern_valid = row_time_pattern_valid,
    .set_row_time_zone = set_row_time_zone,
    .row_time_text = row_time_text,
    .calendar_steps = calendar_steps,
};

}  // namespace

}  // namespace zelv

// Looked up by name when libzv_core opens this library.
extern "C" __attribute__((visibility("default"))) const zelv::calendar_calls* zv_calendar_calls() {
    // The table is static, so the pointer holds for as long as the library stays loaded; the
    // caller must not free it.
    return &zelv::calls;
}
