// textscan's format language: conversions, size suffixes, widths, precisions and literals.
#include <cctype>
#include <regex>
#include <stdexcept>

#include "format_text.hpp"
#include "fs_message.hpp"
#include "scan_engine.hpp"
#include "textscan.hpp"

namespace zelv::fs {

namespace {

const std::regex& textscan_pattern() {
    // The two-letter form comes first, so "%bs" is one conversion and not %b followed by an s. A
    // size suffix is not part of the pattern; build_field reads it after the match.
    static const std::regex pattern("%[-+]*(?:[*])*\\d*(?:\\.|\\.\\d+)*(?:[xb][us]|[dufnxbcs])",
                                    std::regex::ECMAScript);
    return pattern;
}

[[noreturn]] void unsupported(const std::string& quoted) {
    throw std::invalid_argument(formatText(tr("不支持格式设定符 '%s'"), quoted.c_str()));
}

void flush_literal(std::string& pending, TextscanFormat& out) {
    // Leading whitespace can go because apply_field skips blanks before a literal; whitespace
    // alone makes no field. Blanks at the end stay: " , " becomes ", ".
    std::size_t k = 0;
    while (k < pending.size() && (pending[k] == '\0' || is_scan_space(pending[k]))) ++k;
    if (k < pending.size()) {
        TextscanField literal;
        literal.spec = pending.substr(k);
        literal.skip = true;
        out.fields.push_back(std::move(literal));
    }
    pending.clear();
}

// The size suffix at the format's position `at` that the conversion accepts: its bit count
// and length, or {0, 0}.
std::pair<int, std::size_t> size_suffix(const std::string& format, std::size_t at, bool allow8, bool allow16) {
    // A suffix that is not accepted stays in the format as literal text: "%f8" is a double
    // followed by the literal 8, and "%d12" a 32-bit field followed by 12.
    if (at < format.size() && format[at] == '8') return allow8 ? std::pair{8, std::size_t{1}} : std::pair{0, std::size_t{0}};
    if (at + 1 < format.size()) {
        const std::string two = format.substr(at, 2);
        if ((two == "16" && allow16) || two == "32" || two == "64") return {std::stoi(two), 2};
    }
    return {0, 0};
}

int integer_type(int bits, bool is_signed) {
    // 16-bit unsigned gives 5 + 1 = 6, the unsigned short case of finish_column.
    const int step = bits == 8 ? 0 : bits == 16 ? 1 : bits == 32 ? 2 : 3;
    return (is_signed ? 1 : 5) + step;
}

// Builds the field of a matched conversion; returns the format bytes the suffix took.
std::size_t build_field(const std::string& format, std::size_t after, std::string t, TextscanField& f) {
    // Kept for the error message, as t is edited below. "%*5.2f32" arrives as "%*5.2f": skip is
    // set, the suffix takes 2 bytes and gives type 10, width is 5, precision 2 and spec "%5lf".
    const std::string matched = t;
    if (t.size() > 1 && t[1] == '*') {
        f.skip = true;
        t.erase(1, 1);
    }
    const char letter = t.back();
    const bool two_letter = t.size() >= 3 && std::islower(static_cast<unsigned char>(t[t.size() - 2]));
    std::size_t taken = 0;
    std::string letters(1, letter);
    if (two_letter) {
        letters.insert(letters.begin(), t[t.size() - 2]);
        const auto [bits, len] = size_suffix(format, after, true, true);
        // The two-letter forms need a size: "%xs16" is a signed 16-bit field of type 2, while
        // "%xu" alone is rejected. Plain %x and %b below are 64-bit unsigned.
        if (bits == 0) unsupported(matched);
        taken = len;
        f.base = letters[0] == 'x' ? 16 : 2;
        f.type = integer_type(bits, letter == 's');
    } else {
        switch (letter) {
        case 'd':
        case 'u': {
            const auto [bits, len] = size_suffix(format, after, true, true);
            taken = len;
            f.type = integer_type(bits == 0 ? 32 : bits, letter == 'd');
            break;
        }
        case 'f': {
            const auto [bits, len] = size_suffix(format, after, false, false);
            taken = len;
            f.type = bits == 32 ? 10 : 9;
            break;
        }
        case 'n': f.type = 9; break;
        case 'x':
        case 'b':
            f.type = 8;
            f.base = letter == 'x' ? 16 : 2;
            break;
        case 'c': f.type = 13; break;
        default: f.type = 17;
        }
    }
    // Width: a signed integer right after '%' (or after a remaining "%*").
    std::size_t k = t.size() > 1 && t[1] == '*' ? 2 : 1;
    std::size_t w = k;
    if (w < t.size() && (t[w] == '+' || t[w] == '-')) ++w;
    std::size_t digits = w;
    while (digits < t.size() && std::isdigit(static_cast<unsigned char>(t[digits]))) ++digits;
    if (digits > w) {
        // The sign is left out, so "%-5s" has width 5. Twelve digits at most are converted, which
        // keeps stol within a 64-bit long.
        f.width = std::min(std::stol(t.substr(w, std::min<std::size_t>(digits - w, 12))), 1L << 40);
        k = digits;
    } else if (f.type == 13) {
        f.width = 1;
    }
    const bool floating = f.type == 9 || f.type == 10 || letter == 'n';
    if (k < t.size() && t[k] == '.') {
        std::size_t e = k + 1;
        while (e < t.size() && std::isdigit(static_cast<unsigned char>(t[e]))) ++e;
        f.precision = e > k + 1 ? std::min(std::stol(t.substr(k + 1, std::min<std::size_t>(e - k - 1, 12))), 1L << 40) : -1;
        // Cuts the precision out of the spec and puts the letters back. Integer and text fields
        // then drop the value, though its digits have been consumed.
        t = t.substr(0, k) + letters;
        if (!floating) f.precision = -1;
    }
    if (floating) {
        t.pop_back();
        t += "lf";
    } else if (two_letter) {
        t.pop_back();
    }
    if (f.type == 13 && f.width < 0) f.width = 1;
    f.spec = t;
    return taken;
}

}  // namespace

TextscanFormat parseTextscanFormat(const std::string& format, std::string& text) {
    TextscanFormat out;
    if (format.empty()) {
        const auto nul = text.find('\0');
        if (nul != std::string::npos) text.resize(nul);
        // Each word of the whole text becomes one double field: "1 2 3" makes three fields, and
        // one cycle fills three columns of one row.
        std::size_t p = 0;
        for (;;) {
            while (p < text.size() && is_scan_space(text[p])) ++p;
            if (p == text.size()) break;
            while (p < text.size() && !is_scan_space(text[p])) ++p;
            TextscanField f;
            f.spec = "%lf";
            f.type = 9;
            out.fields.push_back(f);
        }
        out.columns = static_cast<long>(out.fields.size());
        return out;
    }
    std::string pending;
    std::size_t last = 0;
    auto begin = format.cbegin();
    while (last <= format.size()) {
        std::smatch m;
        if (!std::regex_search(begin + static_cast<long>(last), format.cend(), m, textscan_pattern())) break;
        const std::size_t at = last + static_cast<std::size_t>(m.position(0));
        const std::size_t after = at + static_cast<std::size_t>(m.length(0));
        std::string segment = format.substr(last, at - last);
        // For "%%d" the pattern matches "%d" and the segment is the "%" before it. When the call
        // returns true, the match is literal text, gathered in pending until the next real
        // conversion.
        const bool escaped = unescapeLiteral(segment, nullptr, true);
        pending += segment;
        if (escaped) {
            pending += m.str(0);
            last = after;
            continue;
        }
        // The literal has to be stored before its conversion, as fields are applied in vector
        // order.
        flush_literal(pending, out);
        TextscanField f;
        // Steps over the suffix, so it is not read again as a literal.
        last = after + build_field(format, after, m.str(0), f);
        out.fields.push_back(std::move(f));
    }
    std::string rest = format.substr(std::min(last, format.size()));
    // No conversion follows here, so the same true result is an error.
    if (unescapeLiteral(rest, nullptr, true)) unsupported(rest);
    pending += rest;
    flush_literal(pending, out);
    // This count sizes both the column vectors and the result cell, which are filled in the order
    // of the fields that are not skipped.
    for (const auto& f : out.fields)
        if (!f.skip) ++out.columns;
    return out;
}

}  // namespace zelv::fs
