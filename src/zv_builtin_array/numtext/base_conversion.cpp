// Numbers written in a number base (dec2base, dec2bin, dec2hex) and read back (base2dec,
// bin2dec, hex2dec).
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/core_bridge.hpp>

#include "numtext.hpp"
#include "one_conversion.hpp"

namespace zelv::internal {

const char* const k_dec2base_help =
    "\n"
    "dec2base 将十进制整数转换为其 n 进制表示形式。\n"
    "\n"
    "    baseStr = dec2base(D, n) 将非负整数 D 写成 n 进制（2 到 36）的文本，每个元素一行。\n"
    "    baseStr = dec2base(D, n, minDigits) 至少使用 minDigits 位，左侧补 0。\n"
    "    大于 9 的数位使用字母：12 进制中 9、10 与 11 写作 '9'、'A' 与 'B'，12 写作 '10'。\n";

const char* const k_dec2bin_help =
    "\n"
    "dec2bin 将十进制整数转换为其二进制表示形式。\n"
    "\n"
    "    binStr = dec2bin(D) 将 D 的每个元素写成二进制文本，每个元素一行；负数写成补码。\n"
    "    binStr = dec2bin(D, minDigits) 至少使用 minDigits 位。\n";

const char* const k_dec2hex_help =
    "\n"
    "dec2hex 将十进制整数转换为其十六进制表示形式。\n"
    "\n"
    "    hexStr = dec2hex(D) 将 D 的每个元素写成十六进制文本，每个元素一行；负数写成补码。\n"
    "    hexStr = dec2hex(D, minDigits) 至少使用 minDigits 位。\n";

const char* const k_base2dec_help =
    "\n"
    "base2dec 将以 n 为基数的整数的文本表示转换为双精度值。\n"
    "\n"
    "    D = base2dec(baseStr, n) 读取字符数组（每行一个文本）、字符串数组或字符向量元胞数组中\n"
    "    n 进制（2 到 36）的文本；元胞与字符串数组给出同样大小的结果。\n"
    "    不小于 flintmax 的整数可能无法精确表示。\n";

const char* const k_bin2dec_help =
    "\n"
    "bin2dec 将二进制整数的文本表示转换为双精度值。\n"
    "\n"
    "    D = bin2dec(binStr) 读取字符数组（每行一个文本）、字符串数组或字符向量元胞数组中的\n"
    "    二进制文本，可带 0b 前缀与 s8、u16 等类型后缀；元胞与字符串数组给出同样大小的结果。\n"
    "    不小于 flintmax 的整数可能无法精确表示。\n";

const char* const k_hex2dec_help =
    "\n"
    "hex2dec 将十六进制整数的文本表示转换为双精度值。\n"
    "\n"
    "    D = hex2dec(hexStr) 读取字符数组（每行一个文本）、字符串数组或字符向量元胞数组中的\n"
    "    十六进制文本，可带 0x 前缀与 s8、u16 等类型后缀；元胞与字符串数组给出同样大小的结果。\n"
    "    不小于 flintmax 的整数可能无法精确表示。\n";

namespace numtext {

namespace {

// Equal to 2^53; up to here each whole number has its own double, beyond it neighbours start to
// share one.
constexpr double flintmax = 9007199254740992.0;
// Equal to 2^64, the first whole double that no longer fits an unsigned 64-bit integer.
constexpr double two64 = 18446744073709551616.0;
// The index is the digit's value, so 36 characters cover the largest base allowed.
const char base_digit_alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

[[noreturn]] void not_integer() { msg::arg_error("第一个参数必须为整数数组。"); }
[[noreturn]] void not_in_flint_range() { msg::arg_error("第一个参数必须为整数数组，0 <= D <= flintmax。"); }

// How each builtin widens one element; floating elements come in their own precision.
struct bin_policy {
    template <class F>
    static double floating(F x) {
        if (!std::isfinite(x)) not_integer();
        // Positive fractions are cut and negative ones are rounded with halves away from zero: 2.7
        // gives 2, while -2.5 and -2.7 both give -3.
        return static_cast<double>(x > 0 ? std::floor(x) : std::round(x));
    }
    static double integer(double x) { return x; }
};

// Unlike bin_policy, fractions are refused here; negative whole values pass and are later written
// in two's complement.
struct hex_policy {
    template <class F>
    static double floating(F x) {
        if (!std::isfinite(x) || x != std::trunc(x)) not_integer();
        return static_cast<double>(x);
    }
    static double integer(double x) { return x; }
};

struct base_policy {
    template <class F>
    static double floating(F x) {
        if (!std::isfinite(x) || x != std::trunc(x)) not_integer();
        // The limit is compared in the element's own precision. 2^53 is a power of two and
        // therefore exact in single as well, so both ends of the range are accepted.
        if (x < 0 || x > static_cast<F>(flintmax)) not_in_flint_range();
        return static_cast<double>(x);
    }
    static double integer(double x) {
        if (x < 0 || x > flintmax) not_in_flint_range();
        return x;
    }
};

template <class Policy, class T>
void gather_values(const matrix<T>& m, std::vector<double>& values) {
    values.resize(static_cast<std::size_t>(m.size()));
    const T* d = m.data();
    for (long k = 0; k < m.size(); ++k) {
        if constexpr (std::is_floating_point_v<T>) values[static_cast<std::size_t>(k)] = Policy::floating(d[k]);
        else if constexpr (std::is_same_v<T, char>)
            values[static_cast<std::size_t>(k)] = Policy::integer(static_cast<signed char>(d[k]));
        else values[static_cast<std::size_t>(k)] = Policy::integer(static_cast<double>(d[k]));
    }
}

template <class Policy>
void gather_any(const za_obj& d, std::vector<double>& values) {
    // Types outside the branch are skipped without an error and leave values empty, so
    // check_digits_type has to run first.
    with_dense(d, [&](const auto& m) {
        using T = typename std::decay_t<decltype(m)>::value_type;
        // Only the real and char element types come here (the type is checked first).
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) gather_values<Policy>(m, values);
        return 0;
    });
}

// A range over type codes, which depends on the order of the enumeration.
bool accepted_digits_type(int t) { return (t >= ZA_INT8 && t <= ZA_SINGLE) || t == ZA_CHAR; }

// The digits of a non-negative whole double, most significant first. Below 2^64 they come
// from exact integer division; above, halving and taking remainders in double is exact only
// for the bases 2 and 16, the only ones that reach there.
void append_base_digits(std::string& out, double v, unsigned base) {
    // Base 2 is the longest case, and a value below 2^64 has at most 64 binary digits.
    char buf[64];
    int n = 0;
    if (v < two64) {
        unsigned long u = static_cast<unsigned long>(v);
        // The loop body runs once even for 0, which is therefore written as a single '0'. Digits
        // come out lowest first and are popped in reverse.
        do {
            buf[n++] = base_digit_alphabet[u % base];
            u /= base;
        } while (u != 0);
        while (n > 0) out.push_back(buf[--n]);
        return;
    }
    // The buffer may already hold the digits of earlier values, so only the part appended from
    // here on is reversed.
    const std::size_t start = out.size();
    while (v > 0) {
        out.push_back(base_digit_alphabet[static_cast<int>(std::fmod(v, base))]);
        v /= base;
        // Doubles from 2^52 up have no fraction. Below that a division can leave one, as 5 / 2 =
        // 2.5, and it has to be cut or the digits that follow would be wrong.
        if (std::fabs(v) < 4503599627370496.0) v = std::floor(v);
    }
    std::reverse(out.begin() + static_cast<long>(start), out.end());
}

// Two's complement of a negative whole x in the fewest whole bytes that hold it.
std::string negative_binary(double x) {
    std::string t;
    const double a = -x;
    append_base_digits(t, a, 2);
    // n bits hold negatives down to -2^(n-1). 128 needs no extra digit and gives 10000000, while
    // 129 is over the limit of 8 bits and moves on to 16; without this its pattern 01111111 would
    // read as +127.
    if (a > std::ldexp(1.0, static_cast<int>(t.size()) - 1)) t.insert(t.begin(), '0');
    t.insert(0, (8 - t.size() % 8) % 8, '0');
    for (char& c : t) c = c == '0' ? '1' : '0';
    // Adds one to the flipped pattern: trailing 1s turn to 0 and the first 0 met from the right
    // takes the carry. Such a 0 exists because the magnitude has at least one set bit.
    for (std::size_t i = t.size(); i-- > 0;) {
        if (t[i] == '1') {
            t[i] = '0';
            continue;
        }
        t[i] = '1';
        break;
    }
    return t;
}

void append_binary(std::string& out, double x) {
    // Negative zero compares as >= 0, so it is written as '0' and does not enter the two's
    // complement path.
    if (x >= 0) append_base_digits(out, x, 2);
    else out += negative_binary(x);
}

void append_hex(std::string& out, double x) {
    if (x >= 0) {
        append_base_digits(out, x, 16);
        return;
    }
    const std::string b = negative_binary(x);
    // negative_binary gives whole bytes, so groups of four come out even. For -5, 1111 and 1011
    // become F and B.
    for (std::size_t i = 0; i < b.size(); i += 4) {
        int v = 0;
        for (std::size_t k = i; k < i + 4; ++k) v = v * 2 + (b[k] - '0');
        out.push_back(base_digit_alphabet[v]);
    }
}

// A result of 0 sets no minimum, the same as when the argument is left out.
long read_min_digits(const za_obj& v) {
    long m = 0;
    try {
        m = v.as_int();
    } catch (const std::invalid_argument&) {
        msg::arg_error("输出中的最小位数，必须为正整数。");
    }
    if (m < 0) msg::arg_error("输出中的最小位数，必须为正整数。");
    return m;
}

// The rows of digit texts, right-aligned to the common width; the columns to the left of a
// row take its padding byte.
template <class Digits, class Pad>
void write_rows(const std::vector<double>& values, long min_digits, Digits digits, Pad pad, std::shared_ptr<za_obj>& out) {
    const long n = static_cast<long>(values.size());
    // Empty input gives a 0x0 char array, whatever the minimum digit count is.
    if (n == 0) {
        out = std::make_shared<za_obj>(ZA_CHAR, new matrix<char>(0, 0));
        return;
    }
    // The first pass collects the digits of all values in one buffer and finds the common width.
    // The output can be allocated only after that, because it depends on the longest text.
    text_grid g;
    g.rows = n;
    g.cols = 1;
    g.ends.reserve(values.size());
    long w = min_digits;
    for (long i = 0; i < n; ++i) {
        digits(g.bytes, values[static_cast<std::size_t>(i)]);
        g.close_cell();
        w = std::max(w, static_cast<long>(g.size(i)));
    }
    out = char_matrix(n, w, '0');
    char* o = out->payload<matrix<char>>().data();
    for (long i = 0; i < n; ++i) {
        const long len = static_cast<long>(g.size(i));
        const char p = pad(values[static_cast<std::size_t>(i)]);
        if (p != '0')
            for (long c = 0; c < w - len; ++c) o[i + c * n] = p;
        const char* src = g.bytes.data() + g.begin(i);
        // The digits go to the right end of the row: 5 and 10 in base 2 give 101 and 1010, so the
        // first row becomes 0101.
        for (long c = 0; c < len; ++c) o[i + (w - len + c) * n] = src[c];
    }
}

void check_digits_type(const za_obj& d) {
    if (!accepted_digits_type(d.type())) msg::arg_error("第一个参数不支持 '%s' 数据类型。", type_str(d.type()));
}

// dec2bin and dec2hex: the digits of each element, a negative row padded with its sign digit.
template <class Policy, class Digits>
void twos_complement_builtin(numtext_inputs& in, numtext_outputs& out, Digits digits, char negative_pad) {
    check_counts(in.size(), out.size(), 1, 2);
    check_digits_type(*in[0]);
    const long min_digits = in.size() == 2 ? read_min_digits(*in[1]) : 0;
    std::vector<double> values;
    gather_any<Policy>(*in[0], values);
    // A negative row is widened with its sign digit so that it keeps its value as two's
    // complement: next to the nine digits of 300, the 11111111 of -1 becomes 111111111.
    write_rows(values, min_digits, digits, [negative_pad](double x) { return x < 0 ? negative_pad : '0'; }, out[0]);
}

}  // namespace

}  // namespace numtext

