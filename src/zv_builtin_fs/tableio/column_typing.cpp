// Cell kinds, the cell parsers, the column type choice and the column builders of table import.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <fstream>
#include <limits>

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <zelvara/zv_calendar/datetime_parse.hpp>
#include <zelvara/zv_builtin_base/duration_text.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../format_text.hpp"
#include "../fs_message.hpp"
#include "table_import.hpp"

namespace zelv {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// isspace is undefined for negative values, which a plain char can have for bytes above 127, hence
// the cast.
bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The result is a view into the same characters, so it lives no longer than the text passed in.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

// strtod over a prefix: the value and the characters read; 0 read on failure or range error.
std::size_t read_double(std::string_view text, double& v) {
    // strtod would skip leading white space itself; refusing it here keeps " 5" from being read as
    // a number.
    if (text.empty() || is_space(text.front())) return 0;
    // strtod needs a terminating null, which a view does not promise. Texts of up to 127
    // characters are copied to the stack, and only longer ones need a string.
    char buf[128];
    std::string big;
    const char* p;
    if (text.size() < sizeof buf) {
        std::copy(text.begin(), text.end(), buf);
        buf[text.size()] = 0;
        p = buf;
    } else {
        big.assign(text);
        p = big.c_str();
    }
    char* end = nullptr;
    errno = 0;
    v = std::strtod(p, &end);
    // errno was cleared before the call, so ERANGE can only come from this text. "1e999" is
    // therefore refused, not taken as infinity.
    if (end == p || errno == ERANGE) return 0;
    return static_cast<std::size_t>(end - p);
}

// Every date pattern read here has a digit and two of the separators '-', '/' and '.'.
bool may_be_date(const std::string& t) {
    // A cheap filter that spares ordinary text the costly pattern search. It may let through texts
    // that are no dates, such as "1.2.3", since the patterns still decide.
    if (t.size() > 64) return false;
    bool digit = false;
    int seps = 0;
    for (char c : t) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c == '-' || c == '/' || c == '.') ++seps;
    }
    return digit && seps >= 2;
}

// Reads exactly n digits from position at, or gives -1 if one of them is no digit. The caller must
// have checked that the text is long enough.
int digits(const std::string& t, std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (t[i] < '0' || t[i] > '9') return -1;
        v = v * 10 + (t[i] - '0');
    }
    return v;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
long days_from_civil(long y, int m, int d) {
    // The year is taken to begin in March, which puts the leap day at its very end. January and
    // February thus belong to the year before.
    y -= m <= 2;
    // Eras are 400 years, or 146097 days, long. Division rounds toward zero, so the 399 makes
    // negative years round down: January of year 0 becomes year -1 and falls in era -1.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year is 1969, the era 4, and the day within the era 135080. 4 * 146097 +
    // 135080 is 719468, so subtracting that makes the date day 0.
    return era * 146097 + doe - 719468;
}

// The common forms yyyy-MM-dd and yyyy-MM-dd HH:mm:ss read without the pattern machinery; the
// same instants the patterns give. False when the text has another shape.
bool read_iso_date(const std::string& t, double& out) {
    // The length is tested first, so that the fixed positions read afterwards exist.
    if ((t.size() != 10 && t.size() != 19) || t[4] != '-' || t[7] != '-') return false;
    const int y = digits(t, 0, 4), m = digits(t, 5, 2), d = digits(t, 8, 2);
    if (y < 0 || m < 0 || d < 0) return false;
    int hh = 0, mm = 0, ss = 0;
    if (t.size() == 19) {
        if (t[10] != ' ' || t[13] != ':' || t[16] != ':') return false;
        hh = digits(t, 11, 2), mm = digits(t, 14, 2), ss = digits(t, 17, 2);
        if (hh < 0 || mm < 0 || ss < 0) return false;
    }
    static const int month_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The right shape with an impossible value, such as 2023-02-30, is settled as NaN with a true
    // result, so no other pattern is tried on it. The month is tested before it serves as an
    // index, and in a leap year February gains one day.
    if (m < 1 || m > 12 || d < 1 || d > month_days[m - 1] + (m == 2 && leap) || hh > 23 || mm > 59 || ss > 59) {
        out = nan;
        return true;
    }
    // The unit is milliseconds: 1970-01-02 00:00:01 gives 86401000.
    out = static_cast<double>(days_from_civil(y, m, d)) * 86400000.0 + (hh * 3600.0 + mm * 60.0 + ss) * 1000.0;
    return true;
}

}  // namespace

