// datetime from texts: the special words, texts read with an input pattern (with the pivot year
// for two-digit years), and the automatic detection of the support library.
#include <cmath>
#include <limits>
#include <string_view>

#include <unicode/locid.h>
#include <unicode/numsys.h>
#include <unicode/smpdtfmt.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_calendar/datetime_parse.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>

#include "calendar/builtin_args.hpp"
#include "calendar/calendar.hpp"
#include "datetime/datetime_forms.hpp"

namespace zelv::internal::dtt {

namespace {

constexpr double nat = std::numeric_limits<double>::quiet_NaN();

struct pattern_fields {
    int date_level = 0;  // 3 year, 2 month or week or weekday, 1 day, 0 none
    bool has_time = false;
};

pattern_fields classify_format_fields(const std::string& pattern) {
    auto any_of = [&](const char* letters) { return pattern.find_first_of(letters) != std::string::npos; };
    pattern_fields f;
    f.date_level = any_of("uYy") ? 3 : any_of("DEeFMQqWw") ? 2 : any_of("d") ? 1 : 0;
    f.has_time = any_of("HhmSs");
    return f;
}

// A one- or two-letter year field widened to five letters, so that the year is read as written.
bool widen_short_year_field(std::string& pattern) {
    const std::size_t last = pattern.rfind('y');
    if (last == std::string::npos) return false;
    if (pattern.find('u', last) != std::string::npos) return false;
    if (last >= 2 && pattern[last - 2] == 'y') return false;
    pattern.insert(last, "yyy");
    return true;
}

void datetime_from_special_word(const std::string& word, dtt_outputs& out, const datetime_options& o) {
    datetime& result = store_datetime(out, {1, 1});
    result.set_timezone(o.zone);
    if (o.format_given) set_display_format(result, o.format);
    else result.set_format(word == "now" ? date_time_pattern() : date_pattern());
    const bool unzoned = o.zone == "Etc/Unknown";
    const double now = unzoned ? local_wall_clock_now() : clock_now_ms();
    if (word == "now") {
        result.data()[0] = now;
        return;
    }
    auto calendar = proleptic_calendar(display_zone(result));
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(now, status);
    if (word == "yesterday") calendar->add(UCAL_DATE, -1, status);
    if (word == "tomorrow") calendar->add(UCAL_DATE, 1, status);
    calendar->set(UCAL_HOUR_OF_DAY, 0);
    calendar->set(UCAL_MINUTE, 0);
    calendar->set(UCAL_SECOND, 0);
    calendar->set(UCAL_MILLISECOND, 0);
    const double t = calendar->getTime(status);
    result.data()[0] = U_FAILURE(status) ? nat : t;
}

// One formatter and one strict calendar per call, reused for every text.
class pattern_reader {
public:
    pattern_reader(const std::string& pattern, const icu::TimeZone& zone, const icu::Locale& locale)
        : calendar_(proleptic_calendar(zone)) {
        UErrorCode status = U_ZERO_ERROR;
        format_ = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern), locale, status);
        if (U_FAILURE(status)) format_.reset();
        calendar_->setLenient(false);
        if (format_) {
            format_->setCalendar(*calendar_);
            format_->setLenient(false);
        }
    }

    icu::GregorianCalendar& calendar() { return *calendar_; }

    // The instant of text read into the calendar as it stands, NaN unless all of it is read.
    double parse(const icu::UnicodeString& text) {
        if (!format_ || has_overlong_digit_run(text)) return nat;
        icu::ParsePosition position(0);
        format_->parse(text, *calendar_, position);
        if (position.getIndex() != text.length() || position.getErrorIndex() >= 0) return nat;
        UErrorCode status = U_ZERO_ERROR;
        const double t = calendar_->getTime(status);
        return U_FAILURE(status) ? nat : t;
    }

private:
    std::unique_ptr<icu::GregorianCalendar> calendar_;
    std::unique_ptr<icu::SimpleDateFormat> format_;
};

