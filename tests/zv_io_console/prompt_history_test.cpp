/*
 * Checks the console's text helpers by feeding them fixed inputs and comparing whole results:
 * prompts, history escaping, anchor stripping and channel colours. The tests that save a history
 * drive several LineEditor objects over one scratch path, so what one object saves reaches the
 * next through the file alone. Each of them loads before it adds, saves, and then reads back with
 * a fresh LineEditor.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <zelvara/zv_io_common/output_engine.hpp>
#include "input_engine.hpp"
#include "line_editor.hpp"

namespace zelv::console {
namespace {

TEST(Prompt, Forms) {
    struct Case {
        int debug, depth, number;
        bool user;
        const char* user_text;
        const char* expected;
    };
    // The number sets the width: "Input [3] >> " has 13 characters, and the continuation prompt
    // for 9 puts six spaces before its dots to reach 13 as well, then adds two for each level of
    // depth. Number 10 takes one space more. In user input the depth shows as bare indentation,
    // four spaces at depth 2.
    const Case cases[] = {
        {0, 0, 3, false, nullptr, "Input [3] >> "},
        {0, 1, 9, false, nullptr, "      ... >>   "},
        {0, 1, 10, false, nullptr, "       ... >>   "},
        {0, -1, 1, false, nullptr, "      ... >>     "},  // -1 counts as depth 2
        {0, 2, 5, true, nullptr, "    "},
        {0, 0, 5, true, "name? ", "name? "},
        {0, 0, 5, true, nullptr, ""},
        {2, 0, 5, false, nullptr, "[Debug]=> "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compose_prompt(c.debug, "", c.depth, c.number, c.user, c.user_text), c.expected);
    // The second argument goes on a line of its own above the debug prompt; the level 2 row passes
    // it empty and gets the prompt alone.
    EXPECT_EQ(compose_prompt(1, "f.m 12", 0, 1, false, nullptr), "f.m 12\n[Debug]=> ");
    // The continuation prompt is as wide as the normal one.
    EXPECT_EQ(compose_prompt(0, "", 1, 10, false, nullptr).size() - 2, compose_prompt(0, "", 0, 10, false, nullptr).size());
}

TEST(History, EscapingRoundTrips) {
    // The third entry holds a backslash and an n as two characters, so the escape has to mark
    // backslashes as well as newlines. Otherwise the way back would turn the typed \n into a line
    // break.
    for (const std::string entry : {"a = 1", "for k=1:3\n  disp(k)\nend", "x = '\\n'", "\\"}) {
        const std::string line = escape_history_entry(entry);
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_EQ(unescape_history_entry(line), entry);
    }
}

class HistoryFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        // Tests within one process share the name and rely on TearDown to clear it.
        dir_ = std::filesystem::temp_directory_path() / ("zv_history_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        file_ = dir_ / ".history.txt";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_, file_;
};

TEST_F(HistoryFile, SaveMergesWithOtherSessionsAndCaps) {
    LineEditor first;
    first.history_load(file_);  // no file yet: empty history
    EXPECT_TRUE(first.history().empty());
    // This entry is still unsaved when second writes the file, which then holds b = 2 alone.
    first.history_add("a = 1");

    // Another session saves meanwhile.
    LineEditor second;
    second.history_load(file_);
    second.history_add("b = 2");
    ASSERT_TRUE(second.history_save(file_));

    // first loaded before the file existed, so its save has to take in what the file holds by now
    // and put its own entry after it. Writing its list alone would lose b = 2.
    ASSERT_TRUE(first.history_save(file_));
    LineEditor reader;
    reader.history_load(file_);
    EXPECT_EQ(reader.history(), (std::vector<std::string>{"b = 2", "a = 1"}));

    // The two loaded entries and 1200 more have to come back as max_history entries with the
    // newest still last. The check holds only while max_history is at most 1202.
    for (int i = 0; i < 1200; ++i) reader.history_add("x = " + std::to_string(i));
    ASSERT_TRUE(reader.history_save(file_));
    LineEditor capped;
    capped.history_load(file_);
    ASSERT_EQ(capped.history().size(), LineEditor::max_history);
    EXPECT_EQ(capped.history().back(), "x = 1199");
}

TEST_F(HistoryFile, SaveThroughALinkReplacesItsTarget) {
    // A history file kept elsewhere and linked in: the link stays, the file keeps its mode.
    const auto target = dir_ / "kept" / "history";
    std::filesystem::create_directories(target.parent_path());
    // The temporary stream dies at the end of the statement, which closes the file before its mode
    // is set and it is loaded.
    std::ofstream(target) << "a = 1\n";
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The link text is relative, so it resolves against the folder of the link and not the working
    // directory.
    std::filesystem::create_symlink("kept/history", file_);
    LineEditor e;
    e.history_load(file_);
    e.history_add("b = 2");
    ASSERT_TRUE(e.history_save(file_));
    EXPECT_TRUE(std::filesystem::is_symlink(file_));
    LineEditor reader;
    reader.history_load(target);
    EXPECT_EQ(reader.history(), (std::vector<std::string>{"a = 1", "b = 2"}));
    EXPECT_EQ(std::filesystem::status(target).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(HistoryFile, EmptyAndRepeatedEntriesAreNotKept) {
    LineEditor e;
    e.history_add("");
    e.history_add("a");
    e.history_add("a");
    EXPECT_EQ(e.history(), std::vector<std::string>{"a"});
}

TEST(Output, AnchorsAreStripped) {
    struct Case {
        std::string in, out;
    };
    // A match leaves just its link text, with entities decoded once: &amp;amp; ends as &amp;. An
    // empty href, a line break in the link text or a missing closing tag leaves the input as it
    // was.
    const Case cases[] = {
        {R"(see <a href="x.m" data-lineno="12">x.m</a> now)", "see x.m now"},
        {R"(see <a href="x.m">x.m</a> now)", "see x.m now"},
        {"see <a href=\"x.m\">x\nm</a> now", "see <a href=\"x.m\">x\nm</a> now"},
        {"no anchors", "no anchors"},
        // Escaped paths read as typed; references outside a link are not touched.
        {R"(<a href="file:///t/a&amp;b&#39;c.m" data-lineno="3">/t/a&amp;b&#39;c.m (3)</a> &amp;)",
         "/t/a&b'c.m (3) &amp;"},
        {R"(<a href="file:///t/&lt;x&gt;&quot;.m">&lt;x&gt;&quot;.m &amp;amp;</a>)", "<x>\".m &amp;"},
        // The shortest href that lets the rest follow, quotes in it included; a second anchor.
        {R"(<a href="a"b" data-lineno="2">t</a><a href="c">d</a>)", "td"},
        {R"(<a href="x" data-lineno="">t</a>)", "t"},
        {R"(<ahref="x">t</a>, <a href="">t</a>, <a href="x" >t</a)", R"(<ahref="x">t</a>, <a href="">t</a>, <a href="x" >t</a)"},
        // Long lines (an error's source line) after and inside an anchor.
        {R"(<a href="s.m">s.m</a> )" + std::string(300000, '+'), "s.m " + std::string(300000, '+')},
        {R"(<a href=")" + std::string(300000, 'x'), R"(<a href=")" + std::string(300000, 'x')},
        {R"(<a href="s.m">)" + std::string(300000, 'x'), R"(<a href="s.m">)" + std::string(300000, 'x')},
    };
    // Each case is copied because strip_anchors edits its argument in place and the table is
    // const.
    for (auto c : cases) {
        strip_anchors(c.in);
        EXPECT_EQ(c.in, c.out);
    }
}

TEST(Output, ChannelColoursOnlyOnATerminal) {
    EXPECT_STREQ(channel_prefix(1, true), "\x1b[93m");
    EXPECT_STREQ(channel_prefix(2, true), "\x1b[91m");
    EXPECT_STREQ(channel_suffix(2, true), "\x1b[0m");
    // No colour is an empty string and not null; EXPECT_STREQ tells the two apart.
    EXPECT_STREQ(channel_prefix(0, true), "");
    EXPECT_STREQ(channel_prefix(2, false), "");
    EXPECT_STREQ(channel_suffix(1, false), "");
}

}  // namespace
}  // namespace zelv::console
