/*
 * Turns date texts from a char matrix, string array or cell array into instants in milliseconds
 * since 1970. When no format is given, the first text is tried against a fixed list of patterns; a
 * match sends the whole input through the format parser, otherwise each text goes to the delimiter
 * parser by itself. Both routes size the output from the input's shape and then fill it by linear
 * index, so the sizing and the text extraction must agree on count and order. An optional pivot
 * year places two-digit years in a century.
 */
#include "legacy_text.hpp"

#include "calendar/calendar.hpp"
#include "civil.hpp"

#include <cfloat>
#include <cmath>
#include <regex>

#include <unicode/smpdtfmt.h>

#include <zelvara/zv_calendar/date_vector.hpp>
#include <zelvara/zv_calendar/datetime_parse.hpp>
#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The order is part of the behaviour, because detect_pattern stops at the first entry that fits.
const std::vector<icu::UnicodeString>& legacy_date_patterns() {
    static const std::vector<icu::UnicodeString> patterns = {
        "MM-dd-yyyy HH:mm:ss", "MM-dd-yy",   "MM-dd-yyyy", "dd-MMM-yyyy HH:mm:ss", "dd-MMM-yyyy HH:mm", "dd-MMM-yy",
        "dd-MMM-yyyy",         "hh:mm:ss a", "HH:mm:ss",   "hh:mm a",              "HH:mm"};
    return patterns;
}

const icu::Locale& english() {
    static const icu::Locale locale("en_US");
    return locale;
}

// ICU's unknown zone behaves like GMT without daylight saving, so the parsed fields become an
// instant with no local offset mixed in.
std::unique_ptr<icu::GregorianCalendar> unknown_zone_calendar() {
    auto cal = make_proleptic_calendar(icu::TimeZone::getUnknown(), english());
    if (!cal) msg::arg_error("无法创建日历。");
    return cal;
}

std::unique_ptr<icu::SimpleDateFormat> make_format(const icu::UnicodeString& pattern) {
    UErrorCode st = U_ZERO_ERROR;
    auto fmt = std::make_unique<icu::SimpleDateFormat>(pattern, english(), st);
    if (U_FAILURE(st)) msg::arg_error("指定输入格式无效。");
    return fmt;
}

// The first legacy pattern that reads text strictly and writes it back unchanged; -1 for none.
int detect_pattern(const std::string& text) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    if (has_overlong_digit_run(u)) return -1;
    const auto& patterns = legacy_date_patterns();
    for (size_t k = 0; k < patterns.size(); ++k) {
        UErrorCode st = U_ZERO_ERROR;
        icu::SimpleDateFormat fmt(patterns[k], english(), st);
        if (U_FAILURE(st)) continue;
        // The format takes ownership of the calendar, hence the release. A new one for each
        // pattern keeps fields of a failed attempt out of the next.
        fmt.adoptCalendar(unknown_zone_calendar().release());
        fmt.setLenient(false);
        const UDate t = fmt.parse(u, st);
        if (U_FAILURE(st)) continue;
        icu::UnicodeString back;
        fmt.format(t, back);
        // ICU can accept a text after reading only its beginning, so a successful parse is not
        // enough. "03-04-2024" cannot settle on "MM-dd-yy", which would write "03-04-24";
        // "MM-dd-yyyy" returns it unchanged and wins.
        if (back == u) return static_cast<int>(k);
    }
    return -1;
}

}  // namespace

// The year is taken in UTC, not in the system zone.
int current_utc_year() {
    return static_cast<int>(civil::civil_from_days(civil::days_of_instant(dtt::clock_now_ms())).year);
}

std::vector<std::string> date_texts_of(const za_obj& input) {
    std::vector<std::string> texts;
    switch (input.type()) {
        case ZA_CHAR: {
            const auto& m = input.payload<matrix<char>>();
            // Leaving early also avoids dividing by zero rows below.
            if (m.size() == 0) break;
            const long rows = m.rows(), cols = m.size() / m.rows();
            for (long r = 0; r < rows; ++r) {
                std::string row(static_cast<size_t>(cols), ' ');
                // Storage is column-major, so with 2 rows the characters of the first row sit at
                // 0, 2, 4 and so on. Trailing blanks of padded rows are kept.
                for (long c = 0; c < cols; ++c) row[static_cast<size_t>(c)] = m(r + c * rows);
                texts.push_back(std::move(row));
            }
            break;
        }
        case ZA_STRING: {
            const auto& m = input.payload<matrix<std::string>>();
            for (long i = 0; i < m.size(); ++i) texts.push_back(m(i));
            break;
        }
        case ZA_CELL: {
            const auto& c = input.payload<cell_array>();
            for (long i = 0; i < c.size(); ++i) texts.push_back(c.data()(i)->as_string());
            break;
        }
        default: msg::arg_error("输入参数数据类型不正确。");
    }
    return texts;
}

