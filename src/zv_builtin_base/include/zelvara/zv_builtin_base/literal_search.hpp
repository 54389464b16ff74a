#pragma once
// Literal search of byte patterns in UTF-8 texts, exact or with the ASCII letters folded, and
// the map between character and byte positions of one text. Positions are zero-based byte
// offsets; not found is text_npos. An empty pattern occurs at every offset, both ends included.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelv::internal {

inline constexpr std::size_t text_npos = std::string_view::npos;

// ignore: 'A'-'Z' equal 'a'-'z'; every other byte, those of non-ASCII characters included,
// matches only itself.
enum class letter_case { exact, ignore };

constexpr unsigned char fold_ascii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

bool starts_with_literal(std::string_view text, std::string_view prefix, letter_case mode = letter_case::exact);

// First occurrence of pattern starting at or after from.
std::size_t find_literal(std::string_view text, std::string_view pattern, std::size_t from = 0,
                         letter_case mode = letter_case::exact);

// Starts of every occurrence, ascending. Overlapping: each search resumes one byte after the
// last start ("aa" in "aaa" at 0 and 1); otherwise after the last occurrence's end (at 0).
std::vector<std::size_t> find_all_literal(std::string_view text, std::string_view pattern, bool overlapping);

// The earliest occurrence of any of several patterns, asked for at offsets that never decrease:
// the smallest offset wins, the first listed pattern on a tie. Each pattern's next occurrence is
// kept, so a pattern is searched again only once the walk has passed its kept occurrence, and
// one that no longer occurs is never searched again: a walk through the text stays linear.
class literal_scanner {
public:
    struct match {
        std::size_t offset;   // text_npos when no pattern occurs at or after the asked offset
        std::size_t pattern;  // index in the list
    };

    // The text and the patterns must outlive the scanner.
    literal_scanner(std::string_view text, std::span<const std::string> patterns,
                    letter_case mode = letter_case::exact);

    match next(std::size_t from);

private:
    std::string_view text_;
    std::span<const std::string> patterns_;
    letter_case mode_;
    std::vector<std::size_t> kept_;
};

// Character and byte positions of one text, converted by walking forward from the previous
// conversion (or from the start when asked for an earlier one); a pure ASCII text maps one to one.
// Construction counts the characters and refuses invalid UTF-8 ("不支持的 UTF-8 编码!").
class utf8_positions {
public:
    explicit utf8_positions(std::string_view text);

    long characters() const { return count_; }
    bool ascii() const { return ascii_; }
    // Byte offset where the character of that index starts; characters() gives the text's size.
    std::size_t byte_of(long index);
    // Index of the character that starts at that byte offset; the text's size gives characters().
    long char_of(std::size_t byte);

private:
    void step(std::size_t room);

    std::string_view text_;
    long count_;
    bool ascii_;
    long char_ = 0;
    std::size_t byte_ = 0;
};

}  // namespace zelv::internal