struct DateTextReader::impl {
    // Members are initialized in the order they are declared, and the calendar is made from the
    // zone and the locale, so both must stay above it.
    std::unique_ptr<icu::TimeZone> zone{icu::TimeZone::getUnknown().clone()};
    icu::Locale locale = icu::Locale::getDefault();
    std::unique_ptr<icu::GregorianCalendar> calendar = internal::make_proleptic_calendar(*zone, locale);
    std::vector<icu::UnicodeString> patterns;
    std::vector<std::unique_ptr<icu::SimpleDateFormat>> formats;

    impl() {
        // Times alone fall on today's date: those texts are durations or text here.
        for (const auto& p : internal::single_text_candidate_patterns())
            if (p.indexOf(u'y') >= 0 || p.indexOf(u'u') >= 0) patterns.push_back(p);
        // formats runs parallel to patterns. Each entry stays null until try_one first needs it,
        // so patterns that are not reached cost nothing to build.
        formats.resize(patterns.size());
    }

    // Reads the text with pattern k and gives NaN when it does not fit. The format's calendar is
    // changed by each call, so one reader must not be used by two threads at the same time.
    double try_one(std::size_t k, const icu::UnicodeString& u) {
        if (!calendar) return nan;
        if (!formats[k]) {
            UErrorCode st = U_ZERO_ERROR;
            auto f = std::make_unique<icu::SimpleDateFormat>(patterns[k], locale, st);
            if (U_FAILURE(st)) return nan;
            f->setCalendar(*calendar);
            f->setTimeZone(*zone);
            // A lenient calendar would roll month 13 over into the next year and not refuse it.
            f->setLenient(false);
            formats[k] = std::move(f);
        }
        icu::Calendar& cal = *const_cast<icu::Calendar*>(formats[k]->getCalendar());
        // The calendar is reused between texts. Without clearing, fields set by an earlier text
        // would remain where this pattern sets none.
        cal.clear();
        icu::ParsePosition pos(0);
        formats[k]->parse(u, cal, pos);
        // A pattern may match only the beginning of the text; the match counts only if everything
        // was consumed.
        if (pos.getIndex() != u.length() || pos.getErrorIndex() >= 0) return nan;
        UErrorCode st = U_ZERO_ERROR;
        // With a strict calendar, field values out of range show up only here, when the time is
        // computed.
        const UDate t = cal.getTime(st);
        return U_FAILURE(st) ? nan : t;
    }
};

DateTextReader::DateTextReader() : d_(std::make_unique<impl>()) {}
// Defined here because impl is a complete type only in this file, and unique_ptr needs that to
// delete it.
DateTextReader::~DateTextReader() = default;

// Tries the cheapest way first: the filter, the fixed ISO forms, the hinted pattern, then the
// patterns in list order. hint is the pattern that last succeeded by search, or -1, and the caller
// keeps it between calls. A text that fits several patterns follows the hint, so the result can
// depend on texts read before. NaN means no date.
double DateTextReader::parse(const std::string& text, int& hint) {
    if (!may_be_date(text) || internal::has_overlong_digit_run(text)) return nan;
    if (double t; read_iso_date(text, t)) return t;
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    if (hint >= 0) {
        const double t = d_->try_one(static_cast<std::size_t>(hint), u);
        if (!std::isnan(t)) return t;
    }
    for (std::size_t k = 0; k < d_->patterns.size(); ++k) {
        if (static_cast<int>(k) == hint) continue;
        const double t = d_->try_one(k, u);
        if (!std::isnan(t)) {
            hint = static_cast<int>(k);
            return t;
        }
    }
    return nan;
}

// The number must fill the whole text: "12abc" stops after 2 of 5 characters and gives NaN. The
// text "nan" gives NaN too and so cannot be told from a failure.
double parse_number_text(std::string_view text) {
    double v;
    const std::size_t n = read_double(text, v);
    return n != 0 && n == text.size() ? v : nan;
}

double parse_duration_text(const std::string& text) {
    // Exactly two colons are required, so "01:30" is turned away before the duration parser is
    // asked.
    if (std::count(text.begin(), text.end(), ':') != 2) return nan;
    myINFMT d;
    d.fraction_digits = 9;
    d.field_layout = 3;
    d.format = "hh:mm:ss.SSSSSSSSS";
    return check_input_time_string(text, d);
}

