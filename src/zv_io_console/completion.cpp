/*
 * Turns the text of an input line into completion candidates, inline hints and one colour per code
 * point. The candidate functions cut the word before the cursor with context_length and filter
 * word lists through matching_words and prefix_equals. Colouring works in layers:
 * highlight_callback runs the compiled rules in table order, then paints the names found in the
 * table of build_colour_table over the result. Searches use byte offsets while colours are indexed
 * by code point, and utf8_codepoint_count joins the two.
 */
#include "completion.hpp"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace zelv::console {

// The leading 0 clears earlier attributes, so a colour without bold also ends a bold run. Bold
// with foreground 13 gives ESC[0;1;38;5;13m.
std::string term_colour::escape() const {
    std::string s = "\x1b[0";
    if (bold) s += ";1";
    if (underline) s += ";4";
    if (fg >= 0) s += ";38;5;" + std::to_string(fg);
    if (bg >= 0) s += ";48;5;" + std::to_string(bg);
    return s + "m";
}

term_colour standard_colour(int index) { return term_colour{index, -1, false, false}; }

const std::vector<std::string>& keyword_list() {
    static const std::vector<std::string> words{"function", "end",    "if",        "else",   "elseif", "for",
                                                "while",    "break",  "continue",  "return", "switch", "case",
                                                "otherwise", "try",   "catch",     "throw",  "classdef"};
    return words;
}

// getline yields no part after a trailing delimiter and none for empty text, but keeps empty parts
// in between: "a;;b;" gives "a", "" and "b".
std::vector<std::string> split_string(const std::string& text, char delimiter) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, delimiter)) parts.push_back(part);
    return parts;
}

// Counts bytes after the last separator: "x = si" gives 2, text that ends in a separator 0. The
// set must match the word-break characters the LineEditor constructor gives readline, or the two
// would disagree on where a word starts.
int context_length(const std::string& text) {
    static const std::string separators = " \t\n\r\v\f-=+*&^%$#@!,./?<>;:`~'\"[]{}()\\|";
    const auto last = text.find_last_of(separators);
    return static_cast<int>(last == std::string::npos ? text.size() : text.size() - last - 1);
}

// Steps by the length the lead byte announces and does not check the bytes that follow. A stray
// continuation byte counts as one, and so does a sequence cut off at the end. code_points in the
// line editor uses the same lengths, which keeps its indices equal to those counted here.
int utf8_codepoint_count(const char* bytes, std::size_t length) {
    int count = 0;
    for (std::size_t i = 0; i < length; ++count) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        i += lead >= 240 ? 4 : lead >= 224 ? 3 : lead >= 192 ? 2 : 1;
    }
    return count;
}

// Compares the first s bytes and fails when either string is shorter. With s = 0 the answer is
// true, so an empty word matches the whole list.
bool prefix_equals(const std::string& l, const std::string& r, long s, bool ignore_case) {
    if (static_cast<long>(l.size()) < s || static_cast<long>(r.size()) < s) return false;
    for (long i = 0; i < s; ++i) {
        const auto a = static_cast<unsigned char>(l[i]);
        const auto b = static_cast<unsigned char>(r[i]);
        if (a == b) continue;
        if (!ignore_case || std::tolower(a) != std::tolower(b)) return false;
    }
    return true;
}

namespace {

// ASCII-only, so the process locale never changes the answer.
bool has_upper(const std::string& s) {
    for (char c : s)
        if (c >= 'A' && c <= 'Z') return true;
    return false;
}

// Bytes of 128 and above are neither word nor punctuation. The underscore is a word byte because
// colour names contain it, as in c_1_15.
bool is_word_byte(unsigned char c) { return (c < 128 && std::isalnum(c)) || c == '_'; }
bool is_punct_byte(unsigned char c) { return c < 128 && std::ispunct(c) && c != '_'; }

std::vector<std::string> matching_words(const std::string& word, const std::vector<std::string>& words,
                                        bool ignore_case) {
    // A capital in the typed word turns folding off: with ignore_case set, "si" finds "Sin", but
    // "Si" does not find "sin".
    const bool fold = ignore_case && !has_upper(word);
    std::vector<std::string> out;
    for (const auto& w : words)
        if (prefix_equals(w, word, static_cast<long>(word.size()), fold)) out.push_back(w);
    return out;
}

}  // namespace

