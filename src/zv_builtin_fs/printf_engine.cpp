/*
 * Turns a format and a list of values into text in the manner of C's printf, with the format
 * reused while values remain. Inputs are first flattened to one entry per number or whole text,
 * since the parser needs their count; the unescaped format is then parsed into literal and
 * conversion items, and both lists are walked together. Each conversion resolves its star values
 * into a Field and goes to the printer of its class, which picks a C conversion that fits the
 * value. The flattened values point into the inputs, which must outlive the formatting.
 */
#include "printf_engine.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <limits>
#include <regex>
#include <stdexcept>

#include <zelvara/zv_builtin_base/printf_conversion.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>

namespace zelv::fs {

namespace {

// A range test, so it depends on the numeric type codes standing together in the enumeration.
bool is_numeric_code(za_type t) { return t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE; }

// Calls f with the matrix in its real element type. The second callback reads the payload as
// single complex, so v must already be known to be numeric.
template <class F>
auto with_matrix(const za_obj& v, F&& f) {
    return visit_dense<is_dense_numeric>(
        v.type(), [&]<class T>() { return f(v.payload<matrix<T>>()); },
        [&] { return f(v.payload<matrix<std::complex<float>>>()); });
}

// A number as the conversions see it: exact integers stay integers.
struct Number {
    enum Kind { Signed, Unsigned, Real } kind = Real;
    long long i = 0;
    unsigned long long u = 0;
    double d = 0;

    // 64-bit integers beyond 2^53 may be rounded here, so the integer conversions read i and u
    // directly.
    double as_double() const { return kind == Signed ? double(i) : kind == Unsigned ? double(u) : d; }
};

template <class T>
Number number_of(T x) {
    Number n;
    if constexpr (std::is_same_v<T, std::complex<double>> || std::is_same_v<T, std::complex<float>>) {
        // Only the real part of a complex number is formatted.
        n.d = x.real();
    } else if constexpr (std::is_floating_point_v<T>) {
        n.d = x;
    } else if constexpr (std::is_same_v<T, unsigned long>) {
        // Unsigned long is the one integer type whose values may not fit long long. Smaller
        // unsigned types go to the signed branch without loss: a uint32 of 4294967295 stays that
        // number.
        n.kind = Number::Unsigned;
        n.u = x;
    } else {
        n.kind = Number::Signed;
        n.i = x;
    }
    return n;
}

// A numeric element, or the first byte of a char row read as a signed 8-bit number.
Number read_number(const FormatArg& a) {
    // Needs at least one byte. apply_item skips empty values before it calls a printer, and the
    // printers handle string values before they come here.
    if (a.value->type() == ZA_CHAR) {
        Number n;
        n.kind = Number::Signed;
        n.i = static_cast<signed char>(a.value->payload<matrix<char>>().data()[0]);
        return n;
    }
    return with_matrix(*a.value, [&](const auto& m) {
        using T = typename std::decay_t<decltype(m)>::value_type;
        return number_of(static_cast<const T*>(a.elems)[a.index]);
    });
}

// True for a value without elements. Its conversion then prints nothing but still uses up the
// value.
bool is_whole_empty(const FormatArg& a) {
    if (a.elems) return false;
    const za_type t = a.value->type();
    if (t == ZA_CHAR) return a.value->payload<matrix<char>>().is_empty();
    if (is_numeric_code(t)) return true;  // numeric values are whole only when empty
    return false;
}

constexpr std::uint64_t no_limit = std::numeric_limits<std::uint64_t>::max();

// A conversion with its width and precision resolved, star values included. Sizes beyond 64 bits
// are kept as the largest one: no text of that size can be made.
struct Field {
    std::string flags;
    bool has_width = false;
    std::uint64_t width = 0;
    bool has_precision = false;
    std::uint64_t precision = 0;
    char conv = 'd';

