/*
 * Settles what ambiguous characters mean by looking a little way ahead, with the bracket stack and
 * the last token as context: whether a word starts a command, whether a blank or comma separates
 * elements, what a row end stands for. These helpers share the matcher's cursor, so each one's
 * contract includes where it leaves that cursor, and blanks or separators passed over often stay
 * consumed. The plain-number helpers work differently: they take a const matcher and an index,
 * leave the cursor alone and return positions or codes, so a caller can step through a list of
 * literals by index.
 */
#include "parse/scan_helpers.hpp"

#include "parse/scan_matcher.hpp"
#include "parse/scan_services.hpp"

#include <zelvara/zv_ast_base/numval.hpp>

#include <algorithm>
#include <charconv>
#include <unordered_set>

namespace zelv::scanp {

namespace {

bool is_blank(int c) { return c == ' ' || c == '\t' || c == '\f'; }
bool is_operator_char(int c)
{
    return c == '*' || c == '+' || c == '-' || c == '/' || c == '\\' || c == '^';
}
// End of input, a line end, a comment or a semicolon; a comma does not count here.
bool ends_statement(int c) { return c == -1 || c == '\n' || c == '\r' || c == '%' || c == ';'; }

// The operator just read is part of an expression only when blanks and then an operand follow.
bool operator_means_command(matcher& m)
{
    // Expects the cursor just past the operator. With `a + b` a blank and then `b` follow, so the
    // answer is false; `a +b` has no blank and gives true; `a + ;` has no operand and also gives
    // true.
    int c = m.input();
    if (c == -1 || !is_blank(c))
        return true;
    while (is_blank(c))
        c = m.input();
    return ends_statement(c);
}

bool doubled_operator_means_command(matcher& m, int second)
{
    // The second character is optional, so `a & b` and `a && b` get the same answer. When it is
    // absent the cursor goes back, because the character just read must then be judged as the
    // possible blank.
    std::size_t after_first = m.cursor;
    if (m.input() == second)
        return operator_means_command(m);
    m.cursor = after_first;
    return operator_means_command(m);
}

}  // namespace

bool is_language_keyword(std::string_view word)
{
    static const std::unordered_set<std::string_view> words = {
        "break", "case", "catch", "classdef", "continue", "else", "elseif", "end", "for",
        "function", "global", "if", "otherwise", "persistent", "return", "switch", "try", "while"};
    return words.contains(word);
}

bool is_component_keyword(std::string_view word)
{
    static const std::unordered_set<std::string_view> words = {
        "assert", "branches", "component", "connect", "connections", "der", "domain",
        "equations", "if", "in", "inputs", "intermediates", "let", "nodes", "outputs",
        "parameters", "variables"};
    return words.contains(word);
}

// On success the blanks before '@' stay consumed and only '@' is handed back; on failure the
// cursor returns to where it began.
bool at_sign_follows(matcher& m, const std::vector<int>& brackets)
{
    std::size_t start = m.cursor;
    // Directly inside [ or { a blank can separate elements, as in `[f @g]`, so blanks are not
    // skipped there.
    bool tight = !brackets.empty() && (brackets.back() == '[' || brackets.back() == '{');
    int c = m.input();
    if (!tight) {
        while (is_blank(c))
            c = m.input();
    }
    if (c == '@') {
        m.unput('@');
        return true;
    }
    m.cursor = start;
    return false;
}

// Pure lookahead: the cursor is restored for both answers. Blanks before '(' are skipped only
// outside all brackets.
bool paren_follows(matcher& m, const std::vector<int>& brackets)
{
    std::size_t start = m.cursor;
    int c = m.input();
    if (brackets.empty()) {
        while (is_blank(c))
            c = m.input();
    }
    m.cursor = start;
    return c == '(';
}

// True when the word just matched begins a command whose remaining text is not an expression. The
// word must open a statement outside brackets, not be one of the listed constants, and be followed
// by a space or tab.
bool is_command_syntax(matcher& m, int last_token, std::span<const int> statement_starts,
                       const std::vector<int>& brackets)
{
    if (std::find(statement_starts.begin(), statement_starts.end(), last_token) ==
        statement_starts.end())
        return false;
    if (!brackets.empty())
        return false;
    static const std::unordered_set<std::string_view> constants = {
        "eps", "Inf", "inf", "i", "j", "pi", "NaN", "nan"};
    if (constants.contains(m.text()))
        return false;
    int c = m.peek();
    if (c != ' ' && c != '\t')
        return false;
    // These blanks stay consumed whichever answer is returned; only the lookahead after `decide`
    // is undone. The earlier returns leave the cursor untouched.
    while (is_blank(m.peek()))
        m.input();
    std::size_t decide = m.cursor;
    int x = m.input();
    bool command;
    if (ends_statement(x) || x == '(') {
        command = false;
    } else if (is_operator_char(x)) {
        command = operator_means_command(m);
    } else if (x == '&' || x == '|') {
        command = doubled_operator_means_command(m, x);
    } else if (x == '<' || x == '=' || x == '>' || x == '~') {
        command = doubled_operator_means_command(m, '=');
    } else if (x == '.') {
        // `a .* b` is judged like any other operator, `a ...` is a continuation and so no command,
        // while `a ..` and `a .5` are commands.
        int y = m.input();
        if (is_operator_char(y)) {
            command = operator_means_command(m);
        } else if (y == '.' && m.input() == '.') {
            command = false;
        } else {
            command = true;
        }
    } else {
        command = true;
    }
    m.cursor = decide;
    return command;
}

// Returns 0 for no separator, 1 for one inside [, 2 for one inside { or 's' or for a comma
// elsewhere, and -1 for a comma directly after another separator. `c` is the character just read;
// anything but a space is handled as a comma.
int separator_in_brackets(matcher& m, const std::vector<int>& brackets, int last_token,
                          const separator_tokens& tokens, char c)
{
    int top = brackets.empty() ? 0 : brackets.back();
    if (top != '[' && top != '{' && top != 's')
        return c == ',' ? 2 : 0;
    int open = top == '[' ? '[' : top == '{' ? '{' : tokens.component_lbrace;
    int sep = top == '[' ? 1 : 2;
    int close = top == '[' ? ']' : '}';
    bool blank = c == ' ';
    // Nothing precedes the first element of a row, so a blank or comma there separates nothing.
    if (last_token == open || last_token == tokens.row_separator)
        return 0;
    if (blank && last_token == tokens.element_separator)
        return 0;
    // After an operator the right operand is still due, so the second blank in `[a + b]` is no
    // separator.
    if (blank) {
        static constexpr int char_ops[] = {'+', '-', '*', '/', ':', '\\', '^'};
        if (std::find(tokens.operators.begin(), tokens.operators.end(), last_token) !=
                tokens.operators.end() ||
            std::find(std::begin(char_ops), std::end(char_ops), last_token) != std::end(char_ops))
            return 0;
    }
    if (!blank)
        return last_token == ',' || last_token == tokens.element_separator ? -1 : sep;

    while (is_blank(m.peek()))
        m.input();
    std::size_t at_x = m.cursor;
    int x = m.input();
    if (x == -1)
        return sep;
    // The next character decides what the blank was. Most branches put the cursor back on it,
    // leaving just the blanks consumed.
    switch (x) {
    case '\n': case '%': case ',': case ';':
        m.cursor = at_x;
        return 0;
    case '+': case '-': {
        // Spacing tells a binary sign from a unary one: `[a - b]` is one element and gives 0, `[a
        // -b]` is two and gives the separator.
        int y = m.input();
        m.cursor = at_x;
        return y == ' ' ? 0 : sep;
    }
    case '|': case '&': case '*': case '/': case '<': case '=': case '>': case '\\': case '^':
    case ':':
        m.cursor = at_x;
        return 0;
    case '~': {
        // `~=` continues the expression, whereas a lone `~` begins a new element.
        int y = m.peek();
        m.cursor = at_x;
        return y == '=' ? 0 : sep;
    }
    case '.': {
        int y = m.input();
        if (y == -1) {
            m.cursor = at_x;
            return sep;
        }
        // `[a .* b]` carries on the same element; `[a .5]` starts another.
        if (y != '.') {
            m.cursor = at_x;
            return is_operator_char(y) ? 0 : sep;
        }
        int z = m.input();
        if (z == '.') {
            // A continuation: the rest of its line goes with it.
            int r;
            do
                r = m.input();
            while (r != -1 && r != '\n');
            return sep;
        }
        m.cursor = at_x;
        return sep;
    }
    default:
        if (x == close) {
            m.cursor = at_x;
            return 0;
        }
        m.cursor = at_x;
        return sep;
    }
}

// Returns 2 outside brackets, 3 inside (, and 5 for other bracket kinds. Inside [ or { it returns
// 0 when the closer comes next, so the `;` in `[1;]` opens no row, and otherwise 1 for [ or 4 for
// {, also at end of input.
int classify_row_end(matcher& m, const std::vector<int>& brackets, int /*last_token*/)
{
    // Peeks before consuming, so the character it returns is still unread. Outside brackets line
    // feeds must stop it, since they end the statement.
    auto skip = [&m](bool line_feeds) {
        for (;;) {
            int c = m.peek();
            if (c == ' ' || c == '\t' || c == '\f' || c == '\r' || c == ';' || (line_feeds && c == '\n'))
                m.input();
            else
                return c;
        }
    };
    if (brackets.empty()) {
        skip(false);
        return 2;
    }
    int top = brackets.back();
    if (top == '(')
        return 3;
    if (top == '[' || top == '{') {
        int c = skip(true);
        int other = top == '[' ? 1 : 4;
        if (c == -1)
            return other;
        return c == (top == '[' ? ']' : '}') ? 0 : other;
    }
    return 5;
}

namespace {

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

std::size_t digits_end(const matcher& m, std::size_t at)
{
    while (is_digit(m.byte_at(at)))
        ++at;
    return at;
}

// A plain number, perhaps negated, starts at `at`.
bool plain_number_starts(const matcher& m, std::size_t at)
{
    if (m.byte_at(at) == '-')
        ++at;
    return is_digit(m.byte_at(at)) || (m.byte_at(at) == '.' && is_digit(m.byte_at(at + 1)));
}

}  // namespace

// Returns the index one past the number, or `at` itself when none starts there.
std::size_t plain_number_end(const matcher& m, std::size_t at)
{
    if (!plain_number_starts(m, at))
        return at;
    std::size_t p = digits_end(m, m.byte_at(at) == '-' ? at + 1 : at);
    if (m.byte_at(p) == '.')
        p = digits_end(m, p + 1);
    unsigned char e = m.byte_at(p);
    if (e == 'e' || e == 'E' || e == 'd' || e == 'D') {
        std::size_t q = p + 1;
        if (m.byte_at(q) == '+' || m.byte_at(q) == '-')
            ++q;
        // An exponent counts only if a digit follows: `1e+` ends after the 1, while `-2.5e3` is
        // taken whole.
        if (is_digit(m.byte_at(q)))
            p = digits_end(m, q);
    }
    return p;
}

std::size_t skip_row_separators(const matcher& m, std::size_t at)
{
    for (unsigned char c = m.byte_at(at); at < m.size() && (c == ' ' || c == '\t' || c == '\r' || c == ';' || c == '\n');
         c = m.byte_at(++at)) {
    }
    return at;
}

double plain_number_value(std::string_view written)
{
    const bool negated = !written.empty() && written.front() == '-';
    // The sign is set aside and applied at the end, so both readers see unsigned text and `-0`
    // keeps its negative zero.
    if (negated)
        written.remove_prefix(1);
    // A correctly rounded read, as the general reader's; it takes over where this one gives up
    // (out of range, long texts).
    char text[48];
    double v = 0;
    bool read = false;
    if (written.size() < sizeof text) {
        std::copy(written.begin(), written.end(), text);
        char* const end = text + written.size();
        // from_chars knows only 'e' as exponent mark, so `2.5d3` is read as `2.5e3`, giving 2500.
        // The change is made in the copy; the fallback receives the original spelling.
        std::replace_if(text, end, [](char c) { return c == 'd' || c == 'D'; }, 'e');
        const auto r = std::from_chars(text, end, v);
        // Both checks are needed, as from_chars reports success even when it stops before the end
        // of the text.
        read = r.ec == std::errc() && r.ptr == end;
    }
    if (!read)
        v = decimal_literal_value(std::string(written));
    return negated ? -v : v;
}

// Tells what comes after a number ending at `end`: 4 for `]`, 3 for a row end, 2 for another plain
// number, 1 for a comma before something else, 0 for whatever this quick look does not cover.
// `next` is written only for 2 and 3; for 3 it points at the separator, not past it.
int plain_number_follower(const matcher& m, std::size_t end, std::size_t& next)
{
    std::size_t p = end;
    while (m.byte_at(p) == ' ' || m.byte_at(p) == '\t')
        ++p;
    const bool blanks = p > end;
    if (p >= m.size())
        return 0;
    switch (m.byte_at(p)) {
    case ']':
        return 4;
    case '\r':
        if (m.byte_at(p + 1) != '\n')
            return 0;
        [[fallthrough]];
    case ';': case '\n':
        next = p;
        return 3;
    case ',':
        ++p;
        while (m.byte_at(p) == ' ' || m.byte_at(p) == '\t')
            ++p;
        break;
    default:
        if (!blanks)
            return 0;
        // blanks before a number (a minus sign right before it makes it negative) separate
        if (!plain_number_starts(m, p))
            return 0;
        next = p;
        return 2;
    }
    if (!plain_number_starts(m, p))
        return 1;
    next = p;
    return 2;
}

// Always fills `message`, and returns true only for a dot parted from its operator, such as `. *`.
// The characters read while looking ahead stay consumed.
bool diagnose_bad_character(matcher& m, std::string& message)
{
    std::string_view match = m.text();
    unsigned char first = match.empty() ? 0 : static_cast<unsigned char>(match[0]);
    // A stray continuation byte travels with the character before it; it still is non-ASCII.
    bool non_ascii = std::any_of(match.begin(), match.end(),
                                 [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
    int last = -1;
    int c;
    int reads = 0;
    // Reads past spaces to the first other character, giving up after 80 reads. At end of input
    // `last` keeps the previous character, or -1 if there was none.
    do {
        c = m.input();
        ++reads;
        if (c != -1) {
            last = c;
            non_ascii = non_ascii || c >= 0x80;
        }
    } while (c == ' ' && reads < 80);
    if (non_ascii) {
        message = translate(
            "无法解析的字符或者字符串含有非ascii字符，请检查是否存在易于混淆的中文标点符号: "
            "例如英文括号)和中文括号）, 英文等号=和中文等号＝");
        return false;
    }
    if (first == '.' && (last == '+' || last == '-' || last == '*' || last == '/' || last == '\\' ||
                         last == '^')) {
        message = translate(". 和后面的 +,-,*\\,/, 或 ^ 之间有多余空格。");
        return true;
    }
    message = translate("无法解析的字符或者字符串。");
    return false;
}

}  // namespace zelv::scanp
