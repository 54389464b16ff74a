// The histogram builtins' objects on the recording target: the outline a histogram keeps for each
// display style and orientation, what its handler and hist's handler draw, and what they skip.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/histogram_objects.hpp"
#include "objects/value_text.hpp"
#include "plot2d/histogram_plots.hpp"
#include "plot2d/statistic_draw.hpp"
#include "plotting/name_value.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::text;

class HistogramPlots : public ::testing::Test {
protected:
    // std::tie assigns both pointers from what freshAxes returns. The camera looks along z, and
    // the clip box of 0 to 10 in x and y holds the bars drawn below, whose corners go no further
    // than 3.5. The target is cleared last, so a test starts with no recorded calls.
    void SetUp() override {
        std::tie(figure, axes) = graph_test::freshAxes();
        render.setSize(400, 300);
        render.cartesian_ = true;
        render.setClipPlanes(0, 10, 0, 10, -10, 10);
        render.cameraPosition_ = {0, 0, 1};
        target.clear();
    }
    void TearDown() override { graph_test::clearObjects(); }

    value_ptr axesArgument() const { return handleValueOf(*axes); }

    // histogram(ax, args...) and its object.
    HistogramObject* histogram(std::vector<value_ptr> args) {
        inputs_t in{axesArgument()};
        in.insert(in.end(), args.begin(), args.end());
        outputs_t out{std::make_shared<zelv::za_obj>()};
        histogramBody(in, out);
        HistogramObject* made = nullptr;
        // The object is looked up among the axes' children rather than read from the output. The
        // last histogram in the list wins, and null means that there was none.
        for (std::int32_t c : axes->children)
            if (auto* h = dynamic_cast<HistogramObject*>(HandleRegistry::instance().find(c))) made = h;
        return made;
    }
    // A change takes two steps: the object takes the properties, then applyHistogramChanges gets
    // the same entries. The outline and ranges are read after both.
    void set(HistogramObject* h, const char* name, const value_ptr& value) {
        NameValueMap m;
        m.set(name, value);
        h->applyProperties(m);
        applyHistogramChanges({h}, m.entries);
    }
    // The cast is to a reference, so private data of another type throws std::bad_cast instead of
    // yielding null.
    static const HistogramPrivateData& shapes(const HistogramObject* h) {
        return dynamic_cast<const HistogramPrivateData&>(*h->privateData);
    }
    std::vector<std::size_t> sizes(const std::string& op) const {
        std::vector<std::size_t> n;
        for (const auto& c : target.callsOf(op)) n.push_back(c.vertices.size());
        return n;
    }
    // A zero speaks for the listed primitives alone, so one that the drawing starts to use has to
    // join the list.
    std::size_t drawCalls() const {
        std::size_t n = 0;
        for (const char* op : {"triangles", "lineLoop", "lineStrip", "lines", "meshPolygon", "meshLines", "polygon"})
            n += target.callsOf(op).size();
        return n;
    }

    Figure* figure = nullptr;
    Axes* axes = nullptr;
    // Declared before render, whose initialiser takes it: members are constructed in this order.
    RecordingDrawTarget target;
    OpenglRender render{target};
};