    bool has(char flag) const { return flags.find(flag) != std::string::npos; }
};

// Reads digits from s[p] on and leaves p behind them; without a digit the result is 0. The test
// runs before the multiplication, so a number beyond 64 bits sticks at the largest value instead
// of wrapping, and further digits keep it there.
std::uint64_t digits_value(const std::string& s, std::size_t& p) {
    std::uint64_t v = 0;
    for (; p < s.size() && s[p] >= '0' && s[p] <= '9'; ++p) {
        const unsigned d = static_cast<unsigned>(s[p] - '0');
        v = v > (no_limit - d) / 10 ? no_limit : v * 10 + d;
    }
    return v;
}

// A star value: an integer-valued real scalar, read exactly for the integer classes.
struct Star {
    // The sign is kept apart from the size, so both the lowest int64 and the highest uint64 fit.
    bool negative = false;
    std::uint64_t magnitude = 0;
};

// False when the value is not an integer scalar (the output then ends); an infinite value is not
// a size at all.
bool read_star(const FormatArg& a, Star& star) {
    const za_type t = a.value->type();
    if (t == ZA_STRING || t == ZA_CHAR || !a.elems || t == ZA_COMPLEX_DOUBLE || t == ZA_COMPLEX_SINGLE) return false;
    const Number n = read_number(a);
    if (n.kind == Number::Unsigned) {
        star.magnitude = n.u;
    } else if (n.kind == Number::Signed) {
        star.negative = n.i < 0;
        // Subtracting in unsigned arithmetic also works for the lowest int64, whose negation would
        // overflow: it gives 2^63.
        star.magnitude = star.negative ? 0 - static_cast<std::uint64_t>(n.i) : static_cast<std::uint64_t>(n.i);
    } else {
        if (std::isinf(n.d)) throw std::invalid_argument(tr("格式无效。"));
        // Written as a negated equality so that NaN, which equals nothing, is refused together
        // with fractions.
        if (!(n.d == std::trunc(n.d))) return false;
        star.negative = n.d < 0;
        const double m = std::fabs(n.d);
        // Converting a double of 2^64 or more to a 64-bit integer is undefined, so it is capped
        // first.
        star.magnitude = m >= 18446744073709551616.0 ? no_limit : static_cast<std::uint64_t>(m);
    }
    return true;
}

// The item's specification with its star values put in: a negative width left-justifies and a
// negative precision counts as none, as in C.
bool resolve_field(const FormatItem& item, const FormatArg* stars, Field& f) {
    // The text has passed the grammar in parseFormat, so it starts with '%' and what follows width
    // and precision is the conversion letter. Star values are taken from stars in the order they
    // are written, width before precision.
    const std::string& s = item.text;
    std::size_t p = 1;
    while (p < s.size() && std::strchr("-+ 0#", s[p])) f.flags.push_back(s[p++]);
    int next_star = 0;
    if (s[p] == '*') {
        Star w;
        if (!read_star(stars[next_star++], w)) return false;
        // A width of -5 for "%*d" acts like "%-5d".
        if (w.negative && !f.has('-')) f.flags.push_back('-');
        f.has_width = true;
        f.width = w.magnitude;
        ++p;
    } else if (s[p] >= '0' && s[p] <= '9') {
        f.has_width = true;
        f.width = digits_value(s, p);
    }
    if (s[p] == '.') {
        ++p;
        if (s[p] == '*') {
            Star q;
            if (!read_star(stars[next_star++], q)) return false;
            f.has_precision = !q.negative;
            f.precision = q.magnitude;
            ++p;
        } else {
            // A dot without digits means precision 0, as in "%.f".
            f.has_precision = true;
            f.precision = digits_value(s, p);
        }
    }
    f.conv = s[p];
    return true;
}

// Widths and precisions up to this size go to the formatter as they are; above it the formatter
// only shows where its padding and its further digits go.
constexpr std::uint64_t direct_field = 4096;

// Room for `bytes` more bytes of output, or the out-of-memory error. The text is copied once
// into the result value, so both are held at once.
void reserve_output(std::string& out, std::uint64_t bytes) {
    // Small additions are left to the string's own growth. Larger ones are checked up front, so a
    // huge width fails with the out-of-memory error before any padding is written.
    if (bytes <= direct_field) return;
    // total is the output's size after the addition and both is twice that, for the text and its
    // copy. An overflow in either sum counts as too large.
    std::uint64_t total = 0, both = 0;
    if (__builtin_add_overflow(static_cast<std::uint64_t>(out.size()), bytes, &total) ||
        __builtin_mul_overflow(total, std::uint64_t{2}, &both))
        throw zelv::internal::insufficient_memory(bytes);
    if (zelv::internal::beyond_physical_memory(both) || total > out.max_size())
        throw zelv::internal::insufficient_memory(bytes);
    // A refused allocation is turned into the same error that the checks above raise.
    try {
        out.reserve(static_cast<std::size_t>(total));
    } catch (const std::bad_alloc&) {
        throw zelv::internal::insufficient_memory(bytes);
    } catch (const std::length_error&) {
        throw zelv::internal::insufficient_memory(bytes);
    }
}

std::uint64_t padding_for(const Field& f, std::uint64_t length) {
    return f.has_width && f.width > length ? f.width - length : 0;
}

// A text written through the field: precision counts bytes, the width pads with spaces. Every
// byte is data, NUL included.
int append_text(std::string& out, const Field& f, std::string_view text) {
    // The precision cuts first and the width pads what is left: "%6.2s" with "abc" gives four
    // spaces and "ab". The 0 flag has no effect here.
    if (f.has_precision && f.precision < text.size()) text = text.substr(0, static_cast<std::size_t>(f.precision));
    const std::uint64_t pad = padding_for(f, text.size());
    std::uint64_t bytes = text.size();
    if (__builtin_add_overflow(bytes, pad, &bytes)) throw zelv::internal::insufficient_memory(no_limit);
    reserve_output(out, bytes);
    const bool left = f.has('-');
    if (!left) out.append(static_cast<std::size_t>(pad), ' ');
    out.append(text);
    if (left) out.append(static_cast<std::size_t>(pad), ' ');
    return 0;
}

// Rebuilds a specification such as "%-8.3lld" and appends its result to out. The length text must
// fit V: "ll" for the long long types and an empty one for double, since a mismatch is undefined
// in printf. Returns false when the formatter reports an error.
template <class V>
bool format_once(std::string& out, const Field& f, const char* length, bool with_width, std::uint64_t width,
                 std::uint64_t precision, V v) {
    std::string spec = "%" + f.flags;
    if (with_width) spec += std::to_string(width);
    if (f.has_precision) spec += "." + std::to_string(precision);
    spec += length;
    spec.push_back(f.conv);
    return zelv::internal::append_conversion(out, spec.c_str(), v) >= 0;
}

// The first place where `longer`, made by one more character of width or precision, differs.
std::size_t first_difference(const std::string& shorter, const std::string& longer) {
    // longer must be at least as long as shorter. If shorter is its beginning, the result is
    // shorter's size, which means the extra character stands at the end. "-5" against "-05" gives
    // 1, the place behind the sign.
    std::size_t k = 0;
    while (k < shorter.size() && shorter[k] == longer[k]) ++k;
    return k;
}

// One numeric conversion. Beyond direct_field the text is made with direct_field and grown: one
// more place of precision adds one character at one place (the digits of a double end long
// before), and the padding's place and character are those of a field one character wider.
template <class V>
int append_number(std::string& out, const Field& f, const char* length, V v) {
    // With width 6000 and precision 5000, %f of 1.5 takes this path: the core has 4098 characters,
    // 904 zeros are added for the missing precision, and 998 spaces fill the remaining width.
    const bool wide = f.has_width && f.width > direct_field;
    const bool precise = f.has_precision && f.precision > direct_field;
    if (!wide && !precise) return format_once(out, f, length, f.has_width, f.width, f.precision, v) ? 0 : -1;
    const std::uint64_t precision = std::min(f.precision, direct_field);
    std::string core;
    if (!format_once(core, f, length, false, 0, precision, v)) return -1;
    // With no further digits these defaults make the later insertion add nothing.
    std::size_t digits_at = core.size();
    std::uint64_t digits = 0;
    char digit = '0';
    // Past the digits a double has, %g drops its trailing zeros: its text is already complete.
    const bool complete = (f.conv == 'g' || f.conv == 'G') && !f.has('#');
    if (precise && !complete) {
        std::string longer;
        if (!format_once(longer, f, length, false, 0, precision + 1, v)) return -1;
        // Text that does not grow by exactly one character has no place for more digits and stays
        // as it is. Under %e the place found lies before the exponent, under %d before the
        // number's own digits.
        if (longer.size() == core.size() + 1) {
            digits_at = first_difference(core, longer);
            digits = f.precision - precision;
            digit = longer[digits_at];
        }
    }
    std::uint64_t length_now = core.size();
    if (__builtin_add_overflow(length_now, digits, &length_now)) throw zelv::internal::insufficient_memory(no_limit);
    const std::uint64_t pad = padding_for(f, length_now);
    bool pad_at_end = true;
    std::size_t pad_at = core.size();
    char pad_char = ' ';
    if (pad > 0) {
        std::string padded;
        // A field one character wider than the core shows where C pads and with what: spaces in
        // front, zeros behind the sign, or spaces at the end for '-'. The flags need no separate
        // handling.
        if (!format_once(padded, f, length, true, core.size() + 1, precision, v)) return -1;
        pad_at = first_difference(core, padded);
        pad_char = padded[pad_at];
        pad_at_end = pad_at == core.size();
    }
    std::uint64_t bytes = length_now;
    if (__builtin_add_overflow(bytes, pad, &bytes)) throw zelv::internal::insufficient_memory(no_limit);
    reserve_output(out, bytes);
    // Copies the core up to `at`, then adds the repeated character. from remembers how much of the
    // core is written, so places must be given in ascending order.
    const auto grow = [&](std::size_t at, std::uint64_t count, char c, std::size_t& from) {
        out.append(core, from, at - from);
        out.append(static_cast<std::size_t>(count), c);
        from = at;
    };
    std::size_t from = 0;
    // At an equal place the padding comes first, so the added digits stay next to the number they
    // belong to.
    if (!pad_at_end && pad_at <= digits_at) {
        grow(pad_at, pad, pad_char, from);
        grow(digits_at, digits, digit, from);
        out.append(core, from, std::string::npos);
    } else {
        grow(digits_at, digits, digit, from);
        if (pad_at_end) {
            out.append(core, from, std::string::npos);
            out.append(static_cast<std::size_t>(pad), pad_char);
        } else {
            grow(pad_at, pad, pad_char, from);
            out.append(core, from, std::string::npos);
        }
    }
    return 0;
}

Field with_conversion(Field f, char conv) {
    f.conv = conv;
    return f;
}

// A value that is not finite, as a text through the field's flags and width.
int print_nonfinite(std::string& out, Field f, double d) {
    // The precision is dropped because append_text would cut the word: "%.2d" would show "In" for
    // an infinite value.
    f.has_precision = false;
    return append_text(out, f, std::isnan(d) ? "NaN" : d > 0 ? "Inf" : "-Inf");
}

// A value that an integer conversion cannot show: with %e when it has a fraction, as a whole
// number in fixed notation beyond the 64-bit range.
int print_inexact(std::string& out, Field f, double d) {
    // 3000000000.5 under %d gives 3.000000e+09. The given precision was meant for an integer, so
    // C's default of six places applies.
    if (d != std::trunc(d)) {
        f.has_precision = false;
        return append_number(out, with_conversion(f, 'e'), "", d);
    }
    // With '#', %.0f would end in a decimal point, which a whole number should not show. 1e20
    // prints as 100000000000000000000.
    f.flags.erase(std::remove(f.flags.begin(), f.flags.end(), '#'), f.flags.end());
    f.has_precision = true;
    f.precision = 0;
    return append_number(out, with_conversion(f, 'f'), "", d);
}

// A negative value beyond the 32-bit range under o, u, x or X: its signed decimal.
int print_signed_decimal(std::string& out, Field f, long long s) {
    // '#' has no defined meaning for %d in C, so it is removed. -3000000000 under %x prints as
    // -3000000000.
    f.flags.erase(std::remove(f.flags.begin(), f.flags.end(), '#'), f.flags.end());
    return append_number(out, with_conversion(f, 'd'), "ll", s);
}

constexpr double two_63 = 9223372036854775808.0;
constexpr double two_64 = 18446744073709551616.0;

// Prints %d and %i. Integer classes are shown exactly, while doubles are first checked for a range
// in which the cast to long long is defined.
int printSigned(std::string& out, const Field& f, const FormatArg& v) {
    if (v.value->type() == ZA_STRING) throw std::invalid_argument(tr("无法从 string 转换为 int64。"));
    const Number n = read_number(v);
    if (n.kind == Number::Signed) return append_number(out, f, "ll", n.i);
    if (n.kind == Number::Unsigned) {
        // Values up to the int64 limit stay signed, which keeps the '+' and space flags working.
        // Larger ones need %u, where 2^63 prints as 9223372036854775808.
        if (n.u <= static_cast<unsigned long long>(LLONG_MAX))
            return append_number(out, f, "ll", static_cast<long long>(n.u));
        return append_number(out, with_conversion(f, 'u'), "ll", n.u);
    }
    if (!std::isfinite(n.d)) return print_nonfinite(out, f, n.d);
    const double t = std::trunc(n.d);
    // In the 32-bit range a fraction is cut off; beyond it only whole numbers print as integers.
    if (t >= INT_MIN && t <= INT_MAX) return append_number(out, f, "ll", static_cast<long long>(t));
    // The bounds differ because -2^63 fits into long long and 2^63 does not.
    if (n.d != t || t < -two_63 || t >= two_63) return print_inexact(out, f, n.d);
    return append_number(out, f, "ll", static_cast<long long>(t));
}

int printUnsigned(std::string& out, const Field& f, const FormatArg& v) {
    if (v.value->type() == ZA_STRING) throw std::invalid_argument(tr("无法从 string 转换为 uint64。"));
    const Number n = read_number(v);
    // Negative values down to the int32 range wrap modulo 2^32, as 32-bit conversions show them;
    // below it they keep their sign.
    const auto from_signed = [&](long long s) {
        // Under %u, -1 gives 4294967295 and under %x ffffffff, while -3000000000 keeps its sign.
        if (s >= 0) return append_number(out, f, "ll", static_cast<unsigned long long>(s));
        if (s >= INT_MIN)
            return append_number(out, f, "ll", static_cast<unsigned long long>(static_cast<unsigned int>(s)));
        return print_signed_decimal(out, f, s);
    };
    if (n.kind == Number::Signed) return from_signed(n.i);
    if (n.kind == Number::Unsigned) return append_number(out, f, "ll", n.u);
    if (!std::isfinite(n.d)) return print_nonfinite(out, f, n.d);
    const double t = std::trunc(n.d);
    // The fraction is cut before the sign is looked at, so -1.5 is treated as -1 and prints
    // 4294967295 under %u.
    if (t >= INT_MIN && t <= UINT_MAX) return from_signed(static_cast<long long>(t));
    if (n.d != t || t < -two_63 || t >= two_64) return print_inexact(out, f, n.d);
    // Only whole numbers outside the 32-bit range get here: positive ones below 2^64, or negative
    // ones down to -2^63.
    if (t > 0) return append_number(out, f, "ll", static_cast<unsigned long long>(t));
    return print_signed_decimal(out, f, static_cast<long long>(t));
}

// A string value prints as a bare NaN, without the field's width or flags. Other values are
// converted to double, so a char row shows the code of its first byte: 'A' gives 65.000000 under
// %f.
int printFloating(std::string& out, const Field& f, const FormatArg& v) {
    if (v.value->type() == ZA_STRING) {
        out += "NaN";
        return 0;
    }
    double d = read_number(v).as_double();
    // A NaN prints without the sign bit it happens to carry.
    if (std::isnan(d)) d = std::fabs(d);
    return append_number(out, f, "", d);
}

// Writes exactly one byte through the field. A string must hold exactly one byte, so a character
// that takes several in UTF-8 is refused.
int printCharacter(std::string& out, Field f, const FormatArg& v) {
    char byte = 0;
    if (v.value->type() == ZA_STRING) {
        const std::string& s = v.value->payload<matrix<std::string>>().data()[0];
        if (s.size() != 1) throw std::invalid_argument(tr("无法将 'string' 元素转换为恰好是一个 'char' 类型的元素。"));
        byte = s[0];
    } else {
        const Number n = read_number(v);
        long long x = n.kind == Number::Signed ? n.i : n.kind == Number::Unsigned ? static_cast<long long>(n.u) : 0;
        if (n.kind == Number::Real) {
            const double t = std::trunc(n.d);
            // The limit lies just below 2^63, which keeps the cast defined. NaN, infinities and
            // larger numbers give byte 0.
            x = std::isfinite(t) && std::fabs(t) < 9.2e18 ? static_cast<long long>(t) : 0;
        }
        // Only the low eight bits count: 321 gives 65, the letter A. A char read as a negative
        // number gets its original byte back.
        byte = static_cast<char>(x & 0xFF);
    }
    // A precision of 0 would otherwise cut the byte away.
    f.has_precision = false;
    return append_text(out, f, std::string_view(&byte, 1));
}

// Texts print whole, as one value. A whole number from 0 to 128 is written as the byte with that
// code, so 65 gives A.
int printText(std::string& out, const Field& f, const FormatArg& v) {
    const za_type t = v.value->type();
    if (t == ZA_STRING) return append_text(out, f, v.value->payload<matrix<std::string>>().data()[0]);
    if (t == ZA_CHAR) return append_text(out, f, v.value->as_string());
    const double d = read_number(v).as_double();
    if (d >= 0 && d <= 128 && d == std::trunc(d)) {
        const char byte = static_cast<char>(static_cast<int>(d));
        return append_text(out, f, std::string_view(&byte, 1));
    }
    // Other numbers fall back to a plain %e without width or flags: 2.5 prints as 2.500000e+00.
    return zelv::internal::append_conversion(out, "%e", d) < 0 ? -1 : 0;
}

// vals points at the item's values, with the stars first and the value to print last. Returns -1
// when the output must end and 0 otherwise. The stars are resolved before the test for an empty
// value, so a bad star ends the output even there.
int apply_item(std::string& out, const FormatItem& item, const FormatArg* vals) {
    Field f;
    if (!resolve_field(item, vals, f)) return -1;
    const FormatArg& v = vals[item.valueCount - 1];
    if (is_whole_empty(v)) return 0;
    switch (item.cls) {
        case SignedInt: return printSigned(out, f, v);
        case UnsignedInt: return printUnsigned(out, f, v);
        case Floating: return printFloating(out, f, v);
        case Character: return printCharacter(out, f, v);
        default: return printText(out, f, v);
    }
}

const std::regex& conversion_grammar() {
    // Compiled once and shared. parseFormat reads the groups by number: 1 is the C form, 3 its
    // width and 5 its precision. A new group in front of these would shift them. The second
    // alternative, such as %2$d, takes no flags, width or precision.
    static const std::regex grammar(R"((%([-+ 0#])*(\*|\d+)?(\.(\*|\d+))?([diuoxXfFeEgGcs]))|(%\d+\$[diuoxXfFeEgGcs]))");
    return grammar;
}

}  // namespace

// Looks a conversion letter up in a table that starts at 'E'. Characters outside it are Literal,
// which parseFormat refuses, so a letter added to the grammar needs its class here too.
ConversionClass conversionClassOf(char c) {
    // 'E' (69) to 'x' (120)
    static const unsigned char table[] = {
        9, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 13, 3, 9, 9, 9, 0, 3, 0, 0, 0, 0, 0, 7, 0, 0, 0, 17, 0, 7, 0, 0, 7,
    };
    // The cast to unsigned char keeps bytes from 0x80 up positive, so they fall beyond the table's
    // end.
    const int k = static_cast<unsigned char>(c) - 69;
    if (k < 0 || k >= static_cast<int>(sizeof table)) return Literal;
    return static_cast<ConversionClass>(table[k]);
}

// Replaces the escapes in one pass, so a doubled backslash before n gives a backslash and an n,
// not a line feed. A backslash at the end of the format is kept.
std::string unescapeFormat(const std::string& format) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '\\' || i + 1 == format.size()) {
            out.push_back(c);
            continue;
        }
        char r;
        switch (format[i + 1]) {
            // Just the one digit is read: \012 becomes a NUL byte followed by "12". Later steps
            // must therefore go by the text's length and not stop at NUL.
            case '0': r = '\0'; break;
            case '\\': r = '\\'; break;
            case 'a': r = '\a'; break;
            case 'b': r = '\b'; break;
            case 'f': r = '\f'; break;
            case 'n': r = '\n'; break;
            case 'r': r = '\r'; break;
            case 't': r = '\t'; break;
            case 'v': r = '\v'; break;
            // An unknown escape keeps its backslash. i is not moved past the next character, which
            // the loop then reads as ordinary text.
            default: out.push_back('\\'); continue;
        }
        out.push_back(r);
        ++i;
    }
    return out;
}

