// Element texts of datetime (ICU patterns on a proleptic Gregorian calendar in the array's
// zone), duration and calendarDuration arrays under an optional format and locale.
#include "text_dates.hpp"

#include <cfloat>
#include <cmath>
#include <string>

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../index/dense_types.hpp"
#include "../message.hpp"

namespace zelv::internal {

namespace {

// The three overloads let parse_format_and_locale<T> fetch the starting format of any payload
// class with one call. The datetime pattern is an ICU string, so it is turned into UTF-8 here, and
// datetime_texts turns it back with fromUTF8.
std::string own_format(const datetime& a) {
    std::string s;
    display_pattern(a).toUTF8String(s);
    return s;
}
std::string own_format(const duration& a) { return a.get_format(); }
std::string own_format(const calendar_duration& a) { return a.get_format(); }

// Types whose all-zero-size arrays stand for "keep the array's format".
bool is_array_like_type(int t) {
    // The two range tests rely on the order of the type constants: a constant added between the
    // ends of a range is accepted here too.
    return (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || t == ZA_HANDLE ||
           (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL) || t == ZA_DATETIME || t == ZA_DURATION ||
           t == ZA_CALENDAR_DURATION || t == ZA_CATEGORICAL;
}

// A missing payload counts as empty. Every dimension must be 0: a 0x0 array passes, a 0x3 array
// does not. The cast is unchecked, so the type has to be tested first, as the && in
// parse_format_and_locale does.
bool all_dims_zero(const za_obj& v) {
    const auto* m = static_cast<const matrix_base*>(v.payload_ptr().get());
    if (!m) return true;
    for (long d : m->dim_vec())
        if (d != 0) return false;
    return true;
}

template <class T> struct format_and_locale {
    std::string format, locale;
    bool explicit_locale = false;
};

// The format and locale arguments of a date or time conversion of A (of payload class T).
template <class T> format_and_locale<T> parse_format_and_locale(const std::vector<std::shared_ptr<const za_obj>>& in) {
    format_and_locale<T> r;
    // These defaults stand whenever the matching argument is left out, and the format also when it
    // is given as '' or [].
    r.format = own_format(in[0]->payload<T>());
    r.locale = icu::Locale::getDefault().getName();
    if (in.size() < 2) return r;
    const za_obj& f = *in[1];
    bool is_text = true;
    std::string text;
    // Whether as_string throws is the test for text; the exception itself is not an error yet,
    // since an empty array may still be a valid way to skip the format.
    try {
        text = f.as_string();
    } catch (const std::exception&) {
        is_text = false;
    }
    // Empty text keeps the array's format. A value that is not text must be an array with all
    // dimensions 0, so a 0x0 numeric array is accepted and a 0x3 one is refused. A string array
    // that as_string cannot read is refused even when empty.
    if (is_text) {
        if (!text.empty()) r.format = text;
    } else if (!(is_array_like_type(f.type()) && f.type() != ZA_STRING && all_dims_zero(f))) {
        msg::arg_error("若想跳过转换格式设置，或以输入数组的格式作为转换格式，请输入 []。");
    }
    if (!r.format.empty()) {
        // The format is tried on a throwaway T because the input array is const and must keep its
        // own format. An empty format skips the check and is passed on as it is.
        T scratch;
        if (!scratch.set_format(r.format)) msg::arg_error("格式 '%s' 无效。", r.format.c_str());
    }
    if (in.size() < 3) return r;
    try {
        r.locale = in[2]->as_string();
    } catch (const std::exception&) {
        msg::arg_error("必须将区域设置指定为非空字符串或字符向量。");
    }
    // The locale is checked for every T, so an unknown name raises an error even for durations,
    // where a valid one only leads to the warning below.
    if (!is_valid_locale(r.locale)) msg::arg_error("无法识别的区域设置: '%s'。", r.locale.c_str());
    r.explicit_locale = true;
    if constexpr (!std::is_same_v<T, datetime>)
        write_io_flush(static_cast<ZELV_IO_IDENDIFIER>(1), msg::text("警告: 仅当 A 为 datetime 数组时输入参数 dateLocale 有效，否则忽略该输入。\n"));
    return r;
}

void datetime_texts(const std::vector<std::shared_ptr<const za_obj>>& in, matrix<std::string>& out) {
    const auto args = parse_format_and_locale<datetime>(in);
    const datetime& a = in[0]->payload<datetime>();
    const matrix<double> ms = a.data().contiguous();
    out = matrix<std::string>(ms.dim_vec());
    // An empty format gives ICU no pattern to work with, so each text comes from the array's own
    // display.
    if (args.format.empty()) {
        // The array's default pattern.
        for (long k = 0, n = ms.size(); k < n; ++k) out[k] = datetime::is_NaT(ms[k]) ? "NaT" : a.display_string(k);
        return;
    }
    UErrorCode st = U_ZERO_ERROR;
    const icu::Locale locale(args.locale.c_str());
    icu::SimpleDateFormat formatter(icu::UnicodeString::fromUTF8(args.format), locale, st);
    if (U_FAILURE(st)) msg::arg_error("格式 '%s' 无效。", args.format.c_str());
    st = U_ZERO_ERROR;
    // The calendar adopts the cloned zone and the formatter adopts the calendar, so neither is
    // deleted here. Moving the Gregorian change to -DBL_MAX puts every date on the Gregorian side;
    // by default ICU counts dates before 15 October 1582 in the Julian calendar.
    auto* calendar = new icu::GregorianCalendar(display_zone(a).clone(), locale, st);
    calendar->setGregorianChange(-DBL_MAX, st);
    formatter.adoptCalendar(calendar);
    icu::UnicodeString u;
    for (long k = 0, n = ms.size(); k < n; ++k) {
        // NaT and the infinities are no points in time a calendar can split into fields, so they
        // get fixed texts before the formatter is reached.
        if (datetime::is_NaT(ms[k])) {
            out[k] = "NaT";
            continue;
        }
        if (std::isinf(ms[k])) {
            out[k] = ms[k] > 0 ? "Inf" : "-Inf";
            continue;
        }
        // ICU's format appends to u, so without this reset each text would begin with those of the
        // elements before it.
        u.remove();
        formatter.format(ms[k], u);
        std::string s;
        u.toUTF8String(s);
        out[k] = std::move(s);
    }
}

void duration_texts(const std::vector<std::shared_ptr<const za_obj>>& in, bool unit_names, matrix<std::string>& out) {
    const auto args = parse_format_and_locale<duration>(in);
    // A copy, since the input is const: display_string below then uses the requested format rather
    // than the array's own.
    duration d = in[0]->payload<duration>();
    d.set_format(args.format);
    const matrix<double> ms = d.data().contiguous();
    out = matrix<std::string>(ms.dim_vec());
    // With unit_names set, "h" (size 1) goes to display_string and "hh:mm:ss" (size 8) to the
    // clock form. With unit_names off, every format takes the clock form.
    const bool clock = args.format.size() >= 2 || !unit_names;
    for (long k = 0, n = ms.size(); k < n; ++k)
        out[k] = clock ? duration::ms_to_hms_str(ms[k], args.format) : d.display_string(k, true);
}

void calendar_duration_texts(const std::vector<std::shared_ptr<const za_obj>>& in, matrix<std::string>& out) {
    const auto args = parse_format_and_locale<calendar_duration>(in);
    const matrix<za_calendar_duration_elem> e = in[0]->payload<calendar_duration>().data().contiguous();
    out = matrix<std::string>(e.dim_vec());
    for (long k = 0, n = e.size(); k < n; ++k) {
        std::string t = calendar_duration::elem_to_string(e[k], args.format);
        // The element text leads its parts with blanks; the first one is not part of the text.
        if (!t.empty() && t[0] == ' ') t.erase(0, 1);
        out[k] = std::move(t);
    }
}

}  // namespace

// Every type other than datetime and duration falls to the calendarDuration branch, so the caller
// must make sure that in[0] exists and has one of the three types. Each helper replaces the empty
// out with a matrix of A's dimensions.
matrix<std::string> date_texts(const std::vector<std::shared_ptr<const za_obj>>& in, bool unit_names) {
    matrix<std::string> out;
    switch (in[0]->type()) {
        case ZA_DATETIME: datetime_texts(in, out); break;
        case ZA_DURATION: duration_texts(in, unit_names, out); break;
        default: calendar_duration_texts(in, out); break;
    }
    return out;
}

}  // namespace zelv::internal
