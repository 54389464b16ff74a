// hex2rgb and rgb2hex: colour codes "#RRGGBB" and "#RGB" to RGB triples and back.
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/graph_builtins.hpp"
#include "objects/graph_message.hpp"
#include "objects/property_map.hpp"
#include "objects/value_text.hpp"
#include "properties/colors.hpp"

namespace zelv::graph {

namespace {

// Turns hexadecimal colour codes into numeric RGB arrays and back. In one direction hex2rgb sends
// each text through colorOfCode, directly for a single text or by way of codesOf for an array,
// lays the triples out as three planes, and scales them last when an integer type is asked for. In
// the other, rgb2hex reads the same planes, rgbComponents brings each triple to 0-255 and
// hexColorText prints it. Both keep the channel in the last dimension, so channel c of colour k
// sits at k + c * n for n colours.
constexpr char codeMessage[] =
    "将每个十六进制颜色代码指定为一个井号 \"#\" 后跟三个或六个十六进制数字。对于一种颜色，请将十六进制颜色代码指定为字符串标量或字符向量。对于多种颜色，请使用字符串数组或字符向量元胞数组。";
constexpr char outputTypeMessage[] =
    "'OutputType' 参数的值无效。值必须为以下集合的成员： 'double'、'single'、'uint8' 或 'uint16'。";

// A code is "#" and then exactly three or six hexadecimal digits.
Rgb colorOfCode(const std::string& code) {
    Rgb c{};
    bool digits = code.size() == 4 || code.size() == 7;
    // The cast matters: isxdigit is undefined for a negative char, which a byte of non-ASCII text
    // can be.
    for (std::size_t k = 1; digits && k < code.size(); ++k) digits = std::isxdigit(static_cast<unsigned char>(code[k]));
    // The order of the tests matters: code[0] is read only once the length is known to be 4 or 7,
    // so an empty text fails without being indexed, and parseColorName sees nothing but
    // well-formed codes.
    if (!digits || code[0] != '#' || !parseColorName(code, c)) msg::arg_error(codeMessage);
    return c;
}

// The codes of a string array or a cell of texts, in storage order, with the array's dims.
std::vector<Rgb> codesOf(const value_ptr& arg, std::vector<long>& dims) {
    std::vector<Rgb> colors;
    if (arg->type() == ZA_STRING) {
        const auto& m = arg->payload<matrix<std::string>>();
        if (m.is_empty()) msg::arg_error(codeMessage);
        dims = m.dim_vec();
        for (long k = 0; k < m.size(); ++k) colors.push_back(colorOfCode(m(k)));
        return colors;
    }
    if (arg->type() != ZA_CELL) msg::arg_error(codeMessage);
    const auto& c = arg->payload<cell_array>();
    if (c.is_empty()) msg::arg_error(codeMessage);
    dims = c.dim_vec();
    for (long k = 0; k < c.size(); ++k) {
        const auto& e = c.data()(k);
        // An unset cell element may be null, so it is tested before textOf and ends in the same
        // error as an element that is not text.
        const std::optional<std::string> text = e ? textOf(*e) : std::nullopt;
        if (!text) msg::arg_error(codeMessage);
        colors.push_back(colorOfCode(*text));
    }
    return colors;
}

// Decides the result's shape: a 1-by-4 or 4-by-1 list of codes gives a 4-by-3 matrix, while a
// 2-by-4 array keeps its dims and becomes 2-by-4-by-3.
bool isVectorShape(const std::vector<long>& dims) { return dims.size() == 2 && (dims[0] == 1 || dims[1] == 1); }

// Scales by the caller's original type, since the values arrive as double whatever they were.
// Floating 0.5 gives 127.5 and rounds to 128; uint16 65535 gives 255; uint8 values are already in
// range and pass unchanged.
std::array<int, 3> rgbComponents(int type, double r, double g, double b) {
    const double in[3] = {r, g, b};
    std::array<int, 3> out{};
    for (int k = 0; k < 3; ++k) {
        double v = in[k];
        if (type == ZA_DOUBLE || type == ZA_SINGLE) {
            // Written as a negated range test so that NaN, which fails both comparisons, is
            // rejected too.
            if (!(v >= 0 && v <= 1)) msg::arg_error("指定 [0, 1] 范围内的双精度值或单精度值。");
            v = std::round(255.0 * v);
        } else if (type == ZA_UINT16) {
            v = std::round(255.0 * v / 65535.0);
        }
        out[k] = static_cast<int>(v);
    }
    return out;
}

// Shorthand keeps one digit per channel by rounding to the nearest multiple of 17, the step
// between doubled digits: 255 gives F, and 128 / 17 = 7.53 gives 8.
std::string hexColorText(const std::array<int, 3>& c, bool shorthand) {
    // Exactly room for "#RRGGBB" and its terminator; this relies on components staying within
    // 0-255.
    char buf[8];
    if (shorthand)
        std::snprintf(buf, sizeof buf, "#%X%X%X", static_cast<int>(std::round(c[0] / 17.0)),
                      static_cast<int>(std::round(c[1] / 17.0)), static_cast<int>(std::round(c[2] / 17.0)));
    else
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c[0], c[1], c[2]);
    return buf;
}

// Takes a real numeric or logical scalar, where nonzero means true. NaN has no truth value and
// falls through to the error.
bool shorthandFlag(const value_ptr& arg) {
    const int type = arg->type();
    if ((is_real_numeric(type) || type == ZA_LOGICAL) && arg->payload<matrix_base>().is_scalar()) {
        const std::vector<double> v = numbersOf(*arg);
        if (v.size() == 1 && !std::isnan(v[0])) return v[0] != 0;
    }
    msg::arg_error("'Shorthand' 仅支持输入逻辑值。");
}

}  // namespace

