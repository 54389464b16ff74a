// The source-file grammar over tokens from the test token source.

#include "parse_test_util.hpp"

#include "parse/mfile_parser.hpp"

#include <zelvara/zv_ast_base/pcdata.hpp>

#include <gtest/gtest.h>

namespace {

using zv_test::mfile_feed;

// Keeps the text of the latest report and drops its position; an empty text means nothing was
// reported.
struct stored : mf::error_sink {
    std::string message;
    void store(const mf::mfpar::location_type&, const std::string& m) override { message = m; }
};

// Builds a new parser and sink for each call. What the parse recorded about functions stays in the
// feed, where the caller reads it afterwards.
int parse(mf::token_source& feed, std::string* message = nullptr) {
    stored sink;
    mf::mfpar parser(feed, &sink);
    const int r = parser.parse();
    if (message) *message = sink.message;
    return r;
}

TEST(MFileParser, TopLevelLinesNestToTheRight) {
    mfile_feed feed("a = 1\nb = 2\n");
    ASSERT_EQ(parse(feed), 0);
    const auto& root = feed.body->tree;
    ASSERT_EQ(root->kind, zelv::node_runlist);
    EXPECT_EQ(root->children[1]->kind, zelv::node_quib_end_of_string);
    // The root pairs all lines with the end marker. Inside, the first child is one line and the
    // second holds the rest, so the depth grows with the number of lines.
    const auto& lines = root->children[0];
    ASSERT_EQ(lines->kind, zelv::node_runlist);
    EXPECT_EQ(lines->children[0]->kind, zelv::node_asgn);
    EXPECT_EQ(lines->children[1]->kind, zelv::node_runlist);
    // assignments declare nothing while a file is cut into functions
    EXPECT_TRUE(!feed.body->symbols || feed.body->symbols->empty());
}

TEST(MFileParser, RecordsOfFunctions) {
    mfile_feed feed("function a\n x = 1;\nend\nfunction b\n y = 2;\nend\nfunction c\n");
    std::string message;
    // a function closed by the end of the text after one closed by "end"
    ASSERT_EQ(parse(feed, &message), 1);
    EXPECT_EQ(message, "与function配对的end一旦出现一个以上，就必须做到一一对应。现在是没有做到一一对应。");
    // the records keep what was written before the failure
    const std::vector<std::pair<std::string, int>> functions = {{"a", 1}, {"b", 4}, {"c", 7}};
    EXPECT_EQ(feed.functions, functions);
    EXPECT_EQ(feed.end_lines, (std::vector<int>{3, 6}));
    EXPECT_EQ(feed.last_lines, (std::map<std::string, int>{{"a", 3}, {"b", 6}}));
}

TEST(MFileParser, MethodsEnterNoRecord) {
    // Two methods of the same name would be refused as file functions. Inside a class they pass,
    // because the records used for that check stay empty.
    mfile_feed feed("classdef A\n methods\n  function f(o)\n  end\n  function f(o)\n  end\n end\nend\n");
    ASSERT_EQ(parse(feed), 0);
    EXPECT_TRUE(feed.functions.empty());
}

TEST(MFileParser, NestedFunctionNamedLikeItsParent) {
    mfile_feed feed("function f\n function f\n end\nend\n");
    std::string message;
    EXPECT_EQ(parse(feed, &message), 1);
    EXPECT_EQ(message, "子函数 'f' 在文件中存在多个定义，第一个定义位于文件第 1 行。");
    EXPECT_EQ(feed.functions.size(), 1u);
}

// A scanner whose function keyword left no block-keyword entry.
struct lost_keyword_feed : mfile_feed {
    using mfile_feed::mfile_feed;
    // Handed out in place of the scanner's own list, so the parser sees one function header and no
    // keyword entry to pair with it.
    std::vector<int> none;
    std::vector<int>& block_keywords() override { return none; }
};

TEST(MFileParser, UnpairedFunctionKeyword) {
    lost_keyword_feed feed("function f\n x = 1;\n");
    std::string message;
    EXPECT_EQ(parse(feed, &message), 1);
    EXPECT_EQ(message, "MFUNCTION次数和FUNCTION次数不等");
}

TEST(MFileParser, ComponentTokensAreNotPartOfTheFileGrammar) {
    // The values are pinned as numbers: a token inserted ahead of these would shift them and fail
    // here. The function keyword has the same number in both grammars.
    EXPECT_EQ(mf::mfpar::token::TOK_SSC_ASSIGN, 294);
    EXPECT_EQ(mf::mfpar::token::TOK_IF, 295);
    EXPECT_EQ(mf::mfpar::token::TOK_UMINUS, 324);
    EXPECT_EQ(yy::mparser::token::TOK_FUNCTION, 285);
    EXPECT_EQ(mf::mfpar::token::TOK_FUNCTION, 285);
}

TEST(MFileParser, ReportWording) {
    // The location holds only a pointer to this string, so each later assignment to file changes
    // the name that l reports without touching l.
    std::string file = "/x/y.zp";
    mf::mfpar::location_type l;
    l.begin.filename = &file;
    l.begin.line = 12;
    l.begin.column = 3;
    // A name ending in lower-case .zp is reported without line, column or link. The capital form
    // below is treated like an ordinary file.
    EXPECT_EQ(mf::format_mfile_syntax_error(l, "syntax error, unexpected error or for"),
              "文件: /x/y.zp\n语法错误, 此处不应该输入 error 或 for");
    file = "/x/y.ZP";
    EXPECT_EQ(mf::format_mfile_syntax_error(l, "m"),
              "<a href=\"file:///x/y.ZP\" data-lineno=\"12\">文件: /x/y.ZP, 行: 12, 列: 3</a>\nm");
    file = "stdin";
    l.begin.line = 2;
    l.begin.column = 5;
    EXPECT_EQ(mf::format_mfile_syntax_error(l, "m"), "您输入的第 2 行第 5 列附近：\nm");
    // Without a file name the report still has its usual form, with a fixed text where the name
    // would be.
    l.begin.filename = nullptr;
    EXPECT_EQ(mf::format_mfile_syntax_error(l, "m"),
              "<a href=\"file://未知文件名\" data-lineno=\"2\">文件: 未知文件名, 行: 2, 列: 5</a>\nm");
}

}  // namespace
