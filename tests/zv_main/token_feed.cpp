/*
 * Splits a text into tokens and hands them one at a time to the two parsers under test. The whole
 * split is done up front by tokenize(), so a text it cannot split throws from the feed's
 * constructor. Each lex() then takes the token at next_, finds the parser's code for its kind,
 * attaches a syntax node where the kind carries one, and records the place in last_. Kind names
 * link these stages and must be spelled alike in each. The m-file feed also tracks start
 * conditions and open functions as tokens pass.
 */
#include "token_feed.hpp"

#include "parse/ast_builders.hpp"

#include <zelvara/zv_ast_base/numval.hpp>
#include <zelvara/zv_ast_base/symref.hpp>
#include <zelvara/zv_ast_base/text_node.hpp>

#include <cctype>
#include <map>
#include <set>
#include <stdexcept>
#include <type_traits>

namespace zv_test {

namespace {

// Words that a later end closes. While one of them is open, a line end becomes SEMI_EOL instead of
// EOL. A word missing here would let its end pop the enclosing block; else and case only continue
// a block and stay out.
const std::set<std::string> block_openers = {"if",      "for",        "while",   "switch",   "try",
                                             "function", "classdef", "properties", "methods", "arguments"};

const std::map<std::string, std::string> keywords = {
    {"if", "\"if\""},           {"else", "\"else\""},       {"elseif", "\"elseif\""},
    {"while", "\"while\""},     {"switch", "\"switch\""},   {"otherwise", "\"otherwise\""},
    {"case", "\"case\""},       {"for", "\"for\""},         {"break", "\"break\""},
    {"continue", "\"continue\""}, {"return", "\"return\""}, {"persistent", "\"persistent\""},
    {"global", "\"global\""},   {"try", "\"try\""},         {"catch", "\"catch\""},
    {"throw", "\"throw\""},     {"classdef", "\"classdef\""}, {"properties", "\"properties\""},
    {"methods", "\"methods\""}, {"arguments", "\"arguments\""}, {"exit", "EXIT"},
};

// Operators, longest first.
const std::pair<const char*, const char*> operators[] = {
    {"==", "\"==\""}, {"~=", "\"~=\""}, {"<=", "\"<=\""}, {">=", "\">=\""}, {"&&", "\"&&\""},
    {"||", "\"||\""}, {".*", "\".*\""}, {"./", "\"./\""}, {".\\", "\".\\\\\""}, {".^", "\".^\""},
    {".'", "TRANSPOSE"}, {"++", "PLUS_PLUS"}, {"--", "MINUS_MINUS"}, {"::", "\"::\""},
    {"<", "\"<\""},   {">", "\">\""},   {"&", "\"&\""},   {"|", "\"|\""},   {"~", "\"~\""},
    {"+", "'+'"},     {"-", "'-'"},     {"*", "'*'"},     {"/", "'/'"},     {"\\", "'\\\\'"},
    {"^", "'^'"},     {"=", "'='"},     {"(", "'('"},     {")", "')'"},     {"[", "'['"},
    {"]", "']'"},     {"}", "'}'"},     {".", "\".\""},   {"@", "\"@\""},   {"!", "'!'"},
};

// Tells whether the last token can finish a value, which settles three ambiguous characters: a
// quote after it is a transpose, a blank inside [ ] or { } may separate elements, and an adjacent
// { is an index. The empty kind at the start of the text does not count.
bool ends_operand(const std::string& kind) {
    return kind == "Identifier" || kind == "Number" || kind == "')'" || kind == "']'" || kind == "'}'" ||
           kind == "END_CHAR" || kind == "END_STRING" || kind == "CTRANSPOSE" || kind == "TRANSPOSE" ||
           kind == "\"end\"";
}

// Signs are not listed, so [a -b] gets no separator and reads as a subtraction, while [a b]
// becomes two elements. The cast matters because std::isalnum is undefined for negative char
// values.
bool starts_operand(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '(' || c == '[' || c == '{' ||
           c == '\'' || c == '"' || c == '@';
}

}  // namespace

// Tries one case after another on the character at i; the first that fits consumes its characters
// and restarts the loop. Quotes, colons and braces come before the operator table because their
// kind depends on the previous token. Throws std::runtime_error on an unclosed quote or a
// character that no case accepts.
std::vector<raw_token> tokenize(const std::string& text) {
    std::vector<raw_token> out;
    std::vector<char> brackets;
    std::vector<std::string> blocks;
    int line = 1;
    int col = 1;
    std::size_t i = 0;
    auto prev = [&]() -> std::string { return out.empty() ? std::string() : out.back().kind; };
    // Stamps the token with the current position before moving on, so end_column is one past its
    // last character: x at column 1 gets the range 1 to 2.
    auto push = [&](const std::string& kind, const std::string& t, int width) {
        out.push_back({kind, t, line, col, col + width});
        col += width;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            // Inside brackets a line end leaves no token, so a literal can run over several lines.
            // Elsewhere the blocks open at that moment count: the line end after "if x" is
            // SEMI_EOL, while the one after the matching end is EOL again, because end has already
            // popped the block.
            if (brackets.empty()) push(blocks.empty() ? "EOL" : "SEMI_EOL", "\n", 1);
            else col += 1;
            ++line;
            col = 1;
            ++i;
            continue;
        }
        // The separator is added without push, so the column moves by the width of the blanks
        // alone. In [a 'b'] it also becomes the previous token, which makes the quote open a text
        // instead of transposing a.
        if (c == ' ' || c == '\t') {
            std::size_t j = i;
            while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) ++j;
            // blanks between two elements inside brackets separate them
            if (!brackets.empty() && brackets.back() != '(' && ends_operand(prev()) && j < text.size() &&
                starts_operand(text[j]))
                out.push_back({brackets.back() == '[' ? "\"','\"" : "','", ",", line, col, col + 1});
            col += static_cast<int>(j - i);
            i = j;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t j = i;
            while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
            const std::string word = text.substr(i, j - i);
            const int w = static_cast<int>(j - i);
            i = j;
            if (word == "end") {
                // Inside any bracket end is an index value, as in a(end), and must not close a
                // block.
                if (!brackets.empty()) {
                    push("\"end\"", word, w);
                } else {
                    // Read before the pop removes the block. The text "end function" is what
                    // mfile_feed::lex() looks for to leave a function; an end with no open block
                    // keeps its plain text.
                    const bool closes_function = !blocks.empty() && blocks.back() == "function";
                    if (!blocks.empty()) blocks.pop_back();
                    push("END", closes_function ? "end function" : word, w);
                }
                continue;
            }
            if (word == "function") {
                const bool method = !blocks.empty() && blocks.back() == "methods";
                push(method ? "\"function\"" : "FUNCTION", word, w);
                blocks.push_back(word);
                continue;
            }
            auto k = keywords.find(word);
            // Within brackets a keyword is an ordinary name, so [if] yields an Identifier and
            // opens no block.
            if (k != keywords.end() && brackets.empty()) {
                push(k->second, word, w);
                if (block_openers.count(word)) blocks.push_back(word);
                continue;
            }
            push("Identifier", word, w);
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t j = i;
            while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) ++j;
            push("Number", text.substr(i, j - i), static_cast<int>(j - i));
            i = j;
            continue;
        }
        // A quote opens a text unless a value stands before it: x = 'a' opens one, x' transposes.
        // Blanks outside brackets leave no token, so in x 'a' the first quote is a transpose too.
        if (c == '\'' && !ends_operand(prev())) {
            const std::size_t close = text.find('\'', i + 1);
            if (close == std::string::npos) throw std::runtime_error("unterminated quote");
            push("BEGIN_CHAR", "'", 1);
            // An empty text yields the two delimiters with no IN_STRING between them.
            if (close > i + 1) push("IN_STRING", text.substr(i + 1, close - i - 1), static_cast<int>(close - i - 1));
            push("END_CHAR", "'", 1);
            i = close + 1;
            continue;
        }
        if (c == '\'') {
            push("CTRANSPOSE", "'", 1);
            ++i;
            continue;
        }
        if (c == '"') {
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string::npos) throw std::runtime_error("unterminated quote");
            push("BEGIN_STRING", "\"", 1);
            if (close > i + 1) push("IN_STRING", text.substr(i + 1, close - i - 1), static_cast<int>(close - i - 1));
            push("END_STRING", "\"", 1);
            i = close + 1;
            continue;
        }
        if (c == ',') {
            push(!brackets.empty() && brackets.back() == '[' ? "\"','\"" : "','", ",", 1);
            ++i;
            continue;
        }
        if (c == ';') {
            const char b = brackets.empty() ? 0 : brackets.back();
            // The kind for { } differs from the one for [ ] by a blank inside the outer quotes;
            // token_code() maps them to separate row separators.
            push(b == '[' ? "\"';'\"" : b == '{' ? "\"';' \"" : "\";\"", ";", 1);
            ++i;
            continue;
        }
        if (c == ':') {
            if (i + 1 < text.size() && text[i + 1] == ':') {
                push("\"::\"", "::", 2);
                i += 2;
                continue;
            }
            const std::string p = prev();
            std::size_t j = i + 1;
            while (j < text.size() && text[j] == ' ') ++j;
            // A colon that is a whole subscript, as in a(:) or a(1, :), has an opening parenthesis
            // or comma before it and a closing one or comma after it. In a(1:3) the previous token
            // is a Number, so the colon is a range.
            const bool alone = (p == "'('" || p == "','") && j < text.size() && (text[j] == ')' || text[j] == ',');
            push(alone ? "\":\"" : "':'", ":", 1);
            ++i;
            continue;
        }
        if (c == '{') {
            // Touching the operand is what makes an index: in c{1} the name ends at column 2,
            // where the brace starts, while in c {1} the brace is at column 3 and opens a cell.
            // For an empty list ends_operand() is false, so out.back() is not evaluated.
            const bool index = ends_operand(prev()) && (out.back().end_column == col);
            push(index ? "\"{\"" : "'{'", "{", 1);
            brackets.push_back('{');
            ++i;
            continue;
        }
        // At the start of a line the rest of the line is taken raw as one IN_STRING. The index
        // stops at the line end, so the next pass still produces its token. Elsewhere ! falls
        // through to the operator table.
        if (c == '!' && (out.empty() || prev() == "EOL" || prev() == "SEMI_EOL")) {
            push("'!'", "!", 1);
            const std::size_t eol = text.find('\n', i);
            const std::size_t stop = eol == std::string::npos ? text.size() : eol;
            if (stop > i + 1) push("IN_STRING", text.substr(i + 1, stop - i - 1), static_cast<int>(stop - i - 1));
            i = stop;
            continue;
        }
        bool matched = false;
        for (const auto& [op, kind] : operators) {
            const std::string o = op;
            if (text.compare(i, o.size(), o) != 0) continue;
            if (o == "(" || o == "[") brackets.push_back(o[0]);
            // A closing bracket drops the innermost open one whatever its shape; with none open
            // the stack stays as it is.
            if ((o == ")" || o == "]" || o == "}") && !brackets.empty()) brackets.pop_back();
            push(kind, o, static_cast<int>(o.size()));
            i += o.size();
            matched = true;
            break;
        }
        if (!matched) throw std::runtime_error(std::string("cannot scan ") + c);
    }
    if (prev() != "EOL" && prev() != "SEMI_EOL") push("EOL", "", 1);
    // one end-of-text token per function left open, and one for the text
    for (const auto& b : blocks)
        if (b == "function") push("QUIB_END_OF_STRING", "", 1);
    push("QUIB_END_OF_STRING", "", 1);
    return out;
}