// Returns the real and imaginary parts, with NaN in the first marking failure. "4i" gives {0, 4},
// "3-i" gives {3, -1}, and a plain "5" gives {5, 0}.
std::pair<double, double> parse_complex_cell(std::string_view t) {
    const std::pair<double, double> bad{nan, 0.0};
    // An imaginary unit without digits has nothing for strtod to read, so these forms are handled
    // before it.
    if (t == "i" || t == "+i") return {0.0, 1.0};
    if (t == "-i") return {0.0, -1.0};
    if (t.empty()) return bad;
    if (t.back() != 'i') {
        const double v = parse_number_text(t);
        return std::isnan(v) ? bad : std::pair<double, double>{v, 0.0};
    }
    double r;
    const std::size_t p = read_double(t, r);
    const std::size_t n = t.size();
    if (p == 0) return bad;
    if (p == n) return {r, 0.0};
    // Only the final i is left over, so the number just read was the imaginary part.
    if (p + 1 == n) return {0.0, r};
    if (t[p] != '+' && t[p] != '-') return bad;
    const double sign = t[p] == '+' ? 1.0 : -1.0;
    if (p + 2 == n) return {r, sign};
    double m;
    // Leaves out both the sign and the final i. For "3+4i", p is 1 and n is 4, so one character
    // from position 2 is taken: "4".
    const std::string_view rest = t.substr(p + 1, n - p - 2);
    if (read_double(rest, m) != rest.size() || rest.empty()) return bad;
    return {r, sign * m};
}

// The order of the tests decides which kind wins. Empty text is dealt with first, so back()
// further down is always valid.
CellType CellClassifier::classify(const std::string& text, std::size_t column) {
    if (text.empty()) return CellType::Empty;
    if (!std::isnan(parse_duration_text(text))) return CellType::Duration;
    // A whole-text number never reads as one of the date patterns, so numbers are settled first.
    if (!std::isnan(parse_number_text(text))) return CellType::Number;
    // Each column remembers its own date pattern, since the cells of a column tend to share one.
    // New columns start at -1, meaning none yet.
    if (hints_.size() <= column) hints_.resize(column + 1, -1);
    if (!std::isnan(dates_.parse(text, hints_[column]))) return CellType::Datetime;
    // A bare "i" is more likely a word than a number, so it stays text although parse_complex_cell
    // would accept it.
    if (text.back() == 'i' && text != "i" && text != "+i" && text != "-i" && !std::isnan(parse_complex_cell(text).first))
        return CellType::Complex;
    return CellType::Text;
}

