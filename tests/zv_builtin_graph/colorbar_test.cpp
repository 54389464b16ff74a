/*
 * Tests the color bar from the command that creates it to the calls that draw it. The fixture
 * builds a figure with one axes, and a bar is made by running the colorbar builtin on that axes,
 * which links it into both the figure's children and the axes' plot children. Limits come from the
 * axes' colormap and colour range unless set by hand, layout turns them into strip vertices, ticks
 * and labels, and drawing is checked through a target that records calls. Size and colour-stop
 * calculations are tested on their own, without objects. Layout results are cached on the bar, so
 * a test that changes a property lays it out again before reading them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/colorbar_builtin.hpp"
#include "objects/axes.hpp"
#include "objects/colorbar_object.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/text_object.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::row;
using graph_test::text;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Returns the message of a standard exception, or an empty string when nothing is thrown, so
// comparing with an expected message also fails if the call wrongly succeeds.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// Builds an n x 3 colour matrix. Storage is by columns, so the outer loop runs over channels: (1,
// 0, 0) and (0, 0, 1) are laid out as 1, 0, 0, 0, 0, 1.
value_ptr rows(const std::vector<std::array<double, 3>>& colours) {
    std::vector<double> flat;
    for (int c = 0; c < 3; ++c)
        for (const auto& r : colours) flat.push_back(r[c]);
    return std::make_shared<const zelv::za_obj>(flat.data(), static_cast<long>(colours.size()), 3L);
}

// Gives each test a fresh figure and axes. The plain pointers are never deleted here; clearing the
// objects takes care of that, so a test that clears them midway has to create and assign new ones
// before going on.
class ColorBars : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        figure = new Figure(0);
        axes = new Axes(figure->handle, "Axes", true);
        axes->refresh();
    }
    void TearDown() override { graph_test::clearObjects(); }

    ColorBarObject* make(inputs_t in = {}) {
        // The axes handle goes first so that the bar attaches to this axes instead of whichever
        // one is current.
        in.insert(in.begin(), handleValueOf(*axes));
        outputs_t out{std::make_shared<zelv::za_obj>()};
        colorbar(in, out);
        const std::int32_t h = handleOfValue(*out[0]);
        // Yields null both when the handle is unknown and when it belongs to another kind of
        // object. An exception from the builtin passes through, which the refusal tests rely on.
        return dynamic_cast<ColorBarObject*>(HandleRegistry::instance().find(h));
    }
    int barsInFigure() const {
        int n = 0;
        // Bars are counted among the figure's children because that is where they hang, beside the
        // axes and not below it. Handles without an object are skipped.
        for (std::int32_t h : figure->children)
            if (const GraphicsBase* o = HandleRegistry::instance().find(h); o && o->typeName == "ColorBar") ++n;
        return n;
    }
    static std::pair<double, double> spanOf(const std::vector<Point3>& points, bool x) {
        // Starting from infinities lets the first point set both ends. An empty list returns (inf,
        // -inf), so check that there are points before using the difference.
        double lo = kInf, hi = -kInf;
        for (const Point3& p : points) {
            lo = std::min(lo, x ? p.x : p.y);
            hi = std::max(hi, x ? p.x : p.y);
        }
        return {lo, hi};
    }

    Figure* figure = nullptr;
    Axes* axes = nullptr;
};

TEST_F(ColorBars, LimitsFollowTheColormap) {
    ColorBarObject* bar = make();
    ASSERT_NE(bar, nullptr);
    // Colour data used as colormap indices (the axes decide this from their children).
    axes->colorScaled = false;
    // With unscaled data each of the 64 colours takes one unit, so the limits run from 1 to 65 and
    // not to 64.
    std::vector<std::array<double, 3>> map(64, {0.5, 0.5, 0.5});
    // Calling the base class version stores the value without going through whatever Axes or
    // ColorBarObject do in their own setProperty, so the explicit updateLimits call is what the
    // test measures.
    axes->GraphicsBase::setProperty("Colormap", rows(map));
    bar->updateLimits();
    EXPECT_EQ(bar->colorLimits, (std::vector<double>{1, 65}));
    EXPECT_EQ(bar->getDoubleVectorProperty("Limits"), (std::vector<double>{1, 65}));
    EXPECT_EQ(bar->getStringProperty("LimitsMode"), "auto");
    axes->GraphicsBase::setProperty("Colormap", text("parula"));
    bar->updateLimits();
    EXPECT_EQ(bar->colorLimits, (std::vector<double>{0, 255}));
    axes->colorScaled = true;
    // Once the data is scaled, CLim decides the limits and the kind or length of the colormap no
    // longer matters.
    axes->GraphicsBase::setProperty("CLim", row({2, 7}));
    bar->updateLimits();
    EXPECT_EQ(bar->colorLimits, (std::vector<double>{2, 7}));
}

TEST_F(ColorBars, LimitsAreChecked) {
    ColorBarObject* bar = make();
    const std::string message = "ColorBar 属性 Limits 的值必须是数值类型的 1x2 向量，其中第二个元素大于第一个元素。";
    // The pairs are equal, descending, NaN, infinite and of the wrong length. Comparing the two
    // elements is not enough: -inf is below 1, and NaN makes a test such as second <= first false.
    for (const value_ptr& bad : {row({3, 3}), row({5, 1}), row({kNaN, 1}), row({-kInf, 1}), row({1, 2, 3})}) {
        EXPECT_EQ(errorOf([&] { bar->setProperty("Limits", bad); }), message);
        EXPECT_EQ(bar->getStringProperty("LimitsMode"), "auto");
    }
    EXPECT_TRUE(bar->setProperty("Limits", row({0, 1})));
    EXPECT_EQ(bar->getStringProperty("LimitsMode"), "manual");
    // A refused pair makes no bar.
    graph_test::clearObjects();
    figure = new Figure(0);
    axes = new Axes(figure->handle, "Axes", true);
    // The bar is requested with bad limits from the start, so the failure happens during creation.
    // Neither the figure nor the axes may keep a link to the half-made bar.
    EXPECT_EQ(errorOf([&] { make({text("Limits"), row({3, 3})}); }), message);
    EXPECT_EQ(barsInFigure(), 0);
    EXPECT_TRUE(axes->plotChildList().empty());
}

TEST_F(ColorBars, ManualLimitsWithoutValuesKeepTheAutomaticOnes) {
    ColorBarObject* bar = make();
    axes->GraphicsBase::setProperty("CLim", row({0, 4}));
    bar->GraphicsBase::setProperty("LimitsMode", text("manual"));
    // Manual mode with an empty value cannot be reached through the bar's own checked setter, so
    // both properties are stored through the base class. The limits then fall back to the CLim of
    // 0 to 4.
    bar->GraphicsBase::setProperty("Limits", std::make_shared<const zelv::za_obj>());
    EXPECT_NO_THROW(bar->updateLimits());
    EXPECT_EQ(bar->colorLimits, (std::vector<double>{0, 4}));
}

TEST_F(ColorBars, SideAndThickness) {
    ColorBarObject* bar = make();
    struct Case {
        const char* location;
        const char* side;
        bool thick;
    };
    for (const Case& c : {Case{"north", "none", true}, Case{"westoutside", "left", true}, Case{"eastoutside", "right", true},
                          Case{"southoutside", "down", true}, Case{"layout", "none", false}}) {
        bar->GraphicsBase::setProperty("Location", text(c.location));
        std::string side;
        double thickness = 0;
        // Both arguments are outputs. A thickness of -1 means that no room is to be set aside,
        // while inside locations such as north still report one although they have no side.
        bar->layout(side, thickness);
        EXPECT_EQ(side, c.side) << c.location;
        EXPECT_EQ(thickness, c.thick ? std::min(bar->barSize[0], bar->barSize[1]) : -1) << c.location;
    }
    // Going through the bar's own setter matters here: giving a position also switches Location to
    // manual, after which the bar claims neither a side nor a thickness.
    bar->setProperty("Position", row({0.1, 0.1, 0.05, 0.5}));
    EXPECT_EQ(bar->getStringProperty("Location"), "manual");
    std::string side;
    double thickness = 0;
    bar->layout(side, thickness);
    EXPECT_EQ(side, "none");
    EXPECT_EQ(thickness, -1);
}

TEST(ColorBarSize, FromLabelsAndPlotBox) {
    // The result is width, then height. A vertical bar is 35 wider than its 20 wide labels, and a
    // fourth argument of 16 adds 21 more. Horizontally the roles swap and the last argument scales
    // both: 500 * 2 = 1000 and (14 + 30) * 2 = 88.
    EXPECT_EQ(colorBarSize("vertical", 20, 0, 0, 0, 400, 1), (std::array<double, 2>{55, 400}));
    EXPECT_EQ(colorBarSize("vertical", 20, 0, 16, 0, 400, 1), (std::array<double, 2>{76, 400}));
    EXPECT_EQ(colorBarSize("horizontal", 0, 14, 0, 500, 0, 2), (std::array<double, 2>{1000, 88}));
}

TEST(ColorBarScale, Stops) {
    // Each row of a matrix becomes two stops of one colour, row k of n spanning k/n to (k+1)/n.
    // The doubled position at 0.5 is what makes a hard edge between red and blue.
    const ColorStops two = colorBarStops(rows({{1, 0, 0}, {0, 0, 1}}));
    ASSERT_EQ(two.stops.size(), 4u);
    EXPECT_TRUE(two.flat);
    const double positions[] = {0, 0.5, 0.5, 1};
    const std::array<double, 3> colours[] = {{1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(two.stops[k].position, positions[k]) << k;
        EXPECT_EQ(two.stops[k].color, colours[k]) << k;
    }
    EXPECT_TRUE(colorBarStops(text("nosuchmap")).stops.empty());
    // A map name is matched ignoring case, and an interpolated map gives stops that blend, so flat
    // is false.
    const ColorStops named = colorBarStops(text("GRAY"));
    EXPECT_FALSE(named.stops.empty());
    EXPECT_FALSE(named.flat);
    EXPECT_TRUE(colorBarStops(text("lines")).cyclic);
}

TEST(ColorBarScale, StopsMovedOntoManualLimits) {
    const std::vector<ColorStop> ramp{{0, {0, 0, 0}}, {1, {1, 1, 1}}};
    struct Case {
        double llo, lhi;
        std::vector<std::pair<double, double>> expected;  // position, grey level
    };
    // The colours cover 0 to 10 and the bar shows llo to lhi. For 5 to 15, the bottom is 5/10 =
    // 0.5 grey, and white is reached at (10 - 5) / 10 = 0.5 and held to the top. For -10 to 5,
    // black lasts until 10/15 = 2/3.
    const Case cases[] = {
        {5, 15, {{0, 0.5}, {0.5, 1}, {1, 1}}},
        {-10, 5, {{0, 0}, {2.0 / 3, 0}, {1, 0.5}}},
        {20, 30, {{0, 1}, {1, 1}}},
        {-30, -20, {{0, 0}, {1, 0}}},
        {0, 20, {{0, 0}, {0.5, 1}, {1, 1}}},
        {0, 5, {{0, 0}, {1, 0.5}}},
        {0, 10, {{0, 0}, {1, 1}}},
        // Beyond the colour range at both ends: the last colour fills the top.
        {-10, 20, {{0, 0}, {1.0 / 3, 0}, {2.0 / 3, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        const std::vector<ColorStop> out = remapColorStops(ramp, false, c.llo, c.lhi, 0, 10);
        // Stops the test on a wrong count, since the loop below indexes the expected list by the
        // size of the result.
        ASSERT_EQ(out.size(), c.expected.size()) << c.llo << " " << c.lhi;
        for (std::size_t k = 0; k < out.size(); ++k) {
            EXPECT_NEAR(out[k].position, c.expected[k].first, 1e-12) << c.llo << " " << c.lhi << " stop " << k;
            EXPECT_NEAR(out[k].color[0], c.expected[k].second, 1e-12) << c.llo << " " << c.lhi << " stop " << k;
        }
    }
    // Flat stops take the lower colour at a cut.
    const std::vector<ColorStop> bands{{0, {0, 0, 0}}, {0.5, {0, 0, 0}}, {0.5, {1, 1, 1}}, {1, {1, 1, 1}}};
    // The cut at 2.5 is a quarter of the way up, inside the black band, so the new first stop must
    // be black and must move to position 0.
    const std::vector<ColorStop> cut = remapColorStops(bands, true, 2.5, 10, 0, 10);
    ASSERT_FALSE(cut.empty());
    EXPECT_EQ(cut.front().position, 0);
    EXPECT_EQ(cut.front().color[0], 0);
}

TEST_F(ColorBars, ManualTicksGetTidyLabels) {
    ColorBarObject* bar = make({text("Ticks"), row({0, 0.5, 1})});
    EXPECT_EQ(bar->getStringProperty("TicksMode"), "manual");
    layoutColorBar(*bar, *axes);
    EXPECT_EQ(bar->tickLabels, (std::vector<std::string>{"0", "0.5", "1"}));
    // Three ticks give six entries, two for each tick.
    EXPECT_EQ(bar->tickSegments.size(), 6u);
}

TEST_F(ColorBars, ThicknessFollowsTheViewportWidth) {
    ColorBarObject* bar = make();
    // The strip is 1/32 of the viewport width: 800 / 32 = 25 and 400 / 32 = 12.5.
    const std::pair<double, double> cases[] = {{800, 25}, {400, 12.5}};
    for (const auto& [width, thickness] : cases) {
        axes->viewportWidth = static_cast<std::int32_t>(width);
        layoutColorBar(*bar, *axes);
        ASSERT_FALSE(bar->stripVertices.empty());
        const auto [lo, hi] = spanOf(bar->stripVertices, true);
        EXPECT_DOUBLE_EQ(hi - lo, thickness) << width;
    }
    axes->viewportWidth = 800;
    bar->GraphicsBase::setProperty("Location", text("northoutside"));
    layoutColorBar(*bar, *axes);
    // A bar above the plot lies flat, so its thickness is now the vertical span. It is still taken
    // from the viewport width.
    const auto [lo, hi] = spanOf(bar->stripVertices, false);
    EXPECT_DOUBLE_EQ(hi - lo, 25);
}

TEST_F(ColorBars, EastOutsideStripStandsBesideThePlotBox) {
    ColorBarObject* bar = make();
    const double px = axes->colorbarAnchor.first, py = axes->colorbarAnchor.second;
    // No layout call is needed first, because running colorbar has already filled the vertices and
    // the anchor.
    const auto [x0, x1] = spanOf(bar->stripVertices, true);
    const auto [y0, y1] = spanOf(bar->stripVertices, false);
    EXPECT_DOUBLE_EQ(x0, px);
    // The anchor's y and the vertices' y count from opposite edges of the viewport, hence the
    // subtraction.
    EXPECT_DOUBLE_EQ(y0, axes->viewportHeight - py);
    EXPECT_DOUBLE_EQ(y1 - y0, axes->plotBoxRect[3]);
    EXPECT_GE(px, axes->plotBoxRect[0] + axes->plotBoxRect[2]);
    // Inside, the strip is 10 pixels shorter and starts 5 higher.
    bar->GraphicsBase::setProperty("Location", text("east"));
    layoutColorBar(*bar, *axes);
    // The anchor is read again because it belongs to the latest layout; the values from the
    // outside location no longer apply.
    const double pxIn = axes->colorbarAnchor.first, pyIn = axes->colorbarAnchor.second;
    const auto [iy0, iy1] = spanOf(bar->stripVertices, false);
    EXPECT_DOUBLE_EQ(iy1 - iy0, axes->plotBoxRect[3] - 10);
    EXPECT_DOUBLE_EQ(iy0, axes->viewportHeight - pyIn + 5);
    (void)pxIn;
}

TEST_F(ColorBars, Drawing) {
    RecordingDrawTarget target;
    OpenglRender render(target);
    ColorBarObject* bar = make();
    drawColorBarOn(render, bar);
    const std::string loop = primitiveName(Primitive::LineLoop), lines = primitiveName(Primitive::Lines);
    EXPECT_EQ(target.callsOf(loop).size(), 1u);
    // The ticks go out together in one Lines call, whereas each tick label is a text call of its
    // own.
    ASSERT_EQ(target.callsOf(lines).size(), 1u);
    EXPECT_EQ(target.callsOf("text").size(), bar->ticks.size());
    EXPECT_FALSE(target.callsOf(primitiveName(Primitive::Polygon)).empty());

    // Without this, the box outline recorded by the first drawing would make the check for a
    // missing outline fail.
    target.clear();
    bar->setProperty("Box", text("off"));
    bar->setProperty("Color", row({1, 0, 0}));
    drawColorBarOn(render, bar);
    EXPECT_TRUE(target.callsOf(loop).empty());
    const auto calls = target.calls();
    const auto tick = std::find_if(calls.begin(), calls.end(), [&](const auto& c) { return c.op == lines; });
    ASSERT_NE(tick, calls.end());
    // Searches backwards from the call just before the tick lines, so it finds the colour in force
    // when they are drawn and not merely some colour set during the drawing. The fourth component
    // is the opacity, 1.
    const auto colour = std::find_if(std::make_reverse_iterator(tick), calls.rend(), [](const auto& c) { return c.op == "color"; });
    ASSERT_NE(colour, calls.rend());
    EXPECT_EQ(colour->args, (std::vector<double>{1, 0, 0, 1}));
    for (const auto& t : target.callsOf("text")) EXPECT_EQ(std::vector<double>(t.args.begin() + 3, t.args.begin() + 6), (std::vector<double>{1, 0, 0}));
}

TEST_F(ColorBars, LabelsRepeatWhenFewerThanTicks) {
    RecordingDrawTarget target;
    OpenglRender render(target);
    // Tick k takes label k mod 3, so the tenth tick, k = 9, starts over at the first label.
    ColorBarObject* bar = make({text("Ticks"), row({0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}),
                                text("TickLabels"), graph_test::cell({text("a"), text("b"), text("c")})});
    drawColorBarOn(render, bar);
    std::vector<std::string> drawn;
    for (const auto& t : target.callsOf("text")) drawn.push_back(t.texts.at(0));
    EXPECT_EQ(drawn, (std::vector<std::string>{"a", "b", "c", "a", "b", "c", "a", "b", "c", "a"}));
}

TEST_F(ColorBars, RepeatedCallsKeepOneBarAndOneLabel) {
    ColorBarObject* first = make();
    TextObject* label = first->label;
    // A second call on the same axes has to reuse the existing bar even with another location. Its
    // label is kept too, so the bar still has exactly one child.
    ColorBarObject* second = make({text("southoutside")});
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->label, label);
    EXPECT_EQ(second->children.size(), 1u);
    EXPECT_EQ(barsInFigure(), 1);
}

TEST_F(ColorBars, DeletingTheBarDeletesItsLabel) {
    ColorBarObject* bar = make();
    // The handles are copied now because the bar and its label are gone after the call, and
    // reading through bar would then touch a deleted object.
    const std::int32_t h = bar->handle, l = bar->label->handle;
    outputs_t out{std::make_shared<zelv::za_obj>()};
    inputs_t in{handleValueOf(*bar), text("off")};
    colorbar(in, out);
    EXPECT_EQ(HandleRegistry::instance().find(h), nullptr);
    EXPECT_EQ(HandleRegistry::instance().find(l), nullptr);
    EXPECT_TRUE(axes->plotChildList().empty());
}

TEST_F(ColorBars, BarWithoutItsAxesIsRefusedAndNotDrawn) {
    ColorBarObject* bar = make();
    // Both links are cut before the axes is destroyed, leaving a bar that is alive but whose axes
    // can no longer be found.
    axes->removePlotChild(bar->handle);
    figure->removeChild(axes->handle);
    destroyObject(axes->handle);
    inputs_t in{handleValueOf(*bar), text("off")};
    outputs_t out{std::make_shared<zelv::za_obj>()};
    EXPECT_EQ(errorOf([&] { colorbar(in, out); }), "输入无法识别。");
    RecordingDrawTarget target;
    OpenglRender render(target);
    // Drawing must return before its first call to the target, since nothing at all may be
    // recorded, and refreshing the limits below must likewise get past such a bar without
    // throwing.
    drawColorBarOn(render, bar);
    EXPECT_TRUE(target.calls().empty());
    std::vector<GraphicsBase*> objects{bar};
    EXPECT_NO_THROW(refreshColorBarLimits(objects, {}));
}

}  // namespace
