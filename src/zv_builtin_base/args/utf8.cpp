/*
 * Handles UTF-8 text as bytes whose lead byte gives each character's width, and adds trimming,
 * escape expansion and an identifier test. Counting, splitting and index conversion all step
 * through the text with byteCount and report bad input through msg::arg_error, which must not
 * return. Character and byte indices are zero-based. The overloads taking std::string forward to
 * the string_view ones.
 */
#include <zelvara/zv_builtin_base/utf8.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>

#include <zelvara/zv_builtin_base/message.hpp>

namespace zelv::internal {

namespace {

constexpr const char* bad_utf8 = "不支持的 UTF-8 编码!";
constexpr const char* out_of_range = "字符索引或字节索引越界!";

}  // namespace

// Gives the width of the character that starts with lead, or -1 for a continuation byte (0x80 to
// 0xBF) and for 0xF8 upwards. 0xE4, for example, gives 3.
int byteCount(char lead) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the first comparison as
    // ASCII without this cast.
    auto b = static_cast<unsigned char>(lead);
    if (b < 0x80) return 1;
    if (b < 0xC0) return -1;
    if (b < 0xE0) return 2;
    if (b < 0xF0) return 3;
    if (b < 0xF8) return 4;
    return -1;
}

bool isUtf8Char(char c) { return byteCount(c) > 0; }
bool isASCIIChar(char c) { return static_cast<unsigned char>(c) < 0x80; }

// Blocks of 64 bytes OR-ed eight at a time, so the loop vectorises; a high bit anywhere shows.
bool isASCIIString(std::string_view text) {
    const char* p = text.data();
    std::size_t n = text.size();
    for (; n >= 64; p += 64, n -= 64) {
        std::uint64_t w[8];
        // memcpy lets the block start at any address. A 100-byte text takes one block here and
        // leaves 36 bytes to the loop below.
        std::memcpy(w, p, 64);
        if (((w[0] | w[1] | w[2] | w[3] | w[4] | w[5] | w[6] | w[7]) & 0x8080808080808080ULL) != 0) return false;
    }
    for (; n > 0; ++p, --n)
        if (!isASCIIChar(*p)) return false;
    return true;
}
bool isASCIIString(const std::string& text) { return isASCIIString(std::string_view(text)); }

long Utf8StringLength(std::string_view text) {
    long count = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        int len = byteCount(text[pos]);
        // The second half catches a last character cut short, whose width would carry pos past the
        // end.
        if (len < 0 || pos + static_cast<size_t>(len) > text.size()) msg::arg_error(bad_utf8);
        pos += static_cast<size_t>(len);
        ++count;
    }
    return count;
}
long Utf8StringLength(const std::string& text) { return Utf8StringLength(std::string_view(text)); }

// from_char and from_byte must describe the same character start, so a caller can resume from an
// earlier result instead of rescanning. count is the caller's character total and serves only the
// range check. For 'a', a 3-byte character and 'b', index 2 from (0, 0) steps through bytes 0, 1
// and 4 and returns 4.
long CharIndex2ByteIndex(std::string_view text, long count, long index, long from_char, long from_byte) {
    const long size = static_cast<long>(text.size());
    if (index < 0 || index >= count || from_char < 0 || from_char >= count || from_byte < 0 ||
        from_byte >= size)
        msg::arg_error(out_of_range);
    // The walk only goes forward, so an index at or before the starting point returns from_byte.
    if (index <= from_char) return from_byte;
    long c = from_char, b = from_byte;
    while (c < index) {
        if (b >= size) msg::arg_error(bad_utf8);
        int len = byteCount(text[static_cast<size_t>(b)]);
        if (len < 0) msg::arg_error(bad_utf8);
        b += len;
        ++c;
    }
    // A count larger than the real number of characters, or a truncated last one, can bring b to
    // the end, where no character starts.
    if (b >= size) msg::arg_error(bad_utf8);
    return b;
}
long CharIndex2ByteIndex(const std::string& text, long count, long index, long from_char, long from_byte) {
    return CharIndex2ByteIndex(std::string_view(text), count, index, from_char, from_byte);
}

// The inverse walk, with the same rule that from_char and from_byte belong together. In a text of
// 'a', a 3-byte character and 'b', byte 4 gives character 2.
long ByteIndex2CharIndex(std::string_view text, long count, long byte, long from_char, long from_byte) {
    const long size = static_cast<long>(text.size());
    if (byte < 0 || byte >= size || from_byte < 0 || from_byte >= size || from_char < 0 ||
        from_char >= count)
        msg::arg_error(out_of_range);
    if (byte <= from_byte) return from_char;
    long c = from_char, b = from_byte;
    // byte was checked to be below size, so text[b] stays in range here without a test of its own.
    while (b < byte) {
        int len = byteCount(text[static_cast<size_t>(b)]);
        if (len < 0) msg::arg_error(bad_utf8);
        b += len;
        ++c;
    }
    // The walk overshoots when byte falls inside a character: for byte 2 of that same text it goes
    // from 1 to 4.
    if (b != byte) msg::arg_error(bad_utf8);
    return c;
}
long ByteIndex2CharIndex(const std::string& text, long count, long byte, long from_char, long from_byte) {
    return ByteIndex2CharIndex(std::string_view(text), count, byte, from_char, from_byte);
}

