// Token locations and the matcher's put-back and counting.

#include "scan_support.hpp"

#include <zelvara/zv_ast_base/ast.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <sstream>

namespace {

struct Where {
    int begin_line, begin_column, end_line, end_column;
    bool operator==(const Where&) const = default;
};

std::vector<Where> locations(const std::string& text, int line_offset = 0)
{
    std::ostringstream sink;
    zelv::scanp::language_engine s(text, &sink);
    s.line_offset = line_offset;
    s.source_name = "f.m";
    std::vector<Where> out;
    for (;;) {
        auto t = s.next_token();
        EXPECT_EQ(t.loc.file, &s.source_name);
        out.push_back({t.loc.begin_line, t.loc.begin_column, t.loc.end_line, t.loc.end_column});
        if (t.code == 279)
            return out;
    }
}

TEST(ScannerLocations, LinesAndColumns)
{
    // abc; é (two bytes, one column); a tab counts one column.
    EXPECT_EQ(locations("abc"), (std::vector<Where>{{1, 1, 1, 4}, {1, 4, 1, 5}, {1, 4, 1, 5}}));
    EXPECT_EQ(locations("\xc3\xa9")[0], (Where{1, 1, 1, 2}));
    EXPECT_EQ(locations("\tx")[0], (Where{1, 2, 1, 3}));
    // A match that ends with a line feed ends in column 2 of the next line.
    EXPECT_EQ(locations("x\n\n  yy")[1], (Where{1, 2, 2, 2}));
    EXPECT_EQ(locations("x\n\n  yy")[3], (Where{3, 3, 3, 5}));
    // The line offset shifts both ends.
    EXPECT_EQ(locations("\nx", 9)[1], (Where{11, 1, 11, 2}));
}

TEST(ScannerLocations, NodesCarryTheTokenRange)
{
    std::ostringstream sink;
    zelv::scanp::language_engine s("x = 12;", &sink);
    s.source_name = "f.m";
    s.line_offset = 4;
    s.next_token();
    s.next_token();
    auto number = s.next_token();
    ASSERT_TRUE(number.value);
    EXPECT_EQ(number.value->kind, zelv::node_number);
    EXPECT_EQ(number.value->loc.begin.filename, "f.m");
    EXPECT_EQ(number.value->loc.begin.line, 5);
    EXPECT_EQ(number.value->loc.begin.column, 5);
    EXPECT_EQ(number.value->loc.end.column, 7);
}

TEST(ScannerMatcher, PutBackAndInsert)
{
    zelv::scanp::matcher m;
    m.set_input("ab");
    EXPECT_EQ(m.input(), 'a');
    m.unput('a');
    EXPECT_EQ(m.input(), 'a');
    m.unput('z');  // not what was read: inserted in front of the input
    EXPECT_EQ(m.input(), 'z');
    EXPECT_EQ(m.input(), 'b');
    EXPECT_EQ(m.input(), -1);
    m.insert("cd");
    EXPECT_EQ(m.input(), 'c');
    EXPECT_EQ(m.peek(), 'd');
    EXPECT_EQ(m.input(), 'd');
    EXPECT_TRUE(m.at_end());
}

// CPU time of this thread: other processes on a busy machine do not count in it.
double thread_seconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Counting lines and columns must not rescan the line for every token.
TEST(ScannerMatcher, LongLineScansInLinearTime)
{
    auto seconds = [](std::size_t elements) {
        std::string text = "x = [";
        for (std::size_t i = 0; i < elements; ++i)
            text += "1 ";
        text += "];\n";
        std::ostringstream sink;
        zelv::scanp::language_engine s(text, &sink);
        const double start = thread_seconds();
        while (s.next_token().code != 279) {
        }
        return thread_seconds() - start;
    };
    // The best of three runs each, so a busy machine's preemption does not decide the ratio.
    double small = std::min({seconds(25000), seconds(25000), seconds(25000)});
    double large = std::min({seconds(200000), seconds(200000), seconds(200000)});
    // Eight times the text: a quadratic count would take about 64 times as long.
    EXPECT_LT(large, 20 * small + 0.05);
}

// The body of an anonymous function is put back in front of the input after the blanks that
// follow its parameter list are dropped; that must not move the rest of the text each time.
TEST(ScannerMatcher, PutBackInALargeTextStaysLinear)
{
    auto seconds = [](std::size_t lines) {
        std::string text;
        for (std::size_t i = 0; i < lines; ++i)
            text += "f = @(x)   x + 1;\n";
        std::ostringstream sink;
        zelv::scanp::mfile_engine s(text, &sink);
        const double start = thread_seconds();
        while (s.next_token().code != 279) {
        }
        return thread_seconds() - start;
    };
    // The best of three runs each, so a busy machine's preemption does not decide the ratio.
    double small = std::min({seconds(5000), seconds(5000), seconds(5000)});
    double large = std::min({seconds(40000), seconds(40000), seconds(40000)});
    EXPECT_LT(large, 20 * small + 0.05);
}

}  // namespace

namespace {

// A scanner made without a text reads standard input.
TEST(ScannerInput, WithoutATextStandardInputIsRead)
{
    std::istringstream typed("x = [1\n2];\ny\n");
    auto* saved = std::cin.rdbuf(typed.rdbuf());
    std::ostringstream sink;
    zelv::scanp::language_engine s;
    s.set_output(&sink);
    std::string tokens = scan_test::render_all(s, false);
    std::cin.rdbuf(saved);
    EXPECT_EQ(tokens, "ID\"x\" = [ NUM\"1\" ROW\"\n\" NUM\"2\" ] SEMI\";\" EOL\"\n\" ID\"y\" EOL\"\n\" QUIB");
}

}  // namespace
