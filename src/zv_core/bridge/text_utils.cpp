// UTF-8 character counting and cutting, and splitting texts at a separator byte.

#include <zelvara/zv_core/core_bridge.hpp>

#include <sstream>
#include <stdexcept>

namespace zelv {

namespace {

// Byte length of the character that starts with b; a byte that cannot start a character
// counts as a character of one byte, so every walk finishes.
std::size_t char_len(unsigned char b)
{
    if (b < 0x80) return 1;
    if (b >= 0xC0 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF7) return 4;
    return 1;
}

}  // namespace

std::uint64_t size_utf8(std::string const& text)
{
    std::uint64_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += char_len(static_cast<unsigned char>(text[pos])))
        ++n;
    return n;
}

std::string substr_utf8(std::string const& text, std::uint64_t start, std::uint64_t count)
{
    std::size_t pos = 0;
    std::uint64_t skipped = 0;
    for (; skipped < start && pos < text.size(); ++skipped)
        pos += char_len(static_cast<unsigned char>(text[pos]));
    // Fewer characters than start: the position lies beyond the text.
    if (skipped < start) throw std::out_of_range("substr_utf8: position beyond the text");
    if (pos > text.size()) pos = text.size();  // last character cut short
    if (count == utf8_npos) return text.substr(pos);
    std::size_t len = 0;
    for (std::uint64_t i = 0; i < count && pos + len < text.size(); ++i)
        len += char_len(static_cast<unsigned char>(text[pos + len]));
    return text.substr(pos, len);
}

std::vector<std::string> split_v(std::string const& text, char sep)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string seg;
    while (std::getline(in, seg, sep)) out.push_back(seg);
    return out;
}

std::set<std::string> split_s(std::string const& text, char sep)
{
    std::set<std::string> out;
    std::istringstream in(text);
    std::string seg;
    while (std::getline(in, seg, sep)) out.insert(seg);
    return out;
}

}  // namespace zelv
