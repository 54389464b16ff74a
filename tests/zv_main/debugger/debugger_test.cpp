// The debugger core: stop decisions, stepping kinds, breakpoint bookkeeping, line mapping of
// changed files, listings and the call-stack texts.
#include "eval/debugger/debugger.hpp"
#include "eval/workspace.hpp"

#include <zelvara/zv_ast_base/ast.hpp>
#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_ast_base/symbol.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using namespace zelv;
using namespace zelv::debug;

// Each text becomes its own shared string without a newline, the form that calc_line_diff
// compares.
line_list lines_of(std::initializer_list<const char*> texts) {
    line_list out;
    for (const char* t : texts) out.push_back(std::make_shared<std::string>(t));
    return out;
}

struct scratch : testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        // The process id and the test name keep test processes that run at the same time out of
        // each other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("zvdbg_" + std::to_string(::getpid()) + "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        // Breakpoints, debug mode and the last stop are process-wide, so they are reset before a
        // test as well as after it.
        clear_all_breakpoints();
        leave_debug_mode();
        reset_break_location();
    }
    void TearDown() override {
        clear_all_breakpoints();
        leave_debug_mode();
        reset_break_location();
        // two_frames makes one of its own members the current frame. The pointer must go back to
        // the base before the fixture is destroyed, or it would dangle.
        set_current_pcdata(&base_pcdata());
        std::filesystem::remove_all(dir);
    }
    std::string write(const std::string& name, const std::string& text) {
        const auto p = (dir / name).string();
        // Binary mode keeps "\n" as written, on which the line counts depend. The temporary stream
        // closes at the end of the statement, so the file is complete when the path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    // Rewrites the file with a later stamp than the one the debugger read.
    void rewrite(const std::string& path, const std::string& text) {
        // The old stamp is read before writing, because the write changes it. Setting it one
        // second later makes the change visible even if both writes fall within one tick of the
        // file clock.
        const auto before = std::filesystem::last_write_time(path);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        std::filesystem::last_write_time(path, before + std::chrono::seconds(1));
    }
    std::vector<int> user_lines(const std::string& file) {
        std::vector<int> out;
        // Matches the file by exact text and sorts afterwards, so the tests do not depend on the
        // order in which breakpoints are kept.
        for (const auto& bp : file_breakpoints())
            if (bp->file == file) out.push_back(bp->line);
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST(LineDiff, MapsOldLinesToNewOnes) {
    struct diff_case {
        line_list old_lines, new_lines;
        // Indexed by old line number, with entry 0 as filler. A positive entry is the new line
        // number, 0 marks a line whose text was replaced, and -1 a line that was removed.
        std::vector<int> mapping;
    };
    const diff_case cases[] = {
        {{}, lines_of({"a", "b"}), {0}},
        {lines_of({"a", "b", "c"}), lines_of({"a", "b", "c"}), {0, 1, 2, 3}},
        {lines_of({"a", "b", "c"}), lines_of({"a", "x", "b", "c"}), {0, 1, 3, 4}},
        {lines_of({"a", "b", "c", "d", "e"}), lines_of({"a", "c", "d", "e"}), {0, 1, -1, 2, 3, 4}},
        {lines_of({"a", "b", "c"}), lines_of({"a", "B", "c"}), {0, 1, 0, 3}},
        {lines_of({"a", "b", "c", "d"}), lines_of({"a", "d"}), {0, 1, -1, -1, 2}},
        {lines_of({"a", "b"}), lines_of({"x", "y", "a", "b"}), {0, 3, 4}},
        {lines_of({"a", "b", "c"}), lines_of({""}), {0, 0, -1, -1}},
    };
    for (const auto& c : cases) EXPECT_EQ(calc_line_diff(c.old_lines, c.new_lines), c.mapping);
}

TEST(BreakpointKinds, TestAgainstLastStop) {
    // The fields are file, line and call depth. f3deep is the same line reached one call deeper,
    // and depth 0 is the top level.
    const location f3{"/p/f.m", 3, 1}, f3deep{"/p/f.m", 3, 2}, f4{"/p/f.m", 4, 1}, g1{"/p/g.m", 1, 2};
    const location top{"/p/s.m", 5, 0}, top6{"/p/s.m", 6, 0};
    struct kind_case {
        std::shared_ptr<breakpoint> bp;
        location last, here;
        bool stops;
    };
    // stack_in(1) stops at depth 2 but not at depth 1, and stack_out(2) stops at depth 1.
    // stack_out(1) does not stop at depth 0. A file breakpoint ignores depth but needs the same
    // path text, so "f.m" does not match "/p/f.m".
    const kind_case cases[] = {
        {std::make_shared<break_always>(), f3, f3, true},
        {std::make_shared<next_line_in>(), f3, f3deep, false},
        {std::make_shared<next_line_in>(), f3, f4, true},
        {std::make_shared<next_line_in>(), top, top6, false},
        {std::make_shared<next_line_in>(), top, g1, true},
        {std::make_shared<next_line_out>(), f3, f4, true},
        {std::make_shared<next_line_out>(), f3, g1, false},
        {std::make_shared<next_line_out>(), top, top6, true},
        {std::make_shared<stack_in>(1), f3, g1, true},
        {std::make_shared<stack_in>(1), f3, f4, false},
        {std::make_shared<stack_out>(2), g1, f4, true},
        {std::make_shared<stack_out>(1), f3, top6, false},
        {std::make_shared<break_in_file>("/p/f.m", 3), f4, f3, true},
        {std::make_shared<break_in_file>("/p/f.m", 3), f3, f3deep, true},
        {std::make_shared<break_in_file>("/p/f.m", 3), f3, f4, false},
        {std::make_shared<break_in_file>("f.m", 3), f4, f3, false},
    };
    // Sets the shared flag to a known state, so the results depend on the two locations of a row
    // and not on checks made by an earlier test.
    set_moved_since_break(false);
    for (const auto& c : cases)
        EXPECT_EQ(c.bp->test(c.last, c.here), c.stops)
            << typeid(*c.bp).name() << " " << c.last.line << "/" << c.last.depth << " -> " << c.here.line << "/"
            << c.here.depth;
}

TEST_F(scratch, StopsOncePerVisitOfTheLine) {
    const std::string f = write("f.m", "a\nb\nc\nd\n");
    set_breakpoint(f, 3);
    ASSERT_EQ(user_lines(f), std::vector<int>{3});
    const location at3{f, 3, 1}, at4{f, 4, 1}, deeper{f, 3, 2}, typed{"stdin", 3, 0};
    EXPECT_FALSE(at3.check_break()) << "debug mode off";
    enter_debug_mode();
    EXPECT_EQ(get_debug_state(), 1);
    // Same line number as the breakpoint, but another file name and depth 0, so typed input does
    // not trigger it.
    EXPECT_FALSE(typed.check_break());
    // A true result also records the place as the last stop, which the next lines rely on: the
    // same line and depth then no longer stops.
    EXPECT_TRUE(at3.check_break());
    EXPECT_EQ(break_location().line, 3);
    EXPECT_FALSE(at3.check_break()) << "second statement of the stop line";
    EXPECT_TRUE(deeper.check_break()) << "recursive call reaches the line one level deeper";
    EXPECT_FALSE(deeper.check_break());
    EXPECT_FALSE(at4.check_break());
    EXPECT_TRUE(at3.check_break()) << "the loop came back to the line";
    leave_debug_mode();
    // Moving off the line and back would count as a new visit in debug mode; with the mode off
    // neither check stops.
    EXPECT_FALSE(at4.check_break());
    EXPECT_FALSE(at3.check_break());
}

TEST_F(scratch, SteppingBreakpointsGoAtTheNextStop) {
    const std::string f = write("f.m", "a\nb\nc\nd\ne\n");
    set_breakpoint(f, 5);
    enter_debug_mode();
    ASSERT_TRUE((location{f, 2, 1}.check_break()) == false);
    // The stepping kinds are armed relative to this depth, so it has to be set before debug_step
    // and debug_next.
    set_break_depth(1);
    debug_step(2);  // out to depth 0: never fires
    debug_next();
    // The user breakpoint plus the two stepping ones.
    EXPECT_EQ(armed_breakpoints().size(), 3u);
    // A stop removes both stepping breakpoints, including the step out that did not fire.
    // Otherwise it would linger and could act in a later run.
    EXPECT_TRUE((location{f, 5, 1}.check_break()));
    EXPECT_EQ(armed_breakpoints().size(), 1u) << "only the user breakpoint is left";
    debug_step(7);
    EXPECT_EQ(armed_breakpoints().size(), 1u) << "an unknown kind arms nothing";
    debug_step(3);
    leave_debug_mode();
    // Leaving debug mode drops pending steps as well but keeps what the user set, as the file
    // breakpoint count confirms.
    EXPECT_EQ(armed_breakpoints().size(), 1u);
    EXPECT_EQ(file_breakpoints().size(), 1u);
}

TEST_F(scratch, AddReplaceRemoveAndList) {
    const std::string f = write("f.m", "1\n2\n3\n4\n5");
    const std::string g = write("g.m", "1\n2\n");
    set_breakpoint(f, 5);
    set_breakpoint(f, 5);
    set_breakpoint(f, 6);
    set_breakpoint(g, 3);
    set_breakpoint(g, 4);
    set_breakpoint(f, 0);
    EXPECT_EQ(user_lines(f), (std::vector<int>{0, 5}));
    EXPECT_EQ(user_lines(g), std::vector<int>{3}) << "a trailing newline counts one more line";
    set_cond_breakpoint(f, 5, "a>1");
    set_breakpoint(f, 2);
    std::string text;
    list_breakpoints(text);
    EXPECT_EQ(text, f + ":0\n" + f + ":2\n" + f + ":5:a>1\n" + g + ":3\n");
    EXPECT_EQ(armed_breakpoints().size(), 4u);
    set_breakpoint(f, 5);
    text.clear();
    list_breakpoints(text);
    EXPECT_EQ(text, f + ":0\n" + f + ":2\n" + f + ":5\n" + g + ":3\n");
    clear_breakpoint(f, 0);
    // Clearing a line that has no breakpoint any more changes nothing.
    clear_breakpoint(f, 0);
    EXPECT_EQ(user_lines(f), (std::vector<int>{2, 5}));
    set_breakpoint((dir / "missing.m").string(), 1);
    EXPECT_EQ(file_breakpoints().size(), 3u);
    clear_all_breakpoints();
    EXPECT_TRUE(file_breakpoints().empty());
    EXPECT_TRUE(armed_breakpoints().empty());
    // Clearing everything also drops the cached source, so the next breakpoint in this file has to
    // read it again.
    EXPECT_EQ(find_cached_file(f), nullptr);
}

TEST_F(scratch, ForFileAtBreakNeedsAStopPosition) {
    const std::string f = write("f.m", "1\n2\n3\n");
    // Without a last stop there is no file to apply these to, so both calls do nothing.
    set_breakpoint_in_break_file(2);
    set_cond_breakpoint_at_break("x");
    EXPECT_TRUE(file_breakpoints().empty());
    set_break_location(location{f, 2, 1});
    set_breakpoint_in_break_file(3);
    set_cond_breakpoint_at_break("x > 0");
    std::string text;
    list_breakpoints(text);
    EXPECT_EQ(text, f + ":2:x > 0\n" + f + ":3\n");
    clear_breakpoint_in_break_file(3);
    EXPECT_EQ(user_lines(f), std::vector<int>{2});
}

TEST_F(scratch, BreakpointsFollowTheirLines) {
    const std::string f = write("f.m", "a\nb\nc\nd\ne");
    for (int k : {1, 2, 3, 5}) set_breakpoint(f, k);
    rewrite(f, "a\nc\nd\ne");
    ASSERT_TRUE(ensure_cached_file(location{f, 0, -1}, true));
    EXPECT_EQ(user_lines(f), (std::vector<int>{1, 2, 4}));
    rewrite(f, "a\nC\nd\ne");
    ASSERT_TRUE(ensure_cached_file(location{f, 0, -1}, true));
    EXPECT_EQ(user_lines(f), (std::vector<int>{1, 2, 4}));
    rewrite(f, "a\nnew\nC\nd\ne");
    // Entering debug mode looks for changed files by itself, so no explicit check is needed. The
    // inserted line moves 2 to 3 and 4 to 5.
    enter_debug_mode();
    EXPECT_EQ(user_lines(f), (std::vector<int>{1, 3, 5}));
    // The armed list has to follow the move too, since it is the one that decides about stops; no
    // stale entry may remain in it.
    EXPECT_EQ(armed_breakpoints().size(), 3u);
    // A write that keeps the stamp is not seen.
    const auto stamp = std::filesystem::last_write_time(f);
    std::ofstream(f, std::ios::binary | std::ios::trunc) << "z\na\nnew\nC\nd\ne";
    // Puts the old stamp back after the write. Only the stamp tells the debugger about a change,
    // so the extra first line goes unnoticed and the numbers stay.
    std::filesystem::last_write_time(f, stamp);
    ASSERT_TRUE(ensure_cached_file(location{f, 0, -1}, true));
    EXPECT_EQ(user_lines(f), (std::vector<int>{1, 3, 5}));
}

TEST_F(scratch, PathsAreComparedAsText) {
    const std::string f = write("f.m", "a\nb\nc\n");
    // With the folder as current directory, "f.m" and the full path name the same file on disk but
    // remain two different keys.
    std::filesystem::current_path(dir);
    set_breakpoint("f.m", 2);
    rewrite(f, "x\na\nb\nc\n");
    ASSERT_TRUE(ensure_cached_file(location{f, 0, -1}, true));
    // Refreshing under the full path leaves the breakpoint of "f.m" alone; the refresh under its
    // own spelling below moves it from 2 to 3.
    EXPECT_EQ(user_lines("f.m"), std::vector<int>{2});
    ASSERT_TRUE(ensure_cached_file(location{"f.m", 0, -1}, true));
    EXPECT_EQ(user_lines("f.m"), std::vector<int>{3});
    // Steps out of the folder before TearDown deletes it, so the process is not left in a
    // directory that no longer exists.
    std::filesystem::current_path(dir.parent_path());
}

TEST_F(scratch, UnreadableFilesLeaveTheCache) {
    const std::string f = write("f.m", "a\nb\n");
    set_breakpoint(f, 2);
    std::filesystem::remove(f);
    EXPECT_FALSE(ensure_cached_file(location{f, 0, -1}, true));
    EXPECT_NE(find_cached_file(f), nullptr);
    enter_debug_mode();
    EXPECT_EQ(find_cached_file(f), nullptr);
    EXPECT_EQ(source_line(location{f, 1, -1}), "无效位置：没有相应的脚本行。");
    set_breakpoint(f, 2);
    EXPECT_TRUE(file_breakpoints().empty()) << "the new dbstop removes the old one and adds none";
}

TEST_F(scratch, SourceLinesAndListings) {
    std::string text;
    for (int i = 1; i <= 12; ++i) text += "line" + std::to_string(i) + (i < 12 ? "\n" : "");
    const std::string f = write("f.m", text);
    struct line_case {
        int line;
        const char* text;
    };
    const line_case lines[] = {{0, "无效位置：文件行号不可为负。"},
                               {1, "line1"},
                               {12, "line12"},
                               {13, "已经到达脚本文件末尾。"},
                               {14, "无效位置：没有相应的脚本行。"},
                               {-1, "无效位置：没有相应的脚本行。"}};
    for (const auto& c : lines) EXPECT_EQ(source_line(location{f, c.line, -1}), c.text) << c.line;

    struct list_case {
        int line;
        std::string out;
    };
    const list_case listings[] = {
        {1, "=>   line1\n2    line2\n3    line3\n4    line4\n5    line5\n"},
        {-3, "=>   line1\n2    line2\n3    line3\n4    line4\n5    line5\n"},
        {7, "3    line3\n4    line4\n5    line5\n6    line6\n=>   line7\n8    line8\n9    line9\n10   line10\n11   line11\n"},
        {12, "8    line8\n9    line9\n10   line10\n11   line11\n=>   line12\n"},
        {13, "提示：文件 [" + f + "] 共只有 12 行。\n"},
    };
    for (const auto& c : listings) {
        // Starts with old content to show that the listing replaces the string and does not append
        // to it.
        std::string out = "old";
        location{f, c.line, -1}.list_lines(out);
        EXPECT_EQ(out, c.out) << c.line;
    }
    std::string out;
    location{"", 3, -1}.list_lines(out);
    EXPECT_EQ(out, "警告：当前没有处在调试断点位置。");
    // Listing does not load a file; one that is not in the cache gets a warning.
    location{(dir / "other.m").string(), 3, -1}.list_lines(out);
    EXPECT_EQ(out, "警告：脚本文件 [" + (dir / "other.m").string() + "] 没有加载。");
}

TEST_F(scratch, FiveDigitLineNumbers) {
    std::string text;
    for (int i = 1; i <= 12346; ++i) text += "t\n";
    const std::string f = write("big.m", text);
    // Loads the file first, because list_lines works from the cache.
    ASSERT_TRUE(ensure_cached_file(location{f, 0, -1}, false));
    std::string out;
    location{f, 12344, -1}.list_lines(out);
    EXPECT_NE(out.find("\n12345t\n"), std::string::npos) << out;
}

// A stop two calls deep: base -> f (line 7) -> g (stopped at line 2).
struct two_frames : scratch {
    pcdata f, g;
    std::string ffile, gfile;
    void SetUp() override {
        // Must run first, as it creates the folder for the files below and clears the break
        // location that is set at the end.
        scratch::SetUp();
        ffile = write("f.m", "1\n2\n3\n4\n5\n6\n  g(x)\n8\n");
        gfile = write("g.m", "function g(x)\n  y = x;\nend\n");
        f.name = ffile;
        f.function_name = "f";
        f.caller = &base_pcdata();
        f.depth = 1;
        f.current = std::make_shared<ast>(node_name);
        f.current->loc.begin.filename = ffile;
        f.current->loc.begin.line = 7;
        g.name = gfile;
        g.function_name = "g";
        g.caller = &f;
        g.depth = 2;
        set_current_pcdata(&g);
        set_break_location(location{gfile, 2, 2});
    }
};

TEST_F(two_frames, StackAndFrameTexts) {
    std::string out;
    stack_frames_text(out, 0);
    // Frame 0 is the innermost. The base level is not listed, so index 2 is already invalid.
    EXPECT_EQ(out, "0: " + gfile + "[g]:2\n1: " + ffile + "[f]:7\n");
    // The source line keeps its own two blanks of indentation after the five-character arrow
    // column.
    EXPECT_EQ(frame_text(0), "0:" + gfile + ":2\n=>     y = x;");
    EXPECT_EQ(frame_text(1), "1:" + ffile + ":7\n=>     g(x)");
    EXPECT_EQ(frame_text(2), "无效的调用栈。");
    EXPECT_EQ(break_banner(), "=>    y = x;\t\t\t[" + gfile + ":2]");

    struct step {
        // A null pointer means that the row calls select_frame with arg instead of a move.
        std::string (*move)();
        int arg;
        std::string text;
        int selected;
    };
    const std::string adjust5 = "[5] 是无效的调用栈，调整为 [1]。\n";
    const std::string adjustneg = "[-2] 是无效的调用栈，调整为 [0]。\n";
    // The rows run in order and build on the selection left by the previous one. frame_down raises
    // the index and frame_up lowers it; at either end the selection stays and a notice comes back.
    // Out-of-range numbers are moved to the nearest frame, 5 to 1 and -2 to 0.
    const step steps[] = {
        {nullptr, 0, "0: 顶层调用栈", 0},
        {frame_up, 0, "0: 已经在顶层调用栈了", 0},
        {frame_down, 0, frame_text(1), 1},
        {frame_down, 0, "1: 没有更深层的调用栈了", 1},
        {frame_up, 0, frame_text(0), 0},
        {nullptr, 5, adjust5 + frame_text(1), 1},
        {nullptr, 1, frame_text(1), 1},
        {nullptr, -2, adjustneg + frame_text(0), 0},
    };
    for (const auto& s : steps) {
        const std::string text = s.move ? s.move() : select_frame(s.arg);
        EXPECT_EQ(text, s.text);
        EXPECT_EQ(get_selected_frame(), s.selected);
    }
}

TEST_F(scratch, NoStackAtTopLevel) {
    set_current_pcdata(&base_pcdata());
    std::string out = "x";
    stack_frames_text(out, 0);
    EXPECT_EQ(out, "提示：没有运行调用栈。\n");
    EXPECT_EQ(frame_text(0), "无效的调用栈。");
    // With no frames there is no valid index to adjust to, so the selection becomes -1 and the
    // text for an invalid frame follows the notice.
    EXPECT_EQ(select_frame(0), "[0] 是无效的调用栈，调整为 [-1]。\n无效的调用栈。");
    EXPECT_EQ(get_selected_frame(), -1);
    select_frame(-1);
    EXPECT_EQ(break_banner(), "");
}

TEST_F(scratch, StateKeys) {
    // The key returns a pointer to a string even when there are no breakpoints; the text is then
    // empty. The test asks again after adding one instead of reusing the old pointer.
    std::string* list = static_cast<std::string*>(F2KQuery("break_list", nullptr));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list, "");
    const std::string f = write("f.m", "1\n2\n");
    set_cond_breakpoint(f, 2, "k == 3");
    list = static_cast<std::string*>(F2KQuery("break_list", nullptr));
    EXPECT_EQ(*list, f + ":2:k == 3\n");
    auto* banner = static_cast<std::string*>(F2KQuery("current_break", nullptr));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(*banner, "");
    int mode = -1;
    ASSERT_TRUE(F2KQueryInplace("debug_mode", nullptr, &mode));
    EXPECT_EQ(mode, 0);
    enter_debug_mode();
    set_current_pcdata(&base_pcdata());
    ASSERT_TRUE(F2KQueryInplace("debug_mode", nullptr, &mode));
    EXPECT_EQ(mode, 5);
    int step = -1;
    F2KQuery("zvdebug_increase_step", nullptr);
    ASSERT_TRUE(F2KQueryInplace("zvdebug_step", nullptr, &step));
    // Checks a lower bound only, because the counter belongs to the process and the test does not
    // know where it started.
    EXPECT_GE(step, 1);
    ASSERT_TRUE(F2KQueryInplace("zvdebug_mode", nullptr, &mode));
    // This mode is separate from "debug_mode": it stays 0 although debug mode has been entered.
    EXPECT_EQ(mode, 0);

    base_pcdata().symbols = std::make_shared<symbol_table>();
    (*base_pcdata().symbols)["v"] = std::make_shared<symbol>("v", std::make_shared<za_obj>(1.0));
    EXPECT_TRUE(F2KQueryInplace("clear_variable", const_cast<char*>("v"), nullptr));
    // The name is gone after the first call, so the second one reports false.
    EXPECT_FALSE(F2KQueryInplace("clear_variable", const_cast<char*>("v"), nullptr));

    // Starts at a value that is neither of the two answers, so the first check proves that the key
    // wrote the result.
    unsigned char cached = 2;
    ASSERT_TRUE(F2KQueryInplace("cache_script", const_cast<char*>("no_such_script_zz"), &cached));
    // The query itself succeeds for a script that cannot be found; the failure shows in the flag.
    EXPECT_EQ(cached, 0);
    ASSERT_TRUE(F2KQueryInplace("cache_script", const_cast<char*>("missing/dir/x.m"), &cached));
    EXPECT_EQ(cached, 0);
    const std::string g = write("g.m", "1\n2\n3\n");
    ASSERT_TRUE(F2KQueryInplace("cache_script", const_cast<char*>(g.c_str()), &cached));
    EXPECT_EQ(cached, 1);
    // The entry is looked up by its canonical path, which can differ from the one written when the
    // temporary folder is reached through a link.
    const cached_file* entry = find_cached_file(std::filesystem::canonical(g).string());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->lines.size(), 4u);

    pcdata body;
    body.renew_validity();
    ASSERT_TRUE(body.is_valid());
    // Receives no pointer to body, so it ends the validity through shared state. A body stays
    // invalid until renew_validity is called for it again.
    F2KQuery("invalidate_func_syms", nullptr);
    EXPECT_FALSE(body.is_valid());
}

}  // namespace