// A char matrix gives one output row per text row, an empty one gives 0x0, and the other
// containers keep their own shape.
static void resize_to_texts(const za_obj& input, matrix<double>& out) {
    std::vector<long> dims;
    if (input.type() == ZA_CHAR) {
        const auto& m = input.payload<matrix<char>>();
        dims = m.size() == 0 ? std::vector<long>{0, 0} : std::vector<long>{m.rows(), 1};
    } else if (input.type() == ZA_STRING) {
        dims = input.payload<matrix<std::string>>().dim_vec();
    } else {
        dims = input.payload<cell_array>().dim_vec();
    }
    out.resize(dims);
}

void parse_date_texts(const za_obj& input, matrix<double>& out, int pivot_year) {
    resize_to_texts(input, out);
    const std::vector<std::string> texts = date_texts_of(input);
    if (texts.empty()) return;
    // The first text decides for all: once a pattern is chosen, a later text that it cannot read
    // raises an error instead of falling back to the delimiter parser.
    const int chosen = detect_pattern(texts[0]);
    if (chosen >= 0) {
        std::string pattern;
        legacy_date_patterns()[static_cast<size_t>(chosen)].toUTF8String(pattern);
        parse_date_texts_by_format(input, out, pivot_year, pattern);
        return;
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        std::string copy = texts[i];
        // Starts as NaN, so an element for which the parser stores nothing stays NaN.
        double v = nan;
        parse_text_by_delimiter(copy, v, pivot_year);
        out(static_cast<long>(i)) = v;
    }
}

void parse_date_texts_by_format(const za_obj& input, matrix<double>& out, int pivot_year, const std::string& pattern) {
    auto cal = unknown_zone_calendar();
    UErrorCode st = U_ZERO_ERROR;
    const int current_year = current_utc_year();
    resize_to_texts(input, out);

    const bool has_year = std::regex_search(pattern, std::regex("y"));
    // The word boundaries demand a run of exactly two or four letters standing alone, so "yy" is
    // not found inside "yyyy". A pattern with any other kind of year is refused below.
    const std::regex two_digit("\\by{2}\\b"), four_digit("\\by{4}\\b");
    const bool has_two = std::regex_search(pattern, two_digit);
    const bool has_four = std::regex_search(pattern, four_digit);
    if (has_year && !has_two && !has_four) msg::arg_error("年份格式无法识别。");

    const icu::UnicodeString upattern = icu::UnicodeString::fromUTF8(pattern);
    auto fmt = make_format(upattern);
    const bool pivot_rule = has_year && pivot_year != no_pivot_year;
    std::unique_ptr<icu::SimpleDateFormat> alt;
    int pivot = pivot_year;
    if (pivot_rule) {
        // A pivot of zero or less means the start of the current century: 2024 gives 2000.
        if (pivot <= 0) pivot = current_year / 100 * 100;
        // The second format differs only in the width of the year; comparing the two readings
        // later shows whether the text had a short year.
        const std::string other = has_two ? std::regex_replace(pattern, two_digit, "yyyy")
                                          : std::regex_replace(pattern, four_digit, "yy");
        alt = make_format(icu::UnicodeString::fromUTF8(other));
    }

    const std::vector<std::string> texts = date_texts_of(input);
    for (size_t i = 0; i < texts.size(); ++i) {
        const icu::UnicodeString u = icu::UnicodeString::fromUTF8(texts[i]);
        // The calendar is reused, so fields of the previous text must go. Fields the pattern lacks
        // then take the cleared defaults, such as 1 January, and a missing year becomes the
        // current one.
        cal->clear();
        if (!has_year) cal->set(UCAL_YEAR, current_year);
        icu::ParsePosition pos(0);
        // A text that is not parsed leaves the position at 0, which the next test treats as a
        // failure.
        if (!has_overlong_digit_run(u)) fmt->parse(u, *cal, pos);
        if (pos.getErrorIndex() >= 0 || pos.getIndex() == 0)
            throw std::invalid_argument(msg::format(msg::tr("格式 '%1$s' 无法解析日期 '%2$s' 。"),
                                                    msg::excerpt(pattern).c_str(), msg::excerpt(texts[i]).c_str()));
        st = U_ZERO_ERROR;
        double t = cal->getTime(st);
        if (U_FAILURE(st)) t = nan;
        if (pivot_rule) {
            st = U_ZERO_ERROR;
            const int y1 = cal->get(UCAL_YEAR, st);
            cal->clear();
            icu::ParsePosition pos2(0);
            alt->parse(u, *cal, pos2);
            const int y2 = cal->get(UCAL_YEAR, st);
            // For "24" one format reads 2024 and the other the year 24, so the pivot applies;
            // "2024" reads the same both ways and keeps its year.
            if (y1 != y2) {
                // Moves the year into the hundred years starting at the pivot. With pivot 1950, 24
                // gives (24 + 100 - 50) % 100 + 1950 = 2024, and 75 gives 1975. The calendar still
                // holds the month, day and time from the second parse, so only the year is
                // replaced.
                cal->set(UCAL_YEAR, ((y1 % 100) + 100 - (pivot % 100)) % 100 + pivot);
                t = cal->getTime(st);
                if (U_FAILURE(st)) t = nan;
            }
        }
        out(static_cast<long>(i)) = t;
    }
}

}  // namespace zelv::internal