std::vector<std::string> StdString2Utf8Char(std::string_view text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        int len = byteCount(text[pos]);
        if (len < 0 || pos + static_cast<size_t>(len) > text.size()) msg::arg_error(bad_utf8);
        out.emplace_back(text.substr(pos, static_cast<size_t>(len)));
        pos += static_cast<size_t>(len);
    }
    return out;
}
std::vector<std::string> StdString2Utf8Char(const std::string& text) {
    return StdString2Utf8Char(std::string_view(text));
}

std::string Utf8Char2StdString(const std::vector<std::string>& chars) {
    std::string out;
    for (const auto& c : chars) {
        if (c.empty()) continue;
        // Only the first byte of each element is checked; the rest is appended as it stands.
        if (!isUtf8Char(c[0])) msg::arg_error(bad_utf8);
        out += c;
    }
    return out;
}

// Returns the byte position of the earliest match and the index of the set element found there, or
// npos twice.
std::pair<unsigned long, unsigned long> find_first_utf8char_of(const std::string& text,
                                                               const std::vector<std::string>& set,
                                                               unsigned long start) {
    constexpr unsigned long none = std::string::npos;
    if (start >= text.size() || set.empty()) return {none, none};
    unsigned long best = none, which = none;
    for (unsigned long i = 0; i < set.size(); ++i) {
        if (set[i].empty()) return {start, i};
        unsigned long p = text.find(set[i], start);
        // npos is the largest value, so a failed find never gets in. The strict comparison gives
        // ties to the lower index: "xab" with {"ab", "a"} returns {1, 0}.
        if (p < best) {
            best = p;
            which = i;
        }
    }
    return {best, best == none ? none : which};
}

// Skips set elements for as long as one matches exactly at start, then returns that byte position:
// "aab" with {"a"} gives 2. If the matches use up the whole text, the result is npos.
unsigned long find_first_utf8char_not_of(const std::string& text, const std::vector<std::string>& set,
                                         unsigned long start) {
    if (start >= text.size() || set.empty()) return std::string::npos;
    for (;;) {
        auto [pos, which] = find_first_utf8char_of(text, set, start);
        // An empty set element matches without width; stop there rather than loop forever.
        if (pos != start || set[which].empty()) break;
        start += set[which].size();
        if (start >= text.size()) return std::string::npos;
    }
    return start;
}

std::string strtrim_space(const std::string& text) {
    // std::isspace is undefined for negative values other than EOF, hence the cast.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    size_t b = 0, e = text.size();
    while (b < e && space(text[b])) ++b;
    while (e > b && space(text[e - 1])) --e;
    return text.substr(b, e - b);
}

std::string parse_escape_string(const std::string& text) {
    // '0' is found here before the numeric branch is tried, so \0 takes just one digit: \012
    // becomes a zero byte followed by "12".
    static const std::map<char, char> simple = {
        {'0', '\0'}, {'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'},
        {'t', '\t'}, {'v', '\v'}, {'\'', '\''}, {'"', '"'}, {'?', '?'}, {'\\', '\\'}};
    auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    // Valid only for characters that hex accepted; in ASCII the letters come after '9', so one
    // comparison separates them from the digits.
    auto hexval = [](char c) {
        return c <= '9' ? c - '0' : (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    };
    std::string out;
    out.reserve(text.size());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        char c = text[i];
        // A backslash at the very end has nothing to escape and is copied as it is.
        if (c != '\\' || i + 1 == n) {
            out += c;
            ++i;
            continue;
        }
        char e = text[i + 1];
        if (auto it = simple.find(e); it != simple.end()) {
            out += it->second;
            i += 2;
        } else if (e == 'x') {
            if (i + 3 >= n) {  // fewer than two characters after the x
                out += "\\x";
                i += 2;
            } else if (hex(text[i + 2]) && hex(text[i + 3])) {
                // \x41 gives 4 * 16 + 1 = 65, the letter A.
                out += static_cast<char>(hexval(text[i + 2]) * 16 + hexval(text[i + 3]));
                i += 4;
            } else {
                // Only the backslash is written; the x and what follows are copied as ordinary
                // characters on later rounds.
                out += '\\';
                ++i;
            }
        } else if (e >= '1' && e <= '9') {
            int value = 0, digits = 0;
            size_t j = i + 1;
            while (j < n && digits < 3 && text[j] >= '0' && text[j] <= '9') {
                value = value * 8 + (text[j] - '0');
                ++j;
                ++digits;
            }
            // The value must fit in one byte. \101 gives 64 + 0 + 1 = 65, while \777 would be 511,
            // so its backslash is kept and the digits follow as plain text.
            if (value <= 255) {
                out += static_cast<char>(value);
                i = j;
            } else {
                out += '\\';
                ++i;
            }
        } else {
            // An unknown escape such as \q keeps both characters.
            out += '\\';
            out += e;
            i += 2;
        }
    }
    return out;
}

}  // namespace zelv::internal

#include <zelvara/zv_worker/query_registry.hpp>

namespace zelv::internal {

bool is_identifier(std::string_view text) {
    // A view need not end in a zero byte, so the query gets a terminated copy that lives until the
    // call is over.
    std::string name(text);
    // The query reports through this address; if it writes nothing, the result stays true.
    bool answer = true;
    F2KQueryInplace("is_varname", const_cast<char*>(name.c_str()), &answer);
    return answer;
}
bool is_identifier(const std::string& text) { return is_identifier(std::string_view(text)); }

}  // namespace zelv::internal
