/*
 * Drives the builtins delete, close, recycle and closeAllGraphWindows through the builtin
 * registry, then inspects what they leave behind: the handle registry, child lists, posted figure
 * requests, captured output and files on disk. Lines, axes and legends leave the registry during
 * the call, whereas a figure is only marked and sent a close request, so the figure tests read
 * beingDeleted. Requests travel through a queue served by a worker, which must drain before they
 * are counted. The recycle switch outlives a call, so the file fixture turns it off again.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "builtins/graph_builtins.hpp"
#include "objects/axes.hpp"
#include "objects/colorbar_object.hpp"
#include "objects/figure.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/legend_object.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "queue/callback_queue.hpp"
#include "support/graph_stand_in.hpp"

namespace {

namespace fs = std::filesystem;
using namespace zelv::graph;
using graph_test::cell;
using graph_test::num;
using graph_test::text;

// Runs a registered builtin as a statement (the no-output placeholder) or for one result.
std::shared_ptr<zelv::za_obj> run(const char* name, inputs_t in, bool wantResult = false) {
    zelv::BuiltinFunction fn = nullptr;
    zelv::lookup_shared_function(name, fn);
    // errorOf catches this as well, so a missing registration appears as a message mismatch in the
    // tests that go through it.
    if (!fn) throw std::logic_error(std::string("not registered: ") + name);
    // The kind of slot tells the builtin whether a result is wanted: delete accepts the void
    // placeholder but refuses a real slot with its "too many outputs" message.
    outputs_t out{wantResult ? std::make_shared<zelv::za_obj>() : zelv::za_obj::make_void(1)};
    fn(in, out);
    return out[0];
}

// Catches every std::exception, not just std::invalid_argument; an empty string means that the
// call returned normally.
std::string errorOf(const char* name, inputs_t in, bool wantResult = false) {
    try {
        run(name, std::move(in), wantResult);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

graph_test::value handle(const GraphicsBase* o) { return handleValueOf(*o); }

bool registered(std::int32_t h) { return HandleRegistry::instance().find(h) != nullptr; }

// The figure requests posted so far, once the update worker has handed them all on.
std::vector<FigureRequest> posted() {
    // The wait must come first, or requests still in the queue would be missed. Taking them also
    // empties the list, so a later call sees only newer ones.
    CallBack::instance().waitDrained();
    return graph_test::takeForwarded();
}

// Gives a test a fresh figure with one axes. The members are plain pointers to registered objects
// and own nothing; a test that deletes such an object must not use the pointer afterwards.
class Deletion : public ::testing::Test {
protected:
    void SetUp() override {
        std::tie(figure, axes) = graph_test::freshAxes();
        // Throws away requests that building the figure may have posted, so the counts in the
        // tests start at zero.
        posted();
        graph_test::takeOutput();
    }
    void TearDown() override {
        // Drains the queue before the objects are cleared, so that no request is still on its way
        // when they go.
        posted();
        graph_test::clearObjects();
    }
    // The constructor hooks each line into the axes through the handle it is given, so the bare
    // new is enough. Note handles before deleting a line and treat its pointer as dead after that.
    std::vector<LineObject*> addLines(int n) {
        std::vector<LineObject*> made;
        for (int k = 0; k < n; ++k) made.push_back(new LineObject(axes->handle, "Line", "Plot"));
        return made;
    }

    Figure* figure = nullptr;
    Axes* axes = nullptr;
};

// Many lines in one call: each leaves the registry and the axes' list, the rest stay in order,
// and the figure is redrawn once.
TEST_F(Deletion, LinesLeaveTheirAxesAndTheFigureIsPostedOnce) {
    const std::vector<LineObject*> lines = addLines(6);
    std::vector<std::int32_t> kept{lines[1]->handle, lines[4]->handle};
    std::vector<graph_test::value> gone;
    for (int k : {0, 2, 3, 5}) gone.push_back(handle(lines[static_cast<std::size_t>(k)]));
    const std::vector<std::int32_t> goneHandles{lines[0]->handle, lines[2]->handle, lines[3]->handle, lines[5]->handle};
    axes->currentChild = lines[5]->handle;
    EXPECT_EQ(errorOf("delete", {cell(gone)}), "");
    EXPECT_EQ(axes->children, kept);
    EXPECT_EQ(axes->currentChild, lines[4]->handle);
    for (std::int32_t h : goneHandles) EXPECT_FALSE(registered(h));
    const std::vector<FigureRequest> requests = posted();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].figure, figure->handle);
    // A redraw is posted with mode -1; the close requests in FiguresAreAskedToClose carry 0.
    EXPECT_EQ(requests[0].mode, -1);
}

TEST_F(Deletion, HandleArgumentsAndRefusals) {
    LineObject* line = addLines(1)[0];
    // Both forms of the handle are taken while the line still exists, because they behave
    // differently once it is gone.
    const graph_test::value lineStruct = handle(line);
    const double lineNumber = line->handle;
    EXPECT_EQ(errorOf("delete", {lineStruct}), "");
    // The struct of a deleted object is skipped; its number names nothing any more.
    EXPECT_EQ(errorOf("delete", {lineStruct}), "");
    EXPECT_EQ(errorOf("delete", {cell({lineStruct})}), "");
    struct Case {
        const char* what;
        inputs_t in;
        bool wantResult;
        const char* message;
    };
    // A struct without handle data is refused, unlike the struct of a deleted object, which is
    // skipped. The logical true is not read as handle 1. The "result" case passes valid axes, so
    // the output slot is the one thing wrong with it.
    const std::vector<Case> cases = {
        {"deleted number", {num(lineNumber)}, false, "输入参数必须是有效的图形句柄。"},
        {"empty cell", {cell({})}, false, "输入参数必须是有效的图形句柄。"},
        {"plain struct", {std::make_shared<zelv::za_obj>(static_cast<int>(zelv::ZA_STRUCT), new zelv::structure())},
         false, "输入参数必须是有效的图形句柄。"},
        {"logical", {std::make_shared<zelv::za_obj>(true)}, false, "输入参数必须是有效的图形句柄。"},
        {"root", {num(0)}, false, "暂不支持 Root 对象的 delete 操作。"},
        {"result", {handle(axes)}, true, "输出参数过多。"},
        {"none", {}, false, "输入参数过少。"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf("delete", c.in, c.wantResult), c.message) << c.what;
    // The "result" case named these axes, so this shows that the output check comes before any
    // deletion.
    EXPECT_TRUE(registered(axes->handle));
}

// A root in the middle of the list: what came before it is gone, nothing is posted.
TEST_F(Deletion, ARootStopsTheListAfterTheObjectsBeforeIt) {
    const std::vector<LineObject*> lines = addLines(2);
    const std::int32_t first = lines[0]->handle, second = lines[1]->handle;
    EXPECT_EQ(errorOf("delete", {cell({handle(lines[0]), num(0), handle(lines[1])})}),
              "暂不支持 Root 对象的 delete 操作。");
    EXPECT_FALSE(registered(first));
    EXPECT_TRUE(registered(second));
    EXPECT_EQ(axes->children, std::vector<std::int32_t>{second});
    EXPECT_TRUE(posted().empty());
}

TEST_F(Deletion, AxesTakeTheirLegendAndColourBarAlong) {
    addLines(2);
    auto* legend = new LegendObject(figure->handle, axes->handle);
    auto* bar = new ColorBarObject(figure->handle, "ColorBar", "Colorbar");
    // A legend links itself to the axes in its constructor, but a colour bar has to be tied by
    // hand: hostAxes points to the axes, and the plot child list lets the axes find the bar.
    bar->hostAxes = axes->handle;
    axes->addPlotChild(bar->handle);
    auto* other = new Axes(figure->handle, "Axes", true);
    // Handles are copied first, since legend and bar may not be read once the axes have gone.
    const std::int32_t legendHandle = legend->handle, barHandle = bar->handle;
    EXPECT_EQ(errorOf("delete", {handle(axes)}), "");
    EXPECT_FALSE(registered(legendHandle));
    EXPECT_FALSE(registered(barHandle));
    EXPECT_EQ(figure->children, std::vector<std::int32_t>{other->handle});
    // The figure must not keep a deleted handle as its current axes, so the remaining axes take
    // over.
    EXPECT_EQ(figure->currentAxes(), other->handle);
    axes = nullptr;
}

// Deleting a legend alone: the axes forget it, so a later clear of the axes does not reach it.
TEST_F(Deletion, ALegendLeavesTheAxesThatItAnnotates) {
    auto* legend = new LegendObject(figure->handle, axes->handle);
    EXPECT_EQ(axes->plotChildList(), std::vector<std::int32_t>{legend->handle});
    EXPECT_EQ(errorOf("delete", {handle(legend)}), "");
    EXPECT_TRUE(axes->plotChildList().empty());
    // The legend is a child of the figure and also a plot child of the axes, so its deletion has
    // to update both lists.
    EXPECT_TRUE(figure->children == std::vector<std::int32_t>{axes->handle});
}

// A figure is asked to close: marked, its number free at once, a close request posted; an app
// figure's own CloseRequestFcn is replaced so that nothing of the user's runs.
TEST_F(Deletion, FiguresAreAskedToClose) {
    // Read before the call, because afterwards the lookup by number must find nothing (-1).
    const int number = figure->number;
    auto* app = new Figure(1);
    EXPECT_EQ(errorOf("delete", {cell({handle(figure), handle(app)})}), "");
    EXPECT_TRUE(figure->beingDeleted);
    EXPECT_TRUE(app->beingDeleted);
    EXPECT_EQ(HandleRegistry::instance().figureHandleOfNumber(number), -1);
    // The figure object still exists here, but one marked for deletion no longer counts as
    // graphics.
    EXPECT_FALSE(run("isgraphics", {handle(figure)}, true)->as_bool());
    const std::vector<FigureRequest> requests = posted();
    // One close request for each figure, unlike the single redraw that covers many deleted lines.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].mode, 0);
    EXPECT_EQ(requests[1].mode, 0);
}

// Same set-up as Deletion; the subclass gives the close tests their own suite name.
class Closing : public Deletion {};

TEST_F(Closing, ArgumentFormsThatAreRefused) {
    // Differs from the refused "my plot" only in letter case, which shows that figure names are
    // matched exactly. The word all, by contrast, is accepted as "ALL" in the next test.
    figure->setProperty("Name", text("My Plot"));
    auto* second = new Figure(0);
    struct Case {
        const char* what;
        inputs_t in;
    };
    // A handle must name a figure: axes are refused as struct and as number even though they are
    // live objects. The word all counts as a direct argument, not inside a cell.
    const std::vector<Case> cases = {
        {"fraction", {num(1.5)}},
        {"axes struct", {handle(axes)}},
        {"axes number", {num(axes->handle)}},
        {"name of another case", {text("my plot")}},
        {"text in a cell", {cell({text("all")})}},
        {"logical", {std::make_shared<zelv::za_obj>(true)}},
        {"root", {num(0)}},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf("close", c.in), "图窗句柄无效。") << c.what;
    // Nothing was touched by a refused call.
    EXPECT_FALSE(figure->beingDeleted);
    EXPECT_FALSE(second->beingDeleted);
    EXPECT_TRUE(posted().empty());
}

TEST_F(Closing, WhatEachFormCloses) {
    figure->setProperty("Name", text("My Plot"));
    auto* second = new Figure(0);
    auto* third = new Figure(0);
    auto* app = new Figure(1);
    // A valid handle beside one that names nothing closes the valid one.
    const double missing = 999;
    std::vector<double> numbers{static_cast<double>(second->handle), missing};
    // The handles go in as a 1x2 row: the second figure's and 999, which names nothing and is
    // passed over without an error.
    EXPECT_EQ(errorOf("close", {std::make_shared<zelv::za_obj>(numbers.data(), 1L, 2L)}), "");
    EXPECT_TRUE(second->beingDeleted);
    EXPECT_FALSE(third->beingDeleted);
    EXPECT_EQ(errorOf("close", {text("My Plot")}), "");
    EXPECT_TRUE(figure->beingDeleted);
    EXPECT_FALSE(third->beingDeleted);
    // A named figure and the word all: only the named one.
    third->setProperty("Name", text("T"));
    auto* fourth = new Figure(0);
    EXPECT_EQ(errorOf("close", {text("T"), text("ALL")}), "");
    EXPECT_TRUE(third->beingDeleted);
    EXPECT_FALSE(fourth->beingDeleted);
    // "all" with "force" closes the last ordinary figure but still leaves the app figure open.
    EXPECT_EQ(errorOf("close", {text("all"), text("force")}), "");
    EXPECT_TRUE(fourth->beingDeleted);
    EXPECT_FALSE(app->beingDeleted);
    // The calls so far closed second, figure, third and fourth, with one request each.
    EXPECT_EQ(posted().size(), 4u);
    // Two outputs are refused; with every figure closing, close does nothing.
    zelv::BuiltinFunction fn = nullptr;
    zelv::lookup_shared_function("close", fn);
    inputs_t none;
    outputs_t two{zelv::za_obj::make_void(1), zelv::za_obj::make_void(1)};
    // Called directly, because run() supplies one output slot and this check needs two.
    EXPECT_THROW(fn(none, two), std::invalid_argument);
}

TEST_F(Closing, NoFigureOpenDoesNothing) {
    // Removes the fixture's own figure and axes too, so both member pointers are dead for the rest
    // of the test.
    graph_test::clearObjects();
    EXPECT_EQ(errorOf("close", {}), "");
    EXPECT_EQ(errorOf("close", {text("all")}), "");
    EXPECT_TRUE(posted().empty());
}

// The desktop's shutdown: every object leaves the registry and no callback is queued.
TEST_F(Closing, CloseAllGraphWindowsEmptiesTheRegistry) {
    addLines(3);
    new Figure(1);
    // This one is an internal function with a lookup of its own, so run() would not find it among
    // the shared ones.
    zelv::BuiltinFunction fn = zelv::lookup_internal_function("closeAllGraphWindows");
    ASSERT_NE(fn, nullptr);
    inputs_t in;
    outputs_t out;
    fn(in, out);
    EXPECT_TRUE(HandleRegistry::instance().handles().empty());
    EXPECT_TRUE(HandleRegistry::instance().root(false).children.empty());
    EXPECT_TRUE(HandleRegistry::instance().figureNumberList().empty());
    EXPECT_TRUE(graph_test::takeCommitted().empty());
    // Unlike close, the shutdown removes the figures itself and posts no close requests.
    EXPECT_TRUE(posted().empty());
    axes = nullptr;
    figure = nullptr;
}

// Files, in a folder of the test's own.
class FileDeletion : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        // mkdtemp writes the final name over the X characters, so this must be a modifiable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/zv_delete_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        graph_test::takeOutput();
    }
    void TearDown() override {
        std::error_code ec;
        // Rights are given back before the removal, because remove_all cannot empty a folder that
        // its owner may not write to. The error_code overloads keep the clean-up from throwing.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        for (const auto& e : fs::recursive_directory_iterator(dir, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
        // The switch is shared by later tests, so it is reset even if a test stopped halfway.
        run("recycle", {text("off")});
    }
    fs::path file(const std::string& name, const std::string& content = "x") {
        const fs::path p = dir / name;
        // The temporary stream closes at the end of this statement, so the content is written out
        // before the path is returned.
        std::ofstream(p) << content;
        return p;
    }
    graph_test::value arg(const std::string& name) { return text((dir / name).string().c_str()); }

    fs::path dir;
};

TEST_F(FileDeletion, WarningsAndWhatIsRemoved) {
    file("a.tmp");
    file("b.tmp");
    file("keep.txt");
    fs::create_directory(dir / "sub.tmp");
    const fs::path locked = file("locked.tmp");
    // On POSIX systems removing a file depends on the rights of its folder, not of the file, so
    // the refusal expected below comes from delete's own check of the file.
    fs::permissions(locked, fs::perms::owner_read, fs::perm_options::replace);
    struct Case {
        inputs_t in;
        const char* output;
    };
    // The order matters: "*.tmp" removes a.tmp and b.tmp, so it follows the single-file cases. A
    // folder draws a warning when named directly but is passed over when a pattern matches it, and
    // a pattern without matches is silent while a missing plain name is not.
    const std::vector<Case> cases = {
        {{arg("nosuch.txt")}, "警告: 路径不存在，无法删除。\n"},
        {{arg("sub.tmp")}, "警告: delete 不支持删除文件夹的操作。\n"},
        {{arg("locked.tmp")}, "权限被拒绝。\n"},
        {{text("")}, "警告: 文件名无效。\n"},
        // Only the regular files; the read-only one is reported and stays.
        {{arg("*.tmp")}, "权限被拒绝。\n"},
        {{arg("nothing/*.tmp")}, ""},
    };
    for (const Case& c : cases) {
        // These problems are printed, not thrown, so the error text stays empty for every case.
        EXPECT_EQ(errorOf("delete", c.in), "");
        EXPECT_EQ(graph_test::takeOutput(), c.output);
    }
    EXPECT_FALSE(fs::exists(dir / "a.tmp"));
    EXPECT_FALSE(fs::exists(dir / "b.tmp"));
    EXPECT_TRUE(fs::exists(dir / "keep.txt"));
    EXPECT_TRUE(fs::is_directory(dir / "sub.tmp"));
    EXPECT_TRUE(fs::exists(locked));
}

TEST_F(FileDeletion, ANonTextArgumentEndsTheCallAfterTheFilesBefore) {
    file("a.tmp");
    file("b.tmp");
    // A number after a path is not taken as a graphics handle: a.tmp is already gone when 5
    // throws, and b.tmp is not reached.
    EXPECT_EQ(errorOf("delete", {arg("a.tmp"), num(5), arg("b.tmp")}), "指定删除的文件路径必须是字符串或字符向量。");
    EXPECT_FALSE(fs::exists(dir / "a.tmp"));
    EXPECT_TRUE(fs::exists(dir / "b.tmp"));
}

TEST_F(FileDeletion, PatternsMatchTheWholePathWithBacktracking) {
    for (const char* name : {"ab.tmp", "abab.tmp", "a.tmpx", "xab.tmp"}) file(name);
    // In "abab.tmp" the star first stops before the first b, where "ab.tmp" does not fit the rest
    // of the pattern; it must go back and take "ba". In "ab.tmp" it matches nothing at all.
    // "xab.tmp" stays because the match has to begin at the a.
    EXPECT_EQ(errorOf("delete", {arg("a*b.tmp")}), "");
    EXPECT_FALSE(fs::exists(dir / "ab.tmp"));
    EXPECT_FALSE(fs::exists(dir / "abab.tmp"));
    EXPECT_TRUE(fs::exists(dir / "a.tmpx"));
    EXPECT_TRUE(fs::exists(dir / "xab.tmp"));
}

// With the switch on, files move to a private folder under /tmp; a second file of the same name
// does not replace the first. The test takes out only what it put there.
TEST_F(FileDeletion, RecycledFilesKeepEarlierOnes) {
    EXPECT_EQ(run("recycle", {}, true)->as_string(), "off");
    // Setting the switch returns the state before the change, hence "off" here and "on" from the
    // query that follows. Letter case is ignored.
    EXPECT_EQ(run("recycle", {text("ON")}, true)->as_string(), "off");
    EXPECT_EQ(run("recycle", {}, true)->as_string(), "on");
    // Carries the unique name of the test folder, by which the files are recognised later among
    // whatever else lies in /tmp.
    const std::string name = "recycled_" + dir.filename().string() + ".txt";
    file(name, "first");
    EXPECT_EQ(errorOf("delete", {arg(name)}), "");
    EXPECT_EQ(graph_test::takeOutput(), "");
    EXPECT_FALSE(fs::exists(dir / name));
    file(name, "second");
    EXPECT_EQ(errorOf("delete", {arg(name)}), "");
    EXPECT_FALSE(fs::exists(dir / name));
    std::vector<fs::path> landed;
    fs::path folder;
    for (const auto& e : fs::directory_iterator("/tmp")) {
        // symlink_status does not follow links, so a link to a folder is not taken for the recycle
        // folder.
        if (e.path().filename().string().rfind("Zelvara_Files_", 0) != 0 || !fs::is_directory(e.symlink_status())) continue;
        std::error_code ec;
        // The error_code makes an unreadable folder look empty instead of throwing, as /tmp may
        // hold folders of other users.
        for (const auto& f : fs::directory_iterator(e.path(), ec))
            if (f.path().filename().string().find(dir.filename().string()) != std::string::npos) {
                landed.push_back(f.path());
                folder = e.path();
            }
    }
    ASSERT_EQ(landed.size(), 2u);
    EXPECT_EQ(landed[0].parent_path(), landed[1].parent_path());
    struct stat st {};
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    // The mask drops the file type bits; what remains must give rights to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::vector<std::string> contents;
    for (const fs::path& p : landed) {
        std::ifstream in(p);
        std::string s;
        in >> s;
        contents.push_back(s);
        fs::remove(p);
    }
    // Directory order is unspecified, so the contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
    std::error_code ec;
    // The folder may hold files recycled by others, so it is removed only when nothing is left in
    // it.
    if (fs::is_empty(folder, ec)) fs::remove(folder, ec);
}

TEST_F(FileDeletion, RecycleSwitchRefusals) {
    EXPECT_EQ(errorOf("recycle", {text("maybe")}), "recycle 的有效输入为 'on' 或 'off'。");
    EXPECT_EQ(errorOf("recycle", {text("")}), "recycle 的有效输入为 'on' 或 'off'。");
    // A number fails the check for text, which has a different message from a word that is neither
    // on nor off.
    EXPECT_EQ(errorOf("recycle", {num(1)}), "状态 必须为文本标量。");
    // The refused calls must leave the switch as it was.
    EXPECT_EQ(run("recycle", {}, true)->as_string(), "off");
}

}  // namespace