void builtin_dec2bin(numtext_inputs& in, numtext_outputs& out) {
    numtext::twos_complement_builtin<numtext::bin_policy>(in, out, numtext::append_binary, '1');
}

void builtin_dec2hex(numtext_inputs& in, numtext_outputs& out) {
    // F is four sign bits: for -1 and 4096 the texts FF and 1000 share width 4, and the first row
    // becomes FFFF.
    numtext::twos_complement_builtin<numtext::hex_policy>(in, out, numtext::append_hex, 'F');
}

void builtin_dec2base(numtext_inputs& in, numtext_outputs& out) {
    using namespace numtext;
    check_counts(in.size(), out.size(), 2, 3);
    check_digits_type(*in[0]);
    long base = 0;
    try {
        base = in[1]->as_int();
    } catch (const std::invalid_argument&) {
        msg::arg_error("基数必须为介于 2 与 36 之间的整数值。");
    }
    // The upper limit keeps digit indices inside base_digit_alphabet, and the lower one excludes 0
    // and 1, for which repeated division fails or does not end.
    if (base < 2 || base > 36) msg::arg_error("基数必须为介于 2 与 36 之间的整数值。");
    const long min_digits = in.size() == 3 ? read_min_digits(*in[2]) : 0;
    std::vector<double> values;
    // base_policy limits the values to 0 through 2^53, so append_base_digits stays in its integer
    // branch, which is exact for each allowed base.
    gather_any<base_policy>(*in[0], values);
    const auto b = static_cast<unsigned>(base);
    write_rows(values, min_digits, [b](std::string& o, double x) { append_base_digits(o, x, b); },
               [](double) { return '0'; }, out[0]);
}

