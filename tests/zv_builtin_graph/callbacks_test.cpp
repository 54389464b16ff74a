#include <gtest/gtest.h>

#include <stdexcept>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/callbacks.hpp"
#include "objects/graphics_base.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::cell;
using graph_test::handleTo;
using graph_test::num;

// The two children make ChildID a 1x2 int32 row; the other members are fixed so that the source
// structure can be checked field by field.
struct Source : GraphicsBase {
    Source() {
        handle = 10005;
        parent = 1001;
        className = "Object";
        typeName = "Line";
        children = {10006, 10007};
    }
};

graph_test::value anonymous(const char* text) {
    return std::make_shared<zelv::za_obj>(zelv::function_handle(zelv::FH_ANONYMOUS, text));
}

TEST(Callbacks, ACallbackCellIsEmptyOrStartsWithAFunctionHandle) {
    const auto h = handleTo("disp");
    struct Case {
        graph_test::value v;
        bool expected;
    };
    const Case cases[] = {{cell({}), true}, {cell({h, num(1)}), true}, {cell({h}), true},
                          {cell({num(1), h}), false}, {h, false}, {num(1), false}};
    for (const Case& c : cases) EXPECT_EQ(isCallbackCell(*c.v), c.expected);
}

TEST(Callbacks, TheInvocationCarriesSourceAndEventBeforeTheExtraArguments) {
    Source source;
    const auto h = handleTo("onChange");
    std::shared_ptr<const zelv::za_obj> out;
    // The stored cell of three elements grows to five rows: function, source, event, 10, 20.
    makeEventData(out, *cell({h, num(10), num(20)}), source, "ValueChanged");
    ASSERT_EQ(out->type(), zelv::ZA_CELL);
    const auto& c = out->payload<zelv::cell_array>();
    ASSERT_EQ(c.rows(), 5);
    ASSERT_EQ(c.cols(), 1);
    EXPECT_EQ(c.data()(0)->payload<zelv::function_handle>().data(), "onChange");
    const auto& src = c.data()(1)->payload<zelv::structure>();
    EXPECT_EQ(src.get_field("SelfID")->as_int(), 10005);
    EXPECT_EQ(src.get_field("ParentID")->as_int(), 1001);
    EXPECT_EQ(src.get_field("ChildID")->brief_type_str(), "1x2 int32");
    EXPECT_EQ(src.get_field("GraphicsType")->as_string(), "Object");
    EXPECT_EQ(src.get_field("ObjectType")->as_string(), "Line");
    const auto& event = c.data()(2)->payload<zelv::structure>();
    EXPECT_EQ(event.get_field("EventName")->as_string(), "ValueChanged");
    EXPECT_EQ(event.get_field("Source")->payload<zelv::structure>().get_field("SelfID")->as_int(), 10005);
    EXPECT_EQ(c.data()(3)->as_double(), 10);
    EXPECT_EQ(c.data()(4)->as_double(), 20);

    // Without an event name the event is [], and a container's source has no ObjectType.
    source.className = "Container";
    makeEventData(out, *cell({h}), source, "");
    const auto& bare = out->payload<zelv::cell_array>();
    ASSERT_EQ(bare.size(), 3);
    EXPECT_EQ(bare.data()(2)->brief_type_str(), "0x0 empty double");
    EXPECT_FALSE(bare.data()(1)->payload<zelv::structure>().isfield("ObjectType"));

    // An empty callback gives an empty cell even with an event name, so no source or event is
    // added.
    makeEventData(out, *cell({}), source, "x");
    EXPECT_TRUE(out->payload<zelv::cell_array>().is_empty());
}

TEST(Callbacks, RunningACallbackReportsItsFailureAndGoesOn) {
    graph_test::install();
    graph_test::takeOutput();
    int calls = 0;
    std::size_t arguments = 0;
    graph_test::standIn().feval = [&](graph_test::inputs& in, graph_test::outputs&) {
        ++calls;
        arguments = in.size();
        // The argument count, function handle included, picks the outcome: 3 succeeds, 4 throws a
        // standard exception, 5 throws an int, which carries no message.
        if (in.size() == 4) throw std::invalid_argument("失败了");
        if (in.size() == 5) throw 3;
    };
    const auto h = handleTo("f");
    // None of these three calls reaches feval. An invocation needs at least function, source and
    // event, and this cell has just two elements.
    invokeCallback(cell({h, num(1)}));
    invokeCallback(nullptr);
    invokeCallback(num(1));
    EXPECT_EQ(calls, 0);
    invokeCallback(cell({h, num(1), num(2)}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(arguments, 3u);
    EXPECT_EQ(graph_test::takeOutput(), "");
    EXPECT_NO_THROW(invokeCallback(cell({h, num(1), num(2), num(3)})));
    EXPECT_EQ(graph_test::takeOutput(), "失败了\n");
    // A thrown int is not a std::exception, so a fixed failure text is printed in place of a
    // message.
    EXPECT_NO_THROW(invokeCallback(cell({h, num(1), num(2), num(3), num(4)})));
    EXPECT_EQ(graph_test::takeOutput(), "回调事件执行失败！\n");
    // The lambda refers to locals of this test and must not stay installed after it.
    graph_test::standIn().feval = nullptr;
}

TEST(Callbacks, ArityCountsTheParametersOfAnAnonymousFunction) {
    struct Case {
        graph_test::value v;
        int expected;
    };
    // Blanks between the parentheses count as no parameter. A handle to a named function gives -1,
    // since its text has no parameter list to count.
    const Case cases[] = {{anonymous("@(x,y) x+y"), 2}, {anonymous("@() 0"), 0},   {anonymous("@(  ) 1"), 0},
                          {anonymous("@(x) sin(x)"), 1}, {anonymous("@(a,b,c) a"), 3}, {handleTo("sin"), -1}};
    for (const Case& c : cases) EXPECT_EQ(functionHandleArity(*c.v), c.expected);
    try {
        functionHandleArity(*num(1));
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "输入必须为函数句柄。");
    }
}

}  // namespace