namespace {

// Looks the kind up in a table built once per parser type, since each parser declares its own
// codes. Kinds of one character use the character itself as code, as Bison does for literal
// tokens.
template <class Parser>
int token_code(const std::string& kind) {
    using t = typename Parser::token;
    static const std::map<std::string, int> codes = {
        {"Number", t::TOK_NUMBER},
        {"PLUS_PLUS", t::TOK_PLUS_PLUS},
        {"MINUS_MINUS", t::TOK_MINUS_MINUS},
        {"\".\"", t::TOK_DOT},
        {"Identifier", t::TOK_IDENTIFIER},
        {"\"@\"", t::TOK_AT},
        {"EOL", t::TOK_EOL},
        {"SEMI_EOL", t::TOK_SEMI_EOL},
        {"\"';'\"", t::TOK_MAT_ROW_SEP},
        {"\"','\"", t::TOK_MAT_COL_SEP},
        {"\"';' \"", t::TOK_CELL_ROW_SEP},
        {"\"{\"", t::TOK_LBRACE},
        {"\";\"", t::TOK_SEMI},
        {"\":\"", t::TOK_MAGIC_COLON},
        {"\"::\"", t::TOK_DOUBLE_COLON},
        {"EXIT", t::TOK_EXIT},
        {"\"end\"", t::TOK_MAGIC_END},
        {"TRANSPOSE", t::TOK_TRANSPOSE},
        {"CTRANSPOSE", t::TOK_CTRANSPOSE},
        {"CMD_SEP", t::TOK_CMD_SEP},
        {"SUPERCLASS_CALL", t::TOK_SUPERCLASS_CALL},
        {"QUIB_END_OF_STRING", t::TOK_QUIB_END_OF_STRING},
        {"BEGIN_STRING", t::TOK_BEGIN_STRING},
        {"END_STRING", t::TOK_END_STRING},
        {"BEGIN_CHAR", t::TOK_BEGIN_CHAR},
        {"END_CHAR", t::TOK_END_CHAR},
        {"IN_STRING", t::TOK_IN_STRING},
        {"FUNCTION", t::TOK_FUNCTION},
        {"\"function\"", t::TOK_METHOD_FUNCTION},
        {"\"try\"", t::TOK_TRY},
        {"\"catch\"", t::TOK_CATCH},
        {"\"throw\"", t::TOK_THROW},
        {"\"classdef\"", t::TOK_CLASSDEF},
        {"\"properties\"", t::TOK_PROPERTIES},
        {"\"arguments\"", t::TOK_ARGUMENTS},
        {"\"methods\"", t::TOK_METHODS},
        {"\"if\"", t::TOK_IF},
        {"\"else\"", t::TOK_ELSE},
        {"\"elseif\"", t::TOK_ELSEIF},
        {"\"while\"", t::TOK_WHILE},
        {"END", t::TOK_END},
        {"\"switch\"", t::TOK_SWITCH},
        {"\"otherwise\"", t::TOK_OTHERWISE},
        {"\"case\"", t::TOK_CASE},
        {"\"for\"", t::TOK_FOR},
        {"\"break\"", t::TOK_BREAK},
        {"\"continue\"", t::TOK_CONTINUE},
        {"\"return\"", t::TOK_RETURN},
        {"\"persistent\"", t::TOK_PERSISTENT},
        {"\"global\"", t::TOK_GLOBAL},
        {"\"<\"", t::TOK_LT},
        {"\"<=\"", t::TOK_LE},
        {"\">\"", t::TOK_GT},
        {"\">=\"", t::TOK_GE},
        {"\"==\"", t::TOK_EQ},
        {"\"~=\"", t::TOK_NE},
        {"\"&\"", t::TOK_AND},
        {"\"&&\"", t::TOK_ANDAND},
        {"\"|\"", t::TOK_OR},
        {"\"||\"", t::TOK_OROR},
        {"\"~\"", t::TOK_NOT},
        {"\".^\"", t::TOK_EPOW},
        {"\".*\"", t::TOK_EMUL},
        {"\"./\"", t::TOK_ERDIV},
        {"\".\\\\\"", t::TOK_ELDIV},
        {"'+'", '+'}, {"'-'", '-'}, {"'*'", '*'}, {"'/'", '/'}, {"'\\\\'", '\\'}, {"'='", '='},
        {"','", ','}, {"'('", '('}, {"')'", ')'}, {"'['", '['}, {"']'", ']'}, {"':'", ':'},
        {"'^'", '^'}, {"'}'", '}'}, {"'{'", '{'}, {"'!'", '!'},
    };
    auto it = codes.find(kind);
    if (it != codes.end()) return it->second;
    if constexpr (std::is_same_v<Parser, yy::mparser>) {
        // the component sublanguage exists in the language grammar only
        static const std::map<std::string, int> component = {
            {"\"component\"", t::TOK_COMPONENT},     {"\"domain\"", t::TOK_DOMAIN},
            {"\"nodes\"", t::TOK_NODES},             {"\"parameters\"", t::TOK_PARAMETERS},
            {"\"variables\"", t::TOK_VARIABLES},     {"\"branches\"", t::TOK_BRANCHES},
            {"\"equations\"", t::TOK_EQUATIONS},     {"\"connections\"", t::TOK_CONNECTIONS},
            {"\"connect\"", t::TOK_CONNECT},         {"\"der\"", t::TOK_DER},
            {"\".der\"", t::TOK_DOT_DER},            {"\"= (ssc)\"", t::TOK_SSC_ASSIGN},
            {"\"== (ssc)\"", t::TOK_SSC_EQ},         {"\". (ssc)\"", t::TOK_SSC_DOT},
            {"\": (ssc)\"", t::TOK_SSC_COLON},       {"\"->\"", t::TOK_ARROW},
            {"\"if (ssc)\"", t::TOK_SSC_IF},         {"\"{ (ssc)\"", t::TOK_SSC_LBRACE},
            {"\"} (ssc)\"", t::TOK_SSC_RBRACE},
        };
        if (auto c = component.find(kind); c != component.end()) return c->second;
    }
    // Reached, for example, by a misspelt kind in a hand-written token list or a component kind
    // given to the m-file parser.
    throw std::runtime_error("no token kind " + kind);
}

// Builds the node that travels with the token as its value. Kinds without one give null, which
// make_symbol() turns into a symbol carrying a location alone.
zelv::node value_for(const raw_token& t, const zelv::scanp::location& l) {
    using namespace zelv;
    const std::string& k = t.kind;
    if (k == "Identifier") {
        auto n = std::make_shared<symref>(t.text);
        n->loc = l;
        return n;
    }
    if (k == "Number") return make_number_node(t.text.c_str(), l);
    if (k == "BEGIN_STRING" || k == "IN_STRING" || k == "\"@\"" || k == "END_STRING" || k == "END_CHAR")
        return make_text_node(node_text, t.text, l);
    if (k == "BEGIN_CHAR") return make_text_node(node_char_mat, t.text, l);
    if (k == "QUIB_END_OF_STRING") return make_ast_leaf_at(node_quib_end_of_string, l);
    if (k == "END") return make_ast_leaf_at(node_nop, l);
    static const std::map<std::string, nodeType> kinds = {
        {"\"<\"", node_less_than}, {"\"<=\"", node_leq}, {"\">\"", node_greater_than}, {"\">=\"", node_geq},
        {"\"==\"", node_eq},       {"\"~=\"", node_noteq}, {"\"~\"", node_logic_not},  {"'+'", node_add}};
    auto it = kinds.find(k);
    return it == kinds.end() ? nullptr : make_ast_leaf_at(it->second, l);
}

// Fills l, the feed's own last_, in place, so that location() and the final YYEOF report the token
// delivered last. The filename is a pointer to the feed's file_, so symbols must not outlive the
// feed.
template <class Parser>
typename Parser::symbol_type make_symbol(const raw_token& t, const std::string* file,
                                         typename Parser::location_type& l) {
    l.begin.filename = l.end.filename = const_cast<std::string*>(file);
    l.begin.line = l.end.line = t.line;
    l.begin.column = t.column;
    l.end.column = t.end_column;
    const int code = token_code<Parser>(t.kind);
    zelv::scanp::location sl{{*file, t.line, t.column}, {*file, t.line, t.end_column}};
    if (auto v = value_for(t, sl)) return typename Parser::symbol_type(code, v, l);
    return typename Parser::symbol_type(code, l);
}

}  // namespace