// Days from 1970-01-01 to a proleptic Gregorian date (month 1..12).
long days_from_civil(long y, long m, long d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// A pattern of fixed-width digit fields (yyyy or uuuu, MM, dd, HH, mm, ss) between literal
// characters, read directly when a text fits it exactly and holds a valid date and time; any
// other text is left to ICU, which gives the same instant for the texts read here.
class fixed_digits_reader {
public:
    explicit fixed_digits_reader(const std::string& pattern) {
        for (std::size_t i = 0; i < pattern.size();) {
            const char c = pattern[i];
            if (c == '\'') return;
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            if (!letter) {
                layout_ += c;
                ++i;
                continue;
            }
            std::size_t run = 1;
            while (i + run < pattern.size() && pattern[i + run] == c) ++run;
            const char kind = c == 'u' ? 'y' : c;
            const std::size_t width = kind == 'y' ? 4 : 2;
            const std::size_t slot = std::string_view(slot_kinds).find(kind);
            if (slot == std::string_view::npos || run != width) return;
            if (seen_.find(kind) != std::string::npos) return;
            seen_ += kind;
            fields_.push_back({layout_.size(), width, slot});
            layout_.append(width, '0');
            i += run;
        }
        usable_ = seen_.find('y') != std::string::npos && seen_.find('M') != std::string::npos &&
                  seen_.find('d') != std::string::npos;
    }

    bool usable() const { return usable_; }

    // The wall-clock milliseconds of text, or false when ICU must read it.
    bool read(std::string_view text, double& ms) const {
        if (text.size() != layout_.size()) return false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool digit = text[i] >= '0' && text[i] <= '9';
            if (layout_[i] == '0' ? !digit : text[i] != layout_[i]) return false;
        }
        long v[6] = {};  // by slot_kinds; absent time fields stay 0
        for (const field& f : fields_) {
            long n = 0;
            for (std::size_t k = 0; k < f.width; ++k) n = n * 10 + (text[f.position + k] - '0');
            v[f.slot] = n;
        }
        const long y = v[0], mo = v[1], d = v[2], h = v[3], mi = v[4], sec = v[5];
        static const int month_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        if (y < 1 || mo < 1 || mo > 12 || d < 1) return false;
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        if (d > month_days[mo - 1] + (mo == 2 && leap)) return false;
        if (h > 23 || mi > 59 || sec > 59) return false;
        ms = static_cast<double>(days_from_civil(y, mo, d)) * ms_per_day + h * ms_per_hour + mi * ms_per_minute +
             sec * ms_per_second;
        return true;
    }

private:
    static constexpr const char* slot_kinds = "yMdHms";
    struct field {
        std::size_t position;
        std::size_t width;
        std::size_t slot;  // index in slot_kinds
    };
    std::vector<field> fields_;
    std::string layout_;  // '0' where a digit goes, else the literal character
    std::string seen_;
    bool usable_ = false;
};

bool uses_ascii_digits(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberingSystem> numbers(icu::NumberingSystem::createInstance(locale, status));
    return U_SUCCESS(status) && numbers && std::string(numbers->getName()) == "latn";
}

int year_of(icu::GregorianCalendar& calendar, double t) {
    UErrorCode status = U_ZERO_ERROR;
    calendar.clear();
    calendar.setTime(t, status);
    return calendar.get(UCAL_EXTENDED_YEAR, status);
}