void hex2rgb(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    std::vector<Rgb> colors;
    std::vector<long> dims;
    if (const std::optional<std::string> text = textOf(*in[0])) {
        colors.push_back(colorOfCode(*text));
        dims = {1, 1};
    } else {
        colors = codesOf(in[0], dims);
    }
    std::vector<long> resultDims;
    if (isVectorShape(dims)) {
        resultDims = {static_cast<long>(colors.size()), 3};
    } else {
        resultDims = dims;
        resultDims.push_back(3);
    }
    auto* m = new matrix<double>(resultDims);
    // The shared pointer owns the matrix from here on, so an error raised for a bad output type
    // below does not leak it.
    std::shared_ptr<za_obj> result = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), m);
    const long n = static_cast<long>(colors.size());
    for (long k = 0; k < n; ++k)
        for (long c = 0; c < 3; ++c) m->data()[k + c * n] = colors[static_cast<std::size_t>(k)][c];
    if (in.size() == 2) {
        const std::optional<std::string> type = textOf(*in[1]);
        if (!type) msg::arg_error(outputTypeMessage);
        const std::string word = lowerAscii(*type);
        double scale = 1;
        int code = ZA_DOUBLE;
        if (word == "single") code = ZA_SINGLE;
        else if (word == "uint8") code = ZA_UINT8, scale = 255;
        else if (word == "uint16") code = ZA_UINT16, scale = 65535;
        else if (word != "double") msg::arg_error(outputTypeMessage);
        // Scaling has to come before the cast: 0.2 becomes 51 for uint8, whereas casting first
        // would lose the fraction.
        if (scale != 1)
            for (long k = 0; k < m->size(); ++k) m->data()[k] *= scale;
        if (code != ZA_DOUBLE) result = internal::matrix_numeric_cast(result, code);
    }
    if (out.empty()) out.resize(1);
    out[0] = std::move(result);
}

void rgb2hex(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // Remembered before the conversion to double, because rgbComponents needs it to pick the
    // scale.
    const int type = in[0]->type();
    if (type != ZA_DOUBLE && type != ZA_SINGLE && type != ZA_UINT8 && type != ZA_UINT16)
        msg::arg_error("值必须为以下类型之一: 'double'、'single'、'uint8' 或 'uint16'。");
    if (out.empty()) out.resize(1);
    // Has to precede the test for three channels, which a 0-by-0 input would fail; empty input
    // gives an empty string array instead.
    if (in[0]->payload<matrix_base>().is_empty()) {
        out[0] = std::make_shared<za_obj>(std::vector<std::string>{}, 0L, 0L);
        return;
    }
    const auto asDouble = internal::matrix_numeric_cast<ZA_DOUBLE>(in[0]);
    // The loop below indexes through a raw pointer, so the planes must lie one after another in
    // memory.
    const matrix<double> rgb = asDouble->payload<matrix<double>>().contiguous();
    std::vector<long> dims = rgb.dim_vec();
    if (dims.back() != 3) msg::arg_error("将 RGB 值指定为 m×3 或 m×n×3 矩阵。");
    const bool shorthand = in.size() == 2 && shorthandFlag(in[1]);
    dims.pop_back();
    // Dropping the channel dimension of an m-by-3 input leaves only {m}; the added 1 makes the
    // codes an m-by-1 column.
    if (dims.size() == 1) dims.push_back(1);
    auto* codes = new matrix<std::string>(dims);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_STRING), codes);
    const long n = codes->size();
    const double* d = rgb.data();
    for (long k = 0; k < n; ++k)
        codes->data()[k] = hexColorText(rgbComponents(type, d[k], d[k + n], d[k + 2 * n]), shorthand);
    out[0] = std::move(result);
}

}  // namespace zelv::graph
