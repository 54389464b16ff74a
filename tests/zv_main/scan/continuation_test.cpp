// Statements that go on over further committed lines, through a scripted command mailbox.

#include "scan_support.hpp"

#include "parse/scan_services.hpp"

#include <zelvara/zv_ast_base/pcdata.hpp>

#include <gtest/gtest.h>

#include <deque>
#include <sstream>

namespace {

struct mailbox {
    std::deque<std::string> lines;
    int wait_answer_when_empty = 0;
    std::vector<int> depths;
    int waits = 0;
    std::string current;
};

mailbox* box = nullptr;

class ScriptedMailbox : public ::testing::Test {
protected:
    void SetUp() override
    {
        box = &mb;
        auto& s = zelv::scanp::services();
        saved = s;
        s.set_state_in = [](int) {};
        s.set_state_app = [](int depth) { box->depths.push_back(depth); };
        s.wait_for_input_entry = [](int) {
            ++box->waits;
            if (box->lines.empty())
                return box->wait_answer_when_empty;
            box->current = box->lines.front();
            box->lines.pop_front();
            return 1;
        };
        s.committed_line = [] { return box->current; };
        stdin_scope.name = "stdin";
    }
    void TearDown() override
    {
        zelv::scanp::services() = saved;
        box = nullptr;
    }

    std::string scan(const std::string& first_line, bool command_input = true)
    {
        zelv::scanp::language_engine s(first_line, &sink);
        s.scope = &stdin_scope;
        s.command_input = command_input;
        std::string tokens = scan_test::render_all(s, false);
        last_line = s.next_line;
        return tokens;
    }

    mailbox mb;
    zelv::scanp::scanner_services saved;
    zelv::pcdata stdin_scope;
    std::ostringstream sink;
    int last_line = 0;
};

TEST_F(ScriptedMailbox, OpenBlockWaitsForTheNextLines)
{
    mb.lines = {"disp(k)\n", "end\n"};
    EXPECT_EQ(scan("for k = 1:3\n"),
              "for ID\"k\" = NUM\"1\" : NUM\"3\" SEMI_EOL\"\n\" ID\"disp\" ( ID\"k\" ) SEMI_EOL\"\n\" "
              "END\"end\" EOL\"\n\" QUIB");
    EXPECT_EQ(mb.depths, (std::vector<int>{1, 1}));
    EXPECT_EQ(last_line, 3);
}

TEST_F(ScriptedMailbox, DepthsFollowTheOpenBlocks)
{
    mb.lines = {"for k = 1:2\n", "end\n", "end\n"};
    scan("if a\n");
    EXPECT_EQ(mb.depths, (std::vector<int>{1, 2, 1}));
    mb.lines = {"3 4]\n"};
    EXPECT_EQ(scan("x = [1 2\n"),
              "ID\"x\" = [ NUM\"1\" ELEM\",\" NUM\"2\" ROW\"\n\" NUM\"3\" ELEM\",\" NUM\"4\" ] EOL\"\n\" QUIB");
}

TEST_F(ScriptedMailbox, ContinuationMarkPutsTheNextLineBack)
{
    mb.lines = {"2\n"};
    EXPECT_EQ(scan("x = 1 + ...\n"), "ID\"x\" = NUM\"1\" + NUM\"2\" EOL\"\n\" QUIB");
    EXPECT_EQ(mb.depths, (std::vector<int>{-1}));
    EXPECT_EQ(last_line, 1);
}

TEST_F(ScriptedMailbox, ContinuationWithoutAFurtherLineIsAnError)
{
    mb.wait_answer_when_empty = 0;
    EXPECT_EQ(scan("x = 1 + ...\n"), "ID\"x\" = NUM\"1\" + ERROR\"续行符后缺少真正输入的字符。\"");
}

// A front end that reads no typed lines answers 2: the statement ends instead of re-reading the
// last committed line for ever.
TEST_F(ScriptedMailbox, NonInteractiveAnswerEndsTheInput)
{
    mb.wait_answer_when_empty = 2;
    mb.current = "for k = 1:3\n";
    EXPECT_EQ(scan("for k = 1:3\n"), "for ID\"k\" = NUM\"1\" : NUM\"3\" SEMI_EOL\"\n\" EOL QUIB");
    EXPECT_EQ(mb.waits, 1);
}

// Text handed to an evaluation builtin in the base workspace never waits for typed lines.
TEST_F(ScriptedMailbox, EvaluatedTextNeverWaits)
{
    mb.lines = {"end\n"};
    EXPECT_EQ(scan("for k = 1:3\n", false), "for ID\"k\" = NUM\"1\" : NUM\"3\" SEMI_EOL\"\n\" EOL QUIB");
    EXPECT_EQ(scan("x = 1 + ...\n", false), "ID\"x\" = NUM\"1\" + EOL QUIB");
    EXPECT_EQ(mb.waits, 0);
}

TEST_F(ScriptedMailbox, ParenthesesDoNotKeepALineOpen)
{
    EXPECT_EQ(scan("f(1"), "ID\"f\" ( NUM\"1\" EOL QUIB");
    EXPECT_EQ(mb.waits, 0);
}

// Identifier tokens of a text as "name@line:column", up to the end of the text.
template <class Engine>
std::string identifier_positions(Engine& e)
{
    std::string out;
    for (int i = 0; i < 200; ++i) {
        auto t = e.next_token();
        if (t.code == 279)
            break;
        if (t.code == 262 && t.value)
            out += std::string(e.last_text) + "@" + std::to_string(t.loc.begin_line) + ":" +
                   std::to_string(t.loc.begin_column) + " ";
    }
    return out;
}

// Only a body named exactly "stdin" goes on with committed lines; source files never wait.
TEST_F(ScriptedMailbox, OnlyTheCommandBodyWaits)
{
    for (const char* name : {"/src/tool.m", "STDIN", "stdin ", "/home/u/stdin", "."}) {
        mb.lines = {"end\n"};
        mb.waits = 0;
        zelv::pcdata scope;
        scope.name = name;
        zelv::scanp::mfile_engine m("if a\n", &sink);
        m.scope = &scope;
        m.command_input = true;
        identifier_positions(m);
        zelv::scanp::language_engine l("if a\n", &sink);
        l.scope = &scope;
        l.command_input = true;
        identifier_positions(l);
        EXPECT_EQ(mb.waits, 0) << name;
        EXPECT_TRUE(mb.depths.empty()) << name;
    }
}

TEST_F(ScriptedMailbox, SourceFileScannerContinuesLikeTheCommandLine)
{
    mb.lines = {"  b = 1;\n", "c]\n", "end\n", "end\n"};
    zelv::scanp::mfile_engine m("for k = 1:2\nif a\nx = [\n", &sink);
    m.scope = &stdin_scope;
    m.command_input = true;
    // The counter gives the committed lines 2, 3, ... whatever the first text held.
    EXPECT_EQ(identifier_positions(m), "k@1:5 a@2:4 x@3:1 b@2:3 c@3:1 ");
    EXPECT_EQ(mb.depths, (std::vector<int>{3, 3, 2, 1}));

    // Empty nesting stack at the end of the text: no wait at all.
    mb.waits = 0;
    zelv::scanp::mfile_engine closed("x = 1\n", &sink);
    closed.scope = &stdin_scope;
    closed.command_input = true;
    identifier_positions(closed);
    EXPECT_EQ(mb.waits, 0);
}

}  // namespace