// Splits the format into items and appends them to parse. It may stop early, with an error for bad
// syntax or too few values, or silently for mixed forms or a position beyond the values. The items
// found up to there stay in parse and are still printed.
void parseFormat(std::string_view format, long valueTotal, FormatParse& parse) {
    const char* end = format.data() + format.size();
    std::string literal;
    long claimed = 0;
    // Plain text and %% collect in one literal until a conversion or the end of the format.
    // applyFormat relies on this merging when it looks for a single literal behind the last
    // conversion.
    auto flush_literal = [&] {
        if (!literal.empty()) {
            parse.items.push_back(FormatItem{literal, Literal, 0, 0});
            literal.clear();
        }
    };
    const char* p = format.data();
    while (p < end) {
        if (*p != '%') {
            literal.push_back(*p++);
            continue;
        }
        if (p + 1 < end && p[1] == '%') {
            literal.push_back('%');
            p += 2;
            continue;
        }
        // Done before the conversion is checked, so text in front of a faulty one is still
        // printed.
        flush_literal();
        std::cmatch m;
        // match_continuous ties the match to this '%'. Without it the search would skip ahead to a
        // later conversion.
        if (!std::regex_search(p, end, m, conversion_grammar(), std::regex_constants::match_continuous)) {
            parse.error = tr("格式无效。");
            return;
        }
        const std::string spec = m.str(0);
        FormatItem item;
        item.cls = conversionClassOf(spec.back());
        if (item.cls == Literal) {
            parse.error = tr("格式无效。");
            return;
        }
        if (m[1].matched) {
            // Each star takes one value of its own, so "%*.*f" needs three.
            item.valueCount = 1 + (m.str(3) == "*") + (m.str(5) == "*");
            // Counts the values of a single pass only. "%d %d" with one value keeps the first
            // conversion and reports the second.
            if (claimed + item.valueCount > valueTotal) {
                parse.error = tr("格式的参数数目不足。");
                return;
            }
            if (parse.positionalSeen) return;
            parse.sequentialSeen = true;
            item.text = spec;
        } else {
            // A numbered conversion after a plain one ends the format without an error. Setting
            // positionalSeen also turns off reuse: "%d %1$d" with 5 and 6 prints "5 " once.
            if (parse.sequentialSeen && !parse.positionalSeen) {
                parse.positionalSeen = true;
                return;
            }
            parse.positionalSeen = true;
            const std::string digits = spec.substr(1, spec.find('$') - 1);
            // Position 0 names no value; one beyond the int range names none either.
            const std::size_t lead = digits.find_first_not_of('0');
            if (lead == std::string::npos || digits.size() - lead > 9) {
                parse.error = tr("格式无效。");
                return;
            }
            // At most nine digits follow the leading zeros, so the number fits into an int.
            const long n = std::stol(digits);
            if (n > valueTotal) return;
            // Rewritten to the plain form, so %2$d becomes "%d" and resolve_field can read it like
            // the others.
            item.text = std::string("%") + spec.back();
            item.valueCount = 1;
            item.position = static_cast<int>(n);
        }
        parse.items.push_back(std::move(item));
        claimed += parse.items.back().valueCount;
        p += m.length(0);
    }
    flush_literal();
}