TEST_F(HistogramPlots, BarsAndStairsFollowTheDisplayStyle) {
    // One, two and three values fall in the bins around 1, 2 and 3, so each bar can be told by its
    // height.
    HistogramObject* h = histogram({rowValue({1, 2, 2, 3, 3, 3})});
    ASSERT_NE(h, nullptr);
    // Bars: one four-corner face per bin, filled and outlined.
    EXPECT_EQ(shapes(h).faces.size(), 3u);
    // With four corners per bar, index 5 is the second corner of the second bar: its left edge 1.5
    // at its count 2.
    EXPECT_EQ(shapes(h).vertices[5], (std::vector<double>{1.5, 2}));
    drawHistogramOn(render, h);
    ASSERT_EQ(target.callsOf("meshPolygon").size(), 1u);
    // The call's first argument is the key of the recorded batch. Its counts hold the corners per
    // face, so one call carries the three bars.
    EXPECT_EQ(target.batch(target.callsOf("meshPolygon").at(0).args.at(0)).counts, (std::vector<int>{4, 4, 4}));
    ASSERT_EQ(target.callsOf("meshLines").size(), 1u);

    set(h, "DisplayStyle", text("stairs"));
    // Two points per bin at its count, plus a drop to zero at either end: 2 * 3 + 2 = 8 points in
    // one open path.
    const std::vector<std::vector<double>> stairs = {{0.5, 0}, {0.5, 1}, {1.5, 1}, {1.5, 2},
                                                     {2.5, 2}, {2.5, 3}, {3.5, 3}, {3.5, 0}};
    EXPECT_EQ(shapes(h).vertices, stairs);
    ASSERT_EQ(shapes(h).faces.size(), 1u);
    target.clear();
    drawHistogramOn(render, h);
    EXPECT_EQ(sizes("lineStrip"), (std::vector<std::size_t>{8}));
    EXPECT_TRUE(target.callsOf("meshPolygon").empty());

    set(h, "Orientation", text("horizontal"));
    // Turning the histogram swaps the coordinates, so (0.5, 1) becomes (1, 0.5). The ranges swap
    // too, with the counts 0 to 3 now along x.
    EXPECT_EQ(shapes(h).vertices[1], (std::vector<double>{1, 0.5}));
    EXPECT_EQ(h->ranges[1], (std::pair<double, double>{0.5, 3.5}));
    EXPECT_EQ(h->ranges[0], (std::pair<double, double>{0, 3}));
}

// Infinite outer edges are drawn a little past the finite ones, at either end.
TEST_F(HistogramPlots, InfiniteOuterEdgesAreDrawnPastTheFiniteOnes) {
    const double inf = std::numeric_limits<double>::infinity();
    // One value per bin: -5 and 9 fall in the two unbounded ones.
    HistogramObject* h = histogram({rowValue({-5, 0.5, 1.5, 9}), text("BinEdges"), rowValue({-inf, 0, 1, 2, inf})});
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->getDoubleVectorProperty("BinCounts"), (std::vector<double>{1, 1, 1, 1}));
    // The finite edges end at 0 and 2, and both ends reach 2.35 further: 0 - 2.35 and 2 + 2.35.
    EXPECT_DOUBLE_EQ(shapes(h).vertices.front()[0], -2.35);
    EXPECT_DOUBLE_EQ(shapes(h).vertices.back()[0], 4.35);
    EXPECT_EQ(h->ranges[0], (std::pair<double, double>{-2.35, 4.35}));
}

TEST_F(HistogramPlots, InvisibleObjectsDrawNothing) {
    HistogramObject* h = histogram({rowValue({1, 2, 3})});
    set(h, "Visible", text("off"));
    drawHistogramOn(render, h);
    EXPECT_EQ(drawCalls(), 0u);

    // hist(ax, 1:10, [1 2 4]) with no output: the bar patch and the centre markers.
    inputs_t in{axesArgument(), rowValue({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), rowValue({1, 2, 4})};
    outputs_t out{zelv::za_obj::make_void(1)};
    histBody(in, out);
    std::vector<GraphicsBase*> made;
    for (std::int32_t c : axes->children)
        if (GraphicsBase* o = HandleRegistry::instance().find(c); o && o->role == "Hist") made.push_back(o);
    ASSERT_EQ(made.size(), 2u);
    for (GraphicsBase* o : made) {
        // Each object is drawn once while visible, so the zero that follows can't come from an
        // object with nothing to draw.
        target.clear();
        drawHistOn(render, o);
        EXPECT_GT(drawCalls(), 0u) << o->typeName;
        // The qualified call runs the base class's setter directly, passing by any override in the
        // object's own class.
        o->GraphicsBase::setProperty("Visible", text("off"));
        target.clear();
        drawHistOn(render, o);
        EXPECT_EQ(drawCalls(), 0u) << o->typeName;
    }
}

}  // namespace
