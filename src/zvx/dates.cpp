// Datetime, duration and calendarDuration arrays: element data, formats, zones, element texts.
#include "handle_access.hpp"

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>

#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

using namespace zelv;
using namespace zelv::zvx;

namespace {

// Maps a payload class to its type code. Any class other than datetime and duration falls through
// to ZA_CALENDAR_DURATION, so the helpers below must be used with these three classes only.
template <class P> constexpr int code_for = std::is_same_v<P, datetime> ? ZA_DATETIME
                                             : std::is_same_v<P, duration> ? ZA_DURATION
                                                                           : ZA_CALENDAR_DURATION;

template <class P> P* time_of(const zxArray* a) { return payload_if<P>(a, code_for<P>); }
template <class P> P* private_time(zxArray* a) { return private_payload<P>(a, code_for<P>); }

// Elements readable in column-major order: a view is first replaced by a compact copy.
template <class P> auto* elements_ro(const zxArray* a)
{
    P* p = time_of<P>(a);
    // Compacting goes through the const handle, but the element values and their order stay the
    // same.
    if (p && !p->data().is_contiguous()) p = private_time<P>(const_cast<zxArray*>(a));
    return p ? p->data().data() : nullptr;
}

// Elements for writing, from the payload that private_time returns; null when the array is of
// another type.
template <class P> auto* elements_rw(zxArray* a)
{
    P* p = private_time<P>(a);
    return p ? p->data().data() : nullptr;
}

std::string utf8(const icu::UnicodeString& s)
{
    // toUTF8String appends to its argument, so the string has to start out empty.
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Pads to two dimensions and raises negative extents to zero: {5} becomes 5 x 1, and {-2, 3}
// becomes 0 x 3.
std::vector<long> dims_from(std::size_t ndim, const std::int64_t* dims)
{
    std::vector<long> d(dims, dims + ndim);
    while (d.size() < 2) d.push_back(1);
    for (long& x : d) x = std::max(x, 0L);
    return d;
}

// One parser for the life of the process, given the array's pattern and zone per call.
icu::SimpleDateFormat* parser(icu::UnicodeString& default_pattern)
{
    static std::unique_ptr<icu::SimpleDateFormat> f;
    // The locale's own pattern is saved apart, because callers overwrite the parser's pattern with
    // applyPattern.
    static icu::UnicodeString pattern;
    if (!f) {
        std::unique_ptr<icu::DateFormat> d(icu::DateFormat::createDateTimeInstance());
        auto* s = dynamic_cast<icu::SimpleDateFormat*>(d.get());
        // A null or different formatter ends here: d frees whatever it holds, f stays empty, and
        // the next call tries again.
        if (!s) return nullptr;
        s->toPattern(pattern);
        // Ownership passes from d to f. Without the release both would delete the same object.
        d.release();
        f.reset(s);
    }
    default_pattern = pattern;
    return f.get();
}

}  // namespace

extern "C" {

// These six return null for an array of another type. The RO forms may compact a view in place, so
// a pointer fetched before the call may no longer be current.
double* zxGetDatetimesRO(const zxArray* a) { return elements_ro<datetime>(a); }
double* zxGetDatetimesRW(zxArray* a) { return elements_rw<datetime>(a); }
double* zxGetDurationsRO(const zxArray* a) { return elements_ro<duration>(a); }
double* zxGetDurationsRW(zxArray* a) { return elements_rw<duration>(a); }
za_calendar_duration_elem* zxGetCalendarDurationsRO(const zxArray* a) { return elements_ro<calendar_duration>(a); }
za_calendar_duration_elem* zxGetCalendarDurationsRW(zxArray* a) { return elements_rw<calendar_duration>(a); }

// Nothing is written to buf when the array is not a datetime, so the caller should give it a
// defined content beforehand.
void zxGetDatetimeFormat(const zxArray* a, char* buf, std::size_t len)
{
    if (const datetime* p = time_of<datetime>(a))
        copy_text(utf8(display_pattern(*p)), buf, static_cast<std::int64_t>(len));
}

// Returns 0 on success and 1 on failure, as zxSetTimeZone does; the two duration format setters
// below report the other way round.
int zxSetDatetimeFormat(zxArray* a, const char* format)
{
    datetime* p = private_time<datetime>(a);
    return p && p->set_format(format) ? 0 : 1;
}

void zxGetTimeZone(const zxArray* a, char* buf, std::size_t len)
{
    const datetime* p = time_of<datetime>(a);
    if (!p) return;
    icu::UnicodeString name;
    // This is the zone's name for display in the default locale, not its identifier.
    display_zone(*p).getDisplayName(name);
    copy_text(utf8(name), buf, static_cast<std::int64_t>(len));
}

int zxSetTimeZone(zxArray* a, const char* zone)
{
    datetime* p = private_time<datetime>(a);
    return p && p->set_timezone(zone) ? 0 : 1;
}

const char* zxGetDurationFormat(const zxArray* a)
{
    const duration* p = time_of<duration>(a);
    return p ? p->get_format().c_str() : nullptr;
}

// Returns 1 on success and 0 when the array is not a duration or the format is refused, the
// reverse of zxSetDatetimeFormat.
int zxSetDurationFormat(zxArray* a, const char* format)
{
    duration* p = private_time<duration>(a);
    return p && p->set_format(format) ? 1 : 0;
}

const char* zxGetCalendarDurationFormat(const zxArray* a)
{
    const calendar_duration* p = time_of<calendar_duration>(a);
    return p ? p->get_format().c_str() : nullptr;
}

// Uses the same result values as zxSetDurationFormat: 1 for success, 0 for failure.
int zxSetCalendarDurationFormat(zxArray* a, const char* format)
{
    calendar_duration* p = private_time<calendar_duration>(a);
    return p && p->set_format(format) ? 1 : 0;
}

void zxNormalizeCalendarDuration(zxArray* a)
{
    if (calendar_duration* p = private_time<calendar_duration>(a)) p->normalize();
}

void zxGetDatetimeDisplayString(const zxArray* a, std::int64_t i, char* buf, std::size_t len)
{
    if (const datetime* p = time_of<datetime>(a))
        copy_text(p->display_string(static_cast<long>(i)), buf, static_cast<std::int64_t>(len));
}

// Returns -1 for an array that is not a duration and -2 for an index outside 0 to size - 1;
// otherwise the result of copy_text is passed on.
std::int64_t zxGetDurationDisplayString(const zxArray* a, std::int64_t i, char* buf, std::int64_t len)
{
    const duration* p = time_of<duration>(a);
    if (!p) return -1;
    if (i < 0 || i >= p->data().size()) return -2;
    return copy_text(p->display_string(static_cast<long>(i), false), buf, len);
}

// Parses text with the array's display pattern and zone and stores the result in element i.
// Returns 0 when stored; each failure returns 1 and leaves the element's value as it was.
int zxSetDatetimeByString(zxArray* a, std::int64_t i, const char* text)
{
    datetime* p = private_time<datetime>(a);
    if (!p || i < 0 || i >= p->data().size()) return 1;
    icu::UnicodeString default_pattern;
    icu::SimpleDateFormat* f = parser(default_pattern);
    if (!f) return 1;
    // The parser is shared between calls and still has the pattern of the last one, so it must be
    // set each time. An array without a display pattern uses the locale's default.
    f->applyPattern(display_pattern(*p).isEmpty() ? default_pattern : display_pattern(*p));
    // A text that names no zone is read as local time in the array's zone, so the same text can
    // give different instants for two arrays.
    f->setTimeZone(display_zone(*p));
    // Strict: a text in another layout is an error, not a date guessed from parts of it.
    f->setLenient(false);
    const icu::UnicodeString source = icu::UnicodeString::fromUTF8(text);
    // With the pattern yyyy-MM-dd, the text "2024-05-01x" stops the position at 10 while the
    // length is 11, so the trailing character makes the call fail.
    icu::ParsePosition pos(0);
    const UDate d = f->parse(source, pos);
    // The whole text must be read.
    if (pos.getErrorIndex() >= 0 || pos.getIndex() != source.length()) return 1;
    // A UDate is a count of milliseconds since 1970 in UTC, stored as a double, and goes into the
    // element unconverted.
    p->data().data()[i] = d;
    return 0;
}

zxArray* zxCreateDatetimeArray(std::size_t ndim, const std::int64_t* dims)
{
    return adopt(ZA_DATETIME, new datetime(dims_from(ndim, dims)));
}

zxArray* zxCreateDatetimeMatrix(std::int64_t m, std::int64_t n)
{
    // The matrix forms build a two-entry dimension list and call the array form, so negative sizes
    // become zero there as well.
    const std::int64_t dims[2] = {m, n};
    return zxCreateDatetimeArray(2, dims);
}

zxArray* zxCreateDatetimeScalar(double ms) { return adopt(ZA_DATETIME, new datetime(ms)); }

// The text must not be null, since a std::string is built from it. Its reading is left to the
// datetime constructor, not to the shared parser above.
zxArray* zxCreateDatetimeScalarFromString(const char* text)
{
    return adopt(ZA_DATETIME, new datetime(std::string(text)));
}

zxArray* zxCreateDurationArray(std::size_t ndim, const std::int64_t* dims)
{
    return adopt(ZA_DURATION, new duration(dims_from(ndim, dims)));
}

zxArray* zxCreateDurationMatrix(std::int64_t m, std::int64_t n)
{
    const std::int64_t dims[2] = {m, n};
    return zxCreateDurationArray(2, dims);
}

// The value is in days, as the unit argument says: 1.5 stands for 36 hours.
zxArray* zxCreateDurationScalar(double days) { return adopt(ZA_DURATION, new duration(days, duration::days)); }

zxArray* zxCreateCalendarDurationArray(std::size_t ndim, const std::int64_t* dims)
{
    return adopt(ZA_CALENDAR_DURATION, new calendar_duration(dims_from(ndim, dims)));
}

zxArray* zxCreateCalendarDurationMatrix(std::int64_t m, std::int64_t n)
{
    const std::int64_t dims[2] = {m, n};
    return zxCreateCalendarDurationArray(2, dims);
}

zxArray* zxCreateCalendarDurationScalar(int years, int months, int days, int hours, int minutes, double seconds)
{
    return adopt(ZA_CALENDAR_DURATION, new calendar_duration(years, months, days, hours, minutes, seconds));
}

// The single double selects another constructor than the six separate parts above; ms is one
// amount of milliseconds.
zxArray* zxCreateCalendarDurationScalarByMS(double ms) { return adopt(ZA_CALENDAR_DURATION, new calendar_duration(ms)); }

}  // extern "C"