// Walks the items from values[start] on and begins again while values remain. "%d," with 1, 2 and
// 3 gives "1,2,3,", and "%d, %d\n" with the same values gives "1, 2", a line feed and "3".
void applyFormat(std::string& out, const std::vector<FormatArg>& values, const FormatParse& parse, std::size_t start) {
    const auto& items = parse.items;
    const std::size_t n = values.size(), m = items.size();
    // Reuse needs a sequential conversion, which takes at least one value per pass, so the loop
    // ends. A format of text alone is printed once, however many values there are.
    const bool reuse = parse.sequentialSeen && !parse.positionalSeen;
    if (m == 0) return;
    // Without values only a format that is a single literal prints.
    if (start >= n) {
        if (m == 1 && items[0].cls == Literal) out += items[0].text;
        return;
    }
    std::size_t d = 0, i = start;
    for (;;) {
        if (d == m) {
            if (!reuse) return;
            d = 0;
        }
        const FormatItem& item = items[d];
        if (item.cls == Literal) {
            out += item.text;
        } else {
            // A later pass that lacks the values of a starred conversion ends here.
            if (i + static_cast<std::size_t>(item.valueCount) > n) return;
            // A failed conversion ends the output, and the text made so far is kept.
            if (apply_item(out, item, &values[i]) < 0) return;
            i += static_cast<std::size_t>(item.valueCount);
            if (i >= n) {
                // Once the values are used up, a literal that closes the format is still printed,
                // such as a final line feed. Text between two conversions is not.
                if (d + 2 == m && items[d + 1].cls == Literal) out += items[d + 1].text;
                return;
            }
        }
        ++d;
    }
}

