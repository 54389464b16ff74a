/*
 * Checks bar and area series from the call that makes them down to the primitives they draw. A
 * test passes argument lists to barBody or areaBody, turns the returned handles back into objects
 * and compares the corners, segments and ranges computed for them. Property changes are stored
 * with setProperty and then sent through dispatchByTypeName, which recomputes the geometry.
 * Drawing goes through an OpenglRender into a RecordingDrawTarget, whose recorded calls are then
 * inspected. The objects live in one shared HandleRegistry, so the fixture clears it before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/bar_area_objects.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/bar_plots.hpp"
#include "plotting/target_axes.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::row;
using graph_test::text;
using Corners = std::vector<std::vector<double>>;

// The area tests further down derive from this fixture too. Its members are public because a local
// struct in one of the tests calls callBar from outside the class.
class BarPlots : public ::testing::Test {
public:
    // Clearing comes before the new figure and axes are made. barCount walks the whole registry,
    // so a bar left over from another test would be counted.
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        // The drawing tests call drawBarOn and drawAreaOn directly, so the window size, the
        // cartesian flag and the clip planes are given here by hand.
        render.setSize(400, 300);
        render.cartesian_ = true;
        render.setClipPlanes(0, 10, 0, 10, -1, 1);
        figure = new Figure(0);
        axes = new Axes(figure->handle, "Axes", true);
    }
    void TearDown() override { graph_test::clearObjects(); }

    // Runs barBody with one preset output and resolves the handles it leaves there, one bar per
    // series in series order. An object of another type would come back as a null pointer in its
    // place, not be dropped, so the size counts all returned objects.
    std::vector<BarObject*> callBar(inputs_t in, int horizontal = 0) {
        outputs_t out{std::make_shared<zelv::za_obj>()};
        barBody(in, out, horizontal);
        std::vector<GraphicsBase*> objects;
        objectsFromArgument(out[0], objects);
        std::vector<BarObject*> bars;
        for (GraphicsBase* o : objects) bars.push_back(dynamic_cast<BarObject*>(o));
        return bars;
    }
    // The reference points into the bar's privateData. Fetch it again after an update, as the
    // tests do, because a recomputation may put a new record there.
    static const BarPrivateData& record(BarObject* b) { return *dynamic_cast<const BarPrivateData*>(b->privateData.get()); }

    // target must stay declared before render: members are initialised in this order, and render
    // is constructed from target.
    RecordingDrawTarget target;
    OpenglRender render{target};
    Figure* figure = nullptr;
    Axes* axes = nullptr;
};

// The sizes are asserted before indexing, since a shorter result would be read past its end. A
// failed ASSERT leaves just this helper, so the calling test runs on.
void expectNear(const Corners& got, const Corners& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].size(), want[i].size());
        for (std::size_t j = 0; j < got[i].size(); ++j) EXPECT_NEAR(got[i][j], want[i][j], 1e-12) << i << "," << j;
    }
}

TEST_F(BarPlots, CornersEndPointsAndRangesOfOneSeries) {
    // along holds the corners on the category axis and across those on the value axis, whichever
    // of x and y that is. One table thus serves both directions, and the loop swaps the two for
    // horizontal bars.
    struct Case {
        const char* name;
        inputs_t in;
        int horizontal;
        Corners along, across;
        std::pair<double, double> categoryRange, valueRange;
    };
    // Bars take 0.8 of the spacing and the category range reaches half a spacing past the outer
    // positions. Spacing 1 puts the bar at 1 on 0.6 to 1.4 and the range on 0.5 to 3.5; spacing
    // 0.1 gives 0 plus or minus 0.04 and a range from -0.05 to 0.25.
    const Case cases[] = {
        {"auto positions", {row({3, 1, 2})}, 0,
         {{0.6, 0.6, 1.4, 1.4}, {1.6, 1.6, 2.4, 2.4}, {2.6, 2.6, 3.4, 3.4}},
         {{0, 3, 3, 0}, {0, 1, 1, 0}, {0, 2, 2, 0}}, {0.5, 3.5}, {0, 3}},
        // Unsorted positions: the spacing is the smallest gap of the sorted positions, widths stay positive.
        {"unsorted positions", {row({3, 1, 2}), row({1, 2, 3})}, 0,
         {{2.6, 2.6, 3.4, 3.4}, {0.6, 0.6, 1.4, 1.4}, {1.6, 1.6, 2.4, 2.4}},
         {{0, 1, 1, 0}, {0, 2, 2, 0}, {0, 3, 3, 0}}, {0.5, 3.5}, {0, 3}},
        {"fine positions", {row({0, 0.1, 0.2}), row({1, -1, 2})}, 0,
         {{-0.04, -0.04, 0.04, 0.04}, {0.06, 0.06, 0.14, 0.14}, {0.16, 0.16, 0.24, 0.24}},
         {{0, 1, 1, 0}, {0, -1, -1, 0}, {0, 2, 2, 0}}, {-0.05, 0.25}, {-1, 2}},
        {"horizontal", {row({3, 1})}, 1, {{0.6, 0.6, 1.4, 1.4}, {1.6, 1.6, 2.4, 2.4}}, {{0, 3, 3, 0}, {0, 1, 1, 0}},
         {0.5, 2.5}, {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BarObject* b = callBar(c.in, c.horizontal).at(0);
        const BarPrivateData& r = record(b);
        expectNear(c.horizontal ? r.yCorners : r.xCorners, c.along);
        expectNear(c.horizontal ? r.xCorners : r.yCorners, c.across);
        // ranges is indexed by axis, 0 for x and 1 for y, so 1 - cat is the value axis.
        const int cat = c.horizontal ? 1 : 0;
        EXPECT_NEAR(b->ranges[cat].first, c.categoryRange.first, 1e-12);
        EXPECT_NEAR(b->ranges[cat].second, c.categoryRange.second, 1e-12);
        // Exact comparison works here because the value range consists of data values and the base
        // 0, while the category range comes out of a division and needs a tolerance.
        EXPECT_EQ(b->ranges[1 - cat], c.valueRange);
    }
}

TEST_F(BarPlots, GroupedAndStackedSeries) {
    // Matrices are stored column by column and each column is a series: the first is {1, -2}, the
    // second {2, 3}.
    const double m[] = {1, -2, 2, 3};
    std::vector<BarObject*> h = callBar({std::make_shared<const zelv::za_obj>(m, 2L, 2L), text("stacked")});
    ASSERT_EQ(h.size(), 2u);
    expectNear(record(h[0]).yCorners, {{0, 1, 1, 0}, {0, -2, -2, 0}});
    // At category 1 the second series starts on the first, from 1 to 1 + 2 = 3. At category 2 the
    // first series is negative, so the positive 3 starts at the base 0 again instead of at -2.
    expectNear(record(h[1]).yCorners, {{1, 3, 3, 1}, {0, 3, 3, 0}});
    EXPECT_EQ(h[1]->getDoubleVectorProperty("YEndPoints"), (std::vector<double>{3, 3}));

    // Grouped: slots of 1/3.5 around each category, the first one slot to the left.
    h[0]->setProperty("BarLayout", text("grouped"));
    // The update is dispatched for h[0] alone, yet the corners of h[1] are checked below: a layout
    // change has to reach the whole group.
    dispatchByTypeName({h[0]}, {{"BarLayout", text("grouped")}});
    const std::vector<double> ends = h[0]->getDoubleVectorProperty("XEndPoints");
    ASSERT_EQ(ends.size(), 2u);
    // With two series a slot is 1 / (2 + 1.5) = 0.286 wide. The centre of the first bar lies half
    // a slot left of the category, at 1 - 0.143 = 0.857, and its bar fills 0.8 of the slot.
    EXPECT_NEAR(ends[0], 1 - 0.5 / 3.5, 1e-12);
    EXPECT_NEAR(record(h[1]).xCorners[0][2] - record(h[1]).xCorners[0][0], 0.8 / 3.5, 1e-12);

    // A width set on one member reaches the other and its corners.
    h[1]->setProperty("BarWidth", graph_test::num(0.5));
    dispatchByTypeName({h[1]}, {{"BarWidth", graph_test::num(0.5)}});
    EXPECT_EQ(h[0]->getDoubleProperty("BarWidth"), 0.5);
    EXPECT_NEAR(record(h[0]).xCorners[0][2] - record(h[0]).xCorners[0][0], 0.5 / 3.5, 1e-12);
}

// Counts through the registry and not through a returned list, because a call that throws returns
// nothing to count. Figures, axes and their labels are skipped by the cast.
std::size_t barCount() {
    std::size_t n = 0;
    for (std::int32_t h : HandleRegistry::instance().handles())
        if (dynamic_cast<BarObject*>(HandleRegistry::instance().find(h))) ++n;
    return n;
}

TEST_F(BarPlots, ARefusedSeriesLeavesNoBarOfTheCall) {
    callBar({row({1, 2})});
    // With "add" the earlier bar survives the next call, so an unchanged count means that the
    // refused call neither left a bar nor removed one.
    axes->setProperty("NextPlot", text("add"));
    const std::size_t before = barCount();
    const double m[] = {1, 2, 3, 4, 5, 6};
    // The third series gets a SeriesIndex that is not an integer.
    struct Refusing {
        static void run(BarPlots& t, const double* m) {
            t.callBar({std::make_shared<const zelv::za_obj>(m, 2L, 3L), text("SeriesIndex"), graph_test::num(1.5)});
        }
    };
    EXPECT_THROW(Refusing::run(*this, m), std::invalid_argument);
    EXPECT_EQ(barCount(), before);
    // The flag must be set again after the failure, otherwise the next successful call would not
    // apply NextPlot and the "replace" check below would find two bars.
    EXPECT_TRUE(axes->nextPlotPending);
    // The next call applies NextPlot again: under "replace" the earlier bar goes.
    axes->setProperty("NextPlot", text("replace"));
    callBar({row({1, 2})});
    EXPECT_EQ(barCount(), 1u);
}

TEST_F(BarPlots, DrawnFacesFollowTheCornersAndTheBase) {
    BarObject* b = callBar({row({3, 1})}).at(0);
    // Gathers the outline of each bar from the recorded line loops. The target keeps adding to its
    // record, so it is cleared before each new drawing.
    const auto faces = [&] {
        std::vector<std::vector<Point3>> out;
        for (const auto& c : target.callsOf("lineLoop")) out.push_back(c.vertices);
        return out;
    };
    drawBarOn(render, b);
    EXPECT_FALSE(target.callsOf("triangles").empty());
    auto f = faces();
    ASSERT_EQ(f.size(), 2u);
    // Corners run base, top, top, base. Corner 1 of the first bar is therefore at its height 3,
    // and corner 2 of the second bar is its right edge, 2 + 0.4.
    EXPECT_NEAR(f[0][1].y, 3, 1e-12);
    EXPECT_NEAR(f[1][2].x, 2.4, 1e-12);

    // A base of -Inf starts the bars at the lower y limit.
    target.clear();
    b->setProperty("BaseValue", graph_test::num(-INFINITY));
    dispatchByTypeName({b}, {{"BaseValue", graph_test::num(-INFINITY)}});
    drawBarOn(render, b);
    f = faces();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0][0].y, axes->yLim()[0]);

    // Colour rows follow the data points, also past a point without a bar.
    target.clear();
    BarObject* c = callBar({row({1, NAN, 3})}).at(0);
    c->setProperty("FaceColor", text("flat"));
    // Stored by columns, this is the identity matrix: row 1 red, row 2 green, row 3 blue. The NaN
    // at point 2 gives no bar, so the second bar drawn must take row 3, blue, and not row 2.
    const double rgb[] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    c->setProperty("CData", std::make_shared<const zelv::za_obj>(rgb, 3L, 3L));
    drawBarOn(render, c);
    std::vector<std::vector<double>> colours;
    // Black is left out so that edge and line colours don't mix with the face colours; none of the
    // three rows is black.
    for (const auto& call : target.callsOf("color"))
        if (call.args.size() == 4 && !(call.args[0] == 0 && call.args[1] == 0 && call.args[2] == 0)) colours.push_back(call.args);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[1], (std::vector<double>{0, 0, 1, 1}));

    target.clear();
    c->setProperty("Visible", text("off"));
    drawBarOn(render, c);
    EXPECT_TRUE(target.callsOf("triangles").empty());
    EXPECT_TRUE(target.callsOf("lineLoop").empty());
    EXPECT_TRUE(target.callsOf("lineStrip").empty());
}

}  // namespace

namespace {

using namespace zelv::graph;
using graph_test::row;
using graph_test::text;

// Drops z and returns pairs, which compare with == against the expected lists.
std::vector<std::pair<double, double>> xy(const std::vector<Point3>& points) {
    std::vector<std::pair<double, double>> out;
    for (const Point3& p : points) out.emplace_back(p.x, p.y);
    return out;
}
using XY = std::vector<std::pair<double, double>>;

// Inherits the figure, axes, render and recording target of the bar fixture and adds the area
// counterparts of its two helpers.
class AreaPlots : public BarPlots {
public:
    std::vector<AreaObject*> callArea(inputs_t in) {
        outputs_t out{std::make_shared<zelv::za_obj>()};
        areaBody(in, out);
        std::vector<GraphicsBase*> objects;
        objectsFromArgument(out[0], objects);
        std::vector<AreaObject*> areas;
        for (GraphicsBase* o : objects) areas.push_back(dynamic_cast<AreaObject*>(o));
        return areas;
    }
    // A segment is one unbroken run of points with an upper and a lower edge. The reference is
    // tied to the area's privateData, like the bar record above.
    static const std::vector<AreaSegment>& segments(AreaObject* a) {
        return dynamic_cast<const AreaData*>(a->privateData.get())->segments;
    }
};

TEST_F(AreaPlots, SeriesStackOnEachOtherAndSplitAtGaps) {
    const double two[] = {1, 2, 3, 1, 1, 1};
    std::vector<AreaObject*> h = callArea({std::make_shared<const zelv::za_obj>(two, 3L, 2L)});
    ASSERT_EQ(h.size(), 2u);
    ASSERT_EQ(segments(h[0]).size(), 1u);
    EXPECT_EQ(xy(segments(h[0])[0].upper), (XY{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(xy(segments(h[0])[0].lower), (XY{{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(xy(segments(h[1])[0].upper), (XY{{1, 2}, {2, 3}, {3, 4}}));
    EXPECT_EQ(xy(segments(h[1])[0].lower), (XY{{1, 1}, {2, 2}, {3, 3}}));
    // The range covers the band of this series alone, from its lowest lower edge 1 to its highest
    // upper edge 4, and not the base 0 under the stack.
    EXPECT_EQ(h[1]->ranges[1], (std::pair<double, double>{1, 4}));

    // A single point between gaps draws nothing; the run over 3..4 is one segment.
    AreaObject* g = callArea({row({1, NAN, 3, 4})}).at(0);
    ASSERT_EQ(segments(g).size(), 1u);
    EXPECT_EQ(xy(segments(g)[0].upper), (XY{{3, 3}, {4, 4}}));

    // Unsorted X: every series follows one ordering by X; the second stacks on the first by point.
    const double y[] = {3, 1, 2, 10, 20, 30};
    h = callArea({row({3, 1, 2}), std::make_shared<const zelv::za_obj>(y, 3L, 2L)});
    EXPECT_EQ(xy(segments(h[0])[0].upper), (XY{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(xy(segments(h[1])[0].upper), (XY{{1, 21}, {2, 32}, {3, 13}}));
    EXPECT_EQ(xy(segments(h[1])[0].lower), (XY{{1, 1}, {2, 2}, {3, 3}}));

    // Constant data on its base: limits one below and above.
    AreaObject* c = callArea({row({5, 5, 5}), graph_test::num(5)}).at(0);
    EXPECT_EQ(c->ranges[1], (std::pair<double, double>{4, 6}));
}

// Gaps: the series above a gap steps down to the stack below it and back up, over the whole gap;
// its own gaps end its runs without moving its lower edge below the series it sits on.
TEST_F(AreaPlots, EdgesStepAtTheGapsOfTheSeriesBelow) {
    // The lower series has its gap at x = 3. The upper one drops from 12 to 10 at x = 2, runs at
    // 10 to x = 4 and climbs there to 14, so x = 2 and x = 4 each appear twice in both edges.
    const double y[] = {1, 2, NAN, 4, 5, 10, 10, 10, 10, 10};
    std::vector<AreaObject*> h = callArea({std::make_shared<const zelv::za_obj>(y, 5L, 2L)});
    ASSERT_EQ(h.size(), 2u);
    ASSERT_EQ(segments(h[0]).size(), 2u);
    EXPECT_EQ(xy(segments(h[0])[0].upper), (XY{{1, 1}, {2, 2}}));
    EXPECT_EQ(xy(segments(h[0])[1].lower), (XY{{4, 0}, {5, 0}}));
    ASSERT_EQ(segments(h[1]).size(), 1u);
    EXPECT_EQ(xy(segments(h[1])[0].upper), (XY{{1, 11}, {2, 12}, {2, 10}, {3, 10}, {4, 10}, {4, 14}, {5, 15}}));
    EXPECT_EQ(xy(segments(h[1])[0].lower), (XY{{1, 1}, {2, 2}, {2, 0}, {3, 0}, {4, 0}, {4, 4}, {5, 5}}));

    // A gap of the upper series alone: its edge closes onto the series below, which stays whole.
    const double z[] = {1, 1, 1, 1, 1, 10, 10, NAN, 10, 10};
    h = callArea({std::make_shared<const zelv::za_obj>(z, 5L, 2L)});
    ASSERT_EQ(segments(h[1]).size(), 2u);
    EXPECT_EQ(xy(segments(h[1])[0].upper), (XY{{1, 11}, {2, 11}, {2, 1}}));
    // The lower edge repeats (2, 1) although it doesn't move there. Upper and lower keep the same
    // number of vertices, so that they pair up index by index.
    EXPECT_EQ(xy(segments(h[1])[0].lower), (XY{{1, 1}, {2, 1}, {2, 1}}));
    EXPECT_EQ(xy(segments(h[1])[1].upper), (XY{{4, 1}, {4, 11}, {5, 11}}));
    EXPECT_EQ(xy(segments(h[1])[1].lower), (XY{{4, 1}, {4, 1}, {5, 1}}));

    // One point between gaps is no run, with or without the steps it would take.
    const double w[] = {1, NAN, 1, NAN, 1, 1, NAN, 1, NAN, 1};
    h = callArea({std::make_shared<const zelv::za_obj>(w, 5L, 2L)});
    ASSERT_EQ(segments(h[1]).size(), 0u);
    // The limits still come from the values when nothing is drawn: 0 at the base and 1 + 1 = 2 on
    // top of the stack.
    EXPECT_EQ(h[1]->ranges[1], (std::pair<double, double>{0, 2}));
}

// The refused call is the first on these axes, so the count must be zero, and the pending flag
// must be set for the next call.
TEST_F(AreaPlots, ARefusedSeriesLeavesNoAreaOfTheCall) {
    axes->setProperty("NextPlot", text("add"));
    const double m[] = {1, 2, 3, 4};
    EXPECT_THROW(callArea({std::make_shared<const zelv::za_obj>(m, 2L, 2L), text("SeriesIndex"), graph_test::num(1.5)}),
                 std::invalid_argument);
    std::size_t n = 0;
    for (std::int32_t handle : HandleRegistry::instance().handles())
        if (dynamic_cast<AreaObject*>(HandleRegistry::instance().find(handle))) ++n;
    EXPECT_EQ(n, 0u);
    EXPECT_TRUE(axes->nextPlotPending);
}

TEST_F(AreaPlots, FacesRunDownToTheBase) {
    AreaObject* a = callArea({row({1, 2}), row({2, 3})}).at(0);
    drawAreaOn(render, a);
    EXPECT_FALSE(target.callsOf("triangles").empty());
    const auto loops = target.callsOf("lineLoop");
    ASSERT_EQ(loops.size(), 1u);
    ASSERT_EQ(loops[0].vertices.size(), 4u);
    // The outline follows the upper edge forwards and the lower edge backwards. Vertex 1 is the
    // last upper point, at 3, and vertex 2 lies straight below it on the base 0.
    EXPECT_EQ(loops[0].vertices[1].y, 3);
    EXPECT_EQ(loops[0].vertices[2].y, 0);
    target.clear();
    a->setProperty("Visible", text("off"));
    drawAreaOn(render, a);
    EXPECT_TRUE(target.callsOf("lineLoop").empty());
}

}  // namespace
