// Element texts of datetime, duration, calendarDuration and categorical arrays.
#include "display/display_kernels.hpp"

#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>

#include <zelvara/zv_core/calendar_calls.hpp>

#include <vector>

namespace zelv::internal {

// The instants are first copied into a plain array, because the calendar call takes a pointer and
// a count; it gets texts.data() as the place for the results.
matrix<std::string> datetime_element_texts(const datetime& a) {
    matrix<std::string> texts(a.dim_vec());
    std::vector<double> instants;
    instants.reserve(static_cast<std::size_t>(texts.size()));
    for_each_element(a.data(), [&](double v) { instants.push_back(v); });
    calendar().datetime_texts(a.settings(), instants.data(), static_cast<long>(instants.size()), texts.data());
    return texts;
}

matrix<std::string> duration_element_texts(const duration& a) {
    matrix<std::string> texts(a.dim_vec());
    const int mode = global::fmt_fl.mode;
    // The short form applies in all modes but the four long ones.
    const bool short_form = !(mode == fmt_long || mode == fmt_long_e || mode == fmt_long_g || mode == fmt_long_eng);
    // display_string counts elements in storage order; the texts are a fresh contiguous array.
    for (long i = 0, n = texts.size(); i < n; ++i) texts.data()[i] = a.display_string(i, short_form);
    return texts;
}

matrix<std::string> calendar_duration_element_texts(const calendar_duration& a) {
    matrix<std::string> texts(a.dim_vec());
    const std::string& format = a.get_format();
    // The pointer moves on by one with each visited element, so the packed result follows the
    // visiting order.
    std::string* out = texts.data();
    for_each_element(a.data(), [&](const za_calendar_duration_elem& e) {
        std::string& t = *out++;
        // NaN and infinity are settled before elem_to_string sees the element; an infinite one
        // takes its sign from the seconds field.
        if (calendar_duration::is_nan(e)) t = "NaN";
        else if (calendar_duration::is_inf(e)) t = e.seconds > 0 ? "Inf" : "-Inf";
        else t = calendar_duration::elem_to_string(e, format);
    });
    return texts;
}

matrix<std::string> categorical_element_texts(const categorical& a) {
    matrix<std::string> texts(a.dim_vec());
    const auto& names = a.category_names_;
    // Codes index the list directly and entry 0 is never shown: with 3 entries, codes 1 and 2 give
    // names, while 0, 3 and negative codes give <undefined>.
    const long count = static_cast<long>(names.size());
    std::string* out = texts.data();
    // A code outside the category list reads as undefined rather than reading past the list.
    for_each_element(a.codes_, [&](long c) { *out++ = (c > 0 && c < count) ? names[c] : "<undefined>"; });
    return texts;
}

}  // namespace zelv::internal
