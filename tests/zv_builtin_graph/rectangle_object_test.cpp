/*
 * Checks how a rectangle object validates, stores and draws its properties. Values enter through
 * setProperty, which either stores them or throws and leaves the old state, and they are read back
 * through the typed getters, the axis ranges and the style record. The drawing tests extend the
 * same fixture with a renderer on a recording target, so a rectangle can be followed from its
 * properties to the primitives it issues. Fresh axes with a known colour order are made for each
 * test, and the objects hanging from them are left to the fixture to delete.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/rectangle_object.hpp"
#include "objects/value_text.hpp"
#include "plot2d/rectangle_draw.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::text;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Makes an n-by-1 value, the counterpart of rowValue, for the checks that tell a column from a
// row.
value_ptr column(const std::vector<double>& v) {
    return std::make_shared<const zelv::za_obj>(v.data(), static_cast<long>(v.size()), 1L);
}
// The cast gives the null pointer a type, so that this is a 0-by-0 array of doubles.
value_ptr emptyValue() { return std::make_shared<const zelv::za_obj>(static_cast<const double*>(nullptr), 0, 0); }

class Rectangles : public ::testing::Test {
protected:
    void SetUp() override {
        std::tie(figure, axes) = graph_test::freshAxes();
        // Three distinct rows, so that a shifted row index shows.
        const std::vector<double> order{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
        // The data is stored column by column, so row 1 is 0.1 0.4 0.7, row 2 is 0.2 0.5 0.8 and
        // row 3 is 0.3 0.6 0.9.
        axes->setProperty("ColorOrder", std::make_shared<const zelv::za_obj>(order.data(), 3L, 3L));
    }
    void TearDown() override { graph_test::clearObjects(); }
    RectangleObject* make() { return new RectangleObject(axes->handle, "Rectangle", "Rectangle"); }

    Figure* figure = nullptr;
    Axes* axes = nullptr;
};

TEST_F(Rectangles, RefusedValuesKeepTheStoredOnes) {
    struct Case {
        const char* name;
        value_ptr value;
        std::string error;
    };
    const std::string rgb = "RGB 三元组无效。指定由 0 到 1 之间的值组成的三元素向量。";
    const std::string curvature = "Curvature 必须是 [0 1] 范围内的双精度类型标量或 1x2 向量。";
    const std::string series = "当指定 SeriesIndex 为数值时应为大于 0 的整数。";
    // An empty error text means the value is accepted. Position takes a column as well as a row,
    // while Curvature takes a scalar or a 1-by-2 row and refuses a column of two. The lower-case
    // names show that property names match regardless of case.
    const std::vector<Case> cases{
        {"Position", rowValue({1, 2, 3}), "值必须为包含 4 个元素的向量。"},
        {"Position", rowValue({0, 0, -1, 1}), "矩形的宽度和高度不能小于 0。"},
        {"Position", rowValue({0, 0, inf, 1}), "值必须为有限数值"},
        {"position", rowValue({nan, 0, 1, 1}), "值必须为有限数值"},
        {"Position", column({1, 2, 3, 4}), ""},
        {"Curvature", emptyValue(), curvature},
        {"Curvature", rowValue({0.1, 0.2, 0.3}), curvature},
        {"Curvature", column({0.1, 0.2}), curvature},
        {"Curvature", num(0.5), ""},
        {"Curvature", rowValue({0.2, 0.4}), ""},
        {"LineWidth", num(0), "LineWidth 值应为大于 0 的有限数值。"},
        {"LineWidth", num(inf), "LineWidth 值应为大于 0 的有限数值。"},
        {"EdgeColor", rowValue({nan, 0, 0}), rgb},
        {"facecolor", rowValue({0, nan, 0}), rgb},
        {"FaceColor", text("none"), ""},
        {"SeriesIndex", num(0), series},
        {"SeriesIndex", num(-1), series},
        {"SeriesIndex", num(nan), series},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " -> " + c.error);
        // A new rectangle for each case, so the values checked after a refusal are the defaults
        // and not left from the case before.
        RectangleObject* r = make();
        std::string error;
        try {
            r->setProperty(c.name, c.value);
        } catch (const std::invalid_argument& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error);
        if (!c.error.empty()) {
            EXPECT_EQ(r->getDoubleVectorProperty("Position"), (std::vector<double>{0, 0, 1, 1}));
            EXPECT_EQ(r->getDoubleVectorProperty("EdgeColor"), (std::vector<double>{0, 0, 0}));
            EXPECT_EQ(r->getDoubleProperty("LineWidth"), 1);
            EXPECT_EQ(r->getStringProperty("FaceColor"), "none");
            // The lower bound of the x range is still infinite, so a refused Position has not
            // widened the ranges before being turned down.
            EXPECT_TRUE(std::isinf(r->ranges[0].first));
        }
    }
}

TEST_F(Rectangles, EdgeColorFollowsTheColorOrderWhileAuto) {
    RectangleObject* r = make();
    EXPECT_EQ(r->getDoubleVectorProperty("EdgeColor"), (std::vector<double>{0, 0, 0}));
    // Until SeriesIndex is set the automatic edge is black; from then on it takes the row of the
    // colour order with that index.
    r->setProperty("SeriesIndex", num(2));
    EXPECT_EQ(r->getDoubleVectorProperty("EdgeColor"), (std::vector<double>{0.2, 0.5, 0.8}));
    EXPECT_EQ(r->getStringProperty("EdgeColorMode"), "auto");
    // The index wraps around the three rows: (4 - 1) mod 3 is 0, which is the first row.
    r->setProperty("SeriesIndex", num(4));
    EXPECT_EQ(r->getDoubleVectorProperty("EdgeColor"), (std::vector<double>{0.1, 0.4, 0.7}));

    // A colour of its own makes the mode manual, and the colour order no longer applies.
    r->setProperty("EdgeColor", rowValue({1, 0, 0}));
    EXPECT_EQ(r->getStringProperty("EdgeColorMode"), "manual");
    r->setProperty("SeriesIndex", num(3));
    EXPECT_EQ(r->getDoubleVectorProperty("EdgeColor"), (std::vector<double>{1, 0, 0}));
    // Going back to auto recomputes the colour at once, from the SeriesIndex 3 that was stored
    // while the mode was manual.
    r->setProperty("EdgeColorMode", text("auto"));
    EXPECT_EQ(r->getDoubleVectorProperty("EdgeColor"), (std::vector<double>{0.3, 0.6, 0.9}));
}

TEST_F(Rectangles, PositionsOnlyWidenTheRanges) {
    RectangleObject* r = make();
    r->setProperty("Position", rowValue({0, 0, 1, 1}));
    r->setProperty("Position", rowValue({5, 5, 1, 1}));
    // The ranges are the union of all positions so far: 0 to 1 from the first and 5 to 6 from the
    // second give 0 to 6. Position itself holds just the last one.
    EXPECT_EQ(r->ranges[0], (std::pair<double, double>{0, 6}));
    EXPECT_EQ(r->ranges[1], (std::pair<double, double>{0, 6}));
    EXPECT_EQ(r->getDoubleVectorProperty("Position"), (std::vector<double>{5, 5, 1, 1}));
    // An unknown name is reported by the return value, not by an exception.
    EXPECT_FALSE(r->setProperty("NoSuchProperty", num(1)));
}

TEST_F(Rectangles, DrawStyleCarriesFaceAndEdge) {
    RectangleObject* r = make();
    DrawRecord d = r->lineStyleRecord();
    // Asserted rather than expected, because the lines below dereference the three pointers.
    ASSERT_TRUE(d.style.faceColor && d.style.faceAlpha && d.style.edgeColor);
    EXPECT_EQ(textOf(*d.style.faceColor).value_or(""), "none");
    EXPECT_EQ(numbersOf(*d.style.faceAlpha), (std::vector<double>{1}));
    EXPECT_EQ(numbersOf(*d.style.edgeColor), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(d.lineStyle, "-");
    EXPECT_EQ(d.lineWidth, 1);

    r->setProperty("FaceColor", rowValue({0, 1, 0}));
    r->setProperty("LineStyle", text("--"));
    r->setProperty("LineWidth", num(2.5));
    d = r->lineStyleRecord();
    EXPECT_EQ(numbersOf(*d.style.faceColor), (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(d.lineStyle, "--");
    EXPECT_EQ(d.lineWidth, 2.5);
}

}  // namespace

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::text;

// The handler on the recording target, in a cartesian axes box [0 10] x [0 10].
class RectangleDrawing : public Rectangles {
protected:
    void SetUp() override {
        // The base fixture goes first, since it makes the axes that the rectangles hang from.
        Rectangles::SetUp();
        render.setSize(400, 300);
        render.cartesian_ = true;
        render.setClipPlanes(0, 10, 0, 10, -10, 10);
        render.cameraPosition_ = {0, 0, 1};
        // Drops whatever the set-up recorded, because the tests count calls and also expect none
        // at all.
        target.clear();
    }
    // Declared before the renderer that is built on it: members are constructed in this order and
    // destroyed in reverse, so the target outlives the renderer.
    RecordingDrawTarget target;
    OpenglRender render{target};
};

TEST_F(RectangleDrawing, FaceEdgeAndCurvatureReachTheTarget) {
    RectangleObject* r = make();
    r->setProperty("Position", rowValue({1, 1, 4, 2}));
    // FaceColor "none": only the outline, in the edge colour.
    drawRectangleOn(render, r);
    EXPECT_TRUE(target.callsOf("triangleFan").empty());
    ASSERT_EQ(target.callsOf("lineLoop").size(), 1u);
    EXPECT_EQ(target.callsOf("lineLoop")[0].vertices.size(), 4u);

    target.clear();
    r->setProperty("FaceColor", rowValue({1, 0, 0}));
    r->setProperty("FaceAlpha", num(0.5));
    r->setProperty("Curvature", rowValue({1, 1}));
    drawRectangleOn(render, r);
    ASSERT_EQ(target.callsOf("triangleFan").size(), 1u);
    // Curvature [1 1] rounds all four corners with 21 points each, which makes 84 vertices instead
    // of the 4 of a sharp rectangle.
    EXPECT_EQ(target.callsOf("triangleFan")[0].vertices.size(), 84u);
    bool faceColour = false;
    // FaceAlpha travels as the fourth component of the colour call, so the search is for red with
    // 0.5 behind it.
    for (const auto& c : target.callsOf("color"))
        if (c.args == std::vector<double>{1, 0, 0, 0.5}) faceColour = true;
    EXPECT_TRUE(faceColour);
    EXPECT_EQ(target.callsOf("lineLoop").size(), 1u);

    target.clear();
    r->setProperty("Visible", text("off"));
    drawRectangleOn(render, r);
    EXPECT_TRUE(target.calls().empty());
}

TEST_F(RectangleDrawing, ShapesTheChecksWouldRefuseDrawNothing) {
    // Stored past the checks: the handler reads no element that is not there.
    RectangleObject* r = make();
    r->setProperty("FaceColor", rowValue({1, 0, 0}));
    // The qualified call bypasses the override in RectangleObject and with it the checks, so a
    // value that setProperty would refuse gets stored.
    r->GraphicsBase::setProperty("Curvature", rowValue({0.2, 0.4, 0.6}));
    drawRectangleOn(render, r);
    EXPECT_TRUE(target.calls().empty());
    // One element is a valid curvature, so the three-element Position below is now the only reason
    // to draw nothing.
    r->GraphicsBase::setProperty("Curvature", rowValue({0.5}));
    r->GraphicsBase::setProperty("Position", rowValue({1, 1, 4}));
    drawRectangleOn(render, r);
    EXPECT_TRUE(target.calls().empty());
    // With both shapes usable the same object draws again, which shows that the empty recordings
    // came from the shapes and not from some other state.
    r->GraphicsBase::setProperty("Position", rowValue({1, 1, 4, 2}));
    drawRectangleOn(render, r);
    EXPECT_EQ(target.callsOf("triangleFan").size(), 1u);
}

}  // namespace
