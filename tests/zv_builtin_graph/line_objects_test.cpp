/*
 * Checks the property rules of the graph line classes: which data, deltas, ranges and function
 * values they accept, how colour and style come from the axes, and what they hand over for drawing
 * and legends. A shared fixture builds a new figure and axes before a test and clears the objects
 * afterwards; small helpers build values and property maps and turn exceptions into comparable
 * text. Two setters matter throughout. Calls through an object's own setProperty or
 * applyProperties run its checks and restyling, while qualified GraphicsBase::setProperty calls
 * plant a starting value beneath them. Many tests loop over a table of cases, so a new rule
 * usually means a new row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "plotting/name_value.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::text;
using Entries = std::vector<std::pair<std::string, value_ptr>>;

// Row vector 1, 2, ..., n. The size tests rely on its length, so range(6) against range(5) is a
// mismatch.
value_ptr range(int n) {
    std::vector<double> v;
    for (int k = 1; k <= n; ++k) v.push_back(k);
    return rowValue(v);
}

// Filled with ones because only the shape counts: matrixOf(5, 1) is a column vector, matrixOf(5,
// 2) is no vector at all.
value_ptr matrixOf(long rows, long cols) {
    std::vector<double> v(static_cast<std::size_t>(rows * cols), 1.0);
    return std::make_shared<const zelv::za_obj>(v.data(), rows, cols);
}

// A 0 by 0 double value. The cast gives the null pointer an element type for choosing the
// constructor.
value_ptr emptyValue() { return std::make_shared<const zelv::za_obj>(static_cast<const double*>(nullptr), 0, 0); }

// Entries are set in the order listed, which lets a test put a valid entry ahead of a bad one.
NameValueMap mapOf(const Entries& entries) {
    NameValueMap m;
    for (const auto& [name, value] : entries) m.set(name, value);
    return m;
}

// Returns the exception's message, or an empty string when nothing was thrown, so comparing with
// "" asserts success. Only std::exception types are caught; anything else escapes and fails the
// test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

std::vector<double> colourOf(const GraphicsBase& o) { return o.getDoubleVectorProperty("Color"); }

// Tests create graph objects with plain new under the handle of axes and never delete them;
// clearObjects in TearDown ends each test.
class LineObjects : public ::testing::Test {
protected:
    void SetUp() override {
        std::tie(figure, axes) = graph_test::freshAxes();
    }
    void TearDown() override { graph_test::clearObjects(); }

    // Any kind other than "line" or "stair" gives a stem, so a misspelt kind in a case table
    // silently tests the wrong class.
    DrawObject* make(const std::string& kind) {
        if (kind == "line") return new LineObject(axes->handle, "Line", "Plot");
        if (kind == "stair") return new StairObject(axes->handle, "Stair", "Stairs");
        return new StemObject(axes->handle, "Stem", "Stem");
    }
    // An object with five points.
    DrawObject* withFivePoints(const std::string& kind) {
        DrawObject* o = make(kind);
        // Both coordinates go in one map, leaving five x and five y values as the existing size
        // that later changes are compared with.
        o->applyProperties(mapOf({{"XData", range(5)}, {"YData", range(5)}}));
        return o;
    }
    // Each row is one RGB colour and needs three entries. The matrix is stored column by column,
    // so {1,0,0}, {0,1,0} is flattened to 1 0, 0 1, 0 0. The call uses the axes' own setProperty,
    // not the base one, and colours of existing children are expected to follow it.
    void setColorOrder(const std::vector<std::vector<double>>& rows) {
        std::vector<double> flat;
        for (std::size_t c = 0; c < 3; ++c)
            for (const auto& r : rows) flat.push_back(r[c]);
        axes->setProperty("ColorOrder", std::make_shared<const zelv::za_obj>(flat.data(), static_cast<long>(rows.size()), 3L));
    }

    // Both pointers are valid only until clearObjects runs; a test that calls it must assign new
    // ones before using make.
    Figure* figure = nullptr;
    Axes* axes = nullptr;
};

TEST_F(LineObjects, CoordinateChangesAreCheckedPerClass) {
    const std::string lineSize = "set 属性 XData 的值的 size 必须与原有值的 size 相同。";
    const std::string zSize = "set 属性 ZData 值的 size 必须与 XData 值的 size 相同。";
    struct Case {
        const char* kind;
        // False leaves the object as constructed, without coordinates set by the test.
        bool fivePoints;
        Entries change;
        // An empty string means the change must be accepted.
        std::string error;
    };
    // A lone XData of 6 values clashes with the 5 stored ones, but X and Y both at 6 pass, since a
    // map is judged as a whole. For a line, ZData is measured against XData, so range(3) fails on
    // a new line. MarkerIndices refuses 0 yet takes 1.5. The stair message repeats the name as the
    // caller spelled it, hence the "ydata" row. A stem also demands a vector: 5 by 2 and empty are
    // refused, 5 by 1 passes.
    const std::vector<Case> cases{
        {"line", false, {{"XData", range(6)}}, ""},
        {"line", true, {{"XData", range(6)}}, lineSize},
        {"line", true, {{"XData", range(6)}, {"YData", range(6)}}, ""},
        {"line", true, {{"XData", range(6)}, {"YData", range(7)}}, lineSize},
        {"line", true, {{"ZData", range(5)}}, ""},
        {"line", true, {{"ZData", range(4)}}, zSize},
        {"line", false, {{"ZData", range(3)}}, zSize},
        {"line", true, {{"MarkerIndices", rowValue({1, 2, 0})}}, "MarkerIndices 属性必须为正整数向量。"},
        {"line", true, {{"MarkerIndices", rowValue({1.5, 3})}}, ""},
        {"stair", false, {{"XData", range(7)}}, ""},
        {"stair", true, {{"YData", range(6)}}, "set 属性 YData 的值的大小必须与原有值的大小相同。"},
        {"stair", true, {{"ydata", range(6)}}, "set 属性 ydata 的值的大小必须与原有值的大小相同。"},
        {"stair", true, {{"YData", rowValue({5, 4, 3, 2, 1})}}, ""},
        {"stair", true, {{"XData", range(6)}, {"YData", range(6)}}, ""},
        {"stem", true, {{"YData", range(4)}}, "set 属性 YData 的值的大小必须与原有值的大小相同。"},
        {"stem", true, {{"YData", matrixOf(5, 2)}}, "YData 数据必须为向量。"},
        {"stem", true, {{"YData", emptyValue()}}, "YData 数据必须为向量。"},
        {"stem", true, {{"YData", matrixOf(5, 1)}}, ""},
        {"stem", true, {{"XData", range(6)}, {"YData", range(6)}}, ""},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty registry, so objects and series numbers from earlier rows
        // cannot influence it. The old figure and axes are gone after this call and must be
        // rebuilt before make runs.
        graph_test::clearObjects();
        figure = new Figure(0);
        axes = new Axes(figure->handle, "Axes", true);
        axes->GraphicsBase::setProperty("NextPlot", text("add"));
        DrawObject* o = c.fivePoints ? withFivePoints(c.kind) : make(c.kind);
        const std::string what = std::string(c.kind) + " " + c.change.front().first;
        // Held as a pointer, so the later comparison asks for the very same stored value and not
        // just equal numbers.
        const value_ptr before = o->getPropertyValue("XData");
        EXPECT_EQ(errorOf([&] { o->applyProperties(mapOf(c.change)); }), c.error) << what;
        if (!c.error.empty()) {
            // A refused map stores none of its entries.
            EXPECT_EQ(o->getPropertyValue("XData"), before) << what;
        }
    }
}

// The Color entry is valid and listed first, but the second entry of each map is refused. Storing
// entries one by one while checking would therefore leave the line red.
TEST_F(LineObjects, ARefusedLineMapStoresNothing) {
    auto* line = static_cast<LineObject*>(withFivePoints("line"));
    const std::vector<double> colour = colourOf(*line);
    // Cleared by hand so that the test can see who sets it: a refused map must leave it false, an
    // accepted MarkerIndices turns it true.
    line->warnInvalidMarkerIndices = false;
    for (const Entries& change : {Entries{{"Color", rowValue({1, 0, 0})}, {"MarkerIndices", rowValue({1, 0})}},
                                  Entries{{"Color", rowValue({1, 0, 0})}, {"XData", range(6)}}}) {
        EXPECT_NE(errorOf([&] { line->applyProperties(mapOf(change)); }), "");
        EXPECT_EQ(colourOf(*line), colour);
        // Storing a Color switches ColorMode to "manual", so "auto" shows that this side effect
        // did not happen either.
        EXPECT_EQ(line->getStringProperty("ColorMode"), "auto");
        EXPECT_FALSE(line->warnInvalidMarkerIndices);
    }
    line->applyProperties(mapOf({{"MarkerIndices", rowValue({2, 4})}}));
    EXPECT_TRUE(line->warnInvalidMarkerIndices);
}

// A single setProperty must give the same protection as a map. The stem has no data yet, so its 2
// by 2 XData is refused for its shape and not for a clash with an older size.
TEST_F(LineObjects, LoneSetPropertyIsCheckedToo) {
    DrawObject* line = withFivePoints("line");
    EXPECT_EQ(errorOf([&] { line->setProperty("YData", range(6)); }),
              "set 属性 YData 的值的 size 必须与原有值的 size 相同。");
    EXPECT_EQ(line->getDoubleVectorProperty("YData").size(), 5u);
    DrawObject* stem = make("stem");
    EXPECT_EQ(errorOf([&] { stem->setProperty("XData", matrixOf(2, 2)); }), "XData 数据必须为向量。");
}

// Equal payload addresses prove that storing coordinates does not copy the numbers, even when one
// value serves as both X and Y.
TEST_F(LineObjects, CoordinatesShareTheCallersValue) {
    DrawObject* line = make("line");
    const value_ptr x = range(1000);
    line->applyProperties(mapOf({{"XData", x}, {"YData", x}}));
    EXPECT_EQ(line->getPropertyValue("XData")->payload_ptr(), x->payload_ptr());
}

TEST_F(LineObjects, SeriesStyleFollowsTheAxesOrder) {
    setColorOrder({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    DrawObject* line = make("line");
    EXPECT_EQ(colourOf(*line), (std::vector<double>{1, 0, 0}));
    line->applyProperties(mapOf({{"SeriesIndex", num(3)}}));
    // seriesStyle writes its result into these arguments. The expected style is taken from the
    // axes instead of being spelled out, so the line and the axes must agree on series 3.
    std::vector<double> c{0, 0, 0};
    std::string ls = "-", mk = "o";
    ASSERT_TRUE(axes->seriesStyle(3, c, ls, mk));
    EXPECT_EQ(colourOf(*line), c);
    EXPECT_EQ(line->getStringProperty("LineStyle"), ls);
    EXPECT_EQ(line->getStringProperty("Marker"), mk);
}

// "none" takes the line out of the series: black, no marker, and a solid line. A LineStyle of
// "none" is the exception and stays, so a hidden line does not reappear.
TEST_F(LineObjects, SeriesIndexNone) {
    struct Case {
        const char* lineStyle;
        const char* expectedStyle;
    };
    for (const Case& c : {Case{"--", "-"}, Case{"none", "none"}}) {
        DrawObject* line = make("line");
        // Written through the base class, these values still give way to the restyle below.
        // Written through the object's own setProperty they would be pinned, as Marker "x" is in
        // the next test.
        line->GraphicsBase::setProperty("LineStyle", text(c.lineStyle));
        line->GraphicsBase::setProperty("Color", rowValue({0.5, 0.5, 0.5}));
        line->applyProperties(mapOf({{"SeriesIndex", text("none")}}));
        EXPECT_EQ(colourOf(*line), (std::vector<double>{0, 0, 0})) << c.lineStyle;
        EXPECT_EQ(line->getStringProperty("LineStyle"), c.expectedStyle) << c.lineStyle;
        EXPECT_EQ(line->getStringProperty("Marker"), "none") << c.lineStyle;
    }
}

TEST_F(LineObjects, WithoutSeriesOrderTheStartingStyleIsStored) {
    // An axes without a colour order gives no series style; a figure gives none at all.
    axes->GraphicsBase::setProperty("ColorOrder", emptyValue());
    // The figure serves directly as a parent here, to cover a line whose parent is no axes.
    for (GraphicsBase* parent : std::vector<GraphicsBase*>{axes, figure}) {
        auto* line = new LineObject(parent->handle, "Line", "Plot");
        EXPECT_EQ(colourOf(*line), (std::vector<double>{0, 0, 0}));
        EXPECT_EQ(line->getStringProperty("LineStyle"), "-");
        EXPECT_EQ(line->getStringProperty("Marker"), "o");
        // Modes left "manual" keep their values.
        line->setProperty("Marker", text("x"));
        line->applyProperties(mapOf({{"SeriesIndex", num(2)}}));
        EXPECT_EQ(line->getStringProperty("Marker"), "x");
    }
}

// Index 0 selects no row of the order but keeps the present colour, unlike "none", which resets it
// to black.
TEST_F(LineObjects, SeriesIndexZeroKeepsAGivenColour) {
    setColorOrder({{1, 0, 0}, {0, 1, 0}});
    DrawObject* line = make("line");
    line->GraphicsBase::setProperty("Color", rowValue({0.2, 0.3, 0.4}));
    line->applyProperties(mapOf({{"SeriesIndex", num(0)}}));
    EXPECT_EQ(colourOf(*line), (std::vector<double>{0.2, 0.3, 0.4}));
}

TEST_F(LineObjects, OnlySeriesNamesRestyleAfterAMap) {
    setColorOrder({{1, 0, 0}, {0, 1, 0}});
    DrawObject* line = make("line");
    line->GraphicsBase::setProperty("LineStyle", text("--"));
    // Color is not a series name, so this map changes ColorMode but must not touch the planted
    // "--".
    line->applyProperties(mapOf({{"Color", rowValue({0, 0, 1})}}));
    EXPECT_EQ(line->getStringProperty("ColorMode"), "manual");
    EXPECT_EQ(line->getStringProperty("LineStyle"), "--");
    // The lower-case name must be recognised as a series name too. It triggers a full restyle,
    // which is why LineStyle returns to "-" although the map never mentions it.
    line->applyProperties(mapOf({{"colormode", text("auto")}}));
    EXPECT_EQ(line->getStringProperty("LineStyle"), "-");
    // An empty map is a success, not an error.
    EXPECT_TRUE(line->applyProperties(NameValueMap{}));

    // A stem keeps its style under a LineWidth map; after a manual Color, SeriesIndex restyles
    // LineStyle and Marker only.
    DrawObject* stem = make("stem");
    stem->GraphicsBase::setProperty("LineStyle", text(":"));
    stem->applyProperties(mapOf({{"LineWidth", num(2)}}));
    EXPECT_EQ(stem->getStringProperty("LineStyle"), ":");
    // One order entry can hold both parts: "--o" is read as line style "--" and marker "o".
    axes->GraphicsBase::setProperty("LineStyleOrder", text("--o"));
    // This goes through the stem's own setProperty, which pins the colour; the restyle by
    // SeriesIndex then has only LineStyle and Marker left to change.
    stem->setProperty("Color", rowValue({1, 0, 0}));
    stem->applyProperties(mapOf({{"SeriesIndex", num(3)}}));
    EXPECT_EQ(colourOf(*stem), (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(stem->getStringProperty("LineStyle"), "--");
    EXPECT_EQ(stem->getStringProperty("Marker"), "o");
}

TEST_F(LineObjects, DrawStyleResolvesAutoMarkerColours) {
    // Differs from the line's own colour, so the checks can tell the two sources apart: the
    // automatic marker edge uses the line's Color, the automatic face uses the axes' Color.
    axes->GraphicsBase::setProperty("Color", rowValue({0.9, 0.9, 0.8}));
    DrawObject* line = make("line");
    line->setProperty("Color", rowValue({0.1, 0.2, 0.3}));
    // Upper case on purpose: the keyword has to match whatever its case.
    line->setProperty("MarkerFaceColor", text("AUTO"));
    line->setProperty("LineWidth", num(2.5));
    const DrawRecord r = line->lineStyleRecord();
    EXPECT_EQ(numbersOf(*r.style.edgeColor), (std::vector<double>{0.1, 0.2, 0.3}));
    EXPECT_EQ(numbersOf(*r.style.faceColor), (std::vector<double>{0.9, 0.9, 0.8}));
    EXPECT_EQ(r.style.edgeWidth, 2.5);
    line->setProperty("MarkerFaceColor", rowValue({0, 1, 0}));
    EXPECT_EQ(numbersOf(*line->lineStyleRecord().style.faceColor), (std::vector<double>{0, 1, 0}));

    for (const char* kind : {"line", "stair", "stem"}) {
        DrawObject* o = make(kind);
        const LegendIcon icon = o->legendIcon();
        // ASSERT stops the test here, because styles[0] below needs at least one element.
        ASSERT_EQ(icon.parts, std::vector<std::string>{"line"}) << kind;
        ASSERT_EQ(icon.styles.size(), 1u) << kind;
        EXPECT_EQ(icon.styles[0].lineStyle, o->lineStyleRecord().lineStyle) << kind;
        EXPECT_EQ(icon.styles[0].color, o->lineStyleRecord().color) << kind;
    }
}

// The stair's line record reports marker "none" and markerStyle carries the marker separately, so
// it is not drawn twice. The legend icon has a single style and therefore puts the marker back in.
TEST_F(LineObjects, StairMarkersDrawApartFromTheLine) {
    auto* stair = static_cast<StairObject*>(make("stair"));
    stair->setProperty("Color", rowValue({0, 0.447, 0.741}));
    stair->setProperty("Marker", text("o"));
    EXPECT_EQ(stair->lineStyleRecord().style.marker, "none");
    const StyleRecord s = stair->markerStyle();
    EXPECT_EQ(numbersOf(*s.edgeColor), (std::vector<double>{0, 0.447, 0.741}));
    EXPECT_EQ(textOf(*s.faceColor), "none");
    EXPECT_EQ(stair->legendIcon().styles.at(0).style.marker, "o");
}

TEST_F(LineObjects, ColorOrderChangesReachAutomaticColoursOnly) {
    DrawObject* red = make("stair");
    red->setProperty("Color", rowValue({1, 0, 0}));
    DrawObject* third = make("stair");
    // With the new two-row order, series 3 wraps round to the first row, (3 - 1) mod 2 = 0, which
    // is green.
    third->applyProperties(mapOf({{"SeriesIndex", num(3)}}));
    // Created before the order changes, so its colour must be rewritten and not merely chosen at
    // construction.
    DrawObject* line = make("line");
    setColorOrder({{0, 1, 0}, {0, 0, 1}});
    EXPECT_EQ(colourOf(*red), (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(colourOf(*third), (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(colourOf(*line), (std::vector<double>{0, 1, 0}));
}

}  // namespace

namespace {

// Wraps the source text in the form an anonymous handle carries, with a prefix before the "@". The
// expected display texts show that both this prefix and the parameter list have to be stripped.
value_ptr anonymous(const std::string& text) {
    return std::make_shared<const zelv::za_obj>(zelv::function_handle(zelv::FH_ANONYMOUS, "匿名函数_1 ) defined by " + text));
}

TEST_F(LineObjects, ErrorBarDataIconCapsAndBars) {
    auto* bar = new ErrorBarObject(axes->handle, "ErrorBar", "Errorbar");
    bar->applyProperties(mapOf({{"XData", range(5)}, {"YData", range(5)}}));
    EXPECT_EQ(errorOf([&] { bar->applyProperties(mapOf({{"YData", range(6)}})); }),
              "set 属性 YData 的值的大小必须与原有值的大小相同。");
    // A 5 by 1 column may replace a 1 by 5 row: the number of elements is compared, not the
    // orientation.
    EXPECT_EQ(errorOf([&] { bar->applyProperties(mapOf({{"YData", matrixOf(5, 1)}})); }), "");
    // An empty delta takes any size; from then on it keeps it.
    EXPECT_EQ(errorOf([&] { bar->applyProperties(mapOf({{"XNegativeDelta", range(5)}})); }), "");
    EXPECT_EQ(errorOf([&] { bar->applyProperties(mapOf({{"XNegativeDelta", range(4)}})); }),
              "set 属性 XNegativeDelta 的值的大小必须与原有值的大小相同。");
    // Data and deltas replaced together must agree with the deltas the map leaves alone.
    EXPECT_EQ(errorOf([&] { bar->applyProperties(mapOf({{"XData", range(6)}, {"YData", range(6)}})); }),
              "set 属性 XData 的值的大小必须与原有值的大小相同。");
    EXPECT_EQ(errorOf([&] {
                  bar->applyProperties(mapOf({{"XData", range(6)}, {"YData", range(6)}, {"XNegativeDelta", range(6)}}));
              }),
              "");

    // Lists the deltas to fill and the icon they must lead to: "v" for Y only, "h" for X only,
    // "all" for both directions. With no delta at all the icon is "h".
    struct Icon {
        std::vector<const char*> deltas;
        const char* variant;
    };
    for (const Icon& c : std::vector<Icon>{{{"YNegativeDelta", "YPositiveDelta"}, "v"},
                                           {{"XPositiveDelta"}, "h"},
                                           {{"YNegativeDelta", "XNegativeDelta"}, "all"},
                                           {{}, "h"}}) {
        auto* b = new ErrorBarObject(axes->handle, "ErrorBar", "Errorbar");
        // The bar has no data yet; three values are accepted because an empty delta takes any
        // size.
        for (const char* d : c.deltas) b->setProperty(d, range(3));
        EXPECT_EQ(b->legendIcon().variant, c.variant) << c.variant;
    }

    Root& root = HandleRegistry::instance().root(false);
    // The root object is shared state, so its resolution is saved here and put back after the
    // loop. The loop uses EXPECT, which does not return on a mismatch, so the restoring line is
    // still reached.
    const value_ptr ppi = root.getPropertyValue("ScreenPixelsPerInch");
    struct Cap {
        double size, ppi, pixels;
    };
    // Cap sizes are in points, 72 to the inch: 6 * 96 / 72 = 8 and 6 * 144 / 72 = 12. The last
    // case, 5 * 96 / 72 = 6.67, must come out as the whole pixel 7.
    for (const Cap& c : {Cap{6, 96, 8}, Cap{6, 144, 12}, Cap{5, 96, 7}}) {
        root.GraphicsBase::setProperty("ScreenPixelsPerInch", num(c.ppi));
        bar->setProperty("CapSize", num(c.size));
        EXPECT_EQ(bar->capSizePixels(), c.pixels) << c.size << " at " << c.ppi;
    }
    root.GraphicsBase::setProperty("ScreenPixelsPerInch", ppi);

    bar->setProperty("LineStyle", text("--"));
    bar->setProperty("LineWidth", num(2));
    // The bars stay solid whatever the LineStyle and share only the width; the dashes belong to
    // the connecting line.
    EXPECT_EQ(bar->barStyle().lineStyle, "-");
    EXPECT_EQ(bar->barStyle().lineWidth, 2);
    EXPECT_EQ(bar->lineStyleRecord().lineStyle, "--");
}

// An error bar turns black at index 0, where a plain line keeps its given colour. The index is
// planted through the base class, so the test calls applyAutoColor itself.
TEST_F(LineObjects, ErrorBarColourBelowSeriesOneIsBlack) {
    setColorOrder({{1, 0, 0}, {0, 1, 0}});
    auto* bar = new ErrorBarObject(axes->handle, "ErrorBar", "Errorbar");
    bar->GraphicsBase::setProperty("SeriesIndex", num(0));
    bar->applyAutoColor();
    EXPECT_EQ(colourOf(*bar), (std::vector<double>{0, 0, 0}));
    bar->GraphicsBase::setProperty("SeriesIndex", num(2));
    bar->applyAutoColor();
    EXPECT_EQ(colourOf(*bar), (std::vector<double>{0, 1, 0}));
}

TEST_F(LineObjects, ConstantLineLimitsFollowTheValue) {
    struct Case {
        const char* axis;
        std::vector<double> values;
        std::pair<double, double> range;
        // The bound of the range nearest zero on each side: the smallest positive one, or inf if
        // there is none, and the largest negative one, or -inf.
        double positive, negative;
    };
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The range is the value plus and minus 1. For 3 that is 2 to 4, giving 2 and -inf; for 0.5 it
    // is -0.5 to 1.5, giving 1.5 and -0.5. In the last case inf follows 2, and the limits stay
    // those of 2, the last finite value.
    for (const Case& c : std::vector<Case>{{"y", {3}, {2, 4}, 2, -inf},
                                           {"y", {-3}, {-4, -2}, inf, -2},
                                           {"y", {0}, {-1, 1}, 1, -1},
                                           {"x", {0.5}, {-0.5, 1.5}, 1.5, -0.5},
                                           {"y", {2, inf}, {1, 3}, 1, -inf}}) {
        auto* line = new ConstantLineObject(axes->handle, "ConstantLine", "Yline");
        line->setProperty("InterceptAxis", text(c.axis));
        for (double v : c.values) line->setProperty("Value", num(v));
        // Index 0 is x and 1 is y; the axis the line does not cross must keep an empty range.
        const int a = c.axis[0] == 'x' ? 0 : 1;
        EXPECT_EQ(line->ranges[a], c.range) << c.axis << " " << c.values.back();
        EXPECT_EQ(line->signedLimits[a].first, c.positive) << c.values.back();
        EXPECT_EQ(line->signedLimits[a].second, c.negative) << c.values.back();
        EXPECT_EQ(line->ranges[1 - a], emptyRange()) << c.values.back();
    }
    auto* nan = new ConstantLineObject(axes->handle, "ConstantLine", "Yline");
    // With NaN stored and infinity as the new value, no finite number is left to centre on, and
    // the range becomes 0 to 1.
    nan->GraphicsBase::setProperty("Value", num(std::nan("")));
    nan->setProperty("Value", num(inf));
    EXPECT_EQ(nan->ranges[0], (std::pair<double, double>{0, 1}));
}

TEST_F(LineObjects, ConstantLineSeriesStyle) {
    setColorOrder({{1, 0, 0}, {0, 1, 0}});
    auto* line = new ConstantLineObject(axes->handle, "ConstantLine", "Xline");
    line->GraphicsBase::setProperty("Color", rowValue({0.5, 0.5, 0.5}));
    line->GraphicsBase::setProperty("LineStyle", text(":"));
    line->applyProperties(mapOf({{"SeriesIndex", text("none")}}));
    // A constant line falls back to dark grey, 0.15 in each channel, not to the black of the other
    // lines.
    EXPECT_EQ(colourOf(*line), (std::vector<double>{0.15, 0.15, 0.15}));
    EXPECT_EQ(line->getStringProperty("LineStyle"), "-");
    // A negative index with no colour falls back the same way.
    line->GraphicsBase::setProperty("Color", emptyValue());
    line->GraphicsBase::setProperty("SeriesIndex", num(-1));
    line->applyAutoColor();
    EXPECT_EQ(colourOf(*line), (std::vector<double>{0.15, 0.15, 0.15}));
    // Pins the colour, so the map that follows may set SeriesIndex without turning the line green.
    line->setProperty("Color", rowValue({0, 0, 1}));
    line->applyProperties(mapOf({{"SeriesIndex", num(2)}, {"LineWidth", num(3)}}));
    EXPECT_EQ(colourOf(*line), (std::vector<double>{0, 0, 1}));
    EXPECT_EQ(line->legendIcon().styles.at(0).lineWidth, 3);
}

TEST_F(LineObjects, FunctionTexts) {
    struct Case {
        value_ptr value;
        std::string display;  // or the error
        bool error;
    };
    // A handle shows its body without the parameter list and must have exactly one parameter.
    // Numbers are shown briefly, so 1e-7 appears as 0. Text that reads as a number is normalised,
    // ".5" to "0.5", while "x.^2" stays as it is. Malformed numbers such as "1.2.3" and "." are
    // refused, and so are 400 nines, which exceed the range of a double.
    const std::vector<Case> cases{
        {anonymous("@(x) sin(x)"), "sin(x)", false},
        {anonymous("@(t)t.^2"), "t.^2", false},
        {anonymous("@(x,y) x+y"), "输入必须为含单个变量的函数。", true},
        {anonymous("@() 1"), "输入必须为含单个变量的函数。", true},
        {graph_test::handleTo("cos"), "@cos", false},
        {num(2.5), "2.5", false},
        {num(3), "3", false},
        {num(1e-7), "0", false},
        {text("x.^2"), "x.^2", false},
        {text("2.5"), "2.5", false},
        {text(".5"), "0.5", false},
        {text("-3"), "-3", false},
        {text("1.2.3"), "无效表达式。", true},
        {text(""), "无效表达式。", true},
        {text("."), "无效表达式。", true},
        {text(std::string(400, '9').c_str()), "无效表达式。", true},
    };
    for (const Case& c : cases) {
        auto* line = new FunctionLineObject(axes->handle, "FunctionLine", "Fplot");
        // A name set beforehand makes both outcomes visible: an accepted function overwrites it, a
        // refused one must leave "kept".
        line->setProperty("DisplayName", text("kept"));
        const std::string error = errorOf([&] { line->setProperty("Function", c.value); });
        if (c.error) {
            EXPECT_EQ(error, c.display);
            EXPECT_EQ(line->getStringProperty("DisplayName"), "kept") << c.display;
        } else {
            EXPECT_EQ(error, "") << c.display;
            EXPECT_EQ(line->getStringProperty("DisplayName"), c.display);
        }
    }
    auto* line = new FunctionLineObject(axes->handle, "FunctionLine", "Fplot");
    // Text that reads as a number is stored as a number, not just displayed like one.
    line->setProperty("Function", text("2.5"));
    EXPECT_EQ(line->getPropertyValue("Function")->type(), zelv::ZA_DOUBLE);
    EXPECT_EQ(line->getDoubleProperty("Function"), 2.5);
    EXPECT_EQ(numberOrTextValue("5.")->as_double(), 5);
    // A leading minus is not part of the recognised number form, so "-3" remains text although
    // "5." becomes 5.
    EXPECT_EQ(textOf(*numberOrTextValue("-3")), "-3");
}

TEST_F(LineObjects, FunctionRangesAndMeshDensity) {
    const std::string message = "范围值必须为递增的 2 元素有限实数行向量。";
    constexpr double inf = std::numeric_limits<double>::infinity();
    auto* line = new FunctionLineObject(axes->handle, "FunctionLine", "Fplot");
    auto* curve = new ParameterizedFunctionLineObject(axes->handle, "ParameterizedFunctionLine", "Fplot");
    struct Case {
        value_ptr value;
        bool good;
    };
    // Equal ends are allowed, so 0 to 0 passes despite the message's wording. The rest fail for
    // descending ends, a non-finite end, a column instead of a row, or a third element. The good
    // ranges come first, so each refusal is checked against a stored 0 to 6.28.
    const std::vector<Case> ranges{{rowValue({0, 0}), true},
                                   {rowValue({0, 6.28}), true},
                                   {rowValue({1, 0}), false},
                                   {rowValue({0, inf}), false},
                                   {rowValue({0, std::nan("")}), false},
                                   {matrixOf(2, 1), false},
                                   {rowValue({0, 1, 2}), false}};
    // Both classes follow the same range rule and differ only in the property's name.
    for (const auto& target : std::vector<std::pair<DrawObject*, const char*>>{{line, "XRange"}, {curve, "TRange"}}) {
        DrawObject* object = target.first;
        const char* name = target.second;
        for (const Case& c : ranges) {
            const value_ptr before = object->getPropertyValue(name);
            const std::string error = errorOf([&] { object->setProperty(name, c.value); });
            EXPECT_EQ(error, c.good ? "" : message) << name;
            if (!c.good) {
                EXPECT_EQ(object->getPropertyValue(name), before) << name;
            }
        }
        // An accepted range switches its mode property, XRangeMode or TRangeMode, to "manual".
        EXPECT_EQ(object->getStringProperty(std::string(name) + "Mode"), "manual") << name;
        // Zero, a fraction and infinity each break one part of the rule; 1 is the smallest density
        // accepted.
        for (double d : {0.0, 2.5, inf}) {
            EXPECT_EQ(errorOf([&] { object->setProperty("MeshDensity", num(d)); }), "'MeshDensity' 应为大于 0 的整数") << d;
        }
        EXPECT_EQ(errorOf([&] { object->setProperty("MeshDensity", num(1)); }), "");
    }
}

// The name is rebuilt from the function texts after each accepted change, and the third part
// appears only once ZFunction is set.
TEST_F(LineObjects, ParametricDisplayName) {
    auto* curve = new ParameterizedFunctionLineObject(axes->handle, "ParameterizedFunctionLine", "Fplot");
    curve->setProperty("XFunction", anonymous("@(t) cos(t)"));
    curve->setProperty("YFunction", anonymous("@(t) sin(t)"));
    EXPECT_EQ(curve->getStringProperty("DisplayName"), "[cos(t),sin(t)]");
    curve->setProperty("ZFunction", anonymous("@(t) t"));
    EXPECT_EQ(curve->getStringProperty("DisplayName"), "[cos(t),sin(t),t]");
    // This class words the error slightly differently from FunctionLineObject, so the two expected
    // strings are not interchangeable.
    EXPECT_EQ(errorOf([&] { curve->setProperty("XFunction", anonymous("@(x,y) x+y")); }),
              "输入必须为包含单个变量的函数。");
    // The refused handle must not reach the cached text, or the next rebuild of the name would
    // show it.
    EXPECT_EQ(curve->functionTexts[0], "cos(t)");
    curve->setProperty("XFunction", num(1e-7));
    EXPECT_EQ(curve->getStringProperty("DisplayName"), "[0,sin(t),t]");
}

// Series 3 takes the third row, blue. The Color map then pins red, so moving to series 2 leaves
// the colour alone.
TEST_F(LineObjects, FunctionLinesTakeTheSeriesStyle) {
    setColorOrder({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    auto* line = new FunctionLineObject(axes->handle, "FunctionLine", "Fplot");
    line->applyProperties(mapOf({{"SeriesIndex", num(3)}}));
    EXPECT_EQ(colourOf(*line), (std::vector<double>{0, 0, 1}));
    line->applyProperties(mapOf({{"Color", rowValue({1, 0, 0})}}));
    line->applyProperties(mapOf({{"SeriesIndex", num(2)}}));
    EXPECT_EQ(colourOf(*line), (std::vector<double>{1, 0, 0}));
}

}  // namespace