// The first conversion decides the form, because parseFormat does not let the two mix. For
// numbered ones the values are put in item order, so "%2$s %1$s" with a and b prints "b a". The
// positions were checked against the value count given to parseFormat, so values must be the same
// list.
void runFormat(std::string& out, const std::vector<FormatArg>& values, const FormatParse& parse) {
    for (const FormatItem& item : parse.items) {
        if (item.cls == Literal) continue;
        if (item.position == 0) break;
        std::vector<FormatArg> chosen;
        for (const FormatItem& it : parse.items)
            if (it.position != 0) chosen.push_back(values[static_cast<std::size_t>(it.position) - 1]);
        applyFormat(out, chosen, parse, 0);
        return;
    }
    applyFormat(out, values, parse, 0);
}

// Makes one entry per numeric element, in the order the matrix stores them, and one per text or
// empty matrix. The entries hold pointers, not copies.
FormatValues flattenValues(const inputs_t& inputs, std::size_t first) {
    FormatValues fv;
    std::size_t total = 0;
    for (std::size_t k = first; k < inputs.size(); ++k) {
        const za_obj& v = *inputs[k];
        // An empty matrix counts as one because it gets an entry of its own. The sum only serves
        // to reserve the room.
        total += is_numeric_code(v.type()) ? std::max<long>(1, with_matrix(v, [](const auto& m) { return m.size(); })) : 1;
    }
    fv.args.reserve(total);
    for (std::size_t k = first; k < inputs.size(); ++k) {
        const za_obj& v = *inputs[k];
        if (!is_numeric_code(v.type())) {
            fv.args.push_back(FormatArg{&v, nullptr, 0});
            continue;
        }
        with_matrix(v, [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if (m.size() == 0) {
                // Null elements mark the entry as a whole value, which is_whole_empty recognises.
                fv.args.push_back(FormatArg{&v, nullptr, 0});
                return 0;
            }
            const typename M::value_type* data = m.data();
            if (!m.is_contiguous()) {
                // A matrix whose elements are not adjacent is copied so that they can be indexed.
                // keep owns the copy, because the entries point into it after this call returns.
                auto copy = std::make_shared<M>(m.contiguous());
                data = copy->data();
                fv.keep.push_back(copy);
            }
            for (long i = 0; i < m.size(); ++i) fv.args.push_back(FormatArg{&v, data, i});
            return 0;
        });
    }
    return fv;
}

