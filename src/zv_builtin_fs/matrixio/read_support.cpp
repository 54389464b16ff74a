/*
 * Settles what a read needs to know about a file: its kind, the wanted rows and columns, what
 * separates the fields and which number a text holds. The kind is found in two steps, first from a
 * FileType option and then from the extension, and the second step starts from the code the first
 * one left. Number texts go through one whole-text parser that does not depend on the process
 * locale, and the complex reader builds on it. Bad options and ranges end in exceptions, whereas
 * an unreadable number shows only in the returned value.
 */
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>

#include <locale.h>

#include "../format_text.hpp"
#include "matrix_io.hpp"

namespace zelv {

namespace {

using fs::tr;

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();

[[noreturn]] void range_error(const char* id) { throw std::invalid_argument(tr(id)); }

[[noreturn]] void general_range_error() {
    range_error("'range' 无法确定范围。范围的格式必须为单元格（'A1' 或 [1,1]）、列选择范围（'A:B'）、行选择范围（'1:5'）、"
                "矩形选择范围（'A1:B5' 或 [1,1,2,3]）、起始行号（1）。");
}

// Replaces the parser's own error by the general Range message, so malformed references all read
// alike; the kind of reference is passed through for the caller to check.
int parse_or_general(std::uint32_t& row, std::uint32_t& column, const std::string& text) {
    try {
        return parse_cell_reference(row, column, text);
    } catch (const std::invalid_argument&) {
        general_range_error();
    }
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// strtod in the C locale over a bounded text; end receives the count of bytes used.
double c_strtod(std::string_view text, std::size_t& used, bool& range) {
    // Made once and kept, so the decimal point stays '.' whatever locale the process has set.
    static const locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    char small[64];
    std::string big;
    const char* p;
    // strtod needs a terminating zero, which a view does not promise, so the text is copied; up to
    // 63 characters fit on the stack.
    if (text.size() < sizeof small) {
        std::copy(text.begin(), text.end(), small);
        small[text.size()] = '\0';
        p = small;
    } else {
        big.assign(text);
        p = big.c_str();
    }
    char* end = nullptr;
    // strtod leaves errno alone on success, so an older ERANGE has to be cleared first.
    errno = 0;
    const double v = strtod_l(p, &end, c_locale);
    range = errno == ERANGE;
    used = static_cast<std::size_t>(end - p);
    return v;
}

// The whole text as one number; fast path through from_chars for plain decimals.
bool whole_number(std::string_view text, double& value, bool trailing_space) {
    std::size_t i = 0;
    while (i < text.size() && is_space(text[i])) ++i;
    // Without trailing_space the blanks at the end stay part of the text and make it fail: "3 " is
    // then no number.
    std::size_t j = text.size();
    if (trailing_space)
        while (j > i && is_space(text[j - 1])) --j;
    if (i == j) return false;
    std::size_t k = i;
    if (text[k] == '+' || text[k] == '-') ++k;
    // Only texts that begin like a decimal number take the fast path; inf, nan and hexadecimal
    // forms are left to strtod.
    const bool plain = k < j && (std::isdigit(static_cast<unsigned char>(text[k])) || text[k] == '.') &&
                       !(j - k > 1 && text[k] == '0' && (text[k + 1] == 'x' || text[k + 1] == 'X'));
    if (plain) {
        double v = 0;
        // from_chars refuses a leading '+', so it is stepped over, while a '-' is kept.
        const char* b = text.data() + (text[i] == '+' ? i + 1 : i);
        const auto [ptr, ec] = std::from_chars(b, text.data() + j, v);
        if (ec == std::errc() && ptr == text.data() + j) {
            value = v;
            return true;
        }
        // Overflow makes the text no number instead of infinity: 1e400 is refused.
        if (ec == std::errc::result_out_of_range) return false;
    }
    std::size_t used = 0;
    bool range = false;
    const double v = c_strtod(text.substr(i, j - i), used, range);
    // A partly used text such as "1.5abc" stops after 3 of 6 characters and is refused.
    if (used != j - i || range) return false;
    value = v;
    return true;
}

}  // namespace

bool parse_real_text(std::string_view text, double& value) { return whole_number(text, value, true); }

std::pair<double, double> parse_complex_text(std::string_view text) {
    const std::pair<double, double> none{nan_value, 0.0};
    if (text.empty()) return none;
    double re = 0;
    // Real numbers are settled first, so the sign count below does not affect texts such as
    // "-1e-3".
    if (whole_number(text, re, true)) return {re, 0.0};
    const auto plus = std::count(text.begin(), text.end(), '+');
    const auto minus = std::count(text.begin(), text.end(), '-');
    // At most one sign may occur in a complex text: "1+2i" and "-2i" pass, "-1+2i" and "1e-3+2i"
    // give NaN.
    if (std::min<long>(plus, 2) + std::min<long>(minus, 2) > 1) return none;
    const auto is = std::count(text.begin(), text.end(), 'i');
    const auto js = std::count(text.begin(), text.end(), 'j');
    if (!((is == 1 && js == 0) || (js == 1 && is == 0))) return none;
    const std::size_t sign = text.find_first_of("+-");
    std::string_view real_text, imag_text;
    if (sign != std::string_view::npos) {
        // For "1+2i" the sign is at 1, so the real part is "1" and the imaginary part is the "2"
        // between the sign and the last character.
        real_text = text.substr(0, sign);
        if (sign + 1 > text.size() - 1) return none;
        imag_text = text.substr(sign + 1, text.size() - 1 - (sign + 1));
    } else {
        imag_text = text.substr(0, text.size() - 1);
    }
    re = 0;
    if (!real_text.empty() && !whole_number(real_text, re, false)) return none;
    // A bare unit counts as one: "i" gives 0+1i and "3-j" gives 3-1i.
    double im = 1;
    if (!imag_text.empty() && !whole_number(imag_text, im, false)) return none;
    if (sign != std::string_view::npos && text[sign] == '-') im = -im;
    return {re, im};
}

// Defined here and not in the header, so only the types instantiated below can be linked.
template <class T>
T saturate_to(double v) {
    // Converting NaN or an out-of-range double to an integer is undefined, so both are dealt with
    // before the cast.
    if (std::isnan(v)) return T(0);
    v = std::trunc(v);
    if (v <= static_cast<double>(std::numeric_limits<T>::lowest())) return std::numeric_limits<T>::lowest();
    // The largest long rounds up to 2^63 as a double, so >= is needed to keep 2^63 itself from the
    // cast. For signed char, 300.7 becomes 127.
    if (v >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

template signed char saturate_to<signed char>(double);
template short saturate_to<short>(double);
template int saturate_to<int>(double);
template long saturate_to<long>(double);
template unsigned char saturate_to<unsigned char>(double);
template unsigned short saturate_to<unsigned short>(double);
template unsigned int saturate_to<unsigned int>(double);
template unsigned long saturate_to<unsigned long>(double);

// An empty vector in either alternative means no range, which is also the state of a default
// RangeSpec.
bool range_given(const RangeSpec& range) {
    return range.index() == 1 ? !std::get<1>(range).empty() : !std::get<0>(range).empty();
}

void apply_read_range(std::int64_t header_lines, std::int64_t expected_variables, ReadWindow& w,
                      const RangeSpec& range) {
    // The window comes in holding the limits of the data, or open ends, and is narrowed in place.
    if (header_lines != -1 && range_given(range)) range_error("不支持同时设置 'range' 和 'NumHeaderLines'。");
    if (range.index() == 1 && !std::get<1>(range).empty()) {
        const auto& v = std::get<1>(range);
        const char* counts = "'range' 数值范围必须由 1、2 或 4 个正整数构成。";
        for (const std::int32_t x : v)
            if (x < 1) range_error(counts);
        // User numbers are 1-based; the check above rules out 0, which would wrap here. [1,1,2,3]
        // becomes rows 0 to 1 and columns 0 to 2.
        const auto u = [&](std::size_t k) { return static_cast<std::uint32_t>(v[k]) - 1; };
        if (v.size() == 1) {
            if (u(0) > w[2]) range_error("'range' 起始行号大于有效数据最大行号。");
            w[0] = u(0);
        } else if (v.size() == 2) {
            if (u(0) > w[2] || u(1) > w[3]) range_error("'range' 起始行号或列号大于有效数据的行号或列号。");
            w[0] = u(0);
            w[1] = u(1);
        } else if (v.size() == 4) {
            if (v[0] > v[2] || v[1] > v[3]) range_error("'range' 起始单元格大于结束单元格。");
            w[0] = u(0);
            w[1] = u(1);
            w[2] = u(2);
            w[3] = u(3);
        } else {
            range_error(counts);
        }
    } else if (range.index() == 0 && !std::get<0>(range).empty()) {
        const auto& s = std::get<0>(range);
        if (s.size() == 1) {
            const int kind = parse_or_general(w[0], w[1], s[0]);
            // A single reference must name a cell; a lone row or column needs its partner, as in
            // '1:5'.
            if (kind == ref_row || kind == ref_column) general_range_error();
            if (w[0] > w[2] || w[1] > w[3]) range_error("'range' 起始行号或列号大于有效数据的行号或列号。");
        } else if (s.size() == 2) {
            // The locals start from the window, so a coordinate the parser leaves unwritten keeps
            // its current limit.
            std::uint32_t r0 = w[0], c0 = w[1], r1 = w[2], c1 = w[3];
            // Both ends must be of the same kind, so 'A1:5' is refused.
            if (parse_or_general(r0, c0, s[0]) != parse_or_general(r1, c1, s[1])) general_range_error();
            // Reversed corners are put in order: 'B5:A1' reads the same block as 'A1:B5'.
            if (r0 > r1) std::swap(r0, r1);
            if (c0 > c1) std::swap(c0, c1);
            w[0] = r0, w[1] = c0, w[2] = r1, w[3] = c1;
        } else {
            general_range_error();
        }
    } else if (header_lines != -1) {
        const auto n = static_cast<std::uint32_t>(header_lines);
        if (n > w[2]) {
            // A first row past the last one marks an empty window; the early return keeps the
            // column limit from changing it.
            w[0] = 1, w[1] = 1, w[2] = 0, w[3] = 0;
            return;
        }
        // The count is itself the 0-based index of the first row kept: 2 header lines start at row
        // 2, the third line.
        w[0] = n;
    }
    if (expected_variables != -1) {
        // Needs a closed last column, since an open end from column 0 wraps to width 0. Columns 2
        // to 6 with 3 expected variables have width 5 and end at 4.
        const std::uint32_t width = w[3] - w[1] + 1;
        const auto e = static_cast<std::uint32_t>(expected_variables);
        if (width > e) w[3] = w[1] + e - 1;
    }
}

char detect_delimiter(const std::string& file, int lines, const char* candidates) {
    if (lines < 1) return ',';
    std::ifstream in(file, std::ios::binary);
    if (!in) return ',';
    std::vector<std::string> slot(static_cast<std::size_t>(lines));
    int reads = 0;
    while (reads < lines) {
        // A last line without '\n' still counts as read, because getline fails only when it
        // extracts nothing.
        const bool ok = static_cast<bool>(std::getline(in, slot[static_cast<std::size_t>(reads)]));
        ++reads;
        if (!ok) {
            slot[static_cast<std::size_t>(reads - 1)].clear();
            break;
        }
    }
    for (const char* c = candidates; *c; ++c) {
        const auto count = std::count(slot[0].begin(), slot[0].end(), *c);
        // A candidate missing from the first line would trivially match other lines without it, so
        // it is passed over. Among matching candidates the earlier one wins.
        if (count == 0) continue;
        if (reads == 1) return *c;
        bool same = true;
        for (std::size_t k = 1; k < slot.size(); ++k)
            if (std::count(slot[k].begin(), slot[k].end(), *c) != count) same = false;
        if (same) return *c;
    }
    return ',';
}

}  // namespace zelv

namespace zelv::fs {

// Compares byte by byte; the final length check refuses a name that merely begins with the option.
bool option_is(const std::string& name, const char* option) {
    std::size_t i = 0;
    for (; option[i]; ++i)
        if (i >= name.size() || std::toupper(static_cast<unsigned char>(name[i])) !=
                                    std::toupper(static_cast<unsigned char>(option[i])))
            return false;
    return i == name.size();
}

void find_file_type_option(const inputs_t& in, std::size_t first, DataFileType& type, bool sheet_is_xlsx) {
    // Names stand at every second place from first. The first match wins, and without one type
    // keeps its value.
    for (std::size_t i = first; i < in.size(); i += 2) {
        if (!is_text_arg(*in[i])) arg_error("需要字符串标量或字符向量形式的参数名称。");
        if (!option_is(in[i]->as_string(), "FileType")) continue;
        const char* bad = "'FileType' 应与以下值之一匹配:'text', 'spreadsheet'。";
        if (i + 1 >= in.size() || !is_text_arg(*in[i + 1])) arg_error(bad);
        const std::string v = in[i + 1]->as_string();
        if (option_is(v, "text"))
            type = DataFileType::text;
        else if (option_is(v, "spreadsheet"))
            type = sheet_is_xlsx ? DataFileType::xlsx : DataFileType::xls;
        else
            arg_error(bad);
        return;
    }
}

void resolve_data_file_type(std::filesystem::path& path, int& code) {
    // The order matches DataFileType 0 to 3, so an index serves as the code and a code as the
    // index.
    static const char* const extensions[] = {".txt", ".csv", ".xls", ".xlsx"};
    const std::string ext = path.filename().extension().string();
    if (code == static_cast<int>(DataFileType::unspecified)) {
        if (ext.empty()) {
            code = static_cast<int>(DataFileType::text);
            path += ".txt";
            return;
        }
        for (int k = 0; k < 4; ++k)
            if (ext == extensions[k]) {
                code = k;
                return;
            }
        arg_error("仅支持'.txt'、'.csv'、'.xls' 及 '.xlsx' 文件格式。");
    }
    if (code < 0 || code > 3) arg_error("文件类型参数错误。");
    if (ext.empty()) {
        path += extensions[code];
        return;
    }
    // For workbooks the extension overrules the kind asked for, so .xls and .xlsx may replace each
    // other. Text kinds keep their code with any extension.
    if (is_sheet_kind(static_cast<DataFileType>(code))) {
        if (ext == ".xls")
            code = static_cast<int>(DataFileType::xls);
        else if (ext == ".xlsx")
            code = static_cast<int>(DataFileType::xlsx);
        else
            arg_error("'filetype' 为 'spreadsheet' 仅支持 '.xlsx' 或 '.xls' 格式文件。");
    }
}

}  // namespace zelv::fs
