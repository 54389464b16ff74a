/*
 * Checks how plot3 and quiver calls build their objects, when quiver arrows are recomputed, and
 * what both send to a recording target. The fixture runs a function body and unpacks the created
 * objects from the output cell. A test may then store new property values, pass the same changes
 * to dispatchByTypeName so that the arrow geometry follows, and draw to count the recorded strips
 * and loops. Further tests cover clearing and view changes under NextPlot, refused calls, the
 * registered names and handlers, and the thinning of projected lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/line_objects.hpp"
#include "objects/marker_objects.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plot3d/plots3d.hpp"
#include "plotting/target_axes.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::row;
using graph_test::text;

const double nan = std::numeric_limits<double>::quiet_NaN();

// The values are given column by column and must number at least rows * cols, because the
// constructor receives a bare pointer and the two sizes.
value_ptr matrixOf(long rows, long cols, std::vector<double> values) {
    return std::make_shared<const zelv::za_obj>(values.data(), rows, cols);
}
value_ptr filled(long rows, long cols, double v) { return matrixOf(rows, cols, std::vector<double>(rows * cols, v)); }

std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// The geometry holds one vector per arrow point and axis, with one element per arrow. A slot that
// is not set reads as an empty vector, so the null pointer is never followed.
std::vector<double> slot(const QuiverObject& q, QuiverPoint p, int axis) {
    const value_ptr& v = q.geometry[quiverSlot(p, axis)];
    return v ? realElements(*v) : std::vector<double>{};
}

class Plots3d : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        graph_test::takeOutput();
        render.setSize(400, 300);
        render.cartesian_ = true;
        render.setClipPlanes(-100, 100, -100, 100, -100, 100);
        // Comes last so that nothing recorded during the set-up counts as drawing; some tests
        // require an entirely empty call list.
        target.clear();
    }
    void TearDown() override { graph_test::clearObjects(); }

    static std::vector<GraphicsBase*> objectsOf(const std::shared_ptr<zelv::za_obj>& cell) {
        std::vector<GraphicsBase*> objects;
        objectsFromArgument(cell, objects);
        return objects;
    }
    std::vector<LineObject*> plot3(inputs_t in) {
        outputs_t out{std::make_shared<zelv::za_obj>()};
        plot3Body(in, out);
        std::vector<LineObject*> lines;
        for (GraphicsBase* o : objectsOf(out[0])) lines.push_back(dynamic_cast<LineObject*>(o));
        return lines;
    }
    // Returns null when the cell holds no object or when its first object is not a quiver, so
    // callers check the pointer before they read the geometry.
    QuiverObject* quiver(inputs_t in, bool threeD = quiver2D) {
        outputs_t out{std::make_shared<zelv::za_obj>()};
        quiverBody(in, out, threeD);
        const std::vector<GraphicsBase*> objects = objectsOf(out[0]);
        return objects.empty() ? nullptr : dynamic_cast<QuiverObject*>(objects[0]);
    }
    std::vector<RecordingDrawTarget::Call> strips() const { return target.callsOf("lineStrip"); }
    // Counts strips and not calls, since one recorded call may carry many strips.
    std::size_t stripCount() const {
        std::size_t n = 0;
        for (const auto& c : strips()) n += c.counts.size();
        return n;
    }
    std::size_t markers() const {
        std::size_t n = 0;
        for (const auto& c : target.callsOf("lineLoop")) n += c.counts.size();
        return n;
    }

    RecordingDrawTarget target;
    OpenglRender render{target};
};

// In the table the head corners sit two thirds along the scaled arrow and one ninth of it to each
// side. The single arrow of length 0.9 thus has corners at (0.6, -0.1) and (0.6, 0.1), and the
// unscaled one of length 3 has them at (2, -1/3) and (2, 1/3). A trailing 0 switches the scaling
// off, while a trailing 2 gives twice the length found before the default 0.9 is applied.
TEST_F(Plots3d, ArrowGeometry) {
    struct Case {
        const char* what;
        inputs_t in;
        bool threeD;
        // Of the first arrow: start and tip, the two head corners, relative to the start.
        std::vector<double> start, tip, head1, head2;
        std::vector<double> xBounds;
    };
    const std::vector<Case> cases = {
        {"2-by-2 field: factor 0.45", {row({1, 2}), row({1, 2}), filled(2, 2, 1), filled(2, 2, 1)}, false,
         {1, 1}, {0.45, 0.45}, {0.35, 0.25}, {0.25, 0.35}, {1, 2.45}},
        {"a single arrow at 0.9", {num(0), num(0), num(1), num(0)}, false,
         {0, 0}, {0.9, 0}, {0.6, -0.1}, {0.6, 0.1}, {0, 0.9}},
        {"scale 2 doubles the automatic length", {num(0), num(0), num(1), num(0), num(2)}, false,
         {0, 0}, {2, 0}, {2 * 2.0 / 3, -2.0 / 9}, {2 * 2.0 / 3, 2.0 / 9}, {0, 2}},
        {"AutoScale off keeps the true length", {num(0), num(0), num(3), num(0), num(0)}, false,
         {0, 0}, {3, 0}, {2, -1.0 / 3}, {2, 1.0 / 3}, {0, 3}},
        {"all components zero", {filled(2, 2, 0), filled(2, 2, 0)}, false,
         {1, 1}, {0, 0}, {0, 0}, {0, 0}, {1, 2}},
        {"a vertical arrow in three dimensions", {num(0), num(0), num(0), num(0), num(0), num(1)}, true,
         {0, 0, 0}, {0, 0, 0.9}, {0.05, -0.05, 0.6}, {-0.05, 0.05, 0.6}, {-0.05, 0.05}},
    };
    for (const Case& c : cases) {
        graph_test::clearObjects();
        QuiverObject* q = quiver(c.in, c.threeD);
        ASSERT_NE(q, nullptr) << c.what;
        const int axes = c.threeD ? 3 : 2;
        for (int k = 0; k < axes; ++k) {
            // The table gives offsets from the start, so the start is subtracted from the tip and
            // the corners before comparing.
            const double s = slot(*q, quiverStart, k)[0];
            EXPECT_NEAR(s, c.start[k], 1e-12) << c.what << " axis " << k;
            EXPECT_NEAR(slot(*q, quiverTip, k)[0] - s, c.tip[k], 1e-12) << c.what << " axis " << k;
            EXPECT_NEAR(slot(*q, quiverHead1, k)[0] - s, c.head1[k], 1e-12) << c.what << " axis " << k;
            EXPECT_NEAR(slot(*q, quiverHead2, k)[0] - s, c.head2[k], 1e-12) << c.what << " axis " << k;
        }
        // The axis range comes from the computed arrows and not from the raw data. In the 2-by-2
        // field x reaches 2 + 0.45 = 2.45, and for the vertical arrow the head corners alone widen
        // x to -0.05 and 0.05.
        EXPECT_FALSE(q->rangeFromData) << c.what;
        EXPECT_NEAR(q->ranges[0].first, c.xBounds[0], 1e-12) << c.what;
        EXPECT_NEAR(q->ranges[0].second, c.xBounds[1], 1e-12) << c.what;
    }
}

// The shared factor follows the longest finite arrow. The NaN stands first in the first field and
// the infinity second in the other, so a search that started from the first element, or accepted
// infinity, would spoil the 0.45 of the remaining arrows.
TEST_F(Plots3d, TheLongestFiniteArrowScalesWhereverItStands) {
    // Arrow 1 is NaN; the others still share the factor of the 2-by-2 field.
    QuiverObject* q = quiver({row({1, 2}), row({1, 2}), matrixOf(2, 2, {nan, 1, 1, 1}), filled(2, 2, 1)});
    ASSERT_NE(q, nullptr);
    const std::vector<double> sx = slot(*q, quiverStart, 0), tx = slot(*q, quiverTip, 0);
    EXPECT_TRUE(std::isnan(tx[0]));
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(tx[i] - sx[i], 0.45, 1e-12) << i;
    // Infinite and NaN arrows do not count as the longest either.
    graph_test::clearObjects();
    q = quiver({row({1, 2}), row({1, 2}), matrixOf(2, 2, {1, INFINITY, 1, 1}), filled(2, 2, 1)});
    EXPECT_NEAR(slot(*q, quiverTip, 0)[0] - 1, 0.45, 1e-12);
}

// Starts are listed in column order, like the components: with three rows the first x is repeated
// three times while y runs through 1, 2, 3.
TEST_F(Plots3d, StartsSpanColumnsAndRowsOfTheComponents) {
    // X names the columns, Y the rows, of a 3-by-2 field.
    QuiverObject* q = quiver({row({10, 20}), row({1, 2, 3}), filled(3, 2, 0), filled(3, 2, 0)});
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(slot(*q, quiverStart, 0), (std::vector<double>{10, 10, 10, 20, 20, 20}));
    EXPECT_EQ(slot(*q, quiverStart, 1), (std::vector<double>{1, 2, 3, 1, 2, 3}));
    // quiver3(Z,U,V,W) with a vector Z: x = 1..numel(Z), y = 1.
    graph_test::clearObjects();
    q = quiver({row({5, 6, 7}), row({0, 0, 0}), row({0, 0, 0}), row({1, 1, 1})}, quiver3D);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(slot(*q, quiverStart, 0), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(slot(*q, quiverStart, 1), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(slot(*q, quiverStart, 2), (std::vector<double>{5, 6, 7}));
}

// The trailing 0 turns scaling off, so the tip equals the component and the expected numbers can
// be read directly. A change takes two steps: applyProperties stores the value, then
// dispatchByTypeName lets the geometry react to it.
TEST_F(Plots3d, DataOrScalingChangesRecomputeAndOthersDoNot) {
    QuiverObject* q = quiver({num(0), num(0), num(1), num(0), num(0)});
    ASSERT_NE(q, nullptr);
    const value_ptr before = q->geometry[quiverSlot(quiverTip, 0)];
    NameValueMap colour;
    colour.set("Color", text("r"));
    q->applyProperties(colour);
    dispatchByTypeName({q}, colour.entries);
    // Compares pointers, not values: a recomputation would store a new vector even if its numbers
    // were the same.
    EXPECT_EQ(q->geometry[quiverSlot(quiverTip, 0)], before);
    NameValueMap data;
    // The lower-case name must reach UData. With U = 3 both the tip and the upper x bound move to
    // 3.
    data.set("udata", num(3));
    q->applyProperties(data);
    dispatchByTypeName({q}, data.entries);
    EXPECT_EQ(slot(*q, quiverTip, 0), std::vector<double>{3});
    EXPECT_EQ(q->ranges[0].second, 3);
    NameValueMap head;
    head.set("MaxHeadSize", num(0));
    q->applyProperties(head);
    dispatchByTypeName({q}, head.entries);
    // A head size of 0 collapses the head, so its corner falls on the tip at 3.
    EXPECT_EQ(slot(*q, quiverHead1, 0), std::vector<double>{3});
}

// Changing XData by itself can leave it at odds with the components: two x values do not fit three
// columns, so nothing is drawn. Once three values are set again, the 2-by-3 field gives six arrows
// with a shaft and a head each, hence 12 strips.
TEST_F(Plots3d, SizesThatDisagreeDrawNothingUntilTheyAgree) {
    QuiverObject* q = quiver({row({1, 2, 3}), row({1, 2}), filled(2, 3, 1), filled(2, 3, 1)});
    ASSERT_NE(q, nullptr);
    q->GraphicsBase::setProperty("XData", row({1, 2}));
    dispatchByTypeName({q}, {{"XData", row({1, 2})}});
    drawQuiverOn(render, q);
    EXPECT_TRUE(target.calls().empty());
    q->GraphicsBase::setProperty("XData", row({4, 5, 6}));
    dispatchByTypeName({q}, {{"XData", row({4, 5, 6})}});
    drawQuiverOn(render, q);
    EXPECT_EQ(stripCount(), 12u);
    // An emptied component keeps the arrows of the last computation.
    q->GraphicsBase::setProperty("UData", filled(0, 0, 0));
    dispatchByTypeName({q}, {{"UData", filled(0, 0, 0)}});
    // The start of the first arrow is still the 4 set above, which shows that the empty component
    // did not wipe the geometry.
    EXPECT_EQ(slot(*q, quiverStart, 0)[0], 4);
}

// The order matters as well as the number: all shafts come before all heads. Without heads the
// four shafts remain, and a marker adds one loop per arrow.
TEST_F(Plots3d, ArrowsAreDrawnAsShaftsHeadsAndMarkers) {
    QuiverObject* q = quiver({filled(2, 2, 1), filled(2, 2, 1)});
    ASSERT_NE(q, nullptr);
    drawQuiverOn(render, q);
    // Four shafts of two points, four heads of three.
    std::vector<int> counts;
    for (const auto& c : strips()) counts.insert(counts.end(), c.counts.begin(), c.counts.end());
    EXPECT_EQ(counts, (std::vector<int>{2, 2, 2, 2, 3, 3, 3, 3}));
    EXPECT_EQ(markers(), 0u);
    target.clear();
    q->GraphicsBase::setProperty("ShowArrowHead", text("off"));
    q->GraphicsBase::setProperty("Marker", text("o"));
    drawQuiverOn(render, q);
    EXPECT_EQ(stripCount(), 4u);
    EXPECT_EQ(markers(), 4u);
    target.clear();
    q->GraphicsBase::setProperty("Visible", text("OFF"));
    drawQuiverOn(render, q);
    EXPECT_TRUE(target.calls().empty());
}

// Of five points, index 2 is kept and index 9 is dropped with a warning. The strip still joins all
// five points, and the second drawing repeats the marker but not the warning.
TEST_F(Plots3d, Plot3MarkerIndicesWarnOnceAndDrawTheKeptMarkers) {
    LineObject& line = *plot3({row({1, 2, 3, 4, 5}), row({1, 2, 3, 4, 5}), row({0, 0, 0, 0, 0}), text("o-"),
                               text("MarkerIndices"), row({2, 9})})[0];
    EXPECT_EQ(line.role, "Plot3");
    graph_test::takeOutput();
    drawPlot3SeriesOn(render, &line);
    EXPECT_EQ(markers(), 1u);
    EXPECT_EQ(graph_test::takeOutput(),
              "警告：'MarkerIndices' 属性包含无效的索引。将仅显示小于或等于数据点数目的索引的标记。\n");
    ASSERT_EQ(strips().size(), 1u);
    EXPECT_EQ(strips()[0].vertices.size(), 5u);
    target.clear();
    drawPlot3SeriesOn(render, &line);
    EXPECT_EQ(markers(), 1u);
    EXPECT_EQ(graph_test::takeOutput(), "");
}

// Shortening ZData to two values leaves x and y with four, and the strip must end after the second
// point.
TEST_F(Plots3d, Plot3ReadsNoFurtherThanTheShortestData) {
    LineObject& line = *plot3({row({1, 2, 3, 4}), row({1, 2, 3, 4}), row({1, 2, 3, 4})})[0];
    line.GraphicsBase::setProperty("ZData", row({1, 2}));
    drawPlot3SeriesOn(render, &line);
    ASSERT_EQ(strips().size(), 1u);
    EXPECT_EQ(strips()[0].vertices.size(), 2u);
}

// The 2-by-3 Z gives three lines in one call. Three children prove that the old line was removed
// once for the whole call: no clearing would leave four, and clearing before each line would leave
// one. Replacing also resets the view to (-37.5, 30), whereas "add" keeps both the children and
// the view that was set.
TEST_F(Plots3d, NextPlotReplaceClearsOnceAndSetsTheView) {
    Axis* axes = targetAxes(nullptr, cartesianAxesKind, true);
    plot3({row({1, 2}), row({1, 2}), row({1, 2})});
    axes->GraphicsBase::setProperty("View", row({0, 90}));
    const std::vector<LineObject*> lines = plot3({row({1, 2}), row({1, 2}), filled(2, 3, 1)});
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(axes->children.size(), 3u);
    EXPECT_EQ(axes->getDoubleVectorProperty("View"), (std::vector<double>{-37.5, 30}));
    EXPECT_TRUE(axes->nextPlotPending);
    axes->GraphicsBase::setProperty("NextPlot", text("add"));
    axes->GraphicsBase::setProperty("View", row({0, 90}));
    plot3({row({1, 2}), row({1, 2}), row({1, 2})});
    EXPECT_EQ(axes->children.size(), 4u);
    EXPECT_EQ(axes->getDoubleVectorProperty("View"), (std::vector<double>{0, 90}));
    // A refused call leaves the flag set again.
    EXPECT_NE(errorOf([&] { plot3({row({1, 2}), row({1, 2}), row({1, 2}), text("LineWidth"), num(-1)}); }), "");
    EXPECT_TRUE(axes->nextPlotPending);
    EXPECT_EQ(axes->children.size(), 4u);
}

// The arguments have to be checked before any axes are chosen, because choosing them could open a
// figure. Comparing the number of figures before and after shows that a failed call leaves none
// behind.
TEST_F(Plots3d, RefusedQuiverCallsMakeNoFigure) {
    const std::size_t before = HandleRegistry::instance().figureNumberList().size();
    EXPECT_EQ(errorOf([&] { quiver({filled(2, 2, 1), filled(3, 3, 1)}); }), "U 和 V 的大小必须相同。");
    EXPECT_EQ(errorOf([&] { quiver({filled(2, 2, 1), filled(2, 2, 1), text("r"), num(2)}); }), "参数-值对组不一致。");
    EXPECT_EQ(HandleRegistry::instance().figureNumberList().size(), before);
}

// The plain and the "builtin::" name must lead to the same function pointer, while quiver and
// quiver3 need different ones. Handler lookup depends on case, so "plot3" finds nothing where
// "Plot3" does. Quiver types also have an update handler, which recomputes their arrows; Plot3 has
// none.
TEST_F(Plots3d, RegisteredNamesHelpAndHandlers) {
    for (const char* name : {"plot3", "quiver", "quiver3"}) {
        zelv::BuiltinFunction plain = nullptr, qualified = nullptr;
        ASSERT_TRUE(zelv::lookup_shared_function(name, plain)) << name;
        ASSERT_TRUE(zelv::lookup_shared_function(std::string("builtin::") + name, qualified)) << name;
        EXPECT_EQ(plain, qualified) << name;
        EXPECT_NE(zelv::lookup_help(name), nullptr) << name;
    }
    // Helps go under the plain names only.
    std::string topics;
    zelv::list_builtin_help_keywords(topics);
    EXPECT_NE(topics.find("plot3\t"), std::string::npos);
    EXPECT_EQ(topics.find("builtin::"), std::string::npos);
    zelv::BuiltinFunction a = nullptr, b = nullptr;
    zelv::lookup_shared_function("quiver", a);
    zelv::lookup_shared_function("quiver3", b);
    EXPECT_NE(a, b);
    const TypeHandlerMap& map = TypeHandlerMap::instance();
    EXPECT_NE(map.find("Plot3"), nullptr);
    EXPECT_EQ(map.find("plot3"), nullptr);
    EXPECT_EQ(map.findUpdateHandler("Plot3"), nullptr);
    for (const char* key : {"Quiver", "Quiver3"}) {
        EXPECT_NE(map.find(key), nullptr) << key;
        EXPECT_NE(map.findUpdateHandler(key), nullptr) << key;
    }
}

}  // namespace

namespace {

// A point is kept when it lies at least one pixel in x or y from the last kept one, and the final
// point is kept regardless. For x = 0, 0.5, 1, 1.5, 2, 2.2 this keeps 0, 1 and 2, then 2.2 as the
// end. Around a NaN break the points on both sides and the break itself stay, so the gap keeps its
// exact edges; 0.3 is then dropped for being too close to 0.2.
TEST(ProjectedLines, KeepsPointsThatMoveAndBothSidesOfABreak) {
    using zelv::graph::Point3;
    const double gap = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<Point3> window;
        std::vector<std::size_t> kept;
    };
    const std::vector<Case> cases = {
        {"dense run: every second point moves a pixel", {{0, 0, 0}, {0.5, 0, 0}, {1, 0, 0}, {1.5, 0, 0}, {2, 0, 0}, {2.2, 0, 0}},
         {0, 2, 4, 5}},
        {"a step in y alone counts", {{0, 0, 0}, {0, 0.4, 0}, {0, 1.2, 0}, {0, 1.3, 0}}, {0, 2, 3}},
        {"a break keeps its neighbours", {{0, 0, 0}, {0.1, 0, 0}, {gap, gap, 0}, {0.2, 0, 0}, {0.3, 0, 0}, {0.4, 0, 0}},
         {0, 1, 2, 3, 5}},
        {"one point", {{3, 3, 0}}, {0}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(zelv::graph::keepMovingPoints(c.window, 1.0), c.kept) << c.what;
}

}  // namespace
