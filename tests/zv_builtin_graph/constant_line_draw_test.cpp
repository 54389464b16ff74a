/*
 * Checks where constant lines and their labels are painted, without a real window. The label tests
 * call the placement functions directly with made-up text extents, so every pixel position can be
 * worked out by hand. The drawing tests build a line object on fixed axes, pass it to
 * drawConstantLineOn and read the result from the calls gathered by a recording target. Window y
 * grows upwards, positions are cut to whole pixels, and a projection scale of 20 turns data
 * coordinates into window ones, which the expected numbers rely on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/line_objects.hpp"
#include "objects/polar_axes.hpp"
#include "objects/value_text.hpp"
#include "plot2d/constant_line_draw.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"
#include "text/text_measure.hpp"

namespace {

using namespace zelv::graph;
using graph_test::row;
using graph_test::text;

// Builds a 1-by-n string array, one element per label line. An empty vector gives a label with no
// lines, which is not the same as one line holding an empty text.
graph_test::value strings(const std::vector<std::string>& texts) {
    auto* m = new zelv::matrix<std::string>(1, static_cast<long>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) (*m)(static_cast<long>(i)) = texts[i];
    return std::make_shared<const zelv::za_obj>(zelv::ZA_STRING, m);
}

// Makes a text extent by hand, so the placement tests do not depend on any font. A negative
// descent means that the text reaches below its baseline.
TextExtent extent(double w, double h, double d = 0) {
    TextExtent e;
    e.width = w;
    e.height = h;
    e.descent = d;
    return e;
}

TEST(ConstantLineLabels, TextureSizesArePowersOfTwoOfTheRoundedSize) {
    struct Case {
        double size;
        int texture;
    };
    const Case cases[] = {{1.4, 1}, {9.6, 16}, {16.4, 16}, {16.6, 32}, {0.3, 1}};
    for (const Case& c : cases) {
        const TextRecord r = constantLineLabelRecord({}, 100, 200, extent(c.size, c.size), 0);
        EXPECT_EQ(r.textRect[2], c.texture) << "width " << c.size;
        EXPECT_EQ(r.textRect[3], c.texture) << "height " << c.size;
        EXPECT_EQ(r.boxRect[2], static_cast<int>(std::ceil(c.size))) << c.size;
    }
}

TEST(ConstantLineLabels, PlacementByAlignment) {
    // w 30.5, h 12.25, descent -3; the anchor P at (100.7, 200.9).
    const TextExtent e = extent(30.5, 12.25, -3);
    // The expected numbers follow from P by adding or taking off the extent and a 2 px gap, then
    // dropping the fraction. For a turned label at the top, y is 200.9 - 30.5 - 2 = 168.4, so 168,
    // and the anchor is x plus the height, 100 + 12.25. For a horizontal line with the label on
    // top, y is 200.9 + 3 = 203.9, so 203, because the negative descent lifts the text.
    struct Case {
        int axis;
        const char* horizontal;
        const char* vertical;
        // When this is false on a vertical line, the label stays horizontal and its text width,
        // not its height, decides x: 100.7 - 30.5 = 70.2, so 70.
        bool aligned;
        // offset is the shift of one line within a label of several lines; 12 is the height 12.25
        // rounded. On a turned label it moves x to the right, and on a horizontal line it moves y
        // up, as in 164, 176 and 188 for three lines.
        int lines, offset;
        int x, y;          // boxes
        double anchorX;    // anchor x (its y is the boxes' y)
        double rotation;
    };
    const Case cases[] = {
        // Vertical lines along the line: turned, anchor shifted by the height.
        {0, "right", "top", true, 1, 0, 100, 168, 112.25, 90},
        {0, "right", "top", true, 2, 12, 112, 168, 124.25, 90},
        {0, "left", "top", true, 2, 0, 76, 168, 88.25, 90},
        {0, "center", "middle", true, 1, 0, 94, 185, 106.25, 90},
        {0, "right", "bottom", true, 1, 0, 100, 202, 112.25, 90},
        {0, "right", "Other", true, 1, 0, 100, 202, 112.25, 90},
        // Horizontal labels of vertical lines.
        {0, "left", "top", false, 1, 0, 70, 186, 68, 0},
        {0, "center", "top", false, 1, 0, 85, 186, 85, 0},
        {0, "RIGHT", "middle", false, 1, 0, 100, 194, 102, 0},
        // Horizontal lines: never turned.
        {1, "right", "top", true, 1, 0, 68, 203, 68, 0},
        {1, "left", "top", true, 1, 0, 102, 203, 102, 0},
        {1, "center", "middle", true, 1, 0, 85, 194, 85, 0},
        {1, "right", "bottom", true, 3, 0, 68, 164, 68, 0},
        {1, "right", "bottom", true, 3, 12, 68, 176, 68, 0},
        {1, "right", "bottom", true, 3, 24, 68, 188, 68, 0},
    };
    // "RIGHT" and "Other" are in the table on purpose: alignment names are matched without regard
    // to case, and an unknown vertical name is placed like "bottom".
    for (const Case& c : cases) {
        ConstantLineLabelStyle s;
        s.interceptAxis = c.axis;
        s.horizontal = c.horizontal;
        s.vertical = c.vertical;
        s.aligned = c.aligned;
        s.lineCount = c.lines;
        const TextRecord r = constantLineLabelRecord(s, 100.7, 200.9, e, c.offset);
        const std::string what = std::string(c.axis ? "yline " : "xline ") + c.horizontal + " " + c.vertical +
                                 (c.aligned ? " aligned" : "") + " offset " + std::to_string(c.offset);
        EXPECT_EQ(r.boxRect[0], c.x) << what;
        EXPECT_EQ(r.boxRect[1], c.y) << what;
        EXPECT_EQ(r.textRect[0], c.x) << what;
        EXPECT_EQ(r.textRect[1], c.y) << what;
        EXPECT_EQ(r.boxOrigin[0], c.anchorX) << what;
        EXPECT_EQ(r.boxOrigin[1], c.y) << what;
        EXPECT_EQ(r.rotation, c.rotation) << what;
    }
}

// The line's own value, 5, gives one coordinate and the limits 2 to 6 of the other axis give the
// second. In these cases a vertical line goes by the vertical alignment alone (top 6, middle 4,
// bottom 2) and a horizontal line by the horizontal one.
TEST(ConstantLineLabels, AnchorOnTheOtherAxisLimits) {
    const std::vector<double> lim{2, 6};
    struct Case {
        int axis;
        const char* horizontal;
        const char* vertical;
        double x, y;
    };
    const Case cases[] = {
        {0, "right", "top", 5, 6},   {0, "left", "middle", 5, 4}, {0, "right", "bottom", 5, 2},
        {1, "right", "top", 6, 5},   {1, "center", "top", 4, 5},  {1, "left", "bottom", 2, 5},
    };
    for (const Case& c : cases) {
        ConstantLineLabelStyle s;
        s.interceptAxis = c.axis;
        s.horizontal = c.horizontal;
        s.vertical = c.vertical;
        double x = 0, y = 0;
        constantLineLabelAnchor(s, 5, lim, x, y);
        EXPECT_EQ(x, c.x) << c.axis << c.horizontal << c.vertical;
        EXPECT_EQ(y, c.y) << c.axis << c.horizontal << c.vertical;
    }
}

// Holds one figure with Cartesian axes and a renderer that writes to the recording target, so that
// tests can read back each draw call.
class ConstantLineDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        render.setSize(400, 300);
        render.cartesian_ = true;
        // The clip range reaches beyond the axes limits of 0 to 10 on both sides, so the ends of
        // the lines lie inside it.
        render.setClipPlanes(-10, 20, -10, 20, -1, 1);
        // With this scale the point (3, 10) projects to (60, 200) and (10, 4) to (200, 80), the
        // numbers used in the label test.
        target.setProjectionScale(20);
        figure = new Figure(0);
        axes = new Axes(figure->handle, "Axes", true);
        // Held, so that a second line does not reset the axes and delete the first.
        axes->GraphicsBase::setProperty("NextPlot", text("add"));
        // Both limits are fixed here because the ends of every line are taken from them.
        axes->setProperty("XLim", row({0, 10}));
        axes->setProperty("YLim", row({0, 10}));
        // Drops whatever was recorded during the set-up, so that each test counts only its own
        // calls.
        target.clear();
    }
    void TearDown() override { graph_test::clearObjects(); }

    // Makes a line from its type name, whose first letter also decides the intercept axis: "Xline"
    // crosses the x axis at value. A parent of 0 stands for the fixture's own axes; other parents
    // let a test place the line where it must not be drawn.
    ConstantLineObject* line(const char* type, double value, const std::vector<std::string>& label,
                             std::int32_t parent = 0) {
        auto* l = new ConstantLineObject(parent ? parent : axes->handle, "ConstantLine", type);
        l->setProperty("InterceptAxis", text(type[0] == 'X' ? "x" : "y"));
        l->setProperty("Value", graph_test::num(value));
        l->setProperty("Label", strings(label));
        return l;
    }
    // Reduces each recorded line strip to its x and y values; z is dropped because these tests do
    // not look at it.
    std::vector<std::vector<std::pair<double, double>>> strips() const {
        std::vector<std::vector<std::pair<double, double>>> out;
        for (const auto& c : target.callsOf("lineStrip")) {
            out.emplace_back();
            for (const Point3& p : c.vertices) out.back().emplace_back(p.x, p.y);
        }
        return out;
    }
    // The label tests measure with this font to predict positions, so it has to agree with the
    // font that the line object uses by default. If that default changes, the predicted widths no
    // longer fit.
    static GraphFont labelFont() {
        GraphFont f;
        f.fontName = "Source Han Sans CN Regular";
        f.fontSize = 10;
        return f;
    }

    // Must stay ahead of render, which is initialised with it: members are built in the order of
    // their declaration and destroyed in reverse, so the target outlives the renderer.
    RecordingDrawTarget target;
    OpenglRender render{target};
    Figure* figure = nullptr;
    Axes* axes = nullptr;
};

using Strip = std::vector<std::pair<double, double>>;

TEST_F(ConstantLineDrawing, LineSpansTheLimitsInEffectAtEveryPaint) {
    ConstantLineObject* x = line("Xline", 3, {});
    ConstantLineObject* y = line("Yline", 4, {});
    drawConstantLineOn(render, x);
    drawConstantLineOn(render, y);
    // A vertical line takes its ends from YLim and a horizontal one from XLim, each keeping its
    // own value as the other coordinate.
    EXPECT_EQ(strips(), (std::vector<Strip>{{{3, 0}, {3, 10}}, {{0, 4}, {10, 4}}}));
    // No label: no text and no window space.
    EXPECT_TRUE(target.callsOf("text").empty());
    EXPECT_TRUE(target.callsOf("enterWindowSpace").empty());

    target.clear();
    // Only the axes change here and the line objects are left alone. The new ends show that limits
    // are looked up while painting and not stored when the line is made.
    axes->setProperty("YLim", row({2, 5}));
    axes->setProperty("XLim", row({-1, 8}));
    drawConstantLineOn(render, x);
    drawConstantLineOn(render, y);
    EXPECT_EQ(strips(), (std::vector<Strip>{{{3, 2}, {3, 5}}, {{-1, 4}, {8, 4}}}));
}

TEST_F(ConstantLineDrawing, LabelLinesGoOutInWindowSpaceBeforeTheLine) {
    ConstantLineObject* x = line("Xline", 3, {"ab", "cd"});
    drawConstantLineOn(render, x);
    // Every label line before the line.
    std::size_t lastText = 0, lineAt = 0;
    // After the loop, lastText is the index of the last text call and lineAt that of the line
    // strip, so a single comparison proves that no text follows the line.
    for (std::size_t i = 0; i < target.calls().size(); ++i) {
        if (target.calls()[i].op == "text") lastText = i;
        if (target.calls()[i].op == "lineStrip") lineAt = i;
    }
    EXPECT_GT(lineAt, lastText);
    const auto texts = target.callsOf("text");
    ASSERT_EQ(texts.size(), 2u);
    const TextExtent a = measureText("ab", labelFont());
    // P = (3, 10) projected: (60, 200); the first line turned at x 60, its top 2 px below P.
    EXPECT_EQ(texts[0].texts, std::vector<std::string>{"ab"});
    EXPECT_EQ(texts[0].args[0], 60);
    // Turned by 90 degrees, the text runs upwards, so its width is taken off the y of P, together
    // with the 2 px gap.
    EXPECT_EQ(texts[0].args[1], std::trunc(200 - a.width - 2));
    EXPECT_EQ(texts[0].args[2], 90);
    // The label takes the line's colour.
    EXPECT_NEAR(texts[0].args[3], 0.15, 1e-12);
    // The second line one rounded height further right.
    EXPECT_EQ(texts[1].texts, std::vector<std::string>{"cd"});
    // The pitch between the lines is the rounded height, the same step that the placement table
    // uses as its offset.
    EXPECT_EQ(texts[1].args[0], 60 + std::round(a.height));
    // Both label lines share one switch to window space, and it is undone exactly once. A missing
    // leave would put the line that follows in pixels instead of data units.
    ASSERT_EQ(target.callsOf("enterWindowSpace").size(), 1u);
    EXPECT_EQ(target.callsOf("leaveWindowSpace").size(), 1u);

    // A horizontal line: the label ends 2 px left of the right end, above the line.
    target.clear();
    ConstantLineObject* y = line("Yline", 4, {"ab"});
    drawConstantLineOn(render, y);
    const auto ytexts = target.callsOf("text");
    ASSERT_EQ(ytexts.size(), 1u);
    // The right end (10, 4) projects to (200, 80). The width and the gap come off x here, and y is
    // raised by the descent, which is measured downwards as a negative number.
    EXPECT_EQ(ytexts[0].args[0], std::trunc(200 - a.width - 2));
    EXPECT_EQ(ytexts[0].args[1], std::trunc(80 - a.descent));
    EXPECT_EQ(ytexts[0].args[2], 0);

    // One empty label text is measured and drawn like any other.
    target.clear();
    // Swaps the label of the first line for one empty string. One text call is still expected,
    // whereas a label with no strings at all gives none.
    x->setProperty("Label", strings({""}));
    drawConstantLineOn(render, x);
    ASSERT_EQ(target.callsOf("text").size(), 1u);
    EXPECT_EQ(target.callsOf("text")[0].texts, std::vector<std::string>{""});
}

TEST_F(ConstantLineDrawing, HiddenOrOutsideCartesianAxesDrawsNothing) {
    ConstantLineObject* x = line("Xline", 3, {"a"});
    // The upper-case value shows that the visibility switch is read without regard to case.
    x->setProperty("Visible", text("OFF"));
    drawConstantLineOn(render, x);
    EXPECT_TRUE(target.calls().empty());

    auto* polar = new PolarAxes(figure->handle);
    // A line whose parent is polar axes or the figure itself has no Cartesian limits to span, so
    // nothing may be recorded, not even for its label. A null line is accepted and ignored as
    // well.
    drawConstantLineOn(render, line("Yline", 1, {"a"}, polar->handle));
    drawConstantLineOn(render, line("Xline", 1, {"a"}, figure->handle));
    EXPECT_TRUE(target.calls().empty());
    drawConstantLineOn(render, nullptr);
    EXPECT_TRUE(target.calls().empty());
}

}  // namespace
