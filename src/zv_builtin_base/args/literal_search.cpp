#include <zelvara/zv_builtin_base/literal_search.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/utf8.hpp>

namespace zelv::internal {

namespace {

bool has_ascii_letter(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return fold_ascii(b) >= 'a' && fold_ascii(b) <= 'z';
    });
}

bool equal_folded(const char* a, const char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (fold_ascii(static_cast<unsigned char>(a[i])) != fold_ascii(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::size_t offset_of(const void* hit, const char* t) {
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - t) : text_npos;
}

// Short patterns: 16 candidate starts at a time, those whose first and last bytes both match
// compared in full (a byte-wise search loses where the pattern's bytes are frequent). Long
// patterns go to the library's linear-time search, which a repetitive text cannot slow down.
constexpr std::size_t k_short_pattern = 32;

std::size_t find_exact(std::string_view text, std::string_view pattern, std::size_t from) {
    const std::size_t m = pattern.size(), n = text.size();
    const char* t = text.data();
    if (m == 1) return offset_of(std::memchr(t + from, pattern[0], n - from), t);
    if (m > k_short_pattern) return offset_of(memmem(t + from, n - from, pattern.data(), m), t);
    std::size_t pos = from;
#ifdef __SSE2__
    const __m128i first = _mm_set1_epi8(pattern[0]), last = _mm_set1_epi8(pattern[m - 1]);
    for (; pos + m - 1 + 16 <= n; pos += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + pos));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + pos + m - 1));
        const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(both));
        while (mask != 0) {
            const std::size_t at = pos + static_cast<std::size_t>(__builtin_ctz(mask));
            if (std::memcmp(t + at + 1, pattern.data() + 1, m - 2) == 0) return at;
            mask &= mask - 1;
        }
    }
#endif
    for (; pos + m <= n; ++pos)
        if (t[pos] == pattern[0] && std::memcmp(t + pos + 1, pattern.data() + 1, m - 1) == 0) return pos;
    return text_npos;
}

// Lengths of the longest proper border (a prefix that is also a suffix) of every prefix of the
// pattern, bytes compared through eq.
template <class Eq>
std::vector<std::size_t> border_lengths(std::string_view pattern, Eq eq) {
    std::vector<std::size_t> border(pattern.size(), 0);
    for (std::size_t i = 1, k = 0; i < pattern.size(); ++i) {
        while (k > 0 && !eq(pattern[i], pattern[k])) k = border[k - 1];
        if (eq(pattern[i], pattern[k])) ++k;
        border[i] = k;
    }
    return border;
}

bool same_folded(char a, char b) {
    return fold_ascii(static_cast<unsigned char>(a)) == fold_ascii(static_cast<unsigned char>(b));
}

// The first occurrence at or after from, walking prefix borders with both sides folded: each
// text byte is read a bounded number of times, whatever the text.
std::size_t find_folded_by_borders(std::string_view text, std::string_view pattern, std::size_t from) {
    const std::size_t m = pattern.size();
    const std::vector<std::size_t> border = border_lengths(pattern, same_folded);
    for (std::size_t i = from, k = 0; i < text.size(); ++i) {
        while (k > 0 && !same_folded(text[i], pattern[k])) k = border[k - 1];
        if (same_folded(text[i], pattern[k]) && ++k == m) return i + 1 - m;
    }
    return text_npos;
}

// Horspool's search with both sides folded: the shift of a byte is taken from its folded form.
// On a repetitive text its shifts can stay at one byte while each place compares most of the
// pattern; once the bytes compared outgrow the distance walked, the rest goes by borders.
std::size_t find_folded(std::string_view text, std::string_view pattern, std::size_t from) {
    const std::size_t m = pattern.size();
    std::array<std::size_t, 256> shift;
    shift.fill(m);
    for (std::size_t i = 0; i + 1 < m; ++i) shift[fold_ascii(static_cast<unsigned char>(pattern[i]))] = m - 1 - i;
    const unsigned char last = fold_ascii(static_cast<unsigned char>(pattern[m - 1]));
    const char* t = text.data();
    std::size_t compared = 0;
    for (std::size_t pos = from; pos + m <= text.size();) {
        const unsigned char c = fold_ascii(static_cast<unsigned char>(t[pos + m - 1]));
        if (c == last) {
            std::size_t k = 0;
            while (k + 1 < m && same_folded(t[pos + k], pattern[k])) ++k;
            if (k + 1 == m) return pos;
            compared += k + 1;
            if (compared > 4 * (pos - from + m)) return find_folded_by_borders(text, pattern, pos);
        }
        pos += shift[c];
    }
    return text_npos;
}

// Whether the eight bytes from b exist and are all ASCII.
bool ascii_word_at(std::string_view text, std::size_t b) {
    if (b + 8 > text.size()) return false;
    std::uint64_t w;
    std::memcpy(&w, text.data() + b, 8);
    return (w & 0x8080808080808080ULL) == 0;
}

}  // namespace