language_feed::language_feed(std::vector<raw_token> tokens, const std::string& file)
    : file_(file), tokens_(std::move(tokens)) {
    body = std::make_shared<zelv::pcdata>();
    last_.begin.filename = last_.end.filename = &file_;
}

language_feed::language_feed(const std::string& text, const std::string& file) : file_(file), tokens_(tokenize(text)) {
    body = std::make_shared<zelv::pcdata>();
    last_.begin.filename = last_.end.filename = &file_;
}

yy::mparser::symbol_type language_feed::lex() {
    if (next_ >= tokens_.size()) return yy::mparser::make_YYEOF(last_);
    return make_symbol<yy::mparser>(tokens_[next_++], &file_, last_);
}

yy::mparser::location_type language_feed::location() { return last_; }

// Moves past the EOL of the failing line so that parsing can resume on the next one. With "a = =
// 2" the second = leaves next_ at 3 and the loop stops at 5. If the failing token was the EOL,
// nothing is skipped; a SEMI_EOL does not stop the loop. A token must have been taken before,
// because tokens_[next_ - 1] is read.
void language_feed::reset_after_error() {
    ++resets;
    // the rest of the line is dropped, as the real scanner drops its buffered input
    while (next_ < tokens_.size() && tokens_[next_ - 1].kind != "EOL") ++next_;
}