// Cuts one record into cells. There is always at least one cell, and a delimiter at the end adds
// an empty one: with a comma, "a," gives "a" and "".
void split_line_cells(std::string_view line, const std::vector<std::string>& delims, std::vector<std::string>& cells) {
    cells.clear();
    std::string field;
    bool quoted = false;  // the current field was opened by a quote
    std::size_t i = 0;
    const std::size_t n = line.size();
    auto delimiter_at = [&](std::size_t at) -> std::size_t {
        // The first match in list order wins, so a longer delimiter must stand before one that is
        // its beginning. An empty entry ends the search, and entries after it are not tried.
        for (const std::string& d : delims) {
            if (d.empty()) return 0;
            if (line.compare(at, d.size(), d) == 0) return d.size();
        }
        return 0;
    };
    auto flush = [&] {
        // Unquoted cells are trimmed, which also removes the carriage return of a Windows line
        // ending. Quoted cells keep their inner white space.
        cells.emplace_back(quoted ? field : std::string(trimmed(field)));
        field.clear();
        quoted = false;
    };
    while (i < n) {
        // A quote opens a quoted field only when nothing but white space stands before it in the
        // cell; elsewhere it is an ordinary character.
        if (!quoted && trimmed(field).empty() && line[i] == '"') {
            // A quoted field: up to the closing quote, "" standing for one quote.
            field.clear();
            quoted = true;
            ++i;
            while (i < n) {
                if (line[i] == '"') {
                    if (i + 1 < n && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            // Text after the closing quote up to the delimiter is kept, trimmed.
            std::size_t j = i;
            while (j < n && delimiter_at(j) == 0) ++j;
            // With a comma as delimiter, the cell "a ""b"" c" x yields a "b" cx. If the closing
            // quote is missing, i has reached the end and nothing is added.
            field += trimmed(line.substr(i, j - i));
            i = j;
            continue;
        }
        if (const std::size_t d = delimiter_at(i)) {
            flush();
            i += d;
            continue;
        }
        field += line[i++];
    }
    // The last cell has no delimiter after it, so it is stored here.
    flush();
}

namespace {

// Whether a quoted field is still open at the end of text (in_quote: open at its start).
bool quote_open_after(std::string_view text, const std::vector<std::string>& delims, bool in_quote) {
    if (!in_quote && text.find('"') == std::string_view::npos) return false;
    bool field_start = true;  // nothing but white space since the last delimiter
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        if (in_quote) {
            if (text[i] == '"') {
                if (i + 1 < n && text[i + 1] == '"') {
                    i += 2;
                    continue;
                }
                in_quote = false;
                // After the closing quote the field has begun, so another quote before the next
                // delimiter does not open a new one.
                field_start = false;
            }
            ++i;
            continue;
        }
        std::size_t d = 0;
        // The same search as in split_line_cells, including the stop at an empty delimiter.
        for (const std::string& s : delims) {
            if (s.empty()) break;
            if (text.compare(i, s.size(), s) == 0) {
                d = s.size();
                break;
            }
        }
        if (d) {
            field_start = true;
            i += d;
            continue;
        }
        if (field_start && text[i] == '"') in_quote = true;
        else if (!is_space(text[i])) field_start = false;
        ++i;
    }
    return in_quote;
}

}  // namespace

// Reads the file into rows of cells with a kind for each cell. A quoted field may span lines, so a
// row number counts records and not lines of the file. Throws if the file cannot be opened.
CellGrid read_text_grid(const std::string& file, const std::vector<std::string>& delims, CellClassifier& cls) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(fs::formatText(fs::tr("打开文件 %s 失败。"), file.c_str()));
    CellGrid g;
    std::string line, next;
    std::vector<std::string> cells;
    while (std::getline(in, line)) {
        // A quoted field goes on across line breaks, which stay in its text; only the new part of
        // the record is scanned for the closing quote.
        for (bool open = quote_open_after(line, delims, false); open && std::getline(in, next);) {
            // getline removes the line break, so it is put back as part of the quoted text. If the
            // file ends while the quote is open, the record is used as it stands.
            line += '\n';
            open = quote_open_after(next, delims, true);
            line += next;
        }
        split_line_cells(line, delims, cells);
        const bool blank = std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); });
        // Blank records get an entry too, left without cells, so that texts and kinds keep the
        // same row numbers. is_blank_row recognizes them by that.
        g.texts.emplace_back();
        g.kinds.emplace_back();
        if (blank) continue;
        std::vector<CellType> kinds(cells.size());
        for (std::size_t c = 0; c < cells.size(); ++c) kinds[c] = cls.classify(cells[c], c);
        // Rows may differ in length; the widest one sets the number of columns.
        g.columns = std::max(g.columns, cells.size());
        g.texts.back() = std::move(cells);
        g.kinds.back() = std::move(kinds);
        cells = {};
    }
    return g;
}

// Each filled cell from start_row on votes for its kind and the most frequent kind wins. Three
// dates and one text make a date column, in which build_column then turns the text into NaN.
std::vector<CellType> choose_column_types(const CellGrid& grid, std::size_t start_row) {
    std::vector<CellType> out(grid.columns, CellType::Number);
    for (std::size_t c = 0; c < grid.columns; ++c) {
        std::size_t count[6] = {};
        bool complex_seen = false;
        for (std::size_t r = start_row; r < grid.kinds.size(); ++r) {
            const auto& row = grid.kinds[r];
            if (c >= row.size()) continue;
            CellType k = row[c];
            if (k == CellType::Empty) continue;
            // Complex cells vote as numbers, so both kinds stand together against the others. "1",
            // "2" and "3+4i" give three votes for numbers, and the one complex cell then makes the
            // column complex.
            if (k == CellType::Complex) {
                complex_seen = true;
                k = CellType::Number;
            }
            ++count[static_cast<int>(k)];
        }
        // The comparison below is strict, so a tie goes to the lower enumerator value, and a
        // column without filled cells keeps the value 1.
        int best = 1;
        for (int k = 1; k < 6; ++k)
            if (count[k] > count[best]) best = k;
        const CellType t = static_cast<CellType>(best);
        out[c] = t == CellType::Number && complex_seen ? CellType::Complex : t;
    }
    return out;
}

// r must be a valid row number; it is not checked here.
bool is_blank_row(const CellGrid& grid, std::size_t r) { return grid.texts[r].empty(); }

