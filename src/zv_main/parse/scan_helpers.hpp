#pragma once
// Look-ahead decisions and word tests shared by the language scanner and the source-file scanner.
// Token numbers differ between the two parsers, so they are passed in.

#include <array>
#include <vector>
#include <span>
#include <string>
#include <string_view>

namespace zelv::scanp {

class matcher;

bool is_language_keyword(std::string_view word);
bool is_component_keyword(std::string_view word);

// Whether '@' follows the name just matched: directly when the innermost bracket is '[' or '{',
// else after spaces, tabs and form feeds. When true the '@' is the next input character and the
// blanks before it are consumed; when false the input is as before.
bool at_sign_follows(matcher& m, const std::vector<int>& brackets);

// Whether '(' follows the word just matched: directly inside brackets, else after blanks too. The
// input is as before.
bool paren_follows(matcher& m, const std::vector<int>& brackets);

// Whether the name just matched (the current match) begins a command-syntax statement. The blanks
// after the name are consumed when the decision reaches them; everything read after them is put
// back.
bool is_command_syntax(matcher& m, int last_token, std::span<const int> statement_starts,
                       const std::vector<int>& brackets);

// Token numbers that the separator decision compares with.
struct separator_tokens {
    int element_separator;          // ',' between matrix elements
    int row_separator;              // ';' between matrix rows
    std::array<int, 16> operators;  // after these a blank separates nothing
    int component_lbrace;           // opening brace of the component language
};

// For a run of blanks (c == ' ') or a comma (c == ','): 1 matrix element separator, 2 cell or
// component separator (or a comma outside brackets), 0 no separator, -1 a comma after a comma.
int separator_in_brackets(matcher& m, const std::vector<int>& brackets, int last_token,
                          const separator_tokens& tokens, char c);

// For a ';' or a line end: 0 drop (the bracket closes next), 1 matrix row separator, 2 statement
// separator, 3 inside parentheses, 4 cell row separator, 5 another bracket kind innermost.
int classify_row_end(matcher& m, const std::vector<int>& brackets, int last_token);

// The end of a plain decimal number at `at` in the buffer (digits with an optional fraction and
// exponent, perhaps after a minus sign), or `at` when none starts there.
std::size_t plain_number_end(const matcher& m, std::size_t at);

// Inside brackets, after a plain number that ends at `end` and begins an element: 0 when it may not
// be the whole element (an operator, a suffix, a comment or the end of the buffered text may
// follow). Else it is, and 1: a comma follows, not followed by a plain number; 2: the next element
// starts with a plain number at `next` (after blanks, or a comma and blanks); 3: the row ends, at
// `next` (';', a line end), perhaps after blanks; 4: ']' follows, perhaps after blanks.
int plain_number_follower(const matcher& m, std::size_t end, std::size_t& next);

// From `at`, past what separates two rows (blanks, ';' and line ends).
std::size_t skip_row_separators(const matcher& m, std::size_t at);

// The value of a plain number as plain_number_end delimits it (a leading minus included).
double plain_number_value(std::string_view written);

// The translated message for the character of the current match that no rule accepts; reads on
// over the spaces after it. Returns true only for the hint about blanks after '.'.
bool diagnose_bad_character(matcher& m, std::string& message);

}  // namespace zelv::scanp
