/*
 * Exercises the builtins that walk, search and clear the object tree: ancestor, allchild, findobj,
 * findall, cla and clf. The fixture builds one figure, one axes and three lines, and the tests
 * call a builtin by name, reduce its result to handle numbers and compare these with the expected
 * ones, often including their order. The clearing tests also look handles up in the registry,
 * where a deleted object is no longer found. Handles are copied before a clearing call, since the
 * object pointers may not be used after it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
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
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::cell;
using graph_test::num;
using graph_test::row;
using graph_test::text;

// A figure with one axes holding a red line, a blue line and a hidden red line.
class ObjectTree : public ::testing::Test {
protected:
    void SetUp() override {
        std::tie(figure, axes) = graph_test::freshAxes();
        for (int k = 0; k < 3; ++k) lines.push_back(new LineObject(axes->handle, "Line", "Plot"));
        lines[0]->setProperty("Color", row({1, 0, 0}));
        lines[1]->setProperty("Color", row({0, 0, 1}));
        lines[2]->setProperty("Color", row({1, 0, 0}));
        lines[2]->setProperty("HandleVisibility", textValue("off"));
    }
    void TearDown() override { graph_test::clearObjects(); }

    Figure* figure = nullptr;
    Axes* axes = nullptr;
    std::vector<LineObject*> lines;
};

std::shared_ptr<zelv::za_obj> call(const char* name, inputs_t in) {
    zelv::BuiltinFunction fn = nullptr;
    zelv::lookup_shared_function(name, fn);
    if (!fn) throw std::logic_error(std::string("not registered: ") + name);
    // A real slot, not the void placeholder, so the builtin sees a call that wants a result.
    outputs_t out{std::make_shared<zelv::za_obj>()};
    fn(in, out);
    return out[0];
}

std::string errorOf(const char* name, inputs_t in) {
    try {
        call(name, std::move(in));
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// The handles a result names: one struct, or a column cell of structs.
std::vector<std::int32_t> handlesOf(const std::shared_ptr<zelv::za_obj>& v) {
    std::vector<std::int32_t> out;
    if (v->type() == zelv::ZA_STRUCT) return {handleOfValue(*v)};
    const auto& c = v->payload<zelv::cell_array>();
    // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in a
    // function with a result. An empty cell may have any shape.
    EXPECT_TRUE(c.is_empty() || c.cols() == 1);
    for (long k = 0; k < c.size(); ++k) out.push_back(handleOfValue(*c.data()(k)));
    return out;
}

graph_test::value handle(const GraphicsBase* o) { return handleValueOf(*o); }

TEST_F(ObjectTree, AncestorWalksUpFromALine) {
    const std::int32_t ax = axes->handle, fig = figure->handle, line = lines[0]->handle;
    // Of the listed types the nearest match wins, so the axes come before the figure; "toplevel"
    // turns this round and gives the outermost match.
    EXPECT_EQ(handlesOf(call("ancestor", {handle(lines[0]), cell({text("axes"), text("figure")})})),
              std::vector<std::int32_t>{ax});
    EXPECT_EQ(handlesOf(call("ancestor", {handle(lines[0]), cell({text("axes"), text("figure")}), text("toplevel")})),
              std::vector<std::int32_t>{fig});
    // The walk starts at the object itself, so a line is its own ancestor of type line. Type names
    // ignore letter case.
    EXPECT_EQ(handlesOf(call("ancestor", {handle(lines[0]), text("LINE")})), std::vector<std::int32_t>{line});
    // Two lines of one axes give that axes twice.
    EXPECT_EQ(handlesOf(call("ancestor", {cell({handle(lines[0]), handle(lines[1])}), text("axes")})),
              (std::vector<std::int32_t>{ax, ax}));
}

TEST_F(ObjectTree, HiddenObjectsAreListedAndFound) {
    std::vector<std::int32_t> all;
    for (auto* l : lines) all.push_back(l->handle);
    // Listed in creation order, with the line whose HandleVisibility is off among them.
    EXPECT_EQ(handlesOf(call("allchild", {handle(axes)})), all);
    // Without a start object the search still reaches the lines of the fixture's axes.
    EXPECT_EQ(handlesOf(call("findobj", {text("Type"), text("line")})).size(), 3u);
    EXPECT_EQ(handlesOf(call("findall", {handle(figure), text("Type"), text("LINE")})).size(), 3u);
}

TEST_F(ObjectTree, FindobjConditions) {
    const std::int32_t red0 = lines[0]->handle, blue = lines[1]->handle, red2 = lines[2]->handle;
    const auto red = row({1, 0, 0});
    struct Case {
        const char* what;
        inputs_t in;
        std::vector<std::int32_t> expected;
    };
    // A parent is listed before its children, and the later line before the earlier: {red2, red0}.
    // "-not" negates the whole group in its cell, so a line that is not red leaves blue. "flat"
    // stays at the start object, while depth 1 goes from the figure to its axes but not on to the
    // lines. An empty start cell gives an empty result before the incomplete "Bogus" is looked at.
    const std::vector<Case> cases = {
        {"colour, in search order", {text("Color"), red}, {red2, red0}},
        {"type and not a colour group", {text("Type"), text("line"), text("-not"), cell({text("Color"), red})}, {blue}},
        {"or", {text("Color"), row({0, 0, 1}), text("-OR"), text("Type"), text("axes")}, {axes->handle, blue}},
        {"flat", {handle(axes), text("flat")}, {axes->handle}},
        {"depth 1 from the figure", {handle(figure), text("-depth"), num(1)}, {figure->handle, axes->handle}},
        {"pairs cell", {cell({text("Color"), red})}, {red2, red0}},
        {"names and values cells", {cell({text("Color")}), cell({row({0, 0, 1})})}, {blue}},
        {"a number never matches text", {text("Type"), num(1)}, {}},
        {"empty start", {cell({}), text("Bogus")}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(handlesOf(call("findobj", c.in)), c.expected) << c.what;
}

TEST_F(ObjectTree, SearchErrors) {
    struct Case {
        const char* name;
        inputs_t in;
        const char* message;
    };
    // Position decides what a word means: "flat" after a handle is an option, but after a pair it
    // is a name lacking its value. "-depth" is not accepted as the value of Tag. Two names against
    // one value is a size mismatch. An empty cell is an error for findall, though findobj answers
    // it with an empty result.
    const std::vector<Case> cases = {
        {"findobj", {handle(axes), text("-depth"), row({1, 2})}, "-depth 必须后跟数值标量搜索深度。"},
        {"findobj", {handle(axes), text("-depth"), text("a")}, "depth 属性值输入错误。"},
        {"findobj", {text("Type"), text("line"), text("flat")}, "参数-值对组不完整。"},
        {"findobj", {text("Tag"), text("-depth")}, "-depth 必须后跟数值标量搜索深度。"},
        {"findobj", {cell({text("Type"), text("Color")}), cell({text("line")})}, "参数元胞/值元胞对组中的大小不匹配。"},
        {"findobj", {text("Type"), text("line"), num(5)}, "无效的参数类型值。"},
        {"findobj", {cell({handle(axes), text("x")})}, "句柄无效。"},
        {"findall", {handle(axes), text("Name")}, "传递给 findall 的参数-值对组无效。"},
        {"findall", {cell({})}, "请输入图形对象。"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.name, c.in), c.message) << c.name << " " << c.message;
    // A struct that is no handle value.
    auto plain = std::make_shared<zelv::za_obj>(static_cast<int>(zelv::ZA_STRUCT), new zelv::structure(1, 1));
    EXPECT_EQ(errorOf("findall", {plain}), "输入参数必须是有效的图形句柄。");
}

TEST_F(ObjectTree, FindallSortsEachLevel) {
    // Handles above 9999 come last, descending.
    const auto found = handlesOf(call("findall", {handle(figure)}));
    // The figure, its axes and three lines, the hidden one included.
    ASSERT_EQ(found.size(), 5u);
    for (std::size_t k = 1; k < found.size(); ++k) {
        const std::int32_t a = found[k - 1], b = found[k];
        // Two neighbours above 9999 must fall, and any other two must rise: 1, 10003, 10002
        // passes, while 10002, 10003 fails.
        EXPECT_TRUE((a > 9999 && b > 9999) ? a > b : a < b) << a << " before " << b;
    }
}

TEST_F(ObjectTree, ClaKeepsHiddenLinesUnlessReset) {
    const std::int32_t hidden = lines[2]->handle, shown = lines[0]->handle;
    // Gives the axes units and a place of their own, so the checks after the reset can tell kept
    // values from restored defaults.
    axes->setProperty("Units", textValue("pixels"));
    axes->setProperty("OuterPosition", row({10, 20, 300, 200}));
    HandleRegistry& registry = HandleRegistry::instance();
    zelv::BuiltinFunction fn = nullptr;
    zelv::lookup_shared_function("cla", fn);
    ASSERT_TRUE(fn);
    inputs_t in{handle(axes)};
    // cla is called directly with the void placeholder, as a statement, because call() would ask
    // for a result.
    outputs_t out{zelv::za_obj::make_void(1)};
    fn(in, out);
    EXPECT_EQ(registry.find(shown), nullptr);
    ASSERT_NE(registry.find(hidden), nullptr);
    EXPECT_EQ(axes->children, std::vector<std::int32_t>{hidden});
    // Read after the plain cla and compared after the reset, which must leave both Units and
    // Position alone.
    const std::vector<double> position = axes->getDoubleVectorProperty("Position");
    in = {handle(axes), text("RESET")};
    fn(in, out);
    // With reset, in any letter case, the hidden line goes as well.
    EXPECT_EQ(registry.find(hidden), nullptr);
    EXPECT_TRUE(axes->children.empty());
    EXPECT_EQ(axes->getStringProperty("Units"), "pixels");
    EXPECT_EQ(axes->getDoubleVectorProperty("Position"), position);
    // clf deletes the axes themselves and returns the figure.
    const std::int32_t ax = axes->handle;
    EXPECT_EQ(handleOfValue(*call("clf", {handle(figure)})), figure->handle);
    EXPECT_EQ(registry.find(ax), nullptr);
    EXPECT_TRUE(figure->children.empty());
}

// An app figure is cleared like a figure, with or without 'reset': its axes go, it stays an app
// figure of the UI root, and the current figure is left alone.
TEST_F(ObjectTree, ClfClearsTheAppFigureItIsGiven) {
    Figure& app = *new Figure(1);
    HandleRegistry& registry = HandleRegistry::instance();
    for (const bool reset : {false, true}) {
        // Each round needs new axes, because clf deleted those of the round before.
        const std::int32_t ax = (new Axes(app.handle, "Axes", true))->handle;
        inputs_t in{handle(&app)};
        in.reserve(2);
        if (reset) in.push_back(text("reset"));
        EXPECT_EQ(handleOfValue(*call("clf", in)), app.handle) << reset;
        EXPECT_EQ(registry.find(ax), nullptr) << reset;
        EXPECT_TRUE(app.children.empty()) << reset;
        EXPECT_EQ(app.typeName, "UIFigure") << reset;
        EXPECT_EQ(app.parent, -2) << reset;
        // The fixture's ordinary figure keeps its axes, which shows that clf acted on the figure
        // it was given.
        EXPECT_EQ(figure->children, std::vector<std::int32_t>{axes->handle}) << reset;
    }
}

}  // namespace
