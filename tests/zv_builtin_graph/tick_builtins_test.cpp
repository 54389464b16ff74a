/*
 * Checks how tick values and tick labels get from builtin arguments into axes properties. Numbers
 * and argument values are first turned into label strings by helpers tested without any axes. The
 * builtins then validate a whole list, store it on one or more axes, switch the tick mode to
 * manual and, for polar axes, post redraw requests through the callback queue. That queue works
 * apart from the test, so it has to be drained before requests are counted or objects are cleared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/tick_builtins.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/polar_axes.hpp"
#include "plotting/target_axes.hpp"
#include "queue/callback_queue.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::row;
using graph_test::text;

const double inf = std::numeric_limits<double>::infinity();

// Returns the message of a standard exception, or an empty string if the call went through. A call
// that wrongly succeeds therefore shows up as a mismatch with the expected message.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

outputs_t statement() { return {zelv::za_obj::make_void(1)}; }

value_ptr cellOf(std::vector<value_ptr> elements) {
    std::vector<std::shared_ptr<zelv::za_obj>> values;
    // The cell holds elements that can be modified, while value_ptr points to const ones, so each
    // element is copied instead of shared.
    for (const value_ptr& e : elements) values.push_back(std::make_shared<zelv::za_obj>(*e));
    const long n = static_cast<long>(values.size());
    return std::make_shared<const zelv::za_obj>(static_cast<int>(zelv::ZA_CELL),
                                                new zelv::cell_array(std::vector<long>{1, n}, std::move(values)));
}

class TickBuiltins : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        // The queue is drained before the recorded requests are taken and dropped. In the other
        // order, a request still waiting from earlier work could arrive later and be counted by
        // the test.
        CallBack::instance().waitDrained();
        graph_test::takeForwarded();
    }
    void TearDown() override {
        // Queued work may still refer to figures, so it finishes before the objects go.
        CallBack::instance().waitDrained();
        graph_test::clearObjects();
    }
    std::vector<FigureRequest> forwarded() {
        CallBack::instance().waitDrained();
        return graph_test::takeForwarded();
    }
};

TEST(TickLabelText, NumbersAndComplexNumbers) {
    struct Case {
        double re, im;
        bool complex;
        const char* text;
    };
    // A value as small as 1e-7 is shown as "0", yet negative zero keeps its sign. A complex number
    // shows its imaginary part even when that is zero, as in "0.25+0i".
    const std::vector<Case> cases = {
        {0.5, 0, false, "0.5"},     {2, 0, false, "2"},        {-1.5, 0, false, "-1.5"},   {1e-7, 0, false, "0"},
        {-0.0, 0, false, "-0"},     {30, 0, false, "30"},      {NAN, 0, false, "NaN"},     {inf, 0, false, "Inf"},
        {-inf, 0, false, "-Inf"},   {1, 2, true, "1+2i"},      {1, -2, true, "1-2i"},      {0.25, 0, true, "0.25+0i"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.complex ? complexLabel(c.re, c.im) : numberLabel(c.re), c.text) << c.text;
}

TEST(TickLabelText, ArgumentsReadAsLabels) {
    struct Case {
        const char* what;
        value_ptr value;
        bool polar;
        std::size_t ticks;
        std::vector<std::string> labels;
        bool read;
    };
    const std::vector<std::string> ab{"a", "b"};
    // Storage runs down the columns: the 2-by-2 char value "a cd" has the columns "a " and "cd",
    // so its rows read "ac" and " d". The polar reader stops at the tick count, giving two labels
    // for three numbers and two ticks. It also takes numbers and empty values inside a cell, which
    // the cartesian reader refuses.
    const std::vector<Case> cases = {
        {"numbers", row({0.5, 2, -1}), false, 0, {"0.5", "2", "-1"}, true},
        {"polar numbers stop at the ticks", row({1, 2, 3}), true, 2, {"1", "2"}, true},
        {"string array in storage order", std::make_shared<const zelv::za_obj>(std::vector<std::string>{"a", "c", "b", "d"}, 2L, 2L),
         false, 0, {"a", "c", "b", "d"}, true},
        {"char rows keep their blanks", std::make_shared<const zelv::za_obj>("a cd", 2L, 2L), false, 0, {"ac", " d"}, true},
        {"a 1-by-0 text: one empty label", std::make_shared<const zelv::za_obj>("", 1L, 0L), false, 0, {""}, true},
        {"a 0-by-0 text: none", text(""), false, 0, {}, true},
        {"cell of texts", cellOf({text("a"), text("b")}), false, 0, ab, true},
        {"polar mixed cell", cellOf({std::make_shared<const zelv::za_obj>("a"), num(2), row({}), text("b")}), true, 6,
         {"a", "2", "", "b"}, true},
        {"cartesian mixed cell refused", cellOf({text("a"), num(2)}), false, 6, {}, false},
        {"logical refused", std::make_shared<const zelv::za_obj>(true), true, 6, {}, false},
        {"polar cell with a logical refused", cellOf({std::make_shared<const zelv::za_obj>(true)}), true, 6, {}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> labels;
        EXPECT_EQ(readTickLabels(c.value, c.polar, c.ticks, labels), c.read) << c.what;
        // After a refusal the contents of the output list are left unspecified here, so they are
        // compared for accepted values alone.
        if (c.read) {
            EXPECT_EQ(labels, c.labels) << c.what;
        }
    }
}

TEST_F(TickBuiltins, RefusedTicksChangeNothingAndLabelsPadToTheTicks) {
    Figure& f = *new Figure(0);
    auto* axes = new Axes(f.handle, "Axes", true);
    inputs_t set{row({1, 2, 3})};
    outputs_t out = statement();
    // No handle is passed, so the builtin works on the current axes, here the only ones there are.
    axisTicks(set, out, tick_rows::xTick);
    EXPECT_EQ(axes->getStringProperty("XTickMode"), "manual");
    // The values must rise strictly: an equal neighbour, a falling list and a NaN are each
    // refused, and the ticks set before must remain.
    for (const value_ptr& bad : {row({1, 1, 2}), row({3, 2, 1}), row({1, NAN, 2})}) {
        inputs_t in{bad};
        outputs_t o = statement();
        EXPECT_EQ(errorOf([&] { axisTicks(in, o, tick_rows::xTick); }), "值必须为递增的数值向量。");
        EXPECT_EQ(axes->getDoubleVectorProperty("XTick"), (std::vector<double>{1, 2, 3}));
    }
    inputs_t labels{cellOf({text("a")})};
    outputs_t o = statement();
    axisTickLabels(labels, o, 0);
    // Three ticks and one label: the list is filled up with empty strings to the tick count.
    EXPECT_EQ(axes->getStringVectorProperty("XTickLabel"), (std::vector<std::string>{"a", "", ""}));
    // A keyword is no label, in any letter case; a cell holding one is.
    inputs_t keyword{text("MANUAL")};
    axisTickLabels(keyword, o, 0);
    EXPECT_EQ(axes->getStringVectorProperty("XTickLabel"), (std::vector<std::string>{"a", "", ""}));
    inputs_t boxed{cellOf({text("auto")})};
    axisTickLabels(boxed, o, 0);
    // Inside a cell the word is taken as a label and padded like any other, so it replaces "a".
    EXPECT_EQ(axes->getStringVectorProperty("XTickLabel"), (std::vector<std::string>{"auto", "", ""}));
}

TEST_F(TickBuiltins, PolarTicksOfTwoFiguresPostOneRedrawEach) {
    Figure& f1 = *new Figure(0);
    Figure& f2 = *new Figure(0);
    Axis* a = makeAxesOfKind(f1, "PolarAxes");
    Axis* b = makeAxesOfKind(f2, "PolarAxes");
    // Creating the axes may post requests of its own. They are taken out here, so the count below
    // belongs to polarTicks.
    forwarded();
    // A cell of handles as the first argument applies the one list to all the axes in it.
    inputs_t in{cellOf({handleValueOf(*a), handleValueOf(*b)}), row({0, 1, 2})};
    outputs_t out = statement();
    polarTicks(in, out, tick_rows::radialAxis);
    for (const Axis* p : {a, b}) EXPECT_EQ(p->getDoubleVectorProperty("RTick"), (std::vector<double>{0, 1, 2}));
    const std::vector<FigureRequest> posted = forwarded();
    // Each figure gets one request, in the order of the handles. The size is asserted first
    // because the next lines index the list.
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].figure, f1.handle);
    EXPECT_EQ(posted[1].figure, f2.handle);
    // A refused list changes none of its axes.
    inputs_t bad{cellOf({handleValueOf(*a), handleValueOf(*b)}), row({2, 1})};
    // The list is checked before any axes are written, so the first handle's axes keep their ticks
    // as well.
    EXPECT_EQ(errorOf([&] { polarTicks(bad, out, tick_rows::radialAxis); }), "值必须为递增的数值向量。");
    EXPECT_EQ(a->getDoubleVectorProperty("RTick"), (std::vector<double>{0, 1, 2}));
}

}  // namespace