namespace numtext {

namespace {

// What sets binary and hexadecimal literals apart. bits_per_digit fixes the base as 1 <<
// bits_per_digit and is also used to count digits against a type suffix.
struct literal_kind {
    const char* word;
    char prefix;
    const char* digit_error;
    int bits_per_digit;
};

const literal_kind binary_kind{"二进制", 'b', "二进制文本必须由字符 0 和 1 组成。", 1};
const literal_kind hex_kind{"十六进制", 'x', "十六进制文本必须由字符 0-9 和 A-F 组成。", 4};

int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    // 99 is larger than any base in use, so a check against the base also rejects characters that
    // are no digits.
    return 99;
}

// Checks one text and gives its digits (prefix and suffix taken off) and whether it is a full
// two's complement pattern.
std::string_view parse_literal(std::string_view t, const literal_kind& kind, bool& is_signed) {
    std::size_t skip = 0;
    // Setting bit 0x20 folds the letter to lower case, so 0B and 0X work too. Only the kind's own
    // letter is a prefix: in hex, 0b1 is read as three digits and gives 177.
    if (t.size() >= 2 && t[0] == '0' && (t[1] | 0x20) == kind.prefix) skip = 2;
    // This also catches a bare prefix such as 0b, which has no digits after it.
    if (t.size() <= skip) throw std::invalid_argument(std::string(msg::tr(kind.word)) + msg::tr("文本不能为空。"));
    // Neither letter is a digit in base 2 or 16, so the first one found starts the type suffix.
    // Only lower case is recognised.
    const std::size_t letter = t.find_first_of("su", skip);
    is_signed = false;
    if (letter == std::string_view::npos) {
        const std::string_view digits = t.substr(skip);
        for (char c : digits)
            if (digit_value(c) >= (1 << kind.bits_per_digit)) msg::arg_error(kind.digit_error);
        return digits;
    }
    {
        if (skip == 0)
            msg::arg_error("在 %1$s 文本中使用类型后缀需要使用 0%2$c 前缀。", msg::tr(kind.word), kind.prefix);
        // strtoll needs a terminated string, which a view into the text does not provide.
        const std::string suffix(t.substr(letter + 1));
        char* after = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old value has to
        // be reset first.
        errno = 0;
        const long long width = std::strtoll(suffix.c_str(), &after, 10);
        if (after == suffix.c_str() || errno == ERANGE) msg::arg_error("无效的长度后缀。");
        if (width % 8 != 0 || width > 64) msg::arg_error(kind.digit_error);
        const long long count = static_cast<long long>(letter - skip);
        if (count * kind.bits_per_digit > width) msg::arg_error("对于指定的类型后缀，%s 文本的位数太多。", msg::tr(kind.word));
        // Only a pattern that fills the declared width has a sign bit: 0xFFs8 has 8 bits and is
        // signed, while 0xFs8 has 4 and stays 15.
        is_signed = t[letter] == 's' && count * kind.bits_per_digit == width;
    }
    const std::string_view digits = t.substr(skip, letter - skip);
    for (char c : digits)
        if (digit_value(c) >= (1 << kind.bits_per_digit)) msg::arg_error(kind.digit_error);
    return digits;
}

// The value of a digit text in a base: exact while it fits 64 bits, else the double sum.
double text_value(std::string_view t, unsigned base, bool is_signed, int bits_per_digit) {
    // The builtins report overflow of the 64-bit value. The partial result is then dropped and the
    // text is summed again in double.
    unsigned long p = 0;
    bool fits = true;
    for (char c : t)
        if (__builtin_mul_overflow(p, base, &p) || __builtin_add_overflow(p, static_cast<unsigned>(digit_value(c)), &p)) {
            fits = false;
            break;
        }
    if (!fits) {
        double sum = 0, weight = 1;
        // Zero digits add nothing, also where the weight has overflowed to Inf.
        for (std::size_t i = t.size(); i-- > 0;) {
            // Skipping zeros matters because 0 * Inf is NaN and would spoil the whole sum.
            if (const int d = digit_value(t[i])) sum += d * weight;
            weight *= base;
        }
        return sum;
    }
    const int k = static_cast<int>(t.size()) * bits_per_digit;
    // With the top bit set, 2^k is subtracted: 0xFBs8 gives p = 251 and k = 8, so the result is
    // 251 - 256 = -5. Bases other than 2 and 16 pass 0 bits and do not come here.
    if (is_signed && k > 0 && ((p >> (k - 1)) & 1u)) {
        // A shift by 64 is undefined, so the full width is reinterpreted as a signed integer
        // instead.
        if (k == 64) return static_cast<double>(static_cast<long>(p));
        return static_cast<double>(static_cast<long>(p) - (1L << k));
    }
    return static_cast<double>(p);
}

// The texts of the argument and a zero result of their shape; false when the argument is an
// empty array (the result is then 0x0 already).
// String elements are read in place, other texts from copies held in storage.
bool read_texts(const std::shared_ptr<const za_obj>& arg, std::vector<std::string>& storage,
                std::vector<std::string_view>& texts, std::shared_ptr<za_obj>& out) {
    const int t = arg->type();
    // An empty cell array is not covered by this test and goes on to the conversion below.
    if (((t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING) && is_empty(*arg)) {
        out = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(0, 0));
        return false;
    }
    if (t == ZA_STRING) {
        as_string_view_vector(texts, arg);
    } else {
        try {
            as_string_vector(storage, arg, false);
        } catch (const std::invalid_argument&) {
            msg::arg_error("第一个参数必须为字符数组、字符串数组、字符向量元胞数组。");
        }
        // The views point into storage, so the caller must keep storage alive and unchanged while
        // it uses texts.
        texts.assign(storage.begin(), storage.end());
    }
    out = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(getTextDimVec(arg)));
    return true;
}

