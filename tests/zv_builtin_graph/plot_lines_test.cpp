/*
 * Checks that plot, polarplot and line calls create the right line objects, and that drawing those
 * objects sends the right vertices to a recording target. The fixture runs a function body on an
 * argument list, reads the created lines back from the output cell, draws them through an
 * OpenglRender bound to the recorder, and turns the recorded lineLoop and lineStrip calls into
 * marker centres and polyline points. Recorded calls and captured output pile up until they are
 * cleared or taken, so a test clears the target before it counts the vertices of a second drawing.
 * Polar tests use either a small axes type with a settable radial origin or the real PolarAxes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/line_objects.hpp"
#include "objects/polar_axes.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/target_axes.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::row;
using graph_test::text;

constexpr double pi = std::numbers::pi;
const char* const invalidIndexWarning =
    "警告：'MarkerIndices' 属性包含无效的索引。将仅显示小于或等于数据点数目的索引的标记。\n";

// Polar axes as the polar lines see them: an axes of type "PolarAxes" telling its radial origin.
struct StandInPolarAxes : Axis, RadialOriginSource {
    // The handle is the fixed number 9999, so two of these must not be registered at the same
    // time; a test that needs another one clears the objects first.
    explicit StandInPolarAxes(Figure& figure, double origin) : r0(origin) {
        typeName = "PolarAxes";
        parent = figure.handle;
        handle = 9999;
        HandleRegistry::instance().insert(handle, this);
        figure.addChild(handle);
    }
    double radialOrigin() const override { return r0; }
    double r0;
};

// Returns the message of a thrown std::exception, or an empty string when the call succeeds.
// Exceptions of other types pass through and fail the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// The temporary vector lives until the end of the full expression, so its data pointer is valid
// for the whole constructor call but not afterwards.
value_ptr zerosMatrix() { return std::make_shared<const zelv::za_obj>(std::vector<double>(4, 0.0).data(), 2L, 2L); }

value_ptr complexRow(std::initializer_list<std::complex<double>> values) {
    std::vector<std::complex<double>> v(values);
    return std::make_shared<const zelv::za_obj>(v.data(), 1L, static_cast<long>(v.size()));
}

class PlotLines : public ::testing::Test {
protected:
    // The captured output is drained last among the object steps, so text left by an earlier test
    // cannot show up in a later comparison. The clip planes span 0 to 10 in x and y, which holds
    // the cartesian data drawn below.
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        graph_test::takeOutput();
        render.setSize(400, 300);
        render.cartesian_ = true;
        render.setClipPlanes(0, 10, 0, 10, -1, 1);
    }
    void TearDown() override { graph_test::clearObjects(); }

    // Calls a body for its result and returns the created lines.
    std::vector<LineObject*> call(void (*body)(inputs_t&, outputs_t&, const char*), const char* kind, inputs_t in) {
        // The body receives one output slot that already holds an empty object; the lines are read
        // back from this same slot after the call.
        outputs_t out{std::make_shared<zelv::za_obj>()};
        body(in, out, kind);
        return linesOf(out[0]);
    }
    std::vector<LineObject*> plot(inputs_t in) { return call(&plotBody, cartesianAxesKind, std::move(in)); }
    std::vector<LineObject*> polarplot(inputs_t in) { return call(&plotBody, polarAxesKind, std::move(in)); }
    // An object that is not a LineObject becomes a null entry instead of being dropped, so the
    // size of the result still equals the number of objects in the cell.
    static std::vector<LineObject*> linesOf(const std::shared_ptr<zelv::za_obj>& cell) {
        std::vector<LineObject*> lines;
        std::vector<GraphicsBase*> objects;
        objectsFromArgument(cell, objects);
        for (GraphicsBase* o : objects) lines.push_back(dynamic_cast<LineObject*>(o));
        return lines;
    }
    std::size_t markers() const {
        // One recorded call can carry several loops, with one entry in counts for each. Summing
        // the entries gives the number of markers however they were batched.
        std::size_t n = 0;
        for (const auto& c : target.callsOf("lineLoop")) n += c.counts.size();
        return n;
    }
    // The centres of the drawn marker loops.
    std::vector<Point3> markerCentres() const {
        std::vector<Point3> centres;
        for (const auto& c : target.callsOf("lineLoop")) {
            // The loops of one call lie back to back in a single vertex array, so this index runs
            // on from loop to loop and restarts only with the next call. Each centre is the mean
            // of its vertices: x values 1 and 3 with count 2 add 0.5 and 1.5, giving 2.
            std::size_t at = 0;
            for (int count : c.counts) {
                Point3 m;
                for (int k = 0; k < count; ++k, ++at) m.x += c.vertices[at].x / count, m.y += c.vertices[at].y / count;
                centres.push_back(m);
            }
        }
        return centres;
    }
    // Joins the vertices of all recorded strips in drawing order. The borders between strips are
    // lost, so the size is a total vertex count and says nothing about the number of strips.
    std::vector<Point3> polyline() const {
        std::vector<Point3> pts;
        for (const auto& c : target.callsOf("lineStrip")) pts.insert(pts.end(), c.vertices.begin(), c.vertices.end());
        return pts;
    }
    StandInPolarAxes& polarAxes(double r0) {
        Figure& f = *new Figure(0);
        return *new StandInPolarAxes(f, r0);
    }
    static value_ptr handleOf(const GraphicsBase& o) { return handleValueOf(o); }

    // Must be declared before render, because members are initialised in declaration order and
    // render is constructed from this object.
    RecordingDrawTarget target;
    OpenglRender render{target};
};

// Only the last line's data is compared, which is enough to tell rows from columns. The values 1
// to 6 in a 2-by-3 matrix are stored by column: an X of two elements matches the rows and gives
// three lines ending in {5, 6}, while an X of three gives two lines ending in {2, 4, 6}. The int64
// value 2^53 + 1 has no exact double and becomes 2^53.
TEST_F(PlotLines, SeriesFromVectorsAndMatrices) {
    struct Case {
        const char* what;
        inputs_t in;
        std::size_t lines;
        std::vector<double> lastX, lastY;
    };
    const std::vector<Case> cases = {
        {"two vectors", {row({1, 2, 3}), row({4, 5, 6})}, 1, {1, 2, 3}, {4, 5, 6}},
        {"columns of Y", {row({1, 2}), std::make_shared<const zelv::za_obj>(std::vector<double>{1, 2, 3, 4, 5, 6}.data(), 2L, 3L)},
         3, {1, 2}, {5, 6}},
        {"rows of Y", {row({1, 2, 3}), std::make_shared<const zelv::za_obj>(std::vector<double>{1, 2, 3, 4, 5, 6}.data(), 2L, 3L)},
         2, {1, 2, 3}, {2, 4, 6}},
        {"scalar X repeated", {num(2), row({1, 2, 3})}, 1, {2, 2, 2}, {1, 2, 3}},
        {"plot(Y) of a row", {row({7, 8})}, 1, {1, 2}, {7, 8}},
        {"plot(Y) of complex data", {complexRow({{1, 2}, {3, -1}})}, 1, {1, 3}, {2, -1}},
        {"int64 beyond 2^53", {std::make_shared<const zelv::za_obj>(9007199254740993L)}, 1, {1}, {9007199254740992.0}},
    };
    for (const Case& c : cases) {
        graph_test::clearObjects();
        const std::vector<LineObject*> lines = plot(c.in);
        ASSERT_EQ(lines.size(), c.lines) << c.what;
        EXPECT_EQ(lines.back()->getDoubleVectorProperty("XData"), c.lastX) << c.what;
        EXPECT_EQ(lines.back()->getDoubleVectorProperty("YData"), c.lastY) << c.what;
        EXPECT_EQ(lines.back()->role, "Plot") << c.what;
    }
}

// When a scalar X is stretched over several Y values the points share one x, so the line is
// flagged to draw markers and no connecting strip. Two scalars need no stretching, so the flag
// stays true there.
TEST_F(PlotLines, ScalarExpansionDrawsMarkersWithoutPolyline) {
    const std::vector<LineObject*> lines = plot({num(2), row({1, 2, 3}), text("o")});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0]->showPolyline);
    drawPlotLineOn(render, lines[0]);
    EXPECT_EQ(markers(), 3u);
    EXPECT_TRUE(target.callsOf("lineStrip").empty());
    // A single point keeps its polyline.
    EXPECT_TRUE(plot({num(5), num(7)})[0]->showPolyline);
}

// Index 1 is valid for three points and index 5 is not, so one marker is drawn and the warning
// appears with the first drawing. The second drawing still skips index 5 but prints nothing.
TEST_F(PlotLines, MarkerIndicesWarnOncePerArming) {
    LineObject& line = *plot({row({1, 2, 3}), row({1, 2, 3}), text("o"), text("MarkerIndices"), row({1, 5})})[0];
    graph_test::takeOutput();
    drawPlotLineOn(render, &line);
    EXPECT_EQ(markers(), 1u);
    EXPECT_EQ(graph_test::takeOutput(), invalidIndexWarning);
    // Without this the marker count would include the first drawing and read 2.
    target.clear();
    drawPlotLineOn(render, &line);
    EXPECT_EQ(markers(), 1u);
    EXPECT_EQ(graph_test::takeOutput(), "");
    // Setting the line again re-arms the warning.
    NameValueMap width;
    width.set("LineWidth", num(2));
    // LineWidth has nothing to do with the marker indices; applying it is enough to make the next
    // drawing warn again.
    line.applyProperties(width);
    drawPlotLineOn(render, &line);
    EXPECT_EQ(graph_test::takeOutput(), invalidIndexWarning);
}

TEST_F(PlotLines, MarkerIndicesChoosePoints) {
    struct Case {
        const char* what;
        std::vector<double> indices;
        std::string marker;
        std::vector<double> markedX;
        bool warns;
    };
    const double nan = std::nan("");
    const std::vector<Case> cases = {
        {"fraction truncated", {2.7}, "o", {2}, false},
        {"duplicates kept in order", {3, 1, 3}, "o", {3, 1, 3}, false},
        {"empty draws none", {}, "o", {}, false},
        {"below 1 and NaN dropped", {0, nan, -2, 2}, "o", {2}, true},
        {"beyond the points, no marker", {9}, "none", {}, true},
        {"3.5 is beyond 3 points", {3.5}, "o", {}, true},
    };
    for (const Case& c : cases) {
        graph_test::clearObjects();
        LineObject& line = *plot({row({1, 2, 3}), row({1, 1, 1})})[0];
        // The qualified name calls the GraphicsBase version of setProperty directly, bypassing any
        // override in a derived class.
        line.GraphicsBase::setProperty("Marker", text(c.marker.c_str()));
        line.GraphicsBase::setProperty("MarkerIndices", rowValue(c.indices));
        graph_test::takeOutput();
        target.clear();
        drawPlotLineOn(render, &line);
        std::vector<double> xs;
        // A centre is a mean of computed vertices and may miss the data value slightly; rounding
        // brings it back to the whole x of the marked point.
        for (const Point3& m : markerCentres()) xs.push_back(std::round(m.x));
        EXPECT_EQ(xs, c.markedX) << c.what;
        EXPECT_EQ(graph_test::takeOutput(), c.warns ? invalidIndexWarning : "") << c.what;
        // The choice of markers must not thin the polyline: all three points are joined in each
        // case.
        EXPECT_EQ(polyline().size(), 3u) << c.what;
    }
}

// Changing one data vector alone can leave the lengths unequal, and drawing must then stop at the
// shortest. Four x values with two y values give two points; four x and y values with three z
// values give three.
TEST_F(PlotLines, ShortDataDrawsTheCommonPrefix) {
    LineObject& line = *plot({row({1, 2, 3, 4}), row({1, 2, 3, 4})})[0];
    line.GraphicsBase::setProperty("YData", row({5, 6}));
    drawPlotLineOn(render, &line);
    ASSERT_EQ(polyline().size(), 2u);
    EXPECT_EQ(polyline()[1].y, 6);
    target.clear();
    line.GraphicsBase::setProperty("YData", row({5, 6, 7, 8}));
    line.GraphicsBase::setProperty("ZData", row({1, 1, 1}));
    drawPlotLineOn(render, &line);
    EXPECT_EQ(polyline().size(), 3u);
}

// Covers both drawing functions with one final check, since both write to the same target. The two
// spellings, "OFF" and "off", show that the case of the value does not matter.
TEST_F(PlotLines, HiddenLinesDrawNothing) {
    LineObject& plotted = *plot({row({1, 2, 3}), text("o")})[0];
    plotted.GraphicsBase::setProperty("Visible", text("OFF"));
    target.clear();
    drawPlotLineOn(render, &plotted);
    outputs_t out{std::make_shared<zelv::za_obj>()};
    inputs_t in{row({1, 2}), row({1, 2})};
    lineBody(in, out);
    LineObject& drawn = *linesOf(out[0])[0];
    drawn.GraphicsBase::setProperty("Visible", text("off"));
    drawLineObjectOn(render, &drawn);
    EXPECT_TRUE(target.calls().empty());
}

TEST_F(PlotLines, LineHandlerPoints) {
    outputs_t out{std::make_shared<zelv::za_obj>()};
    inputs_t in{row({1, 2, 3}), row({4, 5, 6})};
    lineBody(in, out);
    LineObject& line = *linesOf(out[0])[0];
    drawLineObjectOn(render, &line);
    ASSERT_EQ(polyline().size(), 3u);
    EXPECT_EQ(polyline()[2].x, 3);
    EXPECT_EQ(polyline()[2].y, 6);
    // ZData shorter than XData: the common prefix.
    target.clear();
    line.GraphicsBase::setProperty("ZData", row({0, 0}));
    drawLineObjectOn(render, &line);
    EXPECT_EQ(polyline().size(), 2u);
}

// A vertex is the origin r0 added to both coordinates of (r - r0) * (cos, sin). With r0 = 0.5,
// angle 0 and radius 1 give (0.5 + 0.5, 0 + 0.5) = (1, 0.5), and angle pi/2 with radius 2 gives
// (0.5, 1.5 + 0.5) = (0.5, 2). The first data argument is stored as ThetaData, and XData stays
// empty.
TEST_F(PlotLines, LineOnPolarAxesPlacesPointsFromTheRadialOrigin) {
    StandInPolarAxes& axes = polarAxes(0.5);
    outputs_t out{std::make_shared<zelv::za_obj>()};
    inputs_t in{handleOf(axes), row({0, pi / 2}), row({1, 2})};
    lineBody(in, out);
    LineObject& line = *linesOf(out[0])[0];
    EXPECT_EQ(line.getDoubleVectorProperty("ThetaData"), (std::vector<double>{0, pi / 2}));
    EXPECT_TRUE(line.getDoubleVectorProperty("XData").empty());
    render.cartesian_ = false;
    drawLineObjectOn(render, &line);
    const std::vector<Point3> pts = polyline();
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(pts[0].x, 1, 1e-12);
    EXPECT_NEAR(pts[0].y, 0.5, 1e-12);
    EXPECT_NEAR(pts[1].x, 0.5, 1e-12);
    EXPECT_NEAR(pts[1].y, 2, 1e-12);
    inputs_t three{handleOf(axes), row({1, 2}), row({1, 2}), row({1, 2})};
    EXPECT_EQ(errorOf([&] { lineBody(three, out); }), "极坐标区不支持绘制三维数据图");
}

// Angles missing from the call depend on the shape of the data. A row of three radii is spread
// evenly over the circle in steps of 2 * pi / 2 = pi, and a column takes the point numbers 1, 2 as
// radians. Complex values give angle and modulus, with negative angles moved up by a full turn, so
// -i lands at 3 * pi / 2 and not at -pi / 2.
TEST_F(PlotLines, PolarSeriesData) {
    struct Case {
        const char* what;
        inputs_t data;
        std::vector<double> theta, r;
    };
    const std::vector<Case> cases = {
        {"a row spans 0..2pi", {row({1, 2, 3})}, {0, pi, 2 * pi}, {1, 2, 3}},
        {"one radius at angle 0", {num(5)}, {0}, {5}},
        {"complex: angle and modulus", {complexRow({{0, 1}, {-1, 0}, {0, -1}, {1, 0}})}, {pi / 2, pi, 3 * pi / 2, 0}, {1, 1, 1, 1}},
        {"complex zero at angle 0", {complexRow({{0, 0}, {1, 1}})}, {0, pi / 4}, {0, std::sqrt(2.0)}},
        {"a column uses the point numbers", {std::make_shared<const zelv::za_obj>(std::vector<double>{4, 5}.data(), 2L, 1L)},
         {1, 2}, {4, 5}},
        {"theta and rho", {row({0, 1}), row({2, 3})}, {0, 1}, {2, 3}},
    };
    for (const Case& c : cases) {
        graph_test::clearObjects();
        StandInPolarAxes& axes = polarAxes(0);
        inputs_t in{handleOf(axes)};
        // The axes handle has to come first in the argument list, ahead of the data, to name the
        // axes the line goes into.
        in.insert(in.end(), c.data.begin(), c.data.end());
        const std::vector<LineObject*> lines = polarplot(in);
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_EQ(lines[0]->role, "Polarplot") << c.what;
        const std::vector<double> theta = lines[0]->getDoubleVectorProperty("ThetaData");
        ASSERT_EQ(theta.size(), c.theta.size()) << c.what;
        for (std::size_t k = 0; k < theta.size(); ++k) EXPECT_NEAR(theta[k], c.theta[k], 1e-12) << c.what << " " << k;
        const std::vector<double> r = lines[0]->getDoubleVectorProperty("RData");
        for (std::size_t k = 0; k < r.size(); ++k) EXPECT_NEAR(r[k], c.r[k], 1e-12) << c.what << " " << k;
    }
}

// A scalar paired with a matrix is refused by both functions, but with different messages:
// polarplot asks for equal lengths, plot asks for a vector beside the scalar.
TEST_F(PlotLines, PolarRefusals) {
    Figure& f = *new Figure(0);
    auto& cartesian = *new Axes(f.handle, "Axes", true);
    EXPECT_EQ(errorOf([&] { polarplot({handleOf(cartesian), row({1, 2, 3})}); }), "不支持将极坐标绘图添加到 Axes 。");
    StandInPolarAxes& axes = polarAxes(0);
    EXPECT_EQ(errorOf([&] { polarplot({handleOf(axes), num(1), zerosMatrix()}); }), "向量长度必须相同。");
    EXPECT_EQ(errorOf([&] { plot({num(1), zerosMatrix()}); }), "如果 X 或 Y 之一为标量，另一个必须为向量。");
}

// The vertices in polarPoints are already filled when polarplot returns, without any drawing.
TEST_F(PlotLines, PolarVerticesFollowTheRadialOriginAndEveryChangedLine) {
    StandInPolarAxes& axes = polarAxes(0.5);
    LineObject& l1 = *polarplot({handleOf(axes), row({0, pi / 2}), row({1, 1})})[0];
    ASSERT_EQ(l1.polarPoints.size(), 2u);
    EXPECT_NEAR(l1.polarPoints[0].x, 1, 1e-12);
    EXPECT_NEAR(l1.polarPoints[0].y, 0.5, 1e-12);
    EXPECT_NEAR(l1.polarPoints[1].x, 0.5, 1e-12);
    EXPECT_NEAR(l1.polarPoints[1].y, 1, 1e-12);

    axes.r0 = 0;
    LineObject& a = *polarplot({handleOf(axes), row({0, 0, 0}), row({1, 1, 1})})[0];
    LineObject& b = *polarplot({handleOf(axes), row({0, 0, 0}), row({1, 1, 1})})[0];
    for (LineObject* l : {&a, &b}) l->GraphicsBase::setProperty("RData", row({2, 2, 2}));
    // Both lines go into one dispatch, and both are checked afterwards, so an update that handled
    // just the first object of the list would fail here.
    dispatchByTypeName({&a, &b}, {{"RData", row({2, 2, 2})}});
    for (LineObject* l : {&a, &b}) {
        ASSERT_EQ(l->polarPoints.size(), 3u);
        EXPECT_NEAR(l->polarPoints[2].x, 2, 1e-12);
    }
    // RData shorter than ThetaData: the common prefix.
    a.GraphicsBase::setProperty("RData", row({3}));
    // An empty list of changes still recomputes the vertices. One radius against three angles
    // leaves one point.
    updatePolarVertices({&a}, {});
    EXPECT_EQ(a.polarPoints.size(), 1u);
}

// The renderer is switched to polar mode and given its axes by hand, since the line is drawn here
// without drawing its axes.
TEST_F(PlotLines, PolarMarkersUseTheCurrentDataAndFlipNegativeRadii) {
    Figure& figure = *new Figure(0);
    PolarAxes& axes = *new PolarAxes(figure.handle);
    LineObject& line = *polarplot({handleOf(axes), row({0, pi / 2}), row({-1, 2}), text("o")})[0];
    render.cartesian_ = false;
    render.currentPolarAxes_ = &axes;
    drawPolarLineOn(render, &line);
    const std::vector<Point3> centres = markerCentres();
    ASSERT_EQ(centres.size(), 2u);
    // Radius -1 at angle 0 is placed on the opposite side, at x = -1. The tolerance of 0.5 is wide
    // but still separates this from +1.
    EXPECT_NEAR(centres[0].x, -1, 0.5);
    EXPECT_NEAR(centres[0].y, 0, 0.5);
    EXPECT_TRUE(polyline().empty());  // markers only: the LineSpec gave no line style
}

// The limits change after the line exists, so refresh has to recompute the vertices of lines
// already in the axes. The lower limit 0.5 acts as the radial origin, which places radius 1 at
// angle 0 at (1, 0.5).
TEST_F(PlotLines, PolarAxesRefreshPlacesTheVerticesAroundTheirRadialOrigin) {
    Figure& figure = *new Figure(0);
    PolarAxes& axes = *new PolarAxes(figure.handle);
    LineObject& line = *polarplot({handleOf(axes), row({0, pi / 2}), row({1, 1})})[0];
    axes.setProperty("RLim", row({0.5, 1}));
    axes.refresh();
    ASSERT_EQ(line.polarPoints.size(), 2u);
    EXPECT_NEAR(line.polarPoints[0].x, 1, 1e-12);
    EXPECT_NEAR(line.polarPoints[0].y, 0.5, 1e-12);
    EXPECT_NEAR(line.polarPoints[1].x, 0.5, 1e-12);
    EXPECT_NEAR(line.polarPoints[1].y, 1, 1e-12);
}

// Radius 1 lies exactly on the upper limit and stays visible, while 1.2 lies beyond it. Clipping
// therefore leaves one marker, and switching it off brings back both.
TEST_F(PlotLines, ClippedPolarMarkersStayInsideTheRadialLimits) {
    Figure& figure = *new Figure(0);
    PolarAxes& axes = *new PolarAxes(figure.handle);
    LineObject& line = *polarplot({handleOf(axes), row({0, pi / 2}), row({1, 1.2}), text("o")})[0];
    axes.setProperty("RLim", row({0, 1}));
    axes.refresh();
    render.cartesian_ = false;
    render.currentPolarAxes_ = &axes;
    for (const char* clipping : {"on", "off"}) {
        target.clear();
        line.setProperty("Clipping", text(clipping));
        drawPolarLineOn(render, &line);
        EXPECT_EQ(markerCentres().size(), clipping == std::string("on") ? 1u : 2u) << clipping;
    }
}

}  // namespace

namespace {

TEST_F(PlotLines, LongLinesKeepTheExtremesOfEachPixelColumn) {
    std::vector<double> x, y;
    for (int k = 0; k < 2000; ++k) {
        // The points are 0.005 apart, so at 0.05 per pixel about ten share a column. The one
        // raised by 4 lies above 8 while the others stay at or below 6, so a reduction that merely
        // skipped points could lose the peak.
        x.push_back(k / 200.0);
        y.push_back(5 + std::sin(k / 7.0) + (k == 1234 ? 4 : 0));
    }
    LineObject& line = *plot({rowValue(x), rowValue(y)})[0];
    auto& axes = *dynamic_cast<Axes*>(HandleRegistry::instance().find(line.parent));
    axes.dataPerPixel[0] = 0.05;  // 200 pixels over [0 10]
    axes.pixelLength[0] = 200;
    drawPlotLineOn(render, &line);
    const std::vector<Point3> drawn = polyline();
    EXPECT_LT(drawn.size(), 2000u);
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn.front().x, 0);
    EXPECT_EQ(drawn.back().x, x.back());
    double top = -1e9;
    for (const Point3& p : drawn) top = std::max(top, p.y);
    EXPECT_EQ(top, y[1234]);
    // A line whose x runs back is drawn point by point.
    target.clear();
    // Only x is reversed. Falling x values turn the reduction off, so all 2000 points reach the
    // target.
    std::reverse(x.begin(), x.end());
    line.GraphicsBase::setProperty("XData", rowValue(x));
    drawPlotLineOn(render, &line);
    EXPECT_EQ(polyline().size(), 2000u);
}

}  // namespace
