// textscan's integer and floating field readers.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "format_text.hpp"
#include "fs_message.hpp"
#include "scan_engine.hpp"
#include "textscan.hpp"

namespace zelv::fs {

namespace {

// Reads one numeric field per call for textscan: leading space is skipped from p, a token is
// parsed, its value is appended to the column unless the field is marked as skipped, and p moves
// past the consumed text. A false result means no field was read, with p left just after the
// skipped space. The integer reader builds a 64-bit magnitude and fits it to the type's limits,
// while decimal input is also read as a double so that fractions and exponents count. The float
// reader may switch its field and column to complex partway through a scan, so field.type can
// change between calls.
struct IntegerLimits {
    long lo;
    unsigned long hi;
    int hex_digits;
    bool is_signed;
};

// Types 1 to 4 are signed with 8 to 64 bits, 5 to 7 unsigned with 8 to 32 bits, and any other code
// is treated as unsigned 64-bit. hex_digits is two per byte, so four times that number is the
// count of binary digits.
IntegerLimits limits_of(int type) {
    switch (type) {
    case 1: return {-128, 127, 2, true};
    case 2: return {-32768, 32767, 4, true};
    case 3: return {std::numeric_limits<int>::min(), 2147483647UL, 8, true};
    case 4: return {std::numeric_limits<long>::min(), 9223372036854775807UL, 16, true};
    case 5: return {0, 255, 2, false};
    case 6: return {0, 65535, 4, false};
    case 7: return {0, 4294967295UL, 8, false};
    default: return {0, std::numeric_limits<unsigned long>::max(), 16, false};
    }
}

// The start value 99 exceeds the bases 2, 10 and 16 that are read here, so a character that is no
// digit gives -1, as does a digit too large for the base, such as '2' in base 2.
int digit_value(char c, int base) {
    int v = 99;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    return v < base ? v : -1;
}

// Stores a value given as signed (as_signed) or as its unsigned bits.
void store_integer(TextscanField& field, TextscanColumn* column, long s, unsigned long u, bool as_signed) {
    // Tested before column is touched, so a skipped field is neither stored nor counted.
    if (field.skip) return;
    // The field's type picks the vector; as_signed only tells which of s and u carries the value.
    if (limits_of(field.type).is_signed) column->signed_values.push_back(as_signed ? s : static_cast<long>(u));
    else column->unsigned_values.push_back(as_signed ? static_cast<unsigned long>(s) : u);
    ++field.count;
}

// The C library's string-to-double reading of a bounded copy, with the errors the standard
// conversion raises: no number gives invalid_argument, a value out of range out_of_range.
double read_double(const char* p, std::size_t length, std::size_t& used) {
    // strtod needs a terminating NUL, which a slice of the scanned text does not have.
    std::string copy(p, length);
    // strtod sets errno only on an error, so an old ERANGE would otherwise be taken for this
    // call's.
    errno = 0;
    char* stop = nullptr;
    const double v = std::strtod(copy.c_str(), &stop);
    used = static_cast<std::size_t>(stop - copy.c_str());
    if (used == 0) throw std::invalid_argument("stod");
    if (errno == ERANGE) throw std::out_of_range("stod");
    return v;
}

}  // namespace

bool readIntegerField(std::string_view text, std::size_t& p, TextscanField& field, TextscanColumn* column) {
    std::size_t s = p;
    skipSpace(text, s);
    const long W = field.width;
    const int B = field.base;
    const std::size_t n = text.size();
    // A zero width succeeds without storing a value or moving p, not even over the space.
    if (W == 0) return true;
    const IntegerLimits lim = limits_of(field.type);
    std::size_t k = s;
    if ((B == 16 || B == 2) && s + 1 < n && text[s] == '0' &&
        (B == 16 ? (text[s + 1] == 'x' || text[s + 1] == 'X') : (text[s + 1] == 'b' || text[s + 1] == 'B'))) {
        k = s + 2;
        // A sign right after the prefix ends the field: 0 is stored and the sign is left for the
        // next read.
        if (k < n && (text[k] == '+' || text[k] == '-')) {
            p = s + 2;
            store_integer(field, column, 0, 0, true);
            return true;
        }
        // A prefix without a digit stores the type's largest value: "0xZ" gives 127 for type 1 and
        // 255 for type 5, and reading goes on at the 'Z'.
        if (k == n || digit_value(text[k], B) < 0) {
            p = s + 2;
            store_integer(field, column, lim.is_signed ? static_cast<long>(lim.hi) : 0, lim.hi, lim.is_signed);
            return true;
        }
    } else {
        if (s >= n) {
            p = s;
            return false;
        }
        if (text[s] == '+' || text[s] == '-') {
            // Only decimal fields may begin with a sign; in the other bases the field fails with p
            // on the sign.
            if (B != 10) {
                p = s;
                return false;
            }
            k = s + 1;
        }
    }
    // The digits start after a sign or prefix, but the width is counted from s, so these use it
    // up: "-123" with width 3 reads as -12.
    const std::size_t digits_at = k;
    while (k < n && digit_value(text[k], B) >= 0 && (W < 0 || static_cast<long>(k - s) < W)) ++k;
    if (k == s) {
        p = s;
        return false;
    }
    const bool negative = text[s] == '-';
    // Leading zeros do not count towards the digit limit: for type 5, "0x00FF" has two significant
    // digits and passes, while "0x1FF" has three and throws.
    std::size_t first_significant = digits_at;
    while (first_significant < k && text[first_significant] == '0') ++first_significant;
    const std::size_t significant = k - first_significant;
    if (B != 10) {
        const int allowed = B == 16 ? lim.hex_digits : lim.hex_digits * 4;
        if (static_cast<long>(significant) > allowed) {
            const std::string digits(text.substr(digits_at, k - digits_at));
            throw std::invalid_argument(formatText(
                tr(B == 16 ? "十六进制串 '%s' 指定的位数过多，不支持对十六进制串进行截断。"
                           : "二进制串 '%s' 指定的位数过多，不支持对二进制串进行截断。"),
                digits.c_str()));
        }
    }
    // Magnitude of the digits, with overflow beyond 64 bits noted.
    unsigned long magnitude = 0;
    // After an overflow, magnitude holds only the last value that fitted, so the flag has to be
    // tested along with it. Only decimal input can set it, as the digit limit above keeps the
    // other bases within 64 bits.
    bool overflow = false;
    for (std::size_t i = digits_at; i < k; ++i) {
        unsigned long next;
        if (__builtin_mul_overflow(magnitude, static_cast<unsigned long>(B), &next) ||
            __builtin_add_overflow(next, static_cast<unsigned long>(digit_value(text[i], B)), &next))
            overflow = true;
        else magnitude = next;
    }
    const bool no_digit = k == digits_at;
    long s_value = 0;
    unsigned long u_value = 0;
    if (B == 10) {
        if (lim.is_signed) {
            // Adding 1 before negating avoids negating the lowest long, which would overflow. For
            // type 1 the bound is 127 + 1 = 128, so "-128" is exact and "-129" saturates to -128.
            const unsigned long bound = negative ? static_cast<unsigned long>(-(lim.lo + 1)) + 1 : lim.hi;
            if (no_digit || overflow || magnitude > bound) s_value = negative ? lim.lo : static_cast<long>(lim.hi);
            else s_value = negative ? static_cast<long>(0 - magnitude) : static_cast<long>(magnitude);
        } else {
            if (negative) u_value = 0;
            else u_value = (no_digit || overflow || magnitude > lim.hi) ? lim.hi : magnitude;
        }
    } else if (lim.is_signed) {
        // Digits as a bit pattern: beyond the signed 64-bit range it saturates, else the low bits.
        const long wide = magnitude > 9223372036854775807UL ? std::numeric_limits<long>::max() : static_cast<long>(magnitude);
        // The narrowing cast reads the top bit as the sign: "0xFF" for type 1 is 255 and becomes
        // -1.
        switch (field.type) {
        case 1: s_value = static_cast<signed char>(wide); break;
        case 2: s_value = static_cast<short>(wide); break;
        case 3: s_value = static_cast<int>(wide); break;
        default: s_value = wide;
        }
    } else {
        u_value = magnitude & lim.hi;
    }
    std::size_t end = k;
    if (B == 10) {
        // Fraction and exponent: the double reading wins when it covers more.
        const std::size_t avail = W < 0 ? n - s : std::min(n - s, static_cast<std::size_t>(W));
        double v = 0;
        const std::size_t extent = readFloatToken(text.data() + s, text.data() + s + avail, -1, v);
        std::size_t used = 0;
        // At least one character is passed even when no float token is found. A lone "-" therefore
        // reaches strtod, converts nothing and makes read_double throw.
        v = read_double(text.data() + s, extent == 0 ? std::min<std::size_t>(avail, 1) : extent, used);
        // For "12.5" the digits cover 2 characters and the double 4, so the value becomes 13 and
        // the whole text is consumed. Plain digits tie and keep the exact integer, which a double
        // could not always hold.
        if (used > k - s) {
            end = s + used;
            // Halves round away from zero; the limits of the type saturate.
            const double r = std::isnan(v) ? 0.0 : std::round(v);
            // The largest 64-bit limits round up when turned into a double, so the tests below use
            // >= to saturate before a cast could go out of range.
            const double hi = static_cast<double>(lim.hi);
            if (lim.is_signed) s_value = r >= hi ? static_cast<long>(lim.hi) : r <= static_cast<double>(lim.lo) ? lim.lo : static_cast<long>(r);
            else u_value = r >= hi ? lim.hi : r < 0 ? 0 : static_cast<unsigned long>(r);
        }
    }
    store_integer(field, column, s_value, u_value, lim.is_signed);
    // p moves only after the value is stored, so an exception from the digit limit or read_double
    // leaves it where it was.
    p = end;
    return true;
}

namespace {

// Types 9 and 10 become 11 and 12, and the values already read get zero imaginary parts so that
// real and imag stay equally long. Later calls see the new type and change nothing.
void make_complex(TextscanField& field, TextscanColumn* column) {
    if (field.type == 9 || field.type == 10) {
        field.type += 2;
        if (column) column->imag.assign(column->real.size(), 0.0);
    }
}

}  // namespace

bool readFloatField(std::string_view text, std::size_t& p, TextscanField& field, TextscanColumn* column) {
    std::size_t s = p;
    skipSpace(text, s);
    if (field.width == 0) return true;
    // A sign flag kept in the conversion makes it one the C library refuses.
    if (field.spec.find_first_of("+-*", 1) != std::string::npos) {
        p = s;
        return false;
    }
    const char* const base = text.data();
    const char* const end = base + text.size();
    double v = 0;
    const std::size_t c = readFloatToken(base + s, end, field.width, v);
    if (c == 0) {
        p = s;
        return false;
    }
    std::size_t taken = c;
    double w = 0;
    bool complex = false;
    const std::size_t t = s + c;
    // A token directly followed by 'i' is purely imaginary: "3i" gives real 0 and imaginary 3.
    if (t < text.size() && text[t] == 'i') {
        complex = true;
        w = v;
        v = 0;
        taken = c + 1;
    } else if (t < text.size() && (text[t] == '+' || text[t] == '-') &&
               std::memchr(base + s, 'i', c) == nullptr) {
        // The second part starts at its sign and gets the full width again. Without a closing 'i',
        // as in "1+2", only the first number is consumed and "+2" stays for the next field.
        const std::size_t k = readFloatToken(base + t, end, field.width, w);
        if (k > 0 && t + k < text.size() && text[t + k] == 'i' && std::memchr(base + t, 'i', k) == nullptr) {
            complex = true;
            taken = c + k + 1;
        }
    }
    if (!complex && field.precision >= 0) {
        const void* dot = std::memchr(base + s, '.', taken);
        if (dot) {
            const std::size_t d = static_cast<std::size_t>(static_cast<const char*>(dot) - base);
            // The precision limits how many characters after the point are consumed, and the
            // shortened token is read again: "3.14159" with precision 2 takes "3.14" and leaves
            // "159" in the text.
            if (s + taken > d + 1 + static_cast<std::size_t>(field.precision)) {
                taken = d + 1 + static_cast<std::size_t>(field.precision) - s;
                readFloatToken(base + s, base + s + taken, -1, v);
            }
        }
    }
    if (!field.skip) {
        // This has to come before the push below, because it sizes imag by the values already in
        // real.
        if (complex) make_complex(field, column);
        column->real.push_back(v);
        if (field.type == 11 || field.type == 12) column->imag.push_back(w);
        ++field.count;
    }
    p = s + taken;
    return true;
}

}  // namespace zelv::fs
