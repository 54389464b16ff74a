/*
 * Checks how function line plots are prepared and drawn: dropping points from straight lines,
 * placing markers, evaluating the user's function and emitting line strips. The first three tests
 * call the free functions directly on tables of cases. The others use a fixture that builds a
 * figure and axes and gives the renderer a recording draw target, so drawing is judged by the
 * recorded vertices and the printed text. Output and evaluation hook are shared through
 * graph_test, so the fixture empties the one after set-up and resets the other at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "plot2d/function_plots.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;

// Gives n evenly spaced values from a to b. n must be at least 2, because the step divides by n -
// 1; samples(-5, 5, 300) steps by 10/299.
std::vector<double> samples(double a, double b, int n) {
    std::vector<double> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i * ((b - a) / (n - 1)) + a;
    return v;
}

TEST(FunctionLineThinning, StraightLinesKeepEveryKthPointAndTheLast) {
    struct Case {
        const char* name;
        int n;
        double slope;
        bool curved;
        // Points left after thinning. Of 300 points, every 15th index from 0 to 285 gives 20, and
        // the last index 299 makes 21. The 20-point line and the curved one stay whole.
        std::size_t kept;
    };
    const Case cases[] = {
        {"300 on a line", 300, 2, false, 21},
        {"20 on a line", 20, 2, false, 20},
        {"constant", 300, 0, false, 21},
        {"curved", 300, 1, true, 300},
    };
    for (const Case& c : cases) {
        const std::vector<double> x = samples(-5, 5, c.n);
        std::vector<double> y(x.size());
        for (std::size_t i = 0; i < x.size(); ++i) y[i] = c.curved ? x[i] * x[i] : c.slope * x[i] + 1;
        std::vector<value_ptr> data{rowValue(x), rowValue(y)};
        // The rows are replaced inside data, so the result is read back from there while x and y
        // still hold the original samples.
        thinStraightLine(data, graph_test::handleTo("f"));
        const std::vector<double> tx = numbersOf(*data[0]), ty = numbersOf(*data[1]);
        ASSERT_EQ(tx.size(), c.kept) << c.name;
        ASSERT_EQ(ty.size(), c.kept) << c.name;
        if (c.n == 300 && !c.curved) {
            // Exact equality works because kept points are input samples, not recomputed ones. The
            // loop stops before the last kept point, since 299 is not a multiple of 15.
            for (std::size_t k = 0; k + 1 < tx.size(); ++k) EXPECT_EQ(tx[k], x[k * 15]) << c.name << " " << k;
            EXPECT_EQ(tx.back(), x[299]) << c.name;
            EXPECT_EQ(ty.back(), y[299]) << c.name;
        }
    }
}

TEST(FunctionCurveThinning, StraightLinesInSpaceKeep31Of600) {
    struct Case {
        const char* name;
        double dx, dy, dz;
        bool bent;
        // Every 20th index from 0 to 580 gives 30 points, and index 599 makes 31.
        std::size_t kept;
    };
    const Case cases[] = {
        {"diagonal", 1, 2, 3, false, 31},
        {"constant z", 1, 2, 0, false, 31},
        {"bent", 1, 2, 3, true, 600},
    };
    for (const Case& c : cases) {
        const std::vector<double> t = samples(-5, 5, 600);
        std::vector<double> x(600), y(600), z(600);
        for (std::size_t i = 0; i < 600; ++i) {
            x[i] = c.dx * t[i];
            y[i] = c.dy * t[i] + 1;
            // One bent coordinate is enough to keep all 600 points: x and y stay linear in t in
            // that case too.
            z[i] = c.bent ? t[i] * t[i] : c.dz * t[i];
        }
        std::vector<value_ptr> r{rowValue(x), rowValue(y), rowValue(z)};
        reduceStraightLine(r);
        const std::vector<double> kx = numbersOf(*r[0]), kz = numbersOf(*r[2]);
        ASSERT_EQ(kx.size(), c.kept) << c.name;
        ASSERT_EQ(kz.size(), c.kept) << c.name;
        if (!c.bent) {
            for (std::size_t k = 0; k + 1 < kx.size(); ++k) EXPECT_EQ(kx[k], x[k * 20]) << c.name << " " << k;
            EXPECT_EQ(kx.back(), x[599]) << c.name;
        }
    }
}

TEST(FunctionLineMarkers, MeshDensityPointsSpreadOverLongLines) {
    struct Case {
        std::size_t points;
        long density;
        // Expected indices are first + k * step, except for the last entry, which is points - 1.
        // The steps agree with whole-number division by density - 1: 600 / 22 gives 27, so 22
        // markers run from 0 to 567 and the 23rd sits on 599.
        std::size_t first, step, count;
        // Lines with up to this many points get a marker on each point whatever the density, as 50
        // points at density 5 show. Passing 0 turns that off, so even 31 points are cut down to 23
        // markers.
        std::size_t allUpTo = 50;
    };
    const Case cases[] = {
        {600, 23, 0, 27, 23, 0},
        {31, 23, 0, 1, 23, 0},  // a thinned curve in space: markers at 0 to 21 and 30
        {300, 23, 0, 13, 23},
        {300, 15, 0, 21, 15},
        {21, 23, 0, 1, 21},
        {50, 5, 0, 1, 50},
        {300, 400, 0, 0, 400},  // step 0: all but the last on the first point
    };
    for (const Case& c : cases) {
        const std::vector<std::size_t> idx = functionLineMarkerIndices(c.points, c.density, c.allUpTo);
        ASSERT_EQ(idx.size(), c.count) << c.points << "/" << c.density;
        EXPECT_EQ(idx.back(), c.points - 1);
        for (std::size_t k = 0; k + 1 < idx.size(); ++k) EXPECT_EQ(idx[k], c.first + k * c.step) << k;
    }
}

class FunctionLineDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        render.setSize(400, 300);
        render.cartesian_ = true;
        render.setClipPlanes(-5, 5, -5, 5, -1, 1);
        figure = new Figure(0);
        axes = new Axes(figure->handle, "Axes", true);
        // Drops whatever set-up printed, so that tests can compare the complete output.
        graph_test::takeOutput();
    }
    void TearDown() override {
        // The hook may hold a lambda that captures a test's locals by reference, so it must not
        // outlive the test.
        graph_test::standIn().feval = nullptr;
        graph_test::clearObjects();
    }
    FunctionLineObject* line(const std::vector<double>& x, const std::vector<double>& y) {
        axes->nextPlotPending = false;
        auto* f = new FunctionLineObject(axes->handle, "FunctionLine", "Fplot");
        f->setProperty("XData", rowValue(x));
        f->setProperty("YData", rowValue(y));
        return f;
    }
    // Sums the vertices of every line strip recorded since the fixture was built. Nothing here
    // clears the target, so checks for zero must come before the first line that really draws.
    std::size_t stripPoints() {
        std::size_t n = 0;
        for (const auto& c : target.callsOf("lineStrip")) n += c.vertices.size();
        return n;
    }

    // Declared before render, which is initialised with a reference to it; members are initialised
    // in declaration order.
    RecordingDrawTarget target;
    OpenglRender render{target};
    Figure* figure = nullptr;
    Axes* axes = nullptr;
};

TEST_F(FunctionLineDrawing, HiddenEmptyAndVisibleLines) {
    FunctionLineObject* f = line(samples(-5, 5, 300), samples(-5, 5, 300));
    // The upper-case spelling shows that the value is matched without regard to case.
    f->setProperty("Visible", graph_test::text("OFF"));
    drawFunctionLineOn(render, f);
    EXPECT_EQ(stripPoints(), 0u);
    FunctionLineObject* empty = line({}, {});
    drawFunctionLineOn(render, empty);
    EXPECT_EQ(stripPoints(), 0u);
    EXPECT_EQ(graph_test::takeOutput(), "");
    FunctionLineObject* g = line(samples(-1, 1, 300), samples(-1, 1, 300));
    drawFunctionLineOn(render, g);
    EXPECT_GT(stripPoints(), 0u);
    // A YData shorter than XData is not read past.
    FunctionLineObject* s = line(samples(-1, 1, 300), samples(-1, 1, 10));
    drawFunctionLineOn(render, s);
}

TEST_F(FunctionLineDrawing, MeshDensityOneWarnsOncePerSetting) {
    FunctionLineObject* f = line(samples(-1, 1, 300), samples(-1, 1, 300));
    f->setProperty("MeshDensity", graph_test::num(1));
    drawFunctionLineOn(render, f);
    drawFunctionLineOn(render, f);
    const std::string once =
        "警告：更新 FunctionLine 时出错。索引超过数组元素的数量，可通过增大 'MeshDensity' 的值解决该问题。\n";
    EXPECT_EQ(graph_test::takeOutput(), once);
    EXPECT_EQ(stripPoints(), 0u);
    // Setting the same value again re-arms the warning. The exact match below also relies on
    // takeOutput having emptied the buffer.
    f->setProperty("MeshDensity", graph_test::num(1));
    drawFunctionLineOn(render, f);
    EXPECT_EQ(graph_test::takeOutput(), once);
}

TEST_F(FunctionLineDrawing, EvaluationKindsAndTheCallDepth) {
    FunctionLineObject* f = line({}, {});
    const value_ptr x = rowValue({1, 2, 3});
    value_ptr y;
    // A number is repeated to the length of x, while text hands back x itself. Neither needs the
    // evaluation hook, which is not set yet.
    evaluatePlotFunction(y, graph_test::num(3), x, nullptr, f);
    EXPECT_EQ(numbersOf(*y), (std::vector<double>{3, 3, 3}));
    evaluatePlotFunction(y, graph_test::text("a"), x, nullptr, f);
    EXPECT_EQ(y, x);

    struct Case {
        const char* name;
        value_ptr result;  // null: the user's function throws
        std::vector<double> expected;
        const char* error;
    };
    const Case cases[] = {
        {"same size", rowValue({1, 4, 9}), {1, 4, 9}, nullptr},
        {"one value spread", graph_test::num(7), {7, 7, 7}, nullptr},
        {"wrong size", rowValue({1, 2}), {}, "函数句柄计算结果数据与输入数据维度不一致，暂不支持绘制！"},
        {"cell", graph_test::cell({graph_test::num(1)}), {}, "函数句柄错误。"},
        {"text", graph_test::text("x"), {}, "函数句柄错误。"},
        {"user error", nullptr, {}, "user failed"},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that a hook that is never reached fails the check for depth 1.
        int depthInside = -1;
        graph_test::standIn().feval = [&](graph_test::inputs& in, graph_test::outputs& out) {
            depthInside = graphicsCallDepth.load();
            EXPECT_EQ(in.size(), 2u) << c.name;
            // Must come before the copy below, which dereferences the result.
            if (!c.result) throw std::runtime_error("user failed");
            out[0] = std::make_shared<zelv::za_obj>(*c.result);
        };
        try {
            evaluatePlotFunction(y, graph_test::handleTo("sin"), x, nullptr, f);
            // Reaching this point means nothing was thrown, so a case that expects an error fails
            // here.
            EXPECT_FALSE(c.error) << c.name;
            EXPECT_EQ(numbersOf(*y), c.expected) << c.name;
        } catch (const std::exception& e) {
            ASSERT_TRUE(c.error) << c.name << ": " << e.what();
            EXPECT_EQ(std::string(e.what()), c.error) << c.name;
        }
        EXPECT_EQ(depthInside, 1) << c.name;
        // The depth has to return to 0 after a throw as well; a leftover count would make the next
        // case see 2 inside the call.
        EXPECT_EQ(graphicsCallDepth.load(), 0) << c.name;
    }
}

}  // namespace
