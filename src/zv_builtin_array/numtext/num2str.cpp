// num2str: numbers as a char matrix, one text row per array row, with a digit count or one
// printf conversion applied to every element.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "../convert/convert.hpp"
#include "num2str_format.hpp"
#include "numtext.hpp"
#include "one_conversion.hpp"

namespace zelv::internal {

const char* const k_num2str_help =
    "\n"
    "num2str 将数字转换为字符数组。\n"
    "\n"
    "    T = num2str(X) 将数值数组 X 转换为字符矩阵，每行文本对应 X 的一行；浮点数最多显示\n"
    "    与其量级相称的有效位数。\n"
    "    T = num2str(X, N) 最多使用 N 位有效数字。\n"
    "    T = num2str(X, FORMAT) 将格式 FORMAT 应用于 X 的每个元素。\n"
    "\n"
    "示例：\n"
    "    num2str(rand(2, 2), 3)\n"
    "    num2str(pi, '%.2f')     % '3.14'\n";

namespace numtext {

namespace {

// The plain text of one element: integers in decimal, floating values with p significant
// digits, complex values as real part, sign and imaginary part with "i".
template <class T>
void append_plain(std::string& out, const T& x, int p) {
    if constexpr (std::is_same_v<T, bool>) {
        out.push_back(x ? '1' : '0');
    } else if constexpr (std::is_same_v<T, std::string>) {
        out += x;
    } else if constexpr (is_complex<T>::value) {
        append_plain(out, x.real(), p);
        // A negative imaginary part brings its own minus sign, so "+" is written only for the
        // others. NaN compares false with 0 and needs its own test.
        if (x.imag() >= 0 || std::isnan(x.imag())) out.push_back('+');
        append_plain(out, x.imag(), p);
        out.push_back('i');
    } else if constexpr (std::is_floating_point_v<T>) {
        append_general(out, static_cast<double>(x), p);
    } else {
        append_integer(out, x);
    }
}

// Texts of every element, row by row, and the widths of the first column and of all cells.
template <class T>
text_grid plain_texts(const matrix<T>& m, int p, std::size_t& first_width, std::size_t& all_width) {
    text_grid g;
    g.rows = m.rows();
    // Dimensions past the second fold into the columns, so a 2x3x4 array gives 2 rows of 12 cells.
    // The row count must not be zero here; num2str_matrix returns early for empty arrays.
    g.cols = m.size() / g.rows;
    g.ends.reserve(static_cast<std::size_t>(m.size()));
    const T* d = m.data();
    for (long r = 0; r < g.rows; ++r)
        for (long c = 0; c < g.cols; ++c) {
            // The array is stored by columns while the grid takes cells by rows, hence the two
            // different index formulas in this loop.
            append_plain(g.bytes, d[r + c * g.rows], p);
            g.close_cell();
            const std::size_t len = g.size(r * g.cols + c);
            all_width = std::max(all_width, len);
            if (c == 0) first_width = std::max(first_width, len);
        }
    return g;
}

// The class of the conversion letter fixes the C++ type of the argument, which has to agree with
// the letter in the format.
enum class conv_class { signed_int, unsigned_int, floating, character, text };

conv_class class_of(char letter) {
    switch (letter) {
        case 'd': case 'i': return conv_class::signed_int;
        case 'o': case 'u': case 'x': case 'X': return conv_class::unsigned_int;
        case 'c': return conv_class::character;
        case 's': return conv_class::text;
        // Only letters that passed check_num2str_format get here, so what remains is f, F, e, E, g
        // or G.
        default: return conv_class::floating;
    }
}

// An element as the argument of a conversion class: integers by their low 32 (or 8) bits,
// floating values truncated toward zero with the out-of-range answers fixed, never by an
// undefined conversion.
template <conv_class K, class T>
auto class_argument(T x) {
    if constexpr (K == conv_class::floating) {
        return static_cast<double>(x);
    } else if constexpr (K == conv_class::text) {
        if constexpr (std::is_same_v<T, bool>) return std::string(x ? "1" : "0");
        else if constexpr (sizeof(T) == 1) return std::string(1, static_cast<char>(x));
        else if constexpr (std::is_floating_point_v<T>) {
            std::string t;
            append_one(t, "%g", static_cast<double>(x));
            return t;
        } else {
            std::string t;
            append_integer(t, x);
            return t;
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        // 0 and 1 read the same as signed or unsigned, so one int return serves the integer and
        // character classes.
        return static_cast<int>(x);
    } else if constexpr (std::is_floating_point_v<T>) {
        if constexpr (K == conv_class::unsigned_int) {
            bool ok = false;
            const std::int64_t t = trunc_to_int64(x, ok);
            // Going through 64 bits keeps the low 32 bits of negative values: -1.0 becomes
            // 4294967295. Where trunc_to_int64 fails it returns 0, so ok needs no test.
            return static_cast<std::uint32_t>(static_cast<std::uint64_t>(t));
        } else if constexpr (K == conv_class::signed_int) {
            return trunc_to_int32(x);
        } else {
            // The low byte survives: 321.0 is 0x141 and gives 0x41, "A". NaN and values outside
            // the 32-bit range become INT32_MIN, whose low byte is 0.
            return static_cast<int>(static_cast<unsigned char>(trunc_to_int32(x) & 0xFF));
        }
    } else if constexpr (K == conv_class::unsigned_int) {
        return static_cast<std::uint32_t>(x);
    } else if constexpr (K == conv_class::signed_int) {
        // Wide integers wrap to their low 32 bits, so 4294967301 prints as 5.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(x));
    } else {
        return static_cast<int>(static_cast<unsigned char>(x));
    }
}

// The format text applied to one real value: text before, the conversion, text after.
template <conv_class K, class T>
void apply_format(std::string& out, const num2str_format& f, T x) {
    out += f.prefix;
    // The temporary string lives until the end of this statement, long enough for append_one to
    // read its characters. Text ends at a zero byte, so a one-byte integer 0 adds nothing under
    // "%s".
    if constexpr (K == conv_class::text) append_one(out, f.spec, class_argument<K>(x).c_str());
    else append_one(out, f.spec, class_argument<K>(x));
    out += f.suffix;
}

template <conv_class K, class T>
void append_cell(std::string& out, const num2str_format& f, const T& x) {
    if constexpr (std::is_same_v<T, std::string>) {
        // String elements are copied as they are; the prefix, conversion and suffix are not
        // applied to them.
        out += x;
    } else if constexpr (is_complex<T>::value) {
        // Both parts get the whole format, surrounding text included: 1+2i under "a%d" gives
        // "a1+a2i".
        apply_format<K>(out, f, x.real());
        if (x.imag() >= 0 || std::isnan(x.imag())) out.push_back('+');
        apply_format<K>(out, f, x.imag());
        out.push_back('i');
    } else {
        apply_format<K>(out, f, x);
    }
}

// Cells under the format, row by row; the first column loses its leading blanks, the last its
// trailing ones, and the three widths follow the cells.
template <conv_class K, class T>
text_grid cells_under(const matrix<T>& m, const num2str_format& f, std::size_t& first, std::size_t& all,
                      std::size_t& last) {
    text_grid g;
    g.rows = m.rows();
    g.cols = m.size() / g.rows;
    g.ends.reserve(static_cast<std::size_t>(m.size()));
    const T* d = m.data();
    std::string& b = g.bytes;
    for (long r = 0; r < g.rows; ++r)
        for (long c = 0; c < g.cols; ++c) {
            const std::size_t start = b.size();
            append_cell<K>(b, f, d[r + c * g.rows]);
            // Trimming stops at start, so it cannot eat into the previous cell. With a single
            // column the cell is both first and last and loses blanks at both ends.
            if (c + 1 == g.cols) {
                while (b.size() > start && b.back() == ' ') b.pop_back();
                last = std::max(last, b.size() - start);
            }
            if (c == 0) {
                std::size_t k = start;
                while (k < b.size() && b[k] == ' ') ++k;
                // The cell being trimmed is still the tail of the buffer, so erasing here leaves
                // the recorded ends of earlier cells valid.
                b.erase(start, k - start);
                first = std::max(first, b.size() - start);
            }
            all = std::max(all, b.size() - start);
            // The cell is closed only after trimming, because close_cell records the current
            // buffer size as its end.
            g.close_cell();
        }
    return g;
}

template <class T>
text_grid format_cells(const matrix<T>& m, const num2str_format& f, std::size_t& first, std::size_t& all,
                       std::size_t& last) {
    // Turns the letter, known only at run time, into a template argument, so that each cell loop
    // is compiled for one argument type.
    switch (class_of(f.letter)) {
        case conv_class::signed_int: return cells_under<conv_class::signed_int>(m, f, first, all, last);
        case conv_class::unsigned_int: return cells_under<conv_class::unsigned_int>(m, f, first, all, last);
        case conv_class::character: return cells_under<conv_class::character>(m, f, first, all, last);
        case conv_class::text: return cells_under<conv_class::text>(m, f, first, all, last);
        default: return cells_under<conv_class::floating>(m, f, first, all, last);
    }
}

// Lays the grid out in a char matrix: column c takes width(c) bytes plus gap(c) blanks after
// it; the text sits at its right edge, or its left with left set.
template <class Width, class Gap>
std::shared_ptr<za_obj> lay_out(const text_grid& g, long w, bool left, Width width, Gap gap) {
    // The matrix starts out full of blanks, so padding and gaps are never written; the loops below
    // only place the cell texts.
    auto result = char_matrix(g.rows, w, ' ');
    char* o = result->payload<matrix<char>>().data();
    const long rows = g.rows;
    for (long r = 0; r < rows; ++r) {
        long col = 0;
        for (long c = 0; c < g.cols; ++c) {
            const long k = r * g.cols + c;
            const long len = static_cast<long>(g.size(k));
            const long cw = static_cast<long>(width(c));
            // Each width must be at least the longest text in its column, or a right-aligned text
            // would start before col. With width 5, "42" starts at col + 3.
            long at = left ? col : col + cw - len;
            // Characters of one text row lie rows bytes apart, since the char matrix is stored by
            // columns too.
            for (std::size_t b = g.begin(k), e = g.end(k); b < e; ++b, ++at) o[r + at * rows] = g.bytes[b];
            col += cw + gap(c);
        }
    }
    return result;
}

template <class T>
void num2str_matrix(const matrix<T>& m, std::shared_ptr<za_obj>& out, long precision, const std::string& format) {
    // Empty input is answered before the format is examined, so a format with two conversions
    // raises no error for it.
    if (m.is_empty()) {
        out = std::make_shared<za_obj>(ZA_CHAR, new matrix<char>(0, 0));
        return;
    }
    std::size_t first = 0, all = 0, last = 0;
    // An empty format means digit-count mode; builtin_num2str has already dealt with format
    // arguments that are empty or begin with NUL.
    if (format.empty()) {
        const text_grid g = plain_texts(m, static_cast<int>(static_cast<std::int32_t>(precision)), first, all);
        long w = 0;
        // The first column has its own width and every later one takes all plus two blanks. With
        // first 1, all 3 and three columns that is (3 + 2) * 2 + 1 = 11.
        if (__builtin_mul_overflow(static_cast<long>(all) + 2, g.cols - 1, &w) ||
            __builtin_add_overflow(w, static_cast<long>(first), &w))
            msg::arg_error("请求的数组超过允许的最大变量大小。");
        const long cols = g.cols;
        out = lay_out(
            g, w, false, [&](long c) { return c == 0 ? first : all; },
            [&](long c) { return c + 1 < cols ? 2L : 0L; });
        return;
    }
    const num2str_format f = check_num2str_format(format);
    if (!f.accepted) {
        // Text without an accepted conversion is itself the result, once, whatever the size of the
        // array; its "%%" pairs stay as written.
        out = std::make_shared<za_obj>(format.c_str(), ZA_CHAR);
        return;
    }
    const text_grid g = format_cells(m, f, first, all, last);
    const long cols = g.cols;
    long w = static_cast<long>(first);
    // The inner columns share the width all, while the first and last have their own: first 2, all
    // 4, last 3 and four columns give 4 * 2 + 2 + 3 = 13. A single column keeps w at first.
    if (cols > 1 && (__builtin_mul_overflow(static_cast<long>(all), cols - 2, &w) ||
                     __builtin_add_overflow(w, static_cast<long>(first + last), &w)))
        msg::arg_error("请求的数组超过允许的最大变量大小。");
    // No gap is added between columns, so any separation has to come from the format, such as the
    // field width in "%6.2f".
    out = lay_out(
        g, w, f.left,
        [&](long c) { return c == 0 ? first : c + 1 == cols ? last : all; }, [](long) { return 0L; });
}

// Digits before the point of the largest element, plus 4; 16 from 12 digits on; 4 for an
// empty array or one holding +Inf.
template <class T>
long default_precision(const matrix<T>& m) {
    using R = typename std::conditional_t<is_complex<T>::value, T, std::complex<T>>::value_type;
    // These are 2^23 and 2^52, from where on a float or double has no fractional part and floor
    // would change nothing.
    const R limit = std::is_same_v<R, float> ? R(8388608) : R(4503599627370496.0);
    auto digits_of = [&](R l) {
        if (std::fabs(l) < limit) l = std::floor(l);
        const R t = l + R(1);
        // For zero log10 gives -Inf, and for NaN the comparison is false, so both count as one
        // digit.
        return t > R(1) ? t : R(1);
    };
    double most = 0;
    const T* d = m.data();
    for (long k = 0; k < m.size(); ++k) {
        R l;
        if constexpr (is_complex<T>::value) {
            const R a = std::log10(d[k].real()), b = std::log10(d[k].imag());
            l = b > a ? b : a;
        } else {
            l = std::log10(d[k]);
        }
        const double dd = static_cast<double>(digits_of(l));
        if (dd > most) most = dd;
    }
    if (m.size() == 0 || std::isinf(most)) return 4;
    const long k = static_cast<long>(most);
    // For 1234.5, log10 is about 3.09, so there are 4 digits and the precision is 8. The two
    // branches meet at 12, where k + 4 would also be 16.
    return k < 12 ? k + 4 : 16;
}

// The range test depends on the order of the type codes between ZA_INT8 and ZA_LOGICAL.
bool accepted_x(int t) { return (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || is_sparse(t); }

}  // namespace

}  // namespace numtext

void builtin_num2str(numtext_inputs& in, numtext_outputs& out) {
    using namespace numtext;
    check_counts(in.size(), out.size(), 1, 2);
    const za_obj& x = *in[0];
    if (!accepted_x(x.type())) msg::arg_error("输入必须为数值。");
    // -1 stands for "no digit count", so an explicit -1 also selects the default precision. Other
    // negative counts pass through, and append_general treats them as 6.
    long precision = -1;
    std::string format;
    if (in.size() == 2) {
        const std::optional<long> digits = in[1]->try_as_int();
        if (digits) precision = *digits;
        if (!digits) {
            std::optional<std::string> text = in[1]->try_as_string();
            if (!text) msg::arg_error("第二个参数必须为字符向量、字符串标量或数值。");
            format = std::move(*text);
            if (format.empty()) msg::arg_error("'' 是无效格式。");
        } else if (precision > max_field) {
            msg::arg_error("格式无效。");
        }
    }
    if (is_sparse(x.type())) {
        numtext_inputs full_in{in[0]};
        numtext_outputs full_out{za_obj::make_void()};
        builtin_full(full_in, full_out);
        // The call starts over on the full array, and the second argument is passed on unparsed to
        // be read again.
        numtext_inputs again{full_out[0]};
        if (in.size() == 2) again.push_back(in[1]);
        builtin_num2str(again, out);
        return;
    }
    // Char input comes back as a copy, but only after the second argument was read, so a bad one
    // still raises an error.
    if (x.type() == ZA_CHAR) {
        out[0] = std::make_shared<za_obj>(x);
        return;
    }
    // The format is read up to its first NUL byte; one that starts with it gives its own (empty) text.
    const bool has_format = !format.empty();
    format.resize(std::strlen(format.c_str()));
    if (has_format && format.empty()) {
        out[0] = std::make_shared<za_obj>(ZA_CHAR, new matrix<char>(0, 0));
        return;
    }
    with_dense(x, [&](const auto& m) {
        using T = typename std::decay_t<decltype(m)>::value_type;
        long p = precision;
        // Integers, logicals and strings ignore the precision, so -1 may reach them unchanged.
        if constexpr (std::is_floating_point_v<T> || is_complex<T>::value)
            if (p == -1) p = default_precision(m);
        num2str_matrix(m, out[0], p, format);
        return 0;
    });
}

}  // namespace zelv::internal
