// Completion, hints and syntax colouring of the terminal's input line: pure functions over the
// line text, the word list the kernel offers and the colouring rules.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct pcre2_real_code_8;

namespace zelv::console {

// A terminal colour: foreground and background indices of the 256-colour palette (-1: the
// terminal's own), plus bold and underline marks.
struct term_colour {
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool underline = false;

    bool is_default() const { return fg < 0 && bg < 0 && !bold && !underline; }
    bool operator==(const term_colour&) const = default;
    // The escape sequence that selects this colour (after a reset).
    std::string escape() const;
};

term_colour standard_colour(int index);

using colour_table = std::unordered_map<std::string, term_colour>;

// A compiled pattern and the colour of what it matches.
struct highlight_rule {
    std::shared_ptr<pcre2_real_code_8> pattern;
    term_colour colour;
};
using highlight_rules = std::vector<highlight_rule>;

// The 17 language keywords offered for completion and coloured.
const std::vector<std::string>& keyword_list();

std::vector<std::string> split_string(const std::string& text, char delimiter);
int context_length(const std::string& text);
int utf8_codepoint_count(const char* bytes, std::size_t length);
bool prefix_equals(const std::string& l, const std::string& r, long s, bool ignore_case);

struct completion {
    std::string text;
    term_colour colour;
};

std::vector<completion> completion_callback(const std::string& before_cursor, int& context_len,
                                            const std::vector<std::string>& words, bool ignore_case);
std::vector<std::string> hint_callback(const std::string& before_cursor, int& context_len, term_colour& colour,
                                       const std::vector<std::string>& words, bool ignore_case);

// The 44 colouring rules (compiled once) and the colour-name table.
const highlight_rules& colouring_rules();
colour_table build_colour_table();

// Fills one colour per code point of `line`.
void highlight_callback(const std::string& line, std::vector<term_colour>& colours, const highlight_rules& rules,
                        const colour_table& names);

// The variable names of a "variable_brief" answer whose value is not empty.
std::vector<std::string> variable_names(const std::string& brief);

}  // namespace zelv::console