bool starts_with_literal(std::string_view text, std::string_view prefix, letter_case mode) {
    if (prefix.size() > text.size()) return false;
    if (prefix.empty()) return true;
    if (mode == letter_case::exact) return std::memcmp(text.data(), prefix.data(), prefix.size()) == 0;
    return equal_folded(text.data(), prefix.data(), prefix.size());
}

std::size_t find_literal(std::string_view text, std::string_view pattern, std::size_t from, letter_case mode) {
    if (from > text.size() || pattern.size() > text.size() - from) return text_npos;
    if (pattern.empty()) return from;
    if (mode == letter_case::ignore && has_ascii_letter(pattern)) return find_folded(text, pattern, from);
    return find_exact(text, pattern, from);
}

std::vector<std::size_t> find_all_literal(std::string_view text, std::string_view pattern, bool overlapping) {
    std::vector<std::size_t> starts;
    const std::size_t m = pattern.size();
    if (!overlapping || m < 2) {
        const std::size_t step = overlapping || m == 0 ? 1 : m;
        for (std::size_t p = find_literal(text, pattern, 0); p != text_npos; p = find_literal(text, pattern, p + step))
            starts.push_back(p);
        return starts;
    }
    std::size_t p = find_literal(text, pattern, 0);
    if (p == text_npos) return starts;
    // Two occurrences lie at least the pattern's shortest period apart, and one a period after an
    // occurrence needs only its last period bytes compared: runs of overlapping occurrences cost
    // what they span, not the pattern's length for each one.
    const std::size_t period = m - border_lengths(pattern, std::equal_to<char>())[m - 1];
    const char* t = text.data();
    while (p != text_npos) {
        starts.push_back(p);
        while (p + m + period <= text.size() && std::memcmp(t + p + m, pattern.data() + m - period, period) == 0) {
            p += period;
            starts.push_back(p);
        }
        p = find_literal(text, pattern, p + period + 1);
    }
    return starts;
}

literal_scanner::literal_scanner(std::string_view text, std::span<const std::string> patterns, letter_case mode)
    : text_(text), patterns_(patterns), mode_(mode), kept_(patterns.size()) {
    for (std::size_t k = 0; k < patterns_.size(); ++k) kept_[k] = find_literal(text_, patterns_[k], 0, mode_);
}

literal_scanner::match literal_scanner::next(std::size_t from) {
    match best{text_npos, text_npos};
    for (std::size_t k = 0; k < patterns_.size(); ++k) {
        std::size_t& p = kept_[k];
        if (p != text_npos && p < from) p = find_literal(text_, patterns_[k], from, mode_);
        if (p < best.offset) best = {p, k};
    }
    return best;
}

utf8_positions::utf8_positions(std::string_view text)
    : text_(text), ascii_(isASCIIString(text)) {
    if (ascii_) {
        count_ = static_cast<long>(text.size());
        return;
    }
    // Validates as Utf8StringLength does, stepping over ASCII runs eight bytes at a time.
    count_ = 0;
    for (std::size_t b = 0; b < text.size(); ++count_) {
        if (ascii_word_at(text, b)) {
            b += 8;
            count_ += 7;
            continue;
        }
        const int len = byteCount(text[b]);
        if (len < 0 || b + static_cast<std::size_t>(len) > text.size()) msg::arg_error("不支持的 UTF-8 编码!");
        b += static_cast<std::size_t>(len);
    }
}

// Eight ASCII characters at once when that many are left to go (room counts both ways), else one.
void utf8_positions::step(std::size_t room) {
    if (room >= 8 && ascii_word_at(text_, byte_)) {
        byte_ += 8, char_ += 8;
        return;
    }
    byte_ += static_cast<std::size_t>(byteCount(text_[byte_]));
    ++char_;
}

std::size_t utf8_positions::byte_of(long index) {
    if (index < 0 || index > count_) msg::arg_error("字符索引或字节索引越界!");
    if (ascii_) return static_cast<std::size_t>(index);
    if (index < char_) char_ = 0, byte_ = 0;
    while (char_ < index) step(static_cast<std::size_t>(index - char_));
    return byte_;
}

long utf8_positions::char_of(std::size_t byte) {
    if (byte > text_.size()) msg::arg_error("字符索引或字节索引越界!");
    if (ascii_) return static_cast<long>(byte);
    if (byte < byte_) char_ = 0, byte_ = 0;
    while (byte_ < byte) step(byte - byte_);
    // The offset fell inside a character.
    if (byte_ != byte) {
        char_ = 0, byte_ = 0;
        msg::arg_error("不支持的 UTF-8 编码!");
    }
    return char_;
}

}  // namespace zelv::internal
