/*
 * Turns values into text and plain C++ containers into program values. The format functions
 * translate their pattern first and then share one measuring and writing helper. The value
 * builders lay numbers out in column order, and the label conversion accepts a single text,
 * number, logical or cell and refuses the rest.
 */
#include "plotting/format_text.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/graph_message.hpp"
#include "objects/heatmap_chart.hpp"
#include "objects/value_text.hpp"

namespace zelv::graph {

namespace {

// The first call writes nothing and returns the length; the second fills the string, with one
// extra byte for the terminator. An error or an empty result gives an empty string.
template <class... A> std::string formatted(const char* fmt, A... args) {
    const int n = formatBuffer(nullptr, 0, fmt, args...);
    if (n <= 0) return std::string();
    std::string out(static_cast<std::size_t>(n), '\0');
    formatBuffer(out.data(), out.size() + 1, fmt, args...);
    return out;
}

}  // namespace

int formatBuffer(char* buf, std::size_t size, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const int n = std::vsnprintf(buf, size, fmt, args);
    va_end(args);
    return n;
}

// The pattern is translated before it is filled in, so a translation must keep the same
// conversions in the same order as the arguments.
std::string formatText(const char* fmt, const std::string& a) { return formatted(msg::tr(fmt), a.c_str()); }

std::string formatText2(const char* fmt, const std::string& a, const std::string& b) {
    return formatted(msg::tr(fmt), a.c_str(), b.c_str());
}

std::string formatText3(const char* fmt, const std::string& a, const std::string& b, const std::string& c) {
    return formatted(msg::tr(fmt), a.c_str(), b.c_str(), c.c_str());
}

std::string formatTextInt(const char* fmt, const int& value) { return formatted(msg::tr(fmt), value); }

// The longest row sets the width and shorter rows are filled with zeros: {1, 2} and {3} become a
// 2-by-2 matrix stored as 1, 3, 2, 0.
std::shared_ptr<const za_obj> makeRowsMatrixValue(const std::vector<std::vector<double>>& rows) {
    std::size_t cols = 0;
    for (const auto& r : rows) cols = std::max(cols, r.size());
    const long m = static_cast<long>(rows.size()), n = static_cast<long>(cols);
    std::vector<double> data(rows.size() * cols, 0.0);
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j) data[j * rows.size() + i] = rows[i][j];
    return std::make_shared<const za_obj>(data.data(), m, n);
}

std::shared_ptr<const za_obj> makeStringVectorValue(const std::vector<std::string>& texts) {
    return std::make_shared<const za_obj>(texts, 1L, static_cast<long>(texts.size()));
}

std::shared_ptr<const za_obj> makeRealVectorValue(const std::vector<double>& numbers, int orientation) {
    const long n = static_cast<long>(numbers.size());
    auto* m = new matrix<double>(orientation == 1 ? 1 : n, orientation == 1 ? n : 1);
    std::copy(numbers.begin(), numbers.end(), m->data());
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

// A string array counts with exactly one element, a char array when it is empty or has a single
// row; a char array of several rows does not.
bool isTextScalar(const za_obj& value) {
    if (!value.has_payload()) return false;
    if (value.type() == ZA_STRING) return value.payload<matrix<std::string>>().size() == 1;
    if (value.type() != ZA_CHAR) return false;
    const auto& m = value.payload<matrix<char>>();
    return m.size() == 0 || (m.ndims() == 2 && m.rows() == 1);
}

// Relies on refuse not returning, since the value is used right after each check. The text is
// assigned once a value is accepted.
void labelText(const std::shared_ptr<const za_obj>& value, std::string& text) {
    const auto refuse = [] {
        msg::arg_error("无法将值转换为字符串。请将值指定为字符串、字符向量元胞数组或可转换为字符串的数组。");
    };
    if (!value || !value->has_payload()) refuse();
    const int t = value->type();
    if (t == ZA_STRING || t == ZA_CHAR) {
        const auto found = textOf(*value);
        if (!found) refuse();
        // This range test depends on the numeric type codes being consecutive.
        text = *found;
    } else if (t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE) {
        if (numbersOf(*value).size() != 1) refuse();
        text = HeatmapChartObject::cellTexts(value)->payload<matrix<std::string>>()(0);
    } else if (t == ZA_LOGICAL) {
        if (numbersOf(*value).size() != 1) refuse();
        text = value->as_bool() ? "true" : "false";
    } else if (t == ZA_CELL) {
        const auto& c = value->payload<cell_array>();
        if (c.size() != 1) refuse();
        // A cell with one element is unwrapped by recursion, so nested single cells work too.
        labelText(c.data()(0), text);
    } else {
        refuse();
    }
}

}  // namespace zelv::graph
