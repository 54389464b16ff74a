// num2hex and hex2num: floating values and the hexadecimal text of their IEEE bit patterns.
#include <cstring>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>

#include "numtext.hpp"
#include "one_conversion.hpp"

namespace zelv::internal {

const char* const k_hex2num_help =
    "\n"
    "hex2num 将 IEEE 十六进制格式转换为双精度数。\n"
    "\n"
    "    X = hex2num(hexStr) 将最多 16 个字符的十六进制文本读作双精度数的 64 位模式；不足 16 个\n"
    "    字符时在右侧补 0。与 hex2dec 不同，它可表示小数、NaN、Inf 与次正规数。\n";

const char* const k_num2hex_help =
    "\n"
    "num2hex 将单精度数和双精度数转换为 IEEE 十六进制格式。\n"
    "\n"
    "    hexStr = num2hex(X) 将 X 的每个元素的位模式写成一行十六进制文本：双精度 16 个字符，\n"
    "    单精度 8 个字符。与 dec2hex 不同，它可表示小数、NaN、Inf 与次正规数。\n";

namespace numtext {

namespace {

// Declared without a definition, so num2hex_pattern compiles only for the float and double
// specialisations.
template <class F>
struct pattern_of;
template <>
struct pattern_of<float> {
    using type = std::uint32_t;
};
template <>
struct pattern_of<double> {
    using type = std::uint64_t;
};

// One row of hexadecimal digits per element: 8 for single, 16 for double.
template <class F>
std::shared_ptr<za_obj> num2hex_pattern(const matrix<F>& m) {
    using U = typename pattern_of<F>::type;
    constexpr long digits = 2 * sizeof(U);
    const long n = m.size();
    // One row per element in linear order, whatever the shape of the input: a 2x3 double array
    // gives 6 rows of 16 characters.
    auto result = char_matrix(n, digits, '0');
    char* o = result->payload<matrix<char>>().data();
    for (long i = 0; i < n; ++i) {
        U bits;
        const F x = m(i);
        // Copies the bits unchanged. A numeric cast would convert the value instead, and NaN or a
        // subnormal would lose its pattern.
        std::memcpy(&bits, &x, sizeof bits);
        // Digits are taken from the low end, so columns are filled right to left. The output is
        // column-major, hence the step of n. The double 1 gives 3ff0000000000000 and the single 1
        // gives 3f800000.
        for (long c = digits - 1; c >= 0; --c, bits >>= 4) o[i + c * n] = "0123456789abcdef"[bits & 0xF];
    }
    return result;
}

// Returns -1 for a byte that is no hexadecimal digit. builtin_hex2num rejects those before it
// combines digits, because -1 widened to 64 bits would set every bit.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

}  // namespace numtext

void builtin_num2hex(numtext_inputs& in, numtext_outputs& out) {
    using namespace numtext;
    check_counts(in.size(), out.size(), 1, 1);
    const za_obj& x = *in[0];
    if (x.type() == ZA_DOUBLE) out[0] = num2hex_pattern(x.payload<matrix<double>>());
    else if (x.type() == ZA_SINGLE) out[0] = num2hex_pattern(x.payload<matrix<float>>());
    else msg::arg_error("输入必须为浮点值。");
}

void builtin_hex2num(numtext_inputs& in, numtext_outputs& out) {
    using namespace numtext;
    check_counts(in.size(), out.size(), 1, 1);
    std::vector<std::string> texts;
    try {
        as_string_vector(texts, in[0], true);
    } catch (const std::invalid_argument&) {
        msg::arg_error("hex2num 的输入必须为字符数组、字符串数组、字符向量元胞数组。");
    }
    // Characters are checked in all texts before any length, so a bad digit in a later text is
    // reported ahead of an overlong earlier one.
    for (const auto& t : texts)
        for (char c : t)
            if (hex_value(c) < 0) msg::arg_error("hex2num 的输入应仅包含 0-9、a-f 或 A-F。");
    for (const auto& t : texts)
        if (t.size() > 16) msg::arg_error("hex2num 的输入不应超过 16 个字符。");
    auto result = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(getTextDimVec(in[0])));
    matrix<double>& r_m = result->payload<matrix<double>>();
    double* r = r_m.data();
    // An empty char array is one (empty) text but a 0x0 result.
    for (std::size_t i = 0; i < static_cast<std::size_t>(r_m.size()); ++i) {
        std::uint64_t bits = 0;
        // Always shifts in 16 digits, with 0 for those beyond the end of the text, so short input
        // is padded on the right: "4" becomes 0x4000000000000000, which is 2, and "3ff" becomes 1.
        for (std::size_t k = 0; k < 16; ++k) bits = bits << 4 | static_cast<std::uint64_t>(k < texts[i].size() ? hex_value(texts[i][k]) : 0);
        std::memcpy(&r[i], &bits, sizeof bits);
    }
    out[0] = result;
}

}  // namespace zelv::internal
