/*
 * Checks where an axes and the things around it are placed, in pixels and in other units. Most
 * tests give an axes a surface size, set properties through the base setter so that no layout is
 * triggered, then call one layout step and compare with arithmetic shown in the test. Others go
 * through the axes' own setters to check unit changes, refused values and limits shared between
 * linked axes. Several steps build on each other: the pixel rectangle and the insets have to be
 * computed before legends are placed, and the view before points are converted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/draw_object.hpp"
#include "objects/figure.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "objects/units.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/name_value.hpp"
#include "queue/callback_queue.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::row;

std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// The ASSERT leaves this helper before a shorter vector could be read past its end, but the
// calling test carries on.
void expectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance,
                const std::string& what = "") {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t k = 0; k < actual.size(); ++k) EXPECT_NEAR(actual[k], expected[k], tolerance) << what << " [" << k << "]";
}

class AxesLayout : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        CallBack::instance().waitDrained();
        // Requests left from making or clearing objects are discarded, as one test counts exactly
        // what was posted.
        graph_test::takeForwarded();
    }
    void TearDown() override {
        CallBack::instance().waitDrained();
        graph_test::clearObjects();
    }
    // Axes on a surface of the given size, laid out by hand.
    Axes& axesOn(int width, int height) {
        // Each call makes a figure of its own, so two calls give axes in different figures.
        Figure& f = *new Figure(0);
        auto& a = *new Axes(f.handle, "Axes", true);
        a.setViewportSize(width, height);
        return a;
    }
    HandleRegistry& registry = HandleRegistry::instance();
};

// A legend, colour bar or bubble legend of a fixed size.
struct Boxed : DrawObject {
    Boxed(Axes& axes, const std::string& type, const std::string& location, double w, double h)
        : DrawObject(axes.handle, type, type), width(w), height(h) {
        GraphicsBase::setProperty("Location", textValue(location));
        axes.addPlotChild(handle);
    }
    void layoutExtent(double& w, double& h) const override {
        w = width;
        h = height;
    }
    double width, height;
};

TEST_F(AxesLayout, InsetsWithoutLabelsAreTheGapsAlone) {
    Axes& a = axesOn(800, 600);
    a.deleteLabelObjects();
    for (const char* p : {"XTickLabel", "YTickLabel"}) a.GraphicsBase::setProperty(p, makeStringVectorValue({}));
    // The order is left, bottom, right, top. Five points at 96 pixels per inch are 6.67 pixels, so
    // the left inset is 14.67, the bottom 10.67 and the other two 4.
    expectNear(a.layoutInsets(), {5 * 96 / 72.0 + 8, 5 * 96 / 72.0 + 4, 4, 4}, 1e-12);
    a.GraphicsBase::setProperty("XAxisLocation", textValue("top"));
    a.GraphicsBase::setProperty("YAxisLocation", textValue("origin"));
    const std::vector<double> moved = a.layoutInsets();
    // With the x axis on top, the 10.67 pixels move from the bottom to the top. A y axis at the
    // origin lies inside the box, so neither side needs room for it.
    EXPECT_NEAR(moved[1], 4, 1e-12);
    EXPECT_NEAR(moved[3], 5 * 96 / 72.0 + 4, 1e-12);
    EXPECT_EQ(moved[0], 0);
    EXPECT_EQ(moved[2], 0);
    // A 3-D axes keeps no room below the box.
    a.twoDimensional = false;
    EXPECT_EQ(a.layoutInsets()[1], 0);
}

TEST_F(AxesLayout, TickLabelsAndLabelsWidenTheInsets) {
    Axes& a = axesOn(800, 600);
    const std::vector<double> bare = a.layoutInsets();
    a.findLabel("ylabel")->setProperty("String", makeStringVectorValue({"Volts"}));
    a.GraphicsBase::setProperty("YTickLabel", makeStringVectorValue({"0", "100000"}));
    const std::vector<double> wide = a.layoutInsets();
    // The label and the longer tick text sit beside the y axis, so the left inset grows while the
    // bottom one stays exactly the same.
    EXPECT_GT(wide[0], bare[0] + 10);
    EXPECT_EQ(wide[1], bare[1]);
}

TEST_F(AxesLayout, OutsideObjectsTakeRoomOnTheirSide) {
    Axes& a = axesOn(800, 600);
    a.GraphicsBase::setProperty("NextPlot", textValue("add"));
    const std::vector<double> bare = a.layoutInsets();
    const double gap5 = 5 * 96 / 72.0;
    auto* vertical = new Boxed(a, "Legend", "bestoutside", 50, 30);
    // For "bestoutside" the orientation picks the side: a vertical legend goes to the right and
    // uses its width, a horizontal one goes below and uses its height.
    vertical->GraphicsBase::setProperty("Orientation", textValue("Vertical"));
    new Boxed(a, "ColorBar", "eastoutside", 20, 20);
    new Boxed(a, "ColorBar", "eastoutside", 20, 20);
    auto* horizontal = new Boxed(a, "Legend", "bestoutside", 50, 30);
    horizontal->GraphicsBase::setProperty("Orientation", textValue("horizontal"));
    new Boxed(a, "Legend", "northeastoutside", 60, 10);
    new Boxed(a, "ColorBar", "northeast", 20, 20);
    const std::vector<double> in = a.layoutInsets();
    // On the right are the vertical legend (50), two colour bars (20 each) and the northeast
    // legend (60), each with a gap: 150 + 4 * 6.67 = 176.67 pixels more.
    EXPECT_NEAR(in[2], bare[2] + 4 * gap5 + 50 + 40 + 60, 1e-9);
    // The horizontal legend alone adds to the bottom: 30 + 6.67. The colour bar at "northeast"
    // lies inside the box and takes no room on any side.
    EXPECT_NEAR(in[1], bare[1] + gap5 + 30, 1e-9);
    EXPECT_EQ(in[0], bare[0]);
    EXPECT_EQ(in[3], bare[3]);
}

TEST_F(AxesLayout, OuterPositionAndPositionFollowEachOther) {
    Axes& a = axesOn(800, 600);
    // Insets as fractions of the surface, in the same order as the pixel ones.
    const std::vector<double> n = a.normalizedInsets();
    NameValueMap outer;
    outer.set("OuterPosition", row({0, 0, 1, 1}), false);
    a.applyProperties(outer);
    EXPECT_FALSE(a.autoLayout);
    EXPECT_TRUE(a.outerPositionSet);
    const std::vector<double> p = a.getDoubleVectorProperty("Position");
    // The inner box is the outer one less the insets: it starts at the left and bottom insets, and
    // each extent loses both of its sides.
    expectNear(p, {n[0], n[1], 1 - n[0] - n[2], 1 - n[1] - n[3]}, 1e-12);
    NameValueMap inner;
    inner.set("Position", row({p[0], p[1], p[2], p[3]}), false);
    // Feeding the derived position back must give the full outer rectangle again, so the two
    // conversions are inverses and repeated updates do not drift.
    a.applyProperties(inner);
    expectNear(a.getDoubleVectorProperty("OuterPosition"), {0, 0, 1, 1}, 1e-12);
    expectNear(a.getDoubleVectorProperty("InnerPosition"), p, 0);
    // A refused limit stops the batch before anything is set.
    NameValueMap bad;
    // The valid position stands before the decreasing limits in the batch. Setting values one by
    // one would have moved the axes before the error came.
    bad.set("Position", row({0.1, 0.1, 0.5, 0.5}), false);
    bad.set("XLim", row({2, 1}), false);
    EXPECT_NE(errorOf([&] { a.applyProperties(bad); }), "");
    expectNear(a.getDoubleVectorProperty("Position"), p, 0);
}

TEST_F(AxesLayout, InnerRectangleShrinksByTheInsetsAndFixesThePosition) {
    Axes& a = axesOn(800, 600);
    const std::vector<double> in = a.layoutInsets();
    const std::vector<int> r = a.innerPixelRect({0, 0, 800, 600});
    EXPECT_FALSE(a.autoLayout);
    EXPECT_EQ(r[0], static_cast<int>(in[0]));
    EXPECT_EQ(r[1], static_cast<int>(in[1]));
    // The extent is cut to an integer once, after both insets are subtracted. Subtracting insets
    // already cut could give a width one pixel larger.
    EXPECT_EQ(r[2], static_cast<int>(800 - in[0] - in[2]));
}

TEST_F(AxesLayout, LegendsStackFromTheirCornerAndBestFollowsNortheast) {
    Axes& a = axesOn(800, 600);
    a.GraphicsBase::setProperty("NextPlot", textValue("add"));
    a.GraphicsBase::setProperty("Position", row({0.1, 0.1, 0.5, 0.5}));
    // Legends are placed against the pixel box, so it has to follow the new Position first.
    a.updatePixelRect();
    a.layoutInsets();
    const double gap = 5 * 96 / 72.0;
    // The box spans 80 to 480 across and 60 to 360 up. Anchors count downwards from the top of the
    // surface, so its upper edge is at 600 - 360 = 240.
    const double R = 80 + 400, T = 60 + 300, Hs = 600, B = 60;
    new Boxed(a, "Legend", "best", 40, 20);
    a.placeLegends();
    // 480 - 46.67 = 433.33 across, and 240 + 6.67 + 20 = 266.67 down: inside the upper right
    // corner by one gap.
    EXPECT_NEAR(a.legendAnchor.first, R - (gap + 40), 1e-9);
    EXPECT_NEAR(a.legendAnchor.second, Hs - T + gap + 20, 1e-9);
    new Boxed(a, "Legend", "northeast", 30, 20);
    a.placeLegends();
    // "best" took the corner, so the northeast legend stacks to its left: 433.33 - 36.67 = 396.67.
    // The anchor holds the legend placed last.
    EXPECT_NEAR(a.legendAnchor.first, R - (gap + 40) - (30 + gap), 1e-9);

    Axes& b = axesOn(800, 600);
    b.GraphicsBase::setProperty("NextPlot", textValue("add"));
    b.GraphicsBase::setProperty("Position", row({0.1, 0.1, 0.5, 0.5}));
    b.updatePixelRect();
    // Called for what it leaves in the axes, not for its result: the outside placements below add
    // labelInsets to the box edges.
    b.layoutInsets();
    auto* v = new Boxed(b, "Legend", "bestoutside", 40, 20);
    v->GraphicsBase::setProperty("Orientation", textValue("vertical"));
    b.placeLegends();
    // labelInsets has an order of its own, unlike layoutInsets: index 1 is added at the right edge
    // and index 3 below the box.
    EXPECT_NEAR(b.legendAnchor.first, R + b.labelInsets[1] + gap, 1e-9);
    EXPECT_NEAR(b.legendAnchor.second, Hs - T + 20, 1e-9);
    v->GraphicsBase::setProperty("Orientation", textValue("horizontal"));
    b.placeLegends();
    // Centred under the box: 80 + 400 / 2 - 40 / 2 = 260.
    EXPECT_NEAR(b.legendAnchor.first, 80 + 200 - 20, 1e-9);
    EXPECT_NEAR(b.legendAnchor.second, Hs - B + (b.labelInsets[3] + gap + 20), 1e-9);
    // A colour bar in a corner is not placed.
    new Boxed(b, "ColorBar", "northeast", 15, 15);
    b.placeLegends();
    // Still at zero: the anchor is left alone for a location that is not handled.
    EXPECT_EQ(b.colorbarAnchor.first, 0);
    EXPECT_EQ(b.colorbarAnchor.second, 0);
}

TEST_F(AxesLayout, ASurfaceWithoutSizeKeepsPositionsAndInsets) {
    Axes& a = axesOn(800, 600);
    a.relayout();
    const std::vector<double> position = a.getDoubleVectorProperty("Position");
    const std::vector<double> outer = a.getDoubleVectorProperty("OuterPosition");
    const std::vector<int> box(a.plotBoxRect, a.plotBoxRect + 4);
    // One round without width and one without height, since each is a divisor when pixels become
    // fractions of the surface.
    for (const auto& [w, h] : {std::pair{0, 600}, std::pair{800, 0}}) {
        a.setViewportSize(w, h);
        a.relayout();
        NameValueMap batch;
        batch.set("OuterPosition", row({0, 0, 1, 1}), false);
        // On a surface with a size this batch would recompute Position. Here it has to keep the
        // last good one, because no insets can be expressed as fractions.
        a.applyProperties(batch);
        EXPECT_EQ(a.getDoubleVectorProperty("Position"), position);
        EXPECT_EQ(std::vector<int>(a.plotBoxRect, a.plotBoxRect + 4), box);
        // A division by the missing extent would show up here as infinity or NaN.
        for (double v : a.modelView) EXPECT_TRUE(std::isfinite(v));
        // Puts the outer position back so the second round starts from the same state as the
        // first.
        a.GraphicsBase::setProperty("OuterPosition", row({outer[0], outer[1], outer[2], outer[3]}));
    }
}

TEST_F(AxesLayout, PixelRectangleRoundsThePositionOnTheSurface) {
    Axes& a = axesOn(800, 690);
    a.GraphicsBase::setProperty("Position", row({0.13, 0.11, 0.775, 0.815}));
    a.updatePixelRect();
    // 0.13 * 800 = 104 and 0.775 * 800 = 620 are exact. Vertically 75.9 becomes 76 and 562.35
    // becomes 562.
    EXPECT_EQ(std::vector<int>(a.plotBoxRect, a.plotBoxRect + 4), (std::vector<int>{104, 76, 620, 562}));
    EXPECT_EQ(std::vector<int>(a.viewportBox, a.viewportBox + 4), (std::vector<int>{0, 0, 800, 690}));
    a.GraphicsBase::setProperty("Position", row({0.1, 0.1, 0.0001, 0.0001}));
    a.updatePixelRect();
    // The two extents differ at the small end: a width of 0.08 pixels becomes 0, while a height of
    // 0.069 comes out as 1.
    EXPECT_EQ(a.plotBoxRect[2], 0);
    EXPECT_EQ(a.plotBoxRect[3], 1);
}

TEST_F(AxesLayout, SeriesStylesCycleColoursBeforeStyles) {
    Axes& a = axesOn(800, 600);
    std::vector<std::vector<double>> rows;
    // The red part names the row: 0.1 is the first colour and 0.7 the seventh.
    for (int k = 1; k <= 7; ++k) rows.push_back({k / 10.0, 0, 0});
    a.GraphicsBase::setProperty("ColorOrder", makeRowsMatrixValue(rows));
    a.GraphicsBase::setProperty("LineStyleOrder", makeStringVectorValue({"-", "--", "o"}));
    struct Case {
        int index;
        double red;
        const char* line;
        const char* marker;
    };
    // Index 0 and index 1 share the first colour, so from 1 on the row is (index - 1) mod 7. The
    // style is index / 7: index 8 gives row 0 and style 1, "--". An order entry that is a marker,
    // as for 14, turns the line off.
    const Case cases[] = {{0, 0.1, "-", "none"}, {1, 0.1, "-", "none"}, {6, 0.6, "-", "none"},
                          {7, 0.7, "--", "none"}, {8, 0.1, "--", "none"}, {14, 0.7, "none", "o"}};
    for (const Case& c : cases) {
        std::vector<double> colour;
        std::string line, marker;
        ASSERT_TRUE(a.seriesStyle(c.index, colour, line, marker)) << c.index;
        EXPECT_DOUBLE_EQ(colour[0], c.red) << c.index;
        EXPECT_EQ(line, c.line) << c.index;
        EXPECT_EQ(marker, c.marker) << c.index;
    }
    // The variables hold marks beforehand, to show that a refused index leaves the caller's line
    // style untouched.
    std::vector<double> colour{9};
    std::string line = "keep", marker = "keep";
    EXPECT_FALSE(a.seriesStyle(-1, colour, line, marker));
    EXPECT_EQ(line, "keep");
}

TEST_F(AxesLayout, PointsConvertBetweenUnitsAndThroughTheView) {
    const std::vector<double> box = {0, 0, 800, 600};
    struct Case {
        Point3 in;
        const char* from;
        const char* to;
        Point3 out;
    };
    // There are 96 pixels and 72 points to the inch, so 96 pixels are 72 points. Normalized values
    // scale with the box: 0.5 * 800 = 400.
    const Case cases[] = {
        {{96, 48, 0}, "pixels", "points", {72, 36, 0}},
        {{1, 2, 0}, "inches", "centimeters", {2.54, 5.08, 0}},
        {{0.5, 0.5, 0}, "normalized", "pixels", {400, 300, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<Point3> out = convertPointUnits({c.in}, c.from, c.to, box);
        ASSERT_EQ(out.size(), 1u) << c.from;
        EXPECT_NEAR(out[0].x, c.out.x, 1e-12) << c.from;
        EXPECT_NEAR(out[0].y, c.out.y, 1e-12) << c.from;
    }
    // Failure is reported by an empty result, not an exception. It covers a unit name in the wrong
    // case, an unknown unit, and a box too thin to divide by.
    EXPECT_TRUE(convertPointUnits({{1, 1, 0}}, "Pixels", "points", box).empty());
    EXPECT_TRUE(convertPointUnits({{1, 1, 0}}, "pixels", "characters", box).empty());
    EXPECT_TRUE(convertPointUnits({{1, 1, 0}}, "pixels", "points", {0, 0, 1e-11, 5}).empty());

    Axes& a = axesOn(800, 600);
    a.GraphicsBase::setProperty("XLim", row({0, 10}));
    a.GraphicsBase::setProperty("YLim", row({-5, 5}));
    // Brings the plot box and the view up to date with the new limits, which the base setter
    // stored without any layout.
    a.relayout();
    const std::vector<Point3> px = convertAxesPoints({{2.5, 1, 0}}, "data", "pixels", a.handle);
    ASSERT_EQ(px.size(), 1u);
    // x right, y up inside the plot box.
    EXPECT_NEAR(px[0].x, a.plotBoxRect[0] + 0.25 * a.plotBoxRect[2], 1);
    EXPECT_NEAR(px[0].y, a.plotBoxRect[1] + 0.6 * a.plotBoxRect[3], 1);
    const std::vector<Point3> back = convertAxesPoints(px, "pixels", "data", a.handle);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_NEAR(back[0].x, 2.5, 1e-4);
    EXPECT_NEAR(back[0].y, 1, 1e-4);
    // Neither a handle that names no object nor the handle of a figure can be converted through,
    // so both give an empty result.
    EXPECT_TRUE(convertAxesPoints({{1, 1, 0}}, "data", "pixels", -1).empty());
    EXPECT_TRUE(convertAxesPoints({{1, 1, 0}}, "data", "pixels", a.parent).empty());
}

TEST_F(AxesLayout, PositionUnitsLayoutAndCallbackSetters) {
    Axes& a = axesOn(800, 600);
    a.GraphicsBase::setProperty("Position", row({0.25, 0.5, 0.5, 0.25}));
    a.GraphicsBase::setProperty("OuterPosition", row({0, 0, 1, 1}));
    // Changing the units rewrites the stored rectangles so that the axes stays in place: 0.25 *
    // 800 = 200 and 0.5 * 600 = 300.
    a.setProperty("Units", textValue("pixels"));
    expectNear(a.getDoubleVectorProperty("Position"), {200, 300, 400, 150}, 1e-12);
    expectNear(a.getDoubleVectorProperty("InnerPosition"), {200, 300, 400, 150}, 1e-12);
    expectNear(a.getDoubleVectorProperty("OuterPosition"), {0, 0, 800, 600}, 1e-12);
    // From here the numbers are read as pixels and copied to InnerPosition without conversion.
    a.setProperty("Position", row({10, 20, 30, 40}));
    expectNear(a.getDoubleVectorProperty("InnerPosition"), {10, 20, 30, 40}, 0);

    const value_ptr layout = a.getPropertyValue("Layout");
    // The parent is a figure, not a grid, so a layout value is refused and the old one kept.
    EXPECT_EQ(errorOf([&] { a.setProperty("Layout", row({1})); }), "当父对象不是布局容器时，'Layout' 必须为空。");
    EXPECT_EQ(a.getPropertyValue("Layout"), layout);
    const value_ptr before = a.getPropertyValue("ButtonDownFcn");
    EXPECT_EQ(errorOf([&] { a.setProperty("ButtonDownFcn", row({1})); }),
              "属性 ButtonDownFcn 的 value 必须为第一个参数是函数句柄的 cell 类型数据。");
    // Text is refused just like a number: a callback has to be a cell starting with a function
    // handle.
    EXPECT_EQ(errorOf([&] { a.setProperty("DeleteFcn", textValue("disp")); }),
              "属性 DeleteFcn 的 value 必须为第一个参数是函数句柄的 cell 类型数据。");
    EXPECT_EQ(a.getPropertyValue("ButtonDownFcn"), before);
}

TEST_F(AxesLayout, LinkedLimitsReachTheOtherFigureAndPostOneRedraw) {
    std::int32_t second = -1;
    {
        // Held while the objects are changed and released at the end of the block, before the
        // queue is waited for. A worker that needs the same mutex could otherwise not finish.
        std::lock_guard lock(graphicsMutex);
        Axes& a = axesOn(800, 600);
        Axes& b = axesOn(800, 600);
        Axes& c = *new Axes(a.parent, "Axes", true);
        second = b.parent;
        // The link is built by hand in both directions. The stored limits start as null, so the
        // first refresh has no earlier value that could count as unchanged.
        a.links.axes = {b.handle};
        a.links.values = {{"XLim", nullptr}};
        b.links.axes = {a.handle};
        b.links.values = {{"XLim", nullptr}};
        a.setProperty("XLim", row({2, 3}));
        a.refresh();
        EXPECT_EQ(b.getDoubleVectorProperty("XLim"), (std::vector<double>{2, 3}));
        // The partner's mode turns to manual as well, or its own automatic limits would replace
        // the copied ones later.
        EXPECT_EQ(b.getStringProperty("XLimMode"), "manual");
        EXPECT_FALSE(a.links.force[0]);
        // Linked within one figure: no redraw of its own.
        a.links.axes = {c.handle};
        a.setProperty("XLim", row({4, 5}));
        a.refresh();
        EXPECT_EQ(c.getDoubleVectorProperty("XLim"), (std::vector<double>{4, 5}));
        // Unchanged limits touch nothing.
        c.GraphicsBase::setProperty("XLim", row({0, 1}));
        a.refresh();
        EXPECT_EQ(c.getDoubleVectorProperty("XLim"), (std::vector<double>{0, 1}));
    }
    CallBack::instance().waitDrained();
    const std::vector<FigureRequest> posted = graph_test::takeForwarded();
    // Three refreshes, one request: it comes from the copy into the other figure, and neither the
    // link within one figure nor the unchanged refresh adds to it.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].figure, second);
    EXPECT_EQ(posted[0].object, -1);
}

// A {Row, Column} struct, with an optional third field.
value_ptr cell(const value_ptr& row, const value_ptr& column, bool extra = false) {
    auto* s = new zelv::structure();
    s->set_field("Row", row, true);
    s->set_field("Column", column, true);
    if (extra) s->set_field("Weight", graph_test::num(1), true);
    return std::make_shared<const zelv::za_obj>(static_cast<int>(zelv::ZA_STRUCT), s);
}

TEST_F(AxesLayout, GridCellsAreCheckedAndStoredAsDoubles) {
    // A bare object is enough to act as the grid, because the type name tells the axes its parent
    // is a layout container. It is registered before the axes is made, so the parent handle can be
    // resolved.
    auto* grid = new GraphicsBase();
    grid->handle = 5000000;
    grid->parent = 0;
    grid->className = "Container";
    grid->typeName = "GridLayout";
    registry.insert(grid->handle, grid);
    auto& a = *new Axes(grid->handle, "Axes", true);
    const auto int8 = [](double v) {
        return std::make_shared<const zelv::za_obj>(static_cast<signed char>(v));
    };
    // Accepted forms: a single cell number, or an increasing pair, here columns 1 to 3.
    a.setProperty("Layout", cell(graph_test::num(2), row({1, 3})));
    a.setProperty("Layout", cell(int8(2), graph_test::num(1)));
    const value_ptr stored = a.getPropertyValue("Layout");
    // The row was given as an 8-bit integer and is stored as a double, so later readers have one
    // number type to handle.
    EXPECT_EQ(stored->payload<zelv::structure>().get_field("Row")->type(), zelv::ZA_DOUBLE);
    const std::string rowError = "'Row' 必须为正整数或由正整数组成的 1×2 递增数组。";
    const std::string structError = "无效的参数类型。Layout 参数必须为仅包含 'Row'、'Column' 字段的结构体。";
    struct Case {
        value_ptr value;
        std::string error;
    };
    // A number that is out of range, fractional, decreasing or of the wrong length names the field
    // at fault. A complex number, text, a third field or a value that is no struct gives the
    // general message instead.
    const Case cases[] = {
        {cell(graph_test::num(0), graph_test::num(1)), rowError},
        {cell(graph_test::num(1.5), graph_test::num(1)), rowError},
        {cell(row({3, 2}), graph_test::num(1)), rowError},
        {cell(row({1, 2, 3}), graph_test::num(1)), rowError},
        {cell(graph_test::num(1), graph_test::num(-1)), "'Column' 必须为正整数或由正整数组成的 1×2 递增数组。"},
        {cell(std::make_shared<const zelv::za_obj>(std::complex<double>(1, 1)), graph_test::num(1)), structError},
        {cell(textValue("1"), graph_test::num(1)), structError},
        {cell(graph_test::num(1), graph_test::num(1), true), structError},
        {row({1, 1}), structError},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf([&] { a.setProperty("Layout", c.value); }), c.error);
        // Compares pointers, so a refused value must leave the very same stored object in place,
        // not an equal copy.
        EXPECT_EQ(a.getPropertyValue("Layout"), stored);
    }
}

}  // namespace