void warn_above_flintmax(const matrix<double>& r) {
    for (long i = 0; i < r.size(); ++i)
        if (r.data()[i] > flintmax) {
            write_to_cout(msg::tr("警告：表示大于或等于 flintmax 的整数的输入可能无法精确地表示为双精度浮点值。"));
            // One warning is enough, however many values are above the limit.
            return;
        }
}

void literal_to_dec(numtext_inputs& in, numtext_outputs& out, const literal_kind& kind) {
    check_counts(in.size(), out.size(), 1, 1);
    std::vector<std::string> storage;
    std::vector<std::string_view> views;
    std::shared_ptr<za_obj> result;
    if (!read_texts(in[0], storage, views, result)) {
        out[0] = result;
        return;
    }
    bool any = false;
    for (const auto& t : views) any = any || !t.empty();
    if (!any) {
        // A single empty text gives a 0x0 result, while several that are all empty keep the zero
        // array of their shape. An empty text among filled ones is refused later by parse_literal.
        if (views.size() == 1) result = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(0, 0));
        out[0] = result;
        return;
    }
    // Every text is checked before any value is computed.
    std::vector<std::string_view> digits(views.size());
    std::vector<char> is_signed(views.size());
    for (std::size_t i = 0; i < views.size(); ++i) {
        bool s = false;
        // The stored digits are views into the original texts, with prefix and suffix left out by
        // position and nothing copied.
        digits[i] = parse_literal(views[i], kind, s);
        is_signed[i] = s;
    }
    matrix<double>& r = result->payload<matrix<double>>();
    const unsigned base = 1u << kind.bits_per_digit;
    for (std::size_t i = 0; i < views.size(); ++i)
        r.data()[i] = text_value(digits[i], base, is_signed[i], kind.bits_per_digit);
    warn_above_flintmax(r);
    // The output is assigned last, so a text that fails the checks leaves it untouched.
    out[0] = result;
}

}  // namespace

}  // namespace numtext

