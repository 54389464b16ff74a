// The source-file scanner's grammar symbols: token numbers as the parser's symbol kinds, and the
// locations it hands the parser.
#include "parse/mfile_scanner.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using mf::mfpar;

// Pins both limits of the mapping: zero and negative numbers mean the end of input, and numbers
// past the grammar's last token become the undefined symbol.
TEST(MfileSymbols, TokenNumbersOutsideTheGrammar)
{
    const mfpar::location_type where;
    struct Case {
        int token;
        int kind;
    };
    const Case cases[] = {
        {0, mfpar::symbol_kind::S_YYEOF},
        {-4, mfpar::symbol_kind::S_YYEOF},
        {326, mfpar::symbol_kind::S_YYUNDEF},
        {100000, mfpar::symbol_kind::S_YYUNDEF},
    };
    for (const auto& c : cases) EXPECT_EQ(mfpar::symbol_type(c.token, where).kind(), c.kind) << c.token;
    // 325 is the upper edge: it still has a symbol, while 326 above does not.
    EXPECT_NE(mfpar::symbol_type(325, where).kind(), mfpar::symbol_kind::S_YYUNDEF);
}

TEST(MfileSymbols, LocationsAndLastToken)
{
    std::ostringstream sink;
    mf::mfscan s("a = [1, 2\n3];\nb\n", &sink);
    s.source_name = "/src/t.m";
    EXPECT_EQ(s.last_token, -1);
    std::ostringstream seen;
    // The bound ends the test even if token 279 never arrives; this text needs far fewer than 40
    // tokens.
    for (int i = 0; i < 40; ++i) {
        auto sym = s.lex();
        if (s.last_token == 279)
            break;
        EXPECT_EQ(*sym.location.begin.filename, "/src/t.m");
        const auto& b = sym.location.begin;
        const auto& e = sym.location.end;
        // A match that takes the line end ends on the next line.
        if (s.last_text == "\n")
            EXPECT_EQ(e.line, b.line + 1) << b.line;
        else
            seen << s.last_token << "'" << s.last_text << "'" << b.line << ":" << b.column << "-" << e.line << ":"
                 << e.column << " ";
    }
    // Line ends are left out of this list. The comma's range 1:7-1:9 includes the blank after it,
    // although its text is only ",".
    EXPECT_EQ(seen.str(), "262'a'1:1-1:2 61'='1:3-1:4 91'['1:5-1:6 258'1'1:6-1:7 267','1:7-1:9 258'2'1:9-1:10 "
                          "258'3'2:1-2:2 93']'2:2-2:3 270';'2:3-2:4 262'b'3:1-3:2 ");
    // The reset must bring back the values of a fresh scanner, including the -1 checked at the
    // start.
    s.reset_after_error();
    EXPECT_EQ(s.last_token, -1);
    EXPECT_EQ(s.last_text, "");
}

}  // namespace
