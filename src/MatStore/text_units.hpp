/*
 * Converts text one character at a time, with put_utf8 as the single encoder that both decoding
 * directions share. codepoints_to_utf8 hands it each unit as a whole character, while
 * utf16_to_utf8 joins surrogate pairs first. utf8_to_utf16 goes the other way and splits
 * characters from 0x10000 up into pairs.
 */
#pragma once
// UTF-8 text of the value model against the UTF-16 units MAT files store.
#include <cstdint>
#include <string>
#include <vector>

namespace matstore {

inline void put_utf8(std::string& out, std::uint32_t c)
{
    // Lone surrogates and values above 0x10FFFF have no UTF-8 form, so U+FFFD takes their place.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

inline std::string codepoints_to_utf8(const std::vector<std::uint32_t>& units)
{
    std::string out;
    for (std::uint32_t c : units) put_utf8(out, c);
    return out;
}

inline std::string utf16_to_utf8(const std::vector<std::uint32_t>& units)
{
    std::string out;
    for (std::size_t k = 0; k < units.size(); ++k) {
        std::uint32_t c = units[k];
        if (c >= 0xD800 && c < 0xDC00 && k + 1 < units.size() && units[k + 1] >= 0xDC00 && units[k + 1] < 0xE000) {
            // Ten bits come from each half: 0xD83D, 0xDE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. An unpaired half goes on to put_utf8 as it is.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[k + 1] - 0xDC00);
            ++k;
        }
        put_utf8(out, c);
    }
    return out;
}

// UTF-8 bytes into UTF-16 units; a byte that starts no valid sequence stands for itself.
inline std::vector<std::uint16_t> utf8_to_utf16(const char* p, std::size_t n)
{
    std::vector<std::uint16_t> out;
    out.reserve(n);
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    for (std::size_t k = 0; k < n;) {
        std::uint32_t c = s[k];
        // A length of 0 marks a continuation byte or an invalid lead byte, which makes ok false
        // below.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool ok = len && k + len <= n;
        for (std::size_t j = 1; ok && j < len; ++j) ok = (s[k + j] & 0xC0) == 0x80;
        if (!ok) {
            out.push_back(static_cast<std::uint16_t>(c));
            ++k;
            continue;
        }
        // Clears the length bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for two, three
        // or four bytes.
        if (len > 1) c &= 0x3F >> (len - 1);
        for (std::size_t j = 1; j < len; ++j) c = (c << 6) | (s[k + j] & 0x3F);
        k += len;
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<std::uint16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<std::uint16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<std::uint16_t>(c));
        }
    }
    return out;
}

}  // namespace matstore