// The texts are views into the caller's value, in storage order; dims is their array's size.
void datetime_from_texts_by_format(const std::vector<std::string_view>& texts, const std::vector<long>& dims,
                                   dtt_outputs& out, const datetime_options& o, const std::string& pattern,
                                   const std::string& display) {
    datetime result(dims);
    result.set_timezone(o.zone);
    const pattern_fields fields = classify_format_fields(pattern);
    if (display.empty()) result.set_format(fields.has_time ? date_time_pattern() : date_pattern());
    else set_display_format(result, display);

    const icu::Locale locale = icu::Locale::createFromName(o.locale.c_str());
    pattern_reader reader(pattern, display_zone(result), locale);
    std::string wide = pattern;
    const bool widened = widen_short_year_field(wide);
    std::unique_ptr<pattern_reader> wide_reader;
    if (widened) wide_reader = std::make_unique<pattern_reader>(wide, display_zone(result), locale);

    icu::GregorianCalendar& calendar = reader.calendar();
    UErrorCode status = U_ZERO_ERROR;
    // Today's date: the wall clock for an unzoned array, the date in its zone for a zoned one.
    calendar.setTime(is_unknown(display_zone(result)) ? local_wall_clock_now() : clock_now_ms(), status);
    const int year = calendar.get(UCAL_EXTENDED_YEAR, status), month = calendar.get(UCAL_MONTH, status),
              day = calendar.get(UCAL_DATE, status);
    const int pivot = o.pivot_year;

    // Unzoned values read as written: no zone gaps, no defaulted fields, no year widening.
    const fixed_digits_reader fixed(pattern);
    const bool direct = fixed.usable() && !widened && is_unknown(display_zone(result)) && uses_ascii_digits(locale);

    matrix<double>& values = result.data();
    bool handled = false;
    for (long i = 0, n = static_cast<long>(texts.size()); i < n; ++i) {
        if (texts[i].empty()) {
            handled = true;
            continue;
        }
        if (direct && fixed.read(texts[i], values[i])) {
            handled = true;
            continue;
        }
        const icu::UnicodeString text =
            icu::UnicodeString::fromUTF8(icu::StringPiece(texts[i].data(), static_cast<int32_t>(texts[i].size())));
        calendar.clear();
        if (fields.date_level != 3) calendar.set(UCAL_EXTENDED_YEAR, year);
        if (fields.date_level < 2) calendar.set(UCAL_MONTH, month);
        if (fields.date_level < 1) calendar.set(UCAL_DATE, day);
        const double t = reader.parse(text);
        if (std::isnan(t)) continue;
        handled = true;
        const int y = year_of(calendar, t);
        if (y < 1000 || !widened) {
            values[i] = t;
            continue;
        }
        icu::GregorianCalendar& wide_calendar = wide_reader->calendar();
        wide_calendar.clear();
        const double wide_t = wide_reader->parse(text);
        const int written = std::isnan(wide_t) ? y : year_of(wide_calendar, wide_t);
        if (written == y) {
            values[i] = t;
            continue;
        }
        // A year written with two digits falls in the hundred years from the pivot year on.
        calendar.clear();
        calendar.setTime(t, status);
        calendar.set(UCAL_EXTENDED_YEAR, pivot + ((written - pivot % 100 + 100) % 100));
        values[i] = calendar.getTime(status);
    }
    if (!handled)
        msg::arg_error("无法使用格式 '%1$s' 将文本 '%2$s' 转换为时间日期。", msg::excerpt(pattern).c_str(),
                       texts.empty() ? "" : msg::excerpt(texts[0]).c_str());
    store_new(out, ZA_DATETIME, new datetime(std::move(result)));
}

void detect(const std::shared_ptr<const za_obj>& list, dtt_outputs& out, const datetime_options& o,
            const std::string& display) {
    std::shared_ptr<za_obj> result;
    datetime_single_text_date_strings_impl(list, result, o.zone, o.locale, display);
    *out[0] = *result;
}

}  // namespace

void datetime_from_texts(const std::shared_ptr<const za_obj>& text, dtt_outputs& out, const datetime_options& o) {
    // A char array becomes one text per row; cells and string arrays are read in place.
    const std::shared_ptr<const za_obj> source = text->type() == ZA_CHAR ? char_as_string_mat(text) : text;
    std::vector<std::string_view> texts;
    as_string_view_vector(texts, source);
    const std::vector<long> dims = getDimVec(source);
    auto as_list = [&] { return source->type() == ZA_CELL ? cell_as_string_mat(source) : source; };
    if (texts.size() == 1) {
        std::string word(texts[0]);
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (word == "now" || word == "today" || word == "yesterday" || word == "tomorrow")
            return datetime_from_special_word(word, out, o);
    }
    if (o.input_format_given) {
        if (o.input_format.empty()) msg::arg_error("格式 '' 无效");
        return datetime_from_texts_by_format(texts, dims, out, o, o.input_format, o.format);
    }
    if (o.format_given) {
        try {
            return datetime_from_texts_by_format(texts, dims, out, o, o.format, o.format);
        } catch (const std::invalid_argument&) {
            return detect(as_list(), out, o, o.format);
        }
    }
    detect(as_list(), out, o, "");
}

}  // namespace zelv::internal::dtt
