// Element texts of datetime, duration, calendarDuration and categorical arrays.
#include "display/display_kernels.hpp"

#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>

#include <unicode/bytestream.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <limits>
#include <memory>

namespace zelv::internal {

matrix<std::string> datetime_element_texts(const datetime& a) {
    matrix<std::string> texts(a.dim_vec());
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat formatter(status);
    if (U_FAILURE(status)) return texts;
    if (!a.format().isEmpty()) formatter.applyPattern(a.format());
    icu::GregorianCalendar calendar(a.timezone(), status);
    if (U_FAILURE(status)) return texts;
    // Gregorian rules for every date, also before 1582.
    calendar.setGregorianChange(-std::numeric_limits<double>::max(), status);
    if (U_FAILURE(status)) return texts;

    constexpr double largest = std::numeric_limits<double>::max();
    icu::UnicodeString text;
    std::string* out = texts.data();
    for_each_element(a.data(), [&](double v) {
        std::string& t = *out++;
        if (datetime::is_NaT(v)) {
            t = "NaT";
        } else if (std::fabs(v) > largest) {
            t = v > 0 ? "Inf" : "-Inf";
        } else {
            UErrorCode st = U_ZERO_ERROR;
            calendar.setTime(v, st);
            text.remove();
            if (U_SUCCESS(st)) formatter.format(calendar, text, nullptr, st);
            if (U_FAILURE(st)) {
                t = "NaT";
            } else {
                icu::StringByteSink<std::string> sink(&t);
                text.toUTF8(sink);
            }
        }
    });
    return texts;
}

matrix<std::string> duration_element_texts(const duration& a) {
    matrix<std::string> texts(a.dim_vec());
    const int mode = global::fmt_fl.mode;
    const bool short_form = !(mode == fmt_long || mode == fmt_long_e || mode == fmt_long_g || mode == fmt_long_eng);
    // display_string counts elements in storage order; the texts are a fresh contiguous array.
    for (long i = 0, n = texts.size(); i < n; ++i) texts.data()[i] = a.display_string(i, short_form);
    return texts;
}

matrix<std::string> calendar_duration_element_texts(const calendar_duration& a) {
    matrix<std::string> texts(a.dim_vec());
    const std::string& format = a.get_format();
    std::string* out = texts.data();
    for_each_element(a.data(), [&](const za_calendar_duration_elem& e) {
        std::string& t = *out++;
        if (calendar_duration::is_nan(e)) t = "NaN";
        else if (calendar_duration::is_inf(e)) t = e.seconds > 0 ? "Inf" : "-Inf";
        else t = calendar_duration::elem_to_string(e, format);
    });
    return texts;
}

matrix<std::string> categorical_element_texts(const categorical& a) {
    matrix<std::string> texts(a.dim_vec());
    const auto& names = a.category_names_;
    const long count = static_cast<long>(names.size());
    std::string* out = texts.data();
    // A code outside the category list reads as undefined rather than reading past the list.
    for_each_element(a.codes_, [&](long c) { *out++ = (c > 0 && c < count) ? names[c] : "<undefined>"; });
    return texts;
}

}  // namespace zelv::internal
