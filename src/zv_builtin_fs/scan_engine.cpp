/*
 * Turns a scanf-style format into a list of items, runs the list over a byte string and shapes the
 * collected values into an array. splitScanFormat builds the items, scanResultType picks one
 * element class for the whole result, scanTextItems applies the items in a cycle and appends to
 * ScanValues, and storeScanResult makes the matrix. The class must be set in ScanValues before
 * scanning, because storing, size and truncate all switch on it. Position, item index and count
 * live in ScanState, so a scan can be resumed on a longer text.
 */
#include "scan_engine.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <regex>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "format_text.hpp"

namespace zelv::fs {

// Reduces each "%%" to "%". The result means different things in the two modes: strict returns
// whether an unpaired "%" ends the text, while the other mode returns whether the literal is valid
// and reports the unpaired "%" through endsWithPercent. That flag is set but not cleared here, so
// the caller initialises it.
bool unescapeLiteral(std::string& literal, bool* endsWithPercent, bool strict) {
    const std::string original = literal;
    std::size_t start = 0;
    // apply_item skips blanks in the text before it compares a literal, so a blank kept at the
    // front of the literal could not match. A literal of blanks alone becomes empty and yields no
    // item.
    if (!strict) {
        while (start < literal.size() && (literal[start] == '\0' || is_scan_space(literal[start]))) ++start;
        if (start == literal.size()) {
            literal.clear();
            return true;
        }
    }
    std::string out;
    bool odd_at_end = false;
    for (std::size_t i = start; i < literal.size();) {
        if (literal[i] != '%') {
            out.push_back(literal[i++]);
            continue;
        }
        std::size_t j = i;
        while (j < literal.size() && literal[j] == '%') ++j;
        const std::size_t run = j - i;
        // A run of five gives two "%" and leaves one over.
        out.append(run / 2, '%');
        if (run % 2 == 1) {
            // An unpaired "%" is acceptable at the very end, where a conversion may follow; before
            // any other byte, as in "%q", it starts nothing known.
            if (j != literal.size()) {
                if (strict)
                    throw std::invalid_argument(formatText(tr("不支持格式设定符 '%s'"), original.c_str()));
                return false;
            }
            odd_at_end = true;
        }
        i = j;
    }
    literal = out;
    if (strict) return odd_at_end;
    if (odd_at_end && endsWithPercent) *endsWithPercent = true;
    return true;
}

namespace {

// The "l" is accepted before numeric letters but not before c or s. A "%ls" is therefore no match,
// stays in the literal segment, and makes unescapeLiteral refuse the format.
const std::regex& conversion_pattern() {
    static const std::regex pattern("%\\*?\\d*(?:l[diuoxXfeEgG]|[diuoxXfeEgGcs])", std::regex::ECMAScript);
    return pattern;
}

// The letter must not be NUL, because strchr would find the terminator; letters taken from a
// pattern match never are.
bool is_floating_letter(char c) { return std::strchr("feEgG", c) != nullptr; }

// Relies on match having the shape of conversion_pattern: the letter is last, an "l" can only
// stand just before it, and "*" can only follow the "%". The type is 3 or 4 for signed, 7 or 8 for
// unsigned (the larger one with "l"), 9 for floating, 13 for %c and 17 for %s; 0 is left for
// literals.
ScanItem make_conversion(const std::string& match) {
    ScanItem item;
    item.letter = match.back();
    item.suppressed = match.size() > 1 && match[1] == '*';
    const bool wide = match.size() >= 2 && match[match.size() - 2] == 'l';
    std::size_t k = item.suppressed ? 2 : 1;
    if (k < match.size() && std::isdigit(static_cast<unsigned char>(match[k]))) {
        long w = 0;
        while (k < match.size() && std::isdigit(static_cast<unsigned char>(match[k]))) {
            // Widths beyond any text act as no limit.
            w = std::min(w * 10 + (match[k] - '0'), 1L << 40);
            ++k;
        }
        // Set only when digits are present; otherwise the item keeps its default width.
        item.width = w;
    }
    std::string text = match;
    switch (item.letter) {
    case 'd':
    case 'i': item.type = wide ? 4 : 3; break;
    case 'c': item.type = 13; break;
    case 's': item.type = 17; break;
    default:
        if (is_floating_letter(item.letter)) {
            item.type = 9;
            // "%5f" becomes "%5lf", the C spelling for reading into a double.
            if (!wide) text.insert(text.size() - 1, "l");
        } else {
            item.type = wide ? 8 : 7;
        }
    }
    item.text = text + "%n";
    return item;
}

// Empty literals are dropped here, so callers need not test for them.
void add_literal(ScanFormat& out, std::string text) {
    if (!text.empty()) out.items.push_back({0, std::move(text)});
}

}  // namespace

// On failure the items found so far stay in out with valid false. scanTextItems then runs them
// through once, so "%d %0d" still reads one number before the caller reports the format.
bool splitScanFormat(const std::string& format, ScanFormat& out) {
    out.items.clear();
    out.valid = false;
    std::size_t last = 0;
    for (std::sregex_iterator it(format.begin(), format.end(), conversion_pattern()), end; it != end; ++it) {
        const auto& m = *it;
        const std::size_t at = static_cast<std::size_t>(m.position(0));
        std::string segment = format.substr(last, at - last);
        last = at + static_cast<std::size_t>(m.length(0));
        bool escaped = false;
        if (!segment.empty() && !unescapeLiteral(segment, &escaped, false)) return false;
        // The segment ended in an unpaired "%", which pairs with the "%" of the match: in "%%d"
        // the pattern finds "%d" at offset 1, and the item becomes the literal "%d". For "%%%d"
        // the segment "%%" is even, giving a literal "%" and then a real conversion.
        if (escaped) {
            add_literal(out, segment + m.str(0));
            continue;
        }
        add_literal(out, segment);
        const std::string match = m.str(0);
        const std::size_t digits_at = match.size() > 1 && match[1] == '*' ? 2 : 1;
        std::size_t k = digits_at;
        bool all_zero = true;
        while (k < match.size() && std::isdigit(static_cast<unsigned char>(match[k]))) all_zero &= match[k++] == '0';
        // An explicit width of zero, as in "%0d" or "%*00d", is refused; "%05d" has a width of 5.
        if (k > digits_at && all_zero) return false;
        out.items.push_back(make_conversion(match));
    }
    std::string rest = format.substr(last);
    bool escaped = false;
    if (!rest.empty() && !unescapeLiteral(rest, &escaped, false)) return false;
    add_literal(out, rest);
    out.valid = true;
    return true;
}

// Suppressed conversions count too. "%ld %c" gives 4, "%lu" gives 8, "%ld %lu" and "%d" give 9
// (double), and a format of text conversions and literals alone gives 17.
int scanResultType(const ScanFormat& format) {
    bool any = false, int64 = false, uint64 = false, other = false;
    for (const auto& item : format.items) {
        if (item.type == 0 || item.type == 13 || item.type == 17) continue;
        any = true;
        if (item.type == 4) int64 = true;
        else if (item.type == 8) uint64 = true;
        else other = true;
    }
    if (!any) return 17;
    if (other || (int64 && uint64)) return 9;
    return int64 ? 4 : 8;
}

// For class 17 this counts stored texts, not their bytes. It can also differ from the conversion
// count, as "%2c" in a numeric class stores two elements for one conversion.
std::size_t ScanValues::size() const {
    switch (cls) {
    case 4: return int64s.size();
    case 8: return uint64s.size();
    case 17: return texts.size();
    default: return doubles.size();
    }
}

// Uses the same unit as size, so a size saved in a checkpoint can be passed back. The min keeps
// resize from adding elements.
void ScanValues::truncate(std::size_t count) {
    switch (cls) {
    case 4: int64s.resize(std::min(count, int64s.size())); break;
    case 8: uint64s.resize(std::min(count, uint64s.size())); break;
    case 17: texts.resize(std::min(count, texts.size())); break;
    default: doubles.resize(std::min(count, doubles.size()));
    }
}

// m and n are left alone when no size is given, so the caller presets them to -1. A scalar size
// sets m and leaves n at -1, which later code reads as "at most m values". An infinite count
// becomes -2, which is no limit either but remains distinct from -1.
void parseScanArguments(const inputs_t& in, std::string& format, long& m, long& n) {
    try {
        format = in[1]->as_string();
    } catch (const std::invalid_argument&) {
        arg_error("格式无效。");
    }
    if (in.size() != 3) return;
    if (!is_real_numeric(in[2]->type())) arg_error("大小必须为实数。");
    const auto d = internal::matrix_numeric_cast(in[2], ZA_DOUBLE);
    const auto c = d->payload<matrix<double>>().contiguous();
    if (c.size() == 0) arg_error("大小必须为实数。");
    if (c.size() > 2) arg_error("大小无效。");
    // NaN is refused like a negative size; counts beyond 64 bits act as no limit.
    auto count = [](double x) {
        if (std::isnan(x) || x < 0) arg_error("大小无效。");
        if (std::isinf(x)) return -2L;
        // The bound lies just below 2^63, so the cast cannot overflow; a fraction is cut, 2.7
        // giving 2.
        return x >= 9.2e18 ? std::numeric_limits<long>::max() : static_cast<long>(x);
    };
    if (c.size() == 1) {
        m = count(c[0]);
        return;
    }
    // Rows may not be infinite in a two-element size, while columns may: [3 inf] gives m = 3 and n
    // = -2.
    if (std::isinf(c[0])) arg_error("大小无效。");
    m = count(c[0]);
    n = count(c[1]);
}

// Reads an optional sign, prefix and digits from at most width bytes; a negative width means no
// limit. The length covers sign and prefix and is 0 when nothing was read.
IntegerToken readIntegerToken(const char* p, const char* end, long width, int base) {
    IntegerToken t;
    const std::size_t avail = static_cast<std::size_t>(end - p);
    const std::size_t lim = width < 0 ? avail : std::min(avail, static_cast<std::size_t>(width));
    std::size_t k = 0;
    if (k < lim && (p[k] == '+' || p[k] == '-')) t.negative = p[k++] == '-';
    bool prefix = false;
    // Needs both prefix bytes within the width: "0x1F" read with a width of 1 gives just the digit
    // "0".
    if ((base == 16 || base == 0) && k + 1 < lim && p[k] == '0' && (p[k + 1] == 'x' || p[k + 1] == 'X')) {
        base = 16;
        k += 2;
        prefix = true;
    } else if (base == 0) {
        // Base 0 is %i: "017" is read as octal 15, and "08" stops after the "0" because 8 is no
        // octal digit.
        base = k < lim && p[k] == '0' ? 8 : 10;
    }
    const std::size_t digits_at = k;
    while (k < lim) {
        const char c = p[k];
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else break;
        if (v >= base) break;
        unsigned long next;
        // After an overflow the digits are still consumed, so the whole number is skipped and the
        // next item does not start in its middle. store_integer then looks at the flag.
        if (__builtin_mul_overflow(t.magnitude, static_cast<unsigned long>(base), &next) ||
            __builtin_add_overflow(next, static_cast<unsigned long>(v), &next))
            t.overflow = true;
        else t.magnitude = next;
        ++k;
    }
    // A sign alone is no number, but a bare "0x" is accepted as zero with its two bytes consumed.
    if (k == digits_at && !prefix) return {};
    t.length = k;
    return t;
}

// Returns the number of bytes consumed, sign included, or 0 for no number. The token is delimited
// by hand first, because the text need not end in NUL and the width must hold.
std::size_t readFloatToken(const char* p, const char* end, long width, double& value) {
    const std::size_t avail = static_cast<std::size_t>(end - p);
    const std::size_t lim = width < 0 ? avail : std::min(avail, static_cast<std::size_t>(width));
    std::size_t k = 0;
    bool negative = false;
    if (k < lim && (p[k] == '+' || p[k] == '-')) negative = p[k++] == '-';
    auto word = [&](const char* w) {
        const std::size_t len = std::strlen(w);
        if (k + len > lim) return false;
        for (std::size_t i = 0; i < len; ++i)
            if (std::tolower(static_cast<unsigned char>(p[k + i])) != w[i]) return false;
        return true;
    };
    if (k < lim && (p[k] == 'n' || p[k] == 'N')) {
        if (!word("nan")) return 0;
        value = negative ? -std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::quiet_NaN();
        return k + 3;
    }
    if (k < lim && (p[k] == 'i' || p[k] == 'I')) {
        if (!word("inf")) return 0;
        k += 3;
        // "inf" is complete by itself, so "infix" consumes three bytes and "infinity" eight.
        if (word("inity")) k += 5;
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return k;
    }
    const std::size_t body = k;
    bool hex = false;
    if (k + 1 < lim && p[k] == '0' && (p[k + 1] == 'x' || p[k + 1] == 'X')) {
        hex = true;
        k += 2;
    }
    bool digit = false, dot = false, exponent = false;
    while (k < lim) {
        const char c = p[k];
        // In a hexadecimal number "e" is a digit and "p" opens the exponent, whose own digits are
        // decimal.
        if ((c >= '0' && c <= '9') || (hex && !exponent && std::isxdigit(static_cast<unsigned char>(c)))) {
            digit = true;
        } else if (c == '.' && !dot && !exponent) {
            dot = true;
        } else if (digit && !exponent && (hex ? (c == 'p' || c == 'P') : (c == 'e' || c == 'E'))) {
            exponent = true;
        } else if (exponent && (c == '+' || c == '-') && (p[k - 1] == 'e' || p[k - 1] == 'E' || p[k - 1] == 'p' || p[k - 1] == 'P')) {
        } else {
            break;
        }
        // Reached by the empty branch above as well, which takes a sign directly after the
        // exponent letter.
        ++k;
    }
    if (!digit && !hex) return 0;
    if (!hex) {
        // The digits alone, without the sign that from_chars does not take.
        double v = 0;
        const auto r = std::from_chars(p + body, p + k, v, std::chars_format::general);
        // The whole delimited token is consumed even if from_chars stops earlier: "1e" gives 1 and
        // takes two bytes.
        if (r.ec == std::errc()) {
            value = negative ? -v : v;
            return k;
        }
        // from_chars leaves v unchanged when out of range, whereas strtod below gives infinity for
        // "1e999" and zero for "1e-999".
        if (r.ec != std::errc::result_out_of_range) return 0;
    }
    // Hexadecimal forms and values beyond the range of double: the C conversion of a copy.
    char small[128];
    std::string large;
    char* buffer = small;
    // The array needs room for the terminator, so tokens of up to 127 bytes fit and longer ones go
    // to the heap.
    if (k >= sizeof small) {
        large.assign(p, k);
        buffer = large.data();
    } else {
        std::memcpy(small, p, k);
        small[k] = '\0';
    }
    char* stop = nullptr;
    value = std::strtod(buffer, &stop);
    return stop == buffer ? 0 : k;
}

namespace {

// A value of a conversion, saturated as its type asks, in the element type of the class.
void store_integer(const ScanItem& item, const IntegerToken& t, ScanValues& values) {
    long s = 0;
    unsigned long u = 0;
    bool is_signed = item.type == 3 || item.type == 4;
    if (item.type == 3 || item.type == 4) {
        const long lo = item.type == 3 ? std::numeric_limits<int>::min() : std::numeric_limits<long>::min();
        const long hi = item.type == 3 ? std::numeric_limits<int>::max() : std::numeric_limits<long>::max();
        // The negative side reaches one further: for %d the limit is 2147483648 with a minus sign
        // and 2147483647 without. "3000000000" is therefore stored as 2147483647.
        const unsigned long limit = t.negative ? static_cast<unsigned long>(hi) + 1 : static_cast<unsigned long>(hi);
        if (t.overflow || t.magnitude > limit) s = t.negative ? lo : hi;
        else s = t.negative ? static_cast<long>(0 - t.magnitude) : static_cast<long>(t.magnitude);
    } else if (item.type == 7) {
        // A negative number wraps to a value beyond 32 bits, so it saturates too.
        const bool beyond = t.overflow || (t.negative && t.magnitude != 0) || t.magnitude > 4294967295UL;
        u = beyond ? 4294967295UL : t.magnitude;
    } else {
        // Unlike the 32-bit case above, a negative number wraps here: "-1" gives
        // 18446744073709551615.
        u = t.overflow ? std::numeric_limits<unsigned long>::max() : t.negative ? 0 - t.magnitude : t.magnitude;
    }
    // scanResultType yields 4 or 8 only if every numeric conversion has that type, so s is set in
    // the first case and u in the second.
    switch (values.cls) {
    case 4: values.int64s.push_back(s); break;
    case 8: values.uint64s.push_back(u); break;
    default: values.doubles.push_back(is_signed ? static_cast<double>(s) : static_cast<double>(u));
    }
}

int integer_base(char letter) {
    switch (letter) {
    case 'i': return 0;
    case 'o': return 8;
    case 'x':
    case 'X': return 16;
    default: return 10;
    }
}

// In a numeric class each byte becomes an element of its own, as a signed value: "%d %s" on "5 ab"
// stores 5, 97 and 98, and byte 0xE4 is stored as -28.
void store_bytes(std::string_view bytes, ScanValues& values) {
    switch (values.cls) {
    case 17: values.texts.emplace_back(bytes); break;
    case 4:
        for (char c : bytes) values.int64s.push_back(static_cast<signed char>(c));
        break;
    case 8:
        for (char c : bytes) values.uint64s.push_back(static_cast<unsigned long>(static_cast<long>(static_cast<signed char>(c))));
        break;
    default:
        for (char c : bytes) values.doubles.push_back(static_cast<signed char>(c));
    }
}

// Applies one item at state.pos; false when it does not match.
bool apply_item(std::string_view text, std::size_t& pos, const ScanItem& item, ScanValues& values, double& count,
                bool fromFile) {
    const char* const end = text.data() + text.size();
    switch (item.type) {
    case 0: {
        skipSpace(text, pos);
        // Text that ends inside the literal still matches as far as it goes; a differing byte
        // fails with pos left on it.
        const std::size_t k = std::min(item.text.size(), text.size() - pos);
        for (std::size_t i = 0; i < k; ++i) {
            if (text[pos + i] != item.text[i]) {
                pos += i;
                return false;
            }
        }
        pos += k;
        return true;
    }
    case 13: {
        // Blanks are not skipped for %c, which takes them as data. Fewer bytes than the width are
        // accepted, but not none.
        if (pos >= text.size()) return false;
        const std::size_t w = item.width > 0 ? static_cast<std::size_t>(item.width) : 1;
        const std::size_t k = std::min(w, text.size() - pos);
        if (!item.suppressed) {
            store_bytes(text.substr(pos, k), values);
            ++count;
        }
        pos += k;
        return true;
    }
    case 17: {
        skipSpace(text, pos);
        const std::size_t w = item.width > 0 ? static_cast<std::size_t>(item.width) : text.size();
        std::size_t k = 0;
        while (pos + k < text.size() && k < w && text[pos + k] != '\0' && !is_scan_space(text[pos + k])) ++k;
        // An empty %s is a failure for a file or a suppressed item; in a scan of a string it is
        // stored and counted as an empty text.
        if (k == 0 && (item.suppressed || fromFile)) return false;
        if (!item.suppressed) {
            store_bytes(text.substr(pos, k), values);
            ++count;
        }
        pos += k;
        return true;
    }
    case 9: {
        skipSpace(text, pos);
        double v = 0;
        const std::size_t k = readFloatToken(text.data() + pos, end, item.width, v);
        if (k == 0) return false;
        if (!item.suppressed) {
            switch (values.cls) {
            case 4: values.int64s.push_back(static_cast<long>(v)); break;
            case 8: values.uint64s.push_back(static_cast<unsigned long>(v)); break;
            default: values.doubles.push_back(v);
            }
            ++count;
        }
        pos += k;
        return true;
    }
    default: {
        skipSpace(text, pos);
        const IntegerToken t = readIntegerToken(text.data() + pos, end, item.width, integer_base(item.letter));
        if (t.length == 0) return false;
        if (!item.suppressed) {
            store_integer(item, t, values);
            ++count;
        }
        pos += t.length;
        return true;
    }
    }
}

}  // namespace

// Returns false only for an item that does not match; reaching the end of the text, a size limit
// or the end of an invalid format's items returns true.
bool scanTextItems(std::string_view text, ScanState& state, const ScanFormat& format, long m, long n,
                   ScanValues& values, bool fromFile, std::size_t horizon, ScanCheckpoint* checkpoint) {
    if (state.pos >= text.size() || format.items.empty()) return true;
    const bool limited = m >= 0 && n >= 0;
    // The product is formed in double because two large long counts could overflow.
    const double total = limited ? static_cast<double>(m) * static_cast<double>(n) : 0;
    const bool rows_limited = n == -1 && m >= 0;
    for (;;) {
        // Tested before the index wraps, so the items of an invalid format are not repeated.
        if (!format.valid && state.item >= format.items.size()) return true;
        // The limits are tested before the next item, so a literal behind the last wanted value
        // stays unread: "%d," limited to two values on "1,2,3" stops at the second comma.
        if (limited && std::trunc(state.count) == total) return true;
        if (rows_limited && state.count >= static_cast<double>(m)) return true;
        if (state.item >= format.items.size()) state.item = 0;
        // Saved before the item runs, since apply_item moves pos and appends values. The last item
        // that began at or before horizon wins, and the caller resumes there once it has more
        // text.
        if (checkpoint && state.pos <= horizon) *checkpoint = {true, state, values.size()};
        if (!apply_item(text, state.pos, format.items[state.item], values, state.count, fromFile)) {
            if (format.items[state.item].type != 0) skipSpace(text, state.pos);
            return false;
        }
        ++state.item;
        if (state.pos >= text.size()) return true;
    }
}

namespace {

// The values are copied in column-major order. n shapes only an empty result; otherwise the column
// count follows from the values read.
template <class T> std::shared_ptr<za_obj> numeric_result(const std::vector<T>& v, long m, long n) {
    using E = std::conditional_t<std::is_same_v<T, double>, double, T>;
    const long L = static_cast<long>(v.size());
    if (L == 0) return std::make_shared<za_obj>(matrix_elem_traits<E>::code, new matrix<E>(std::max(m, 0L), std::max(n, 0L)));
    long rows = L, cols = 1;
    if (m >= 0 && m < L) {
        rows = m;
        // Rounds up: seven values with m = 3 give three columns. With m negative or not below the
        // number of values, the result is one column.
        cols = m == 0 ? 0 : (L + m - 1) / m;
    }
    auto* out = new matrix<E>(rows, cols);
    std::copy(v.begin(), v.end(), out->data());
    return std::make_shared<za_obj>(matrix_elem_traits<E>::code, out);
}

}  // namespace

// For class 17 the texts are joined without separators, so "%s" on "ab cd" gives the row "abcd".
std::shared_ptr<za_obj> storeScanResult(const ScanValues& values, long m, long n) {
    switch (values.cls) {
    case 4: return numeric_result(values.int64s, m, n);
    case 8: return numeric_result(values.uint64s, m, n);
    case 17: break;
    default: return numeric_result(values.doubles, m, n);
    }
    if (values.texts.empty()) return std::make_shared<za_obj>(ZA_CHAR, new matrix<char>(std::max(m, 0L), std::max(n, 0L)));
    std::string all;
    for (const auto& t : values.texts) all += t;
    // A scalar size limits how many conversions are read but not the shape, so its text stays one
    // row; a size of [2 inf] gives two rows, and five bytes then need three columns.
    const long rows = (m < 0 || n == -1) ? 1 : m;
    const long T = static_cast<long>(all.size());
    // Rounded up without T + rows - 1, which overflows for a row count near the long range.
    const long cols = rows == 0 ? 0 : T / rows + (T % rows != 0);
    auto* out = new matrix<char>(rows, cols);
    std::copy(all.begin(), all.end(), out->data());
    return std::make_shared<za_obj>(ZA_CHAR, out);
}

}  // namespace zelv::fs