void builtin_bin2dec(numtext_inputs& in, numtext_outputs& out) { numtext::literal_to_dec(in, out, numtext::binary_kind); }

void builtin_hex2dec(numtext_inputs& in, numtext_outputs& out) { numtext::literal_to_dec(in, out, numtext::hex_kind); }

void builtin_base2dec(numtext_inputs& in, numtext_outputs& out) {
    using namespace numtext;
    check_counts(in.size(), out.size(), 2, 2);
    std::vector<std::string> storage;
    std::vector<std::string_view> texts;
    std::shared_ptr<za_obj> result;
    // Empty input returns before the base is looked at, so its 0x0 result does not depend on the
    // second argument.
    if (!read_texts(in[0], storage, texts, result)) {
        out[0] = result;
        return;
    }
    long base = 0;
    try {
        base = in[1]->as_int();
    } catch (const std::invalid_argument&) {
        msg::arg_error("基数必须为介于 2 与 36 之间的整数值。");
    }
    if (base < 2 || base > 36) msg::arg_error("基数必须为介于 2 与 36 之间的整数值。");
    for (const auto& t : texts) {
        // Unlike bin2dec and hex2dec, an empty text is an error even when it is the only one.
        if (t.empty()) msg::arg_error("输入字符串为空。");
        for (char c : t)
            if (digit_value(c) >= base) msg::arg_error("错误：非法的 N 进制字符。");
    }
    matrix<double>& r = result->payload<matrix<double>>();
    // No sign and 0 bits per digit switch off the two's complement step, so results are
    // non-negative: ZZ in base 36 gives 35 * 36 + 35 = 1295.
    for (std::size_t i = 0; i < texts.size(); ++i) r.data()[i] = text_value(texts[i], static_cast<unsigned>(base), false, 0);
    warn_above_flintmax(r);
    out[0] = result;
}

}  // namespace zelv::internal
