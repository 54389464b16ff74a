#pragma once
// A token source for the parser tests: a small hand-written lexer over one text, enough to feed
// the grammar the kinds the real scanner delivers (context-dependent separators included).

#include "parse/mfile_token_source.hpp"
#include "parse/token_source.hpp"

#include <zelvara/zv_ast_base/pcdata.hpp>

#include <memory>
#include <string>
#include <vector>

namespace zv_test {

// One token: its kind name (as the grammar prints it, e.g. "Identifier", "'+'"), text and range.
struct raw_token {
    std::string kind;
    std::string text;
    int line, column, end_column;
};

// Splits `text` into tokens. Inside [ ] commas and blanks between elements become "','" (12) and
// semicolons "';'" (11); inside { } semicolons become "';' ". A trailing line end of each line
// is "EOL" at bracket depth 0 and "SEMI_EOL" inside an open block; the text ends with EOL and
// QUIB_END_OF_STRING. `mfile`: FUNCTION keywords push the block keyword as the real scanner does.
std::vector<raw_token> tokenize(const std::string& text);

class language_feed : public yy::token_source {
public:
    explicit language_feed(const std::string& text, const std::string& file = "stdin");
    // Tokens given one by one (kinds the small lexer does not produce).
    explicit language_feed(std::vector<raw_token> tokens, const std::string& file = "stdin");
    yy::mparser::symbol_type lex() override;
    yy::mparser::location_type location() override;
    void reset_after_error() override;

    int resets = 0;

private:
    std::string file_;
    std::vector<raw_token> tokens_;
    std::size_t next_ = 0;
    yy::mparser::location_type last_;
};

class mfile_feed : public mf::token_source {
public:
    explicit mfile_feed(const std::string& text, const std::string& file = "/tmp/f.m");
    mf::mfpar::symbol_type lex() override;
    mf::mfpar::location_type location() override;
    void reset_after_error() override;
    int start_condition() const override { return condition_; }
    void pop_start_condition() override;
    std::vector<int>& block_keywords() override { return blocks_; }

private:
    std::string file_;
    std::vector<raw_token> tokens_;
    std::size_t next_ = 0;
    mf::mfpar::location_type last_;
    int condition_ = 0;
    std::vector<int> saved_conditions_;
    std::vector<int> blocks_;
};

}  // namespace zv_test
