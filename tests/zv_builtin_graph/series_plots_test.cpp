/*
 * Checks stairs, stems, nonzero positions and logarithmic lines by drawing them into a recording
 * target instead of a window. Objects are made directly or through the plotting bodies, a draw
 * function paints them through the fixture's renderer, and the recorded calls are turned back into
 * points that can be compared. Line strips stand for lines and stems, line loops for marker
 * outlines. The target keeps adding calls until it is cleared, so a test that draws twice clears
 * it in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/type_handlers.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plot2d/series_plots.hpp"
#include "plotting/target_axes.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "render/render_math.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::row;
using graph_test::text;

// Drops z, so that flat plots can be compared with plain pairs.
std::vector<std::pair<double, double>> xyOf(const std::vector<Point3>& points) {
    std::vector<std::pair<double, double>> out;
    for (const Point3& p : points) out.emplace_back(p.x, p.y);
    return out;
}

class SeriesPlots : public ::testing::Test {
protected:
    // Objects of an earlier test are cleared before the new figure and axes are made. The clip
    // planes span 0 to 10 in x and y, so data outside that range need wider planes set by the
    // test.
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        render.setSize(400, 300);
        render.cartesian_ = true;
        render.setClipPlanes(0, 10, 0, 10, -1, 1);
        figure = new Figure(0);
        axes = new Axes(figure->handle, "Axes", true);
    }
    void TearDown() override { graph_test::clearObjects(); }

    // Joins the vertices of all recorded strips in drawing order. Where one strip ends and the
    // next begins is lost, so this shows which points were drawn but not where a gap lies.
    std::vector<Point3> polyline() const {
        std::vector<Point3> pts;
        for (const auto& c : target.callsOf("lineStrip")) pts.insert(pts.end(), c.vertices.begin(), c.vertices.end());
        return pts;
    }
    // Recovers each marker's position as the mean of its outline's vertices. One call may hold
    // several outlines: counts gives the length of each, and the index runs on through the shared
    // vertex list. Rounding to six decimals removes the error of the averaging, so that the
    // centres can be compared exactly with the data.
    std::vector<Point3> markerCentres() const {
        std::vector<Point3> centres;
        for (const auto& c : target.callsOf("lineLoop")) {
            std::size_t at = 0;
            for (int count : c.counts) {
                Point3 m;
                for (int k = 0; k < count; ++k, ++at) m.x += c.vertices[at].x / count, m.y += c.vertices[at].y / count;
                centres.push_back({std::round(m.x * 1e6) / 1e6, std::round(m.y * 1e6) / 1e6, 0});
            }
        }
        return centres;
    }
    StairObject* stair(const std::vector<double>& x, const std::vector<double>& y) {
        auto* s = new StairObject(axes->handle, "Stair", "Stairs");
        s->setProperty("XData", rowValue(x));
        s->setProperty("YData", rowValue(y));
        s->setProperty("Marker", text("o"));
        return s;
    }

    RecordingDrawTarget target;
    OpenglRender render{target};
    Figure* figure = nullptr;
    Axes* axes = nullptr;
};

TEST_F(SeriesPlots, StairsDrawTheStepsAndMarkTheDataPoints) {
    StairObject* s = stair({1, 2, 3}, {4, 5, 6});
    drawStairsOn(render, s);
    // Three points give five vertices, 2n - 1 in general: the level 4 is held from x = 1 to x = 2,
    // and only there does the line rise to 5.
    const std::vector<std::pair<double, double>> steps{{1, 4}, {2, 4}, {2, 5}, {3, 5}, {3, 6}};
    EXPECT_EQ(xyOf(polyline()), steps);
    const std::vector<std::pair<double, double>> marks{{1, 4}, {2, 5}, {3, 6}};
    EXPECT_EQ(xyOf(markerCentres()), marks);

    // Only markers without a line style; nothing when hidden.
    target.clear();
    // The line style governs the steps alone, so the three markers remain; hiding the object below
    // removes them too.
    s->setProperty("LineStyle", text("none"));
    drawStairsOn(render, s);
    EXPECT_TRUE(polyline().empty());
    EXPECT_EQ(markerCentres().size(), 3u);
    target.clear();
    s->setProperty("Visible", text("off"));
    drawStairsOn(render, s);
    EXPECT_TRUE(target.callsOf("lineLoop").empty());
}

TEST_F(SeriesPlots, StaircaseVerticesOverTheCommonPrefix) {
    struct Case {
        std::vector<double> x, y, z;
        std::vector<std::pair<double, double>> steps;
    };
    // The shortest array decides how many points count: three x and two y give two points and so
    // three vertices. An empty z means there is no z and does not shorten the result, but a z of
    // two values cuts three points down to two.
    const std::vector<Case> cases{
        {{1}, {5}, {}, {{1, 5}}},
        {{}, {1, 2}, {}, {}},
        {{1, 2, 3}, {4, 5}, {}, {{1, 4}, {2, 4}, {2, 5}}},
        {{1, 2, 3}, {4, 5, 6}, {7, 8}, {{1, 4}, {2, 4}, {2, 5}}},
    };
    for (const Case& c : cases) EXPECT_EQ(xyOf(staircaseVertices(c.x, c.y, c.z)), c.steps);
    const std::vector<Point3> v = staircaseVertices({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
    ASSERT_EQ(v.size(), 5u);
    // The corner at the end of a tread still has the z of the point it leaves, 7, and the vertex
    // above it has the z of the point it reaches, 8.
    EXPECT_EQ(v[1].z, 7);
    EXPECT_EQ(v[2].z, 8);
    EXPECT_EQ(v[4].z, 9);

    // A stair object whose YData was cut short draws the common prefix, not past its data.
    StairObject* s = stair({1, 2, 3}, {4, 5, 6});
    // The qualified call stores the value without virtual dispatch, so no override in StairObject
    // takes part and x and y can end up with different lengths.
    s->GraphicsBase::setProperty("YData", row({4, 5}));
    drawStairsOn(render, s);
    EXPECT_EQ(polyline().size(), 3u);
    EXPECT_EQ(markerCentres().size(), 2u);
}

// Values are given in column order: {0, 3, 2, 0} as 2 by 2 has 3 in row 2 of column 1 and 2 in row
// 1 of column 2.
template <class T> value_ptr denseValue(std::vector<T> v, long rows, long cols) {
    return std::make_shared<const zelv::za_obj>(v.data(), rows, cols);
}

TEST_F(SeriesPlots, NonzeroPositionsOfEveryElementType) {
    using C = std::complex<double>;
    const double nan = std::nan("");
    struct Case {
        const char* what;
        value_ptr value;
        std::vector<std::pair<double, double>> points;
        int rows, cols;
    };
    // A point is (column, row), both counted from one, and points come column by column, so the 3
    // of the first case becomes {1, 2}. NaN counts as nonzero, and so does a complex number with
    // only an imaginary part. The 0 by 5 value reports 0 rows and 0 columns.
    const std::vector<Case> cases{
        {"double", denseValue<double>({0, 3, 2, 0}, 2, 2), {{1, 2}, {2, 1}}, 2, 2},
        {"row", denseValue<double>({0, 5, 0, 5}, 1, 4), {{2, 1}, {4, 1}}, 1, 4},
        {"NaN counts", denseValue<double>({nan, 0}, 1, 2), {{1, 1}}, 1, 2},
        {"complex", denseValue<C>({C(0, 0), C(0, 1)}, 1, 2), {{2, 1}}, 1, 2},
        {"int8", denseValue<signed char>({0, -1}, 1, 2), {{2, 1}}, 1, 2},
        {"empty", denseValue<double>({}, 0, 5), {}, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<Point3> points;
        int rows = 0, cols = 0;
        EXPECT_TRUE(appendNonzeroPositions(*c.value, points, rows, cols)) << c.what;
        EXPECT_EQ(xyOf(points), c.points) << c.what;
        EXPECT_EQ(rows, c.rows) << c.what;
        EXPECT_EQ(cols, c.cols) << c.what;
    }
    // A sparse matrix is walked in its own storage: same points as its full form, an explicitly
    // stored zero left out.
    const long ir[] = {1, 0, 2, 1};
    // jc holds where each column starts in ir and pr. Column 1 owns entry 0, which is in row index
    // 1 and gives {1, 2}; column 2 owns entries 1 and 2, giving {2, 1} and {2, 3}; column 3 owns
    // entry 3, whose value is zero, so it gives no point.
    const long jc[] = {0, 1, 3, 4};
    const double pr[] = {3, 2, 7, 0};
    auto* s = new zelv::sparse_matrix<double>(3, 3, 4, ir, jc, pr);
    const zelv::za_obj sparse(zelv::ZA_SPARSE_DOUBLE, s);
    std::vector<Point3> points;
    int rows = 0, cols = 0;
    EXPECT_TRUE(appendNonzeroPositions(sparse, points, rows, cols));
    const std::vector<std::pair<double, double>> expected{{1, 2}, {2, 1}, {2, 3}};
    EXPECT_EQ(xyOf(points), expected);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(cols, 3);
}

// The objects a body created.
std::vector<StemObject*> callStems(void (*body)(inputs_t&, outputs_t&), inputs_t in) {
    // The result handles are read from out[0] after the call, so the list starts with one element
    // for it.
    outputs_t out{std::make_shared<zelv::za_obj>()};
    body(in, out);
    std::vector<GraphicsBase*> objects;
    objectsFromArgument(out[0], objects);
    std::vector<StemObject*> stems;
    // An object of another class would become a null pointer here, since the cast does not throw
    // for pointers.
    for (GraphicsBase* o : objects) stems.push_back(dynamic_cast<StemObject*>(o));
    return stems;
}

// Stores the property and then runs the handlers for the object's type with the same name and
// value. The tests that expect ranges or other group members to follow a change go through both
// steps.
void setOn(GraphicsBase* o, const char* name, value_ptr v) {
    o->setProperty(name, v);
    dispatchByTypeName({o}, {{name, v}});
}

TEST_F(SeriesPlots, StemRangesReachTheBaseValue) {
    struct Case {
        std::vector<double> y;
        double base;
        std::pair<double, double> range;
    };
    const double nan = std::nan(""), inf = INFINITY;
    // The y range covers the finite data and the base: base 0 pulls {2, 5} down to {0, 5}, base 3
    // lies inside and changes nothing, base 7 lifts the top. NaN and infinite data are skipped,
    // leaving 2 with base 0, and a NaN base is ignored.
    const std::vector<Case> cases{
        {{2, 5}, 0, {0, 5}}, {{2, 5}, 3, {2, 5}}, {{2, 5}, 7, {2, 7}}, {{2, nan, inf}, 0, {0, 2}}, {{2, 5}, nan, {2, 5}},
    };
    for (const Case& c : cases) {
        StemObject* s = callStems(&stemBody, {rowValue(c.y)})[0];
        setOn(s, "BaseValue", graph_test::num(c.base));
        EXPECT_FALSE(s->rangeFromData);
        EXPECT_EQ(s->ranges[1], c.range) << c.base;
    }
    // stem3: the z range takes the base.
    StemObject* s = callStems(&stem3Body, {row({2, 3})})[0];
    // No base was given, so the default 0 sets the lower end below the data 2 and 3.
    EXPECT_EQ(s->ranges[2], std::make_pair(0.0, 3.0));
    setOn(s, "BaseValue", graph_test::num(5));
    EXPECT_EQ(s->ranges[2], std::make_pair(2.0, 5.0));
    setOn(s, "ZData", row({6, 8}));
    // The base is still 5, and the lower end moves up from 2 to 5. The range is therefore computed
    // anew from the current data and not just widened from the old one.
    EXPECT_EQ(s->ranges[2], std::make_pair(5.0, 8.0));
}

TEST_F(SeriesPlots, StemGroupSharesTheBaseAndSkipsDeletedMembers) {
    // The columns are {1, 2, 3}, {4, 5, 6} and {7, 8, 9}, and each becomes a stem object of one
    // group.
    const double m[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<StemObject*> h = callStems(&stemBody, {std::make_shared<const zelv::za_obj>(m, 3L, 3L)});
    ASSERT_EQ(h.size(), 3u);
    // The base is set on the middle member, so the change has to reach members on both sides of
    // it.
    setOn(h[1], "BaseValue", graph_test::num(2));
    for (StemObject* s : h) EXPECT_EQ(s->getDoubleProperty("BaseValue"), 2);
    // Column 1 is [1 2 3]: its range reaches down to 2 only where the data lie above it.
    EXPECT_EQ(h[0]->ranges[1], std::make_pair(1.0, 3.0));
    EXPECT_EQ(h[2]->ranges[1], std::make_pair(2.0, 9.0));

    // A member deleted since is left out; the others still follow.
    StemObject* second = h[1];
    StemObject* third = h[2];
    // The first member is the one removed, so following the others must not depend on it. Its
    // pointer is not used after this; the two kept above are.
    HandleRegistry::instance().erase(h[0]->handle);
    setOn(third, "BaseValue", graph_test::num(4));
    EXPECT_EQ(second->getDoubleProperty("BaseValue"), 4);
    setOn(second, "ShowBaseLine", text("off"));
    EXPECT_EQ(third->getStringProperty("ShowBaseLine"), "off");

    // Another call makes a group of its own.
    axes->setProperty("NextPlot", text("add"));
    // The new stems start with base 0 although the earlier group in the same axes is at 4 by now.
    StemObject* other = callStems(&stemBody, {row({1, 2})})[0];
    EXPECT_EQ(other->getDoubleProperty("BaseValue"), 0);
}

TEST_F(SeriesPlots, StemsRunFromTheBaseAndOnlyTheFirstDrawsTheBaseline) {
    // The columns are {1, 2} and {3, 4}, so the second object h[1] has its tops at 3 and 4.
    const double m[] = {1, 2, 3, 4};
    const std::vector<StemObject*> h = callStems(&stemBody, {std::make_shared<const zelv::za_obj>(m, 2L, 2L)});
    ASSERT_EQ(h.size(), 2u);
    setOn(h[0], "BaseValue", graph_test::num(0.5));
    // Keeps strips of exactly two vertices. A stem is such a strip, but so is the baseline, which
    // is why the counts below include it.
    const auto segments = [&] {
        std::vector<std::pair<Point3, Point3>> out;
        for (const auto& c : target.callsOf("lineStrip"))
            if (c.vertices.size() == 2) out.emplace_back(c.vertices[0], c.vertices[1]);
        return out;
    };
    drawStemOn(render, h[1]);
    auto s = segments();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(xyOf({s[0].first, s[0].second}), (std::vector<std::pair<double, double>>{{1, 0.5}, {1, 3}}));
    EXPECT_EQ(xyOf({s[1].first, s[1].second}), (std::vector<std::pair<double, double>>{{2, 0.5}, {2, 4}}));
    EXPECT_EQ(markerCentres().size(), 2u);
    target.clear();
    drawStemOn(render, h[0]);
    // Two stems and the baseline make three; the second object above gave only its two stems.
    EXPECT_EQ(segments().size(), 3u);
    target.clear();
    // Turned off on the second object, yet it is the first that loses its baseline, because the
    // group shares the setting.
    setOn(h[1], "ShowBaseLine", text("off"));
    drawStemOn(render, h[0]);
    EXPECT_EQ(segments().size(), 2u);

    // stem3: one segment per point from the base plane, markers at the tops.
    target.clear();
    // The old stems go together with their axes, so the fixture's figure and axes have to be made
    // again before the next plot.
    graph_test::clearObjects();
    figure = new Figure(0);
    axes = new Axes(figure->handle, "Axes", true);
    StemObject* s3 = callStems(&stem3Body, {row({1, 2}), row({1, 1}), row({0.5, -0.5})})[0];
    drawStemOn(render, s3);
    s = segments();
    ASSERT_EQ(s.size(), 2u);
    // The second stem runs down from the base plane to -0.5, so tops below the base are drawn as
    // well.
    EXPECT_EQ(s[1].second.z, -0.5);
    EXPECT_EQ(markerCentres().size(), 2u);
}

}  // namespace

namespace {

TEST_F(SeriesPlots, LongLogLinesKeepTheExtremesOfEachPixelColumn) {
    // x runs from 1 to just under 10^4 in equal steps of its logarithm, 500 points to a decade. y
    // stays between 4 and 6 except for one spike at index 1234, which thinning must not lose.
    std::vector<double> x, y;
    for (int k = 0; k < 2000; ++k) {
        x.push_back(std::pow(10.0, k / 500.0));
        y.push_back(5 + std::sin(k / 7.0) + (k == 1234 ? 4 : 0));
    }
    outputs_t out{std::make_shared<zelv::za_obj>()};
    inputs_t in{rowValue(x), rowValue(y)};
    logPlotBody(in, out, logX);
    std::vector<GraphicsBase*> objects;
    objectsFromArgument(out[0], objects);
    ASSERT_EQ(objects.size(), 1u);
    auto* line = dynamic_cast<LineObject*>(objects[0]);
    auto& a = *dynamic_cast<Axes*>(HandleRegistry::instance().find(line->parent));
    // The scale is written by hand for the drawing to group points by pixel column. It counts in
    // decades: 4 / 200 = 0.02 for each pixel, which puts about ten points in a column.
    a.dataPerPixel[0] = 0.02;  // 200 pixels over four decades
    a.pixelLength[0] = 200;
    render.axes_[0].logScale = true;
    render.axes_[0].positiveSide = true;
    drawLogLineOn(render, line);
    std::vector<Point3> drawn = polyline();
    // The drawn x values are logarithms: the first point, x = 1, lies at 0. Both ends of the line
    // have to survive the thinning, and the highest y must be the spike itself, not a value near
    // it.
    EXPECT_LT(drawn.size(), 1000u);
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn.front().x, 0);
    EXPECT_DOUBLE_EQ(drawn.back().x, std::log10(x.back()));
    double top = -1e9;
    for (const Point3& p : drawn) top = std::max(top, p.y);
    EXPECT_EQ(top, y[1234]);
    // A point the axis cannot show keeps every point, so that the gap stays where it is.
    target.clear();
    // A negative x has no place on this axis, so that point alone is missing and the other 1999
    // are all drawn, with no thinning.
    x[700] = -1;
    line->GraphicsBase::setProperty("XData", rowValue(x));
    drawLogLineOn(render, line);
    EXPECT_EQ(polyline().size(), 1999u);
}

}  // namespace

namespace {

TEST_F(SeriesPlots, ManyStemsKeepTheLowestAndHighestOfEachPixelColumn) {
    // x covers 0 to 9.995 in steps of 0.005. Two outliers are put in, one upwards at index 1234
    // and one downwards at 567, so that both ends of a pixel column are checked.
    std::vector<double> x, y;
    for (int k = 0; k < 2000; ++k) {
        x.push_back(k / 200.0);
        y.push_back(std::sin(k / 7.0) + (k == 1234 ? 4 : 0) - (k == 567 ? 3 : 0));
    }
    const std::vector<StemObject*> h = callStems(&stemBody, {rowValue(x), rowValue(y)});
    auto& a = *dynamic_cast<Axes*>(HandleRegistry::instance().find(h[0]->parent));
    a.dataPerPixel[0] = 0.05;  // 200 pixels over [0 10]
    a.pixelLength[0] = 200;
    // The baseline is a strip of two vertices as well and would be counted as a stem in the loop
    // below.
    h[0]->setProperty("ShowBaseLine", text("off"));
    // The fixture's planes start at y = 0, while about half of these stems point below it, so the
    // planes are widened to keep clipping out of the result.
    render.setClipPlanes(-10, 20, -10, 20, -1, 1);
    drawStemOn(render, h[0]);
    double top = 0, bottom = 0;
    std::size_t stems = 0;
    for (const auto& c : target.callsOf("lineStrip")) {
        ASSERT_EQ(c.vertices.size(), 2u);
        EXPECT_EQ(c.vertices[0].y, 0);
        top = std::max(top, c.vertices[1].y);
        bottom = std::min(bottom, c.vertices[1].y);
        ++stems;
    }
    EXPECT_LT(stems, 1000u);
    // More than 200 stems for 200 pixel columns means that columns keep more than one, as they
    // must to show both their lowest and highest value.
    EXPECT_GT(stems, 200u);
    EXPECT_EQ(top, y[1234]);
    EXPECT_EQ(bottom, y[567]);
    // Every marker is still drawn.
    EXPECT_EQ(markerCentres().size(), 2000u);
}

}  // namespace