// last is included, and a value beyond the grid is cut off at its end.
std::size_t count_filled_rows(const CellGrid& grid, std::size_t first, std::size_t last) {
    std::size_t n = 0;
    for (std::size_t r = first; r <= last && r < grid.texts.size(); ++r) n += !is_blank_row(grid, r);
    return n;
}

namespace {

template <class F>
void walk_rows(const CellGrid& grid, std::size_t first, std::size_t last, std::size_t c, F&& f) {
    // k counts only the rows that are not blank, so it runs without gaps. The loop must visit the
    // same rows as count_filled_rows, because the builders size their columns by that count and
    // write through a bare pointer.
    std::size_t k = 0;
    for (std::size_t r = first; r <= last && r < grid.texts.size(); ++r) {
        if (is_blank_row(grid, r)) continue;
        const auto& row = grid.texts[r];
        // A short row and an empty cell look the same to the callback: it gets a null pointer.
        const bool present = c < row.size() && !row[c].empty();
        f(k++, present ? &row[c] : nullptr, present ? grid.kinds[r][c] : CellType::Empty);
    }
}

}  // namespace

// Builds an n by 1 column from the rows first to last. Cells are parsed again from their text, so
// one that does not fit the chosen type turns into a missing value and raises no error.
std::shared_ptr<za_obj> build_column(const CellGrid& grid, CellType type, std::size_t first, std::size_t last,
                                     std::size_t c, bool text_as_string, DateTextReader& dates) {
    const long n = static_cast<long>(count_filled_rows(grid, first, last));
    switch (type) {
    case CellType::Complex: {
        auto* m = new matrix<std::complex<double>>(n, 1);
        auto obj = std::make_shared<za_obj>(ZA_COMPLEX_DOUBLE, m);
        std::complex<double>* out = m->data();
        walk_rows(grid, first, last, c, [&](std::size_t k, const std::string* t, CellType) {
            // Plain numbers fit as well, with an imaginary part of 0. A missing cell gets NaN as
            // its real part.
            const auto v = t ? parse_complex_cell(*t) : std::pair<double, double>{nan, 0.0};
            out[k] = {v.first, v.second};
        });
        return obj;
    }
    case CellType::Duration: {
        auto* d = new duration(n, 1);
        d->set_format("hh:mm:ss.SSSSSSSSS");
        auto obj = std::make_shared<za_obj>(ZA_DURATION, d);
        double* out = d->data().data();
        walk_rows(grid, first, last, c, [&](std::size_t k, const std::string* t, CellType) {
            out[k] = t ? parse_duration_text(*t) : nan;
        });
        return obj;
    }
    case CellType::Datetime: {
        auto* d = new datetime(n, 1);
        d->set_timezone("Etc/Unknown");
        auto obj = std::make_shared<za_obj>(ZA_DATETIME, d);
        double* out = d->data().data();
        bool whole_days = true;
        // The column begins with no known pattern and passes the hint from row to row, so the
        // search is mostly needed just once.
        int hint = -1;
        walk_rows(grid, first, last, c, [&](std::size_t k, const std::string* t, CellType) {
            out[k] = t ? dates.parse(*t, hint) : nan;
            // A day has 86400000 milliseconds, so a remainder means a time of day: noon leaves
            // 43200000. One such cell, or one that is no date, gives the whole column the longer
            // format; empty cells have no say.
            if (t && (std::isnan(out[k]) || std::fmod(out[k], 86400000.0) != 0.0)) whole_days = false;
        });
        d->set_format(whole_days ? "uuuu-MM-dd" : "uuuu-MM-dd HH:mm:ss");
        return obj;
    }
    case CellType::Text: {
        auto* m = new matrix<std::string>(n, 1);
        std::shared_ptr<za_obj> obj = std::make_shared<za_obj>(ZA_STRING, m);
        std::string* out = m->data();
        walk_rows(grid, first, last, c, [&](std::size_t k, const std::string* t, CellType) {
            // A missing cell keeps the string the matrix was created with.
            if (t) out[k] = *t;
        });
        if (!text_as_string) obj = internal::string_mat_as_cell(obj);
        return obj;
    }
    // Takes numbers and every kind without a case of its own. Text that is not a number becomes
    // NaN, just like a missing cell.
    default: {
        auto* m = new matrix<double>(n, 1);
        auto obj = std::make_shared<za_obj>(ZA_DOUBLE, m);
        double* out = m->data();
        walk_rows(grid, first, last, c, [&](std::size_t k, const std::string* t, CellType) {
            out[k] = t ? parse_number_text(*t) : nan;
        });
        return obj;
    }
    }
}

}  // namespace zelv
