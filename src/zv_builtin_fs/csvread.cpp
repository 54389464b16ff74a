// csvread: a comma-separated file of numbers as a double matrix.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <locale.h>

#include <zelvara/zv_core/matrix.hpp>

#include "csv_reader.hpp"
#include "file_io_builtins.hpp"
#include "format_text.hpp"

namespace zelv::fs {

extern const char* const csvread_help;

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// word must be in lower case: setting bit 0x20 turns 'I' (0x49) into 'i' (0x69). The final length
// test rejects longer text such as "info".
bool equals_ignoring_case(const std::string& s, std::size_t from, const char* word) {
    std::size_t i = from;
    for (; *word; ++word, ++i)
        if (i >= s.size() || (s[i] | 0x20) != *word) return false;
    return i == s.size();
}

// A whole field as one number: a decimal (sign, digits, fraction, exponent), or NaN or Inf in
// any case, with an optional sign. Any other text is no number.
bool field_number(const std::string& field, double& value) {
    std::size_t i = 0;
    const bool negative = !field.empty() && field[0] == '-';
    if (!field.empty() && (field[0] == '+' || field[0] == '-')) ++i;
    if (equals_ignoring_case(field, i, "inf")) {
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    if (equals_ignoring_case(field, i, "nan")) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
    // an empty field do not. After an 'e' at least one digit is required, so "1e" fails.
    std::size_t digits = 0;
    for (; i < field.size() && is_digit(field[i]); ++i) ++digits;
    if (i < field.size() && field[i] == '.')
        for (++i; i < field.size() && is_digit(field[i]); ++i) ++digits;
    if (digits == 0) return false;
    if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
        ++i;
        if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
        if (i >= field.size() || !is_digit(field[i])) return false;
        while (i < field.size() && is_digit(field[i])) ++i;
    }
    // Text left over, as in "12abc", makes the field no number. This scan also keeps out forms
    // that strtod would take, such as hexadecimal.
    if (i != field.size()) return false;
    // Made once and kept. With the "C" locale the decimal sign is a point, whatever locale the
    // process has set.
    static const locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    value = strtod_l(field.c_str(), nullptr, c_locale);
    return true;
}

// A label row holds no number at all.
bool is_label_row(const std::vector<std::string>& row) {
    double ignored;
    for (const auto& f : row)
        if (field_number(f, ignored)) return false;
    return true;
}

}  // namespace

void builtin_csvread(inputs_t& in, outputs_t& out) {
    if (in.size() != 1 || out.size() != 1) throw std::invalid_argument(tr(csvread_help));
    std::string name;
    try {
        name = in[0]->as_string();
    } catch (const std::invalid_argument&) {
        arg_error("第一个参数不能转化为文件名字符串");
    }
    // Mode 0 keeps a label row among the rows, so rows and lines() share the index i used below.
    const CsvReader reader(name, ',', 0);
    const auto& rows = reader.rows();
    // Only the first row can be labels, and only when none of its fields is a number. A first row
    // "x,3" is data, and its "x" is then reported as an error.
    const std::size_t first = !rows.empty() && is_label_row(rows.front()) ? 1 : 0;
    const long r = static_cast<long>(rows.size() - first);
    // A longer row widens the matrix; shorter rows and empty fields read as 0.
    std::size_t c = 0;
    for (std::size_t i = first; i < rows.size(); ++i) c = std::max(c, rows[i].size());
    auto* m = new matrix<double>(r, r == 0 ? 0 : static_cast<long>(c));
    auto result = std::make_shared<za_obj>(ZA_DOUBLE, m);
    for (std::size_t i = first; i < rows.size(); ++i) {
        const long row = static_cast<long>(i - first);
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            const std::string& field = rows[i][j];
            // An empty field must be skipped here, because field_number would reject it.
            if (field.empty()) continue;
            if (!field_number(field, (*m)(row, static_cast<long>(j)))) {
                // The numbered arguments let a translation put name, line and field in another
                // order. Their types must match the arguments: long for the line, size_t for the
                // field.
                const char* format = tr("文件 %1$s 第 %2$ld 行第 %3$zu 个字段不是数字。");
                const long line = reader.lines()[i];
                // The first call only measures the message; the second writes it, with one more
                // byte for the terminator that std::string keeps room for.
                const int n = formatBuffer(nullptr, 0, format, name.c_str(), line, j + 1);
                std::string text(static_cast<std::size_t>(std::max(n, 0)), '\0');
                formatBuffer(text.data(), text.size() + 1, format, name.c_str(), line, j + 1);
                throw std::runtime_error(text);
            }
        }
    }
    out[0] = std::move(result);
}

}  // namespace zelv::fs