std::vector<completion> completion_callback(const std::string& before_cursor, int& context_len,
                                            const std::vector<std::string>& words, bool ignore_case) {
    std::size_t p = before_cursor.size() - context_length(before_cursor);
    // A candidate may begin with a backslash, which is itself a separator. For "\al" the cut first
    // falls after the backslash, and this step takes it back into the word, making context_len 3.
    if (p > 0 && before_cursor[p - 1] == '\\') --p;
    const std::string word = before_cursor.substr(p);
    context_len = utf8_codepoint_count(word.data(), word.size());

    std::vector<completion> out;
    for (auto& w : matching_words(word, words, ignore_case)) out.push_back({w, term_colour{}});
    for (auto& k : matching_words(word, keyword_list(), ignore_case)) out.push_back({k, standard_colour(13)});
    return out;
}

std::vector<std::string> hint_callback(const std::string& before_cursor, int& context_len, term_colour& colour,
                                       const std::vector<std::string>& words, bool ignore_case) {
    const std::string word = before_cursor.substr(before_cursor.size() - context_length(before_cursor));
    context_len = utf8_codepoint_count(word.data(), word.size());
    // Completion lists everything for an empty word; a hint needs at least one typed character.
    if (word.empty()) return {};
    auto hints = matching_words(word, words, ignore_case);
    if (hints.size() == 1) colour = standard_colour(2);
    return hints;
}

const highlight_rules& colouring_rules() {
    // Order decides the result, since a later rule paints over an earlier one: the minus in "a-b"
    // within double quotes first gets 12, then the string rule makes it 10.
    static const highlight_rules rules = [] {
        std::vector<std::pair<std::string, int>> table{
            {R"(\.)", 13},  {"'", 12},      {R"(\.')", 12}, {"\\\"", 12},  {"-", 12},     {R"(\+)", 12},
            {"=", 12},      {"/", 12},      {R"(\./)", 12}, {R"(\\)", 12}, {R"(\.\\)", 12}, {R"(\*)", 12},
            {R"(\.\*)", 12}, {R"(\^)", 12}, {R"(\.\^)", 12}, {R"(\()", 13}, {R"(\))", 13}, {R"(\[)", 13},
            {R"(\])", 13},  {R"(\{)", 13},  {R"(\})", 13}};
        for (const auto& k : keyword_list()) table.push_back({"\\b" + k + "\\b", 13});
        table.push_back({R"(\b[\-|+]{0,1}[0-9]+\b)", 11});
        table.push_back({R"(\b[\-|+]{0,1}[0-9]*\.[0-9]+\b)", 11});
        table.push_back({R"(\b[\-|+]{0,1}[0-9]+(\.[0-9]+){0,1}[eE][\-|+]{0,1}[0-9]+\b)", 11});
        table.push_back({"%.*", 2});
        table.push_back({"\".*?\"", 10});
        table.push_back({R"((?<!\w|\d|\.|\)|\]|\}|')'.*?')", 10});

        highlight_rules out;
        for (const auto& [text, colour] : table) {
            int error = 0;
            PCRE2_SIZE offset = 0;
            pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.c_str()), PCRE2_ZERO_TERMINATED, 0,
                                             &error, &offset, nullptr);
            if (!code) throw std::logic_error("colouring rule does not compile: " + text);
            out.push_back({std::shared_ptr<pcre2_code>(code, pcre2_code_free), standard_colour(colour)});
        }
        return out;
    }();
    return rules;
}

colour_table build_colour_table() {
    colour_table names;
    // The loops add 216 + 46656 + 24 + 576 + 256 = 47728 names, so the map need not rehash while
    // it fills.
    names.reserve(48000);
    char buf[32];
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) {
                // The 6x6x6 colour cube of the 256-colour palette starts at index 16: rgb520 is 16
                // + 180 + 12 + 0 = 208.
                const int fg = 16 + 36 * r + 6 * g + b;
                std::snprintf(buf, sizeof buf, "rgb%d%d%d", r, g, b);
                names.emplace(buf, term_colour{fg, -1, false, false});
                for (int R = 0; R < 6; ++R)
                    for (int G = 0; G < 6; ++G)
                        for (int B = 0; B < 6; ++B) {
                            std::snprintf(buf, sizeof buf, "fg%d%d%dbg%d%d%d", r, g, b, R, G, B);
                            names.emplace(buf, term_colour{fg, 16 + 36 * R + 6 * G + B, false, false});
                        }
            }
    for (int n = 0; n < 24; ++n) {
        std::snprintf(buf, sizeof buf, "gs%d", n);
        names.emplace(buf, term_colour{232 + n, -1, false, false});
        for (int m = 0; m < 24; ++m) {
            std::snprintf(buf, sizeof buf, "gs%dgs%d", n, m);
            names.emplace(buf, term_colour{232 + n, 232 + m, false, false});
        }
    }
    for (int f = 0; f < 16; ++f)
        for (int b = 0; b < 16; ++b) {
            std::snprintf(buf, sizeof buf, "c_%d_%d", f, b);
            names.emplace(buf, term_colour{f, b, false, false});
        }
    return names;
}