// A parse error is handed back in error, which is empty when there was none, along with the text
// made before it. A conversion that cannot take its value still throws.
std::string formatValues(const std::string& format, const inputs_t& inputs, std::size_t first, std::string& error) {
    const FormatValues values = flattenValues(inputs, first);
    const std::string text = unescapeFormat(format);
    FormatParse parse;
    parseFormat(text, static_cast<long>(values.args.size()), parse);
    error = parse.error;
    std::string out;
    runFormat(out, values.args, parse);
    return out;
}

}  // namespace zelv::fs

#include "format_text.hpp"

namespace zelv::fs {

// Accepts numbers and texts from inputs[first] on and throws for other types. With a non_scalar
// message, numeric inputs of more than one element are refused too, though empty ones pass. A null
// message allows matrices.
void checkFormatArgs(const inputs_t& inputs, std::size_t first, const char* non_scalar) {
    for (std::size_t k = first; k < inputs.size(); ++k) {
        const za_obj& v = *inputs[k];
        if (is_numeric_code(v.type())) {
            if (non_scalar && with_matrix(v, [](const auto& m) { return m.size(); }) > 1)
                throw std::invalid_argument(tr(non_scalar));
            continue;
        }
        if (is_text_arg(v)) continue;
        throw std::invalid_argument(formatText(tr("不支持输入 '%s' 类型。"), type_str(v.type())));
    }
}

}  // namespace zelv::fs