mfile_feed::mfile_feed(const std::string& text, const std::string& file) : file_(file), tokens_(tokenize(text)) {
    body = std::make_shared<zelv::pcdata>();
    last_.begin.filename = last_.end.filename = &file_;
}

// Updates the conditions and open blocks before returning the token, so the parser's actions see a
// state that includes it. For two nested functions, 0 and then function_start_condition are saved,
// and each closing end restores one of them.
mf::mfpar::symbol_type mfile_feed::lex() {
    if (next_ >= tokens_.size()) return mf::mfpar::make_YYEOF(last_);
    const raw_token& t = tokens_[next_];
    if (t.kind == "FUNCTION") {
        saved_conditions_.push_back(condition_);
        condition_ = mf::function_start_condition;
        blocks_.push_back(mf::function_keyword_code);
    }
    if (t.kind == "END" && t.text == "end function") {
        pop_start_condition();
        if (!blocks_.empty()) blocks_.pop_back();
    }
    ++next_;
    return make_symbol<mf::mfpar>(t, &file_, last_);
}

mf::mfpar::location_type mfile_feed::location() { return last_; }

// Gives up the whole rest of the text, where the language feed drops one line: the next lex()
// returns end of input, and no function counts as open.
void mfile_feed::reset_after_error() {
    next_ = tokens_.size();
    condition_ = 0;
    saved_conditions_.clear();
    blocks_.clear();
}

void mfile_feed::pop_start_condition() {
    // With nothing saved the current condition stays, which covers the end of a method, whose
    // function keyword saved none.
    if (saved_conditions_.empty()) return;
    condition_ = saved_conditions_.back();
    saved_conditions_.pop_back();
}

}  // namespace zv_test