namespace {

void paint(std::vector<term_colour>& colours, long from, long count, const term_colour& c) {
    for (long i = from; i < from + count; ++i)
        if (i >= 0 && i < static_cast<long>(colours.size())) colours[i] = c;
}

void apply_rule(const highlight_rule& rule, const std::string& line, std::vector<term_colour>& colours) {
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
        pcre2_match_data_create_from_pattern(rule.pattern.get(), nullptr), pcre2_match_data_free);
    // Code-point index that belongs to byte offset `rest`; both must move together. Searching
    // "é=1" for "=" finds byte 2, moves pos to 1, paints one cell, then leaves pos at 2 and rest
    // at 3.
    long pos = 0;
    std::size_t rest = 0;  // byte offset of the rest in the line
    while (rest <= line.size()) {
        // Each search sees the rest alone, so look-behinds do not see the text before it.
        const int rc = pcre2_match(rule.pattern.get(), reinterpret_cast<PCRE2_SPTR>(line.data() + rest),
                                   line.size() - rest, 0, 0, match.get(), nullptr);
        if (rc < 0) break;
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(match.get());
        const std::size_t start = ov[0], end = ov[1];
        pos += utf8_codepoint_count(line.data() + rest, start);
        const int length = utf8_codepoint_count(line.data() + rest + start, end - start);
        paint(colours, pos, length, rule.colour);
        pos += length;
        std::size_t next = rest + end;
        if (end == start) {  // an empty match: step over one byte so the search moves on
            if (next >= line.size()) break;
            ++next;
            ++pos;
        }
        rest = next;
    }
}

}  // namespace

void highlight_callback(const std::string& line, std::vector<term_colour>& colours, const highlight_rules& rules,
                        const colour_table& names) {
    for (const auto& rule : rules) apply_rule(rule, line, colours);

    bool in_word = false;
    std::size_t word_start = 0, word_end = 0;
    // Code-point index of byte `word_end`. colour_word keeps the pair in step by adding the gap
    // before the word, then the word, whose bytes are ASCII.
    long offset = 0;
    auto colour_word = [&](std::size_t e) {
        in_word = false;
        offset += utf8_codepoint_count(line.data() + word_end, word_start - word_end);
        std::string name = line.substr(word_start, e - word_start);
        term_colour marks;
        // The prefixes are taken in this order: bold_underline_rgb500 gets both marks, while
        // underline_bold_rgb500 leaves bold_rgb500, which is not in the table, and gets just the
        // underline.
        if (name.rfind("bold_", 0) == 0) {
            name.erase(0, 5);
            marks.bold = true;
        }
        if (name.rfind("underline_", 0) == 0) {
            name.erase(0, 10);
            marks.underline = true;
        }
        term_colour c;
        if (auto it = names.find(name); it != names.end()) c = it->second;
        c.bold = c.bold || marks.bold;
        c.underline = c.underline || marks.underline;
        // An ordinary word comes out default and is left alone, so the colours of the rules
        // survive. A found or prefixed name replaces them.
        if (!c.is_default()) paint(colours, offset, static_cast<long>(e - word_start), c);
        offset += static_cast<long>(e - word_start);
        word_end = e;
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (in_word) {
            if (is_word_byte(c)) continue;
            colour_word(i);
        }
        if (is_word_byte(c)) {
            in_word = true;
            word_start = i;
        } else if (is_punct_byte(c)) {
            word_start = i;
            colour_word(i + 1);
        }
    }
    if (in_word) colour_word(line.size());
}

// Skips the first line, then reads pairs of a name line and a value line, with the name from byte
// 5 and the value from byte 6. An unpaired last line is dropped.
std::vector<std::string> variable_names(const std::string& brief) {
    const auto lines = split_string(brief, '\n');
    std::vector<std::string> names;
    for (std::size_t i = 1; i + 1 < lines.size(); i += 2) {
        const std::string& name = lines[i];
        const std::string& value = lines[i + 1];
        // substr throws when its start lies past the end, so shorter lines are passed over first.
        if (name.size() < 5 || value.size() < 6) continue;
        if (value.substr(6) != "EMPTY") names.push_back(name.substr(5));
    }
    return names;
}

}  // namespace zelv::console
