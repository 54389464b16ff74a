/*
 * Follows a legend from its construction to the calls it leaves on a recording target. Series are
 * added to the axes, and the legend gathers an entry for each, names them, lays them out in a grid
 * and places their icons and labels; drawing works from that stored geometry. The entries live in
 * the legend's private data, so tests that add or delete series call syncEntries before they look
 * again. Label sizes come from a fixed measure and formula images from a stub, which lets the
 * expected pixels be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/legend_object.hpp"
#include "objects/line_objects.hpp"
#include "objects/text_object.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/format_text.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::row;
using graph_test::text;

// An empty string means that nothing was thrown. Anything derived from std::exception is caught,
// so a failed number conversion would show up by its message too.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

value_ptr strings(const std::vector<std::string>& texts) { return makeStringVectorValue(texts); }

// Labels named "w<width>" measure that wide and 15 high; others 40 by 15.
TextExtent fixedExtent(const std::string& label, const GraphFont&) {
    TextExtent e;
    // The text after a leading w must start with a number, or std::stod throws. A lone "w" is 40
    // wide.
    e.width = label.size() > 1 && label[0] == 'w' ? std::stod(label.substr(1)) : 40;
    e.height = 15;
    return e;
}

class Legends : public ::testing::Test {
protected:
    // Some tests call this again by hand to start over, so it clears the old objects before it
    // replaces figure and axes.
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        graph_test::takeOutput();
        figure = new Figure(0);
        axes = new Axes(figure->handle, "Axes", true);
        axes->refresh();
    }
    void TearDown() override { graph_test::clearObjects(); }

    std::vector<LineObject*> addLines(int n) {
        std::vector<LineObject*> lines;
        for (int k = 0; k < n; ++k) {
            outputs_t out{std::make_shared<zelv::za_obj>()};
            // Line k runs from (1, k) to (2, k + 1), so no two coincide. The output holds a
            // handle, which the registry turns back into the object.
            inputs_t in{handleValueOf(*axes), row({1, 2}), row({double(k), double(k + 1)})};
            lineBody(in, out);
            lines.push_back(dynamic_cast<LineObject*>(HandleRegistry::instance().find(handleOfValue(*out[0]))));
        }
        return lines;
    }
    LegendObject* makeLegend() {
        auto* legend = new LegendObject(figure->handle, axes->handle);
        // Set before anything is laid out, so that sizes don't depend on the fonts of the machine.
        legend->measure = &fixedExtent;
        return legend;
    }
    // Reads info() without a null check, so the legend must have gathered its entries first. A
    // hidden entry stays in the list with shown false: it is left out here, whereas entryHandles
    // keeps it.
    static std::vector<std::string> shownLabels(const LegendObject& legend) {
        std::vector<std::string> out;
        for (const LegendEntry& e : legend.info()->entries)
            if (e.shown) out.push_back(e.label);
        return out;
    }
    static std::vector<std::int32_t> entryHandles(const LegendObject& legend) {
        std::vector<std::int32_t> out;
        for (const LegendEntry& e : legend.info()->entries) out.push_back(e.handle);
        return out;
    }

    Figure* figure = nullptr;
    Axes* axes = nullptr;
};

TEST_F(Legends, ConstructionRecordsItselfInTheAxes) {
    LegendObject* legend = makeLegend();
    EXPECT_EQ(handleOfValue(*axes->getPropertyValue("Legend")), legend->handle);
    // The axes list the legend among their plot children although its parent is the figure.
    const std::vector<std::int32_t> plotted = axes->plotChildList();
    EXPECT_NE(std::find(plotted.begin(), plotted.end(), legend->handle), plotted.end());
    EXPECT_EQ(legend->parent, figure->handle);
}

TEST_F(Legends, StringNamesTheShownSeriesAndEmptyTextsDropThem) {
    std::vector<LineObject*> lines = addLines(3);
    LegendObject* legend = makeLegend();
    // The empty second text clears that series' name and hides its entry. A name given through the
    // legend leaves the series' own mode at "auto".
    legend->setProperty("String", strings({"a", "", "c"}));
    EXPECT_EQ(lines[1]->getStringProperty("DisplayName"), "");
    EXPECT_EQ(lines[2]->getStringProperty("DisplayName"), "c");
    EXPECT_EQ(lines[0]->displayNameMode(), "auto");
    EXPECT_EQ(shownLabels(*legend), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(legend->stringMode, "manual");
    // Fewer texts than series hide the rest.
    addLines(1);
    LegendObject* other = legend;
    // Dropping the private data makes the next assignment gather the entries anew, now with a
    // fourth series in the axes. Two texts then show two of them.
    other->privateData.reset();
    other->setProperty("String", strings({"x", "y"}));
    EXPECT_EQ(shownLabels(*other), (std::vector<std::string>{"x", "y"}));
}

TEST_F(Legends, DirectionReversesOnlyOnChange) {
    std::vector<LineObject*> lines = addLines(3);
    LegendObject* legend = makeLegend();
    legend->collectEntries();
    const std::vector<std::int32_t> first = entryHandles(*legend);
    // Set twice on purpose: if the setter reversed the list on every call, the second would bring
    // the old order back.
    legend->setProperty("Direction", text("reverse"));
    legend->setProperty("Direction", text("reverse"));
    EXPECT_EQ(entryHandles(*legend), (std::vector<std::int32_t>{first[2], first[1], first[0]}));
    EXPECT_EQ(legend->getStringProperty("DirectionMode"), "manual");
    // The mode is accepted in capitals. Going back to automatic restores "normal" and with it the
    // first order.
    legend->setProperty("DirectionMode", text("AUTO"));
    EXPECT_EQ(entryHandles(*legend), first);
    EXPECT_EQ(legend->getStringProperty("Direction"), "normal");
}

TEST_F(Legends, NumColumnsAndPosition) {
    LegendObject* legend = makeLegend();
    // A fraction, infinity and NaN must be refused, with the old value 1 kept.
    for (double bad : {2.5, std::numeric_limits<double>::infinity(), std::nan("")}) {
        EXPECT_EQ(errorOf([&] { legend->setProperty("NumColumns", graph_test::num(bad)); }),
                  "'NumColumns' 值应为大于 0 的整数。");
        EXPECT_EQ(legend->getDoubleProperty("NumColumns"), 1);
    }
    legend->setProperty("NumColumns", graph_test::num(0));
    // Zero is accepted and leads to an automatic grid in the layout.
    EXPECT_EQ(legend->getDoubleProperty("NumColumns"), 0);
    legend->setProperty("position", row({0.1, 0.1, 0.2, 0.2}));
    EXPECT_EQ(legend->getStringProperty("Location"), "northeast");
    // The spelling matters here: "position" above left Location alone, while "Position" turns it
    // to "none", since the box is now placed by hand.
    legend->setProperty("Position", row({0.1, 0.1, 0.2, 0.2}));
    EXPECT_EQ(legend->getStringProperty("Location"), "none");
}

TEST_F(Legends, UnnamedSeriesGetTheFirstFreeNumbers) {
    std::vector<LineObject*> lines = addLines(3);
    LegendObject* legend = makeLegend();
    // Generated names are written back to the series, whose mode stays "auto", so they aren't
    // taken for names the user gave.
    legend->refreshNames();
    EXPECT_EQ(legend->getStringVectorProperty("String"), (std::vector<std::string>{"data1", "data2", "data3"}));
    EXPECT_EQ(lines[2]->getStringProperty("DisplayName"), "data3");
    EXPECT_EQ(lines[2]->displayNameMode(), "auto");

    // data2 is taken: two new series are data1 and data3; "database" and "data" take nothing.
    graph_test::clearObjects();
    SetUp();
    lines = addLines(1);
    legend = makeLegend();
    legend->setProperty("String", strings({"data2"}));
    addLines(2);
    // The two new lines need entries before refreshNames can number them.
    legend->syncEntries();
    legend->refreshNames();
    // Numbers are handed out in entry order and skip the taken 2.
    EXPECT_EQ(legend->getStringVectorProperty("String"), (std::vector<std::string>{"data2", "data1", "data3"}));

    graph_test::clearObjects();
    SetUp();
    addLines(1);
    legend = makeLegend();
    legend->setProperty("String", strings({"database"}));
    addLines(1);
    legend->syncEntries();
    // "database" begins like a generated name but has no number after "data". It must neither
    // throw nor use up data1.
    EXPECT_EQ(errorOf([&] { legend->refreshNames(); }), "");
    EXPECT_EQ(legend->getStringVectorProperty("String"), (std::vector<std::string>{"database", "data1"}));
}

TEST_F(Legends, EntriesFollowTheSeries) {
    std::vector<LineObject*> lines = addLines(2);
    LegendObject* legend = makeLegend();
    legend->setProperty("String", strings({"x", "x"}));
    // A deleted series loses its entry and the first equal text.
    const std::int32_t gone = lines[1]->handle;
    axes->removeChild(gone);
    destroyObject(gone);
    legend->syncEntries();
    EXPECT_EQ(entryHandles(*legend), (std::vector<std::int32_t>{lines[0]->handle}));
    EXPECT_EQ(legend->getStringVectorProperty("String"), (std::vector<std::string>{"x"}));
    // AutoUpdate "off": no entry for a new series.
    legend->setProperty("AutoUpdate", text("off"));
    addLines(1);
    legend->syncEntries();
    // Still the one entry that was left, as the added line is ignored.
    EXPECT_EQ(legend->info()->entries.size(), 1u);
}

TEST_F(Legends, SplitByPattern) {
    const struct {
        std::string text;
        std::vector<std::string> parts;
    } cases[] = {
        {"a\nb\n", {"a", "b", ""}},
        {"\nab", {"\nab"}},
        {"", {""}},
        {"a\n\nb", {"a", "", "b"}},
    };
    // A separator at the very start of the text doesn't split it. One at the end adds an empty
    // last part, and two in a row inside the text leave an empty part between them.
    for (const auto& c : cases) EXPECT_EQ(splitByPattern(c.text, "\n"), c.parts) << c.text;
}

TEST_F(Legends, LayoutSizes) {
    // A column is 43 plus its widest label, with 9 between columns and 6 for the outer pads: one
    // column of 40 gives 43 + 40 + 6 = 89. Rows are 15 high, and n of them add (1.5n + 0.5) * 3 of
    // padding, so three rows need 45 + 15 = 60. Ratio 2 doubles the box. Eight columns for five
    // labels shrink to five. A negative numColumns leaves the property unset.
    const struct {
        std::vector<std::string> labels;
        std::string orientation;
        double numColumns;  // 0: automatic grid
        double ratio;
        double width, height;
        int rows, columns;
    } cases[] = {
        {{"w40", "w40", "w40"}, "vertical", -1, 1, 89, 60, 3, 1},
        {{"w30", "w40", "w50"}, "horizontal", -1, 1, 273, 21, 1, 3},
        {{"w30", "w40", "w50"}, "horizontal", -1, 2, 546, 42, 1, 3},
        // Each column as wide as its widest label: 50 and 40.
        {{"w10", "w50", "w20", "w30", "w40"}, "vertical", 2, 1, 2 * 43 + 90 + 9 + 6, 5 * 3 + 45, 3, 2},
        {{"w1", "w1", "w1", "w1", "w1"}, "vertical", 8, 1, 5 * 43 + 5 + 12 * 3 + 6, 21, 1, 5},
        {{"w1", "w1"}, "vertical", 0, 1, 43 + 1 + 6, 3.5 * 3 + 30, 2, 1},
    };
    for (const auto& c : cases) {
        graph_test::clearObjects();
        // Each case needs axes of its own, since the lines of the case before would become entries
        // too.
        SetUp();
        addLines(static_cast<int>(c.labels.size()));
        LegendObject* legend = makeLegend();
        legend->pixelRatio = c.ratio;
        legend->setProperty("Orientation", text(c.orientation.c_str()));
        if (c.numColumns >= 0) legend->setProperty("NumColumns", graph_test::num(c.numColumns));
        legend->setProperty("String", strings(c.labels));
        double w = 0, h = 0;
        // The size comes back through the two arguments, while the chosen grid stays in rows and
        // columns.
        legend->layout(w, h);
        EXPECT_DOUBLE_EQ(w, c.width) << c.labels.size() << c.orientation << c.numColumns;
        EXPECT_DOUBLE_EQ(h, c.height) << c.labels.size() << c.orientation << c.numColumns;
        EXPECT_EQ(legend->rows, c.rows);
        EXPECT_EQ(legend->columns, c.columns);
    }
    // No shown entry: an icon column and the gap, half a pad and 20 high.
    graph_test::clearObjects();
    SetUp();
    addLines(1);
    LegendObject* legend = makeLegend();
    // The empty text hides the only entry, so there is no label to measure.
    legend->setProperty("String", strings({""}));
    double w = 0, h = 0;
    legend->layout(w, h);
    EXPECT_DOUBLE_EQ(w, 36);
    EXPECT_DOUBLE_EQ(h, 21.5);
}

TEST_F(Legends, PlacementByHandGrowsAboutTheCentre) {
    addLines(1);
    LegendObject* legend = makeLegend();
    legend->pixelRatio = 1;
    double w = 0, h = 0;
    legend->layout(w, h);
    // Units is set before Position, so that the four numbers are meant as pixels.
    legend->GraphicsBase::setProperty("Units", text("pixels"));
    legend->setProperty("Position", row({10, 10, 200, 30}));
    // Overrides the laid-out size, as if the content needed 150 by 60. That is higher than the
    // box's 30, so the box grows about its middle at y = 10 + 15 = 25 and its bottom drops to 25 -
    // 30 = -5. The width of 200 is enough and stays, and widthPx takes it over.
    legend->widthPx = 150;
    legend->heightPx = 60;
    legend->prepareDrawing();
    EXPECT_EQ(legend->getDoubleVectorProperty("Position"), (std::vector<double>{10, -5, 200, 60}));
    EXPECT_EQ(legend->widthPx, 200);
    EXPECT_EQ(legend->getStringProperty("Location"), "none");
    // Four corners as x, y, z triples: bottom left, top left, top right, bottom right.
    EXPECT_EQ(legend->info()->boxCorners, (std::vector<double>{10, -5, 0, 10, 55, 0, 210, 55, 0, 210, -5, 0}));
}

TEST_F(Legends, RowCentresAndLabelPositions) {
    addLines(3);
    LegendObject* legend = makeLegend();
    legend->pixelRatio = 1;
    legend->GraphicsBase::setProperty("Units", text("pixels"));
    legend->setProperty("Position", row({0, 0, 100, 100}));
    double w = 0, h = 0;
    legend->layout(w, h);
    legend->prepareDrawing();
    // Rows hang from the top of the box: 100 less a pad of 3 and half a row, 7.5, is 89.5, and
    // each further row is 15 + 4.5 lower. A label starts 7.5 below its row's centre in whole
    // pixels: 70 - 7.5 = 62.5 becomes 63.
    const double centres[] = {89.5, 70, 50.5};
    const int labels[] = {82, 63, 43};
    for (int k = 0; k < 3; ++k) {
        const LegendEntry& e = legend->info()->entries[static_cast<std::size_t>(k)];
        ASSERT_EQ(e.partPoints.size(), 1u);
        EXPECT_DOUBLE_EQ(e.partPoints[0][0].y, centres[k]);
        EXPECT_EQ(e.labelRecord.textRect[1], labels[k]);
        EXPECT_EQ(e.labelRecord.textRect[0], 46);  // pad, icon column, pad
        // 40 wide and 15 high labels get textures of 64 by 16.
        EXPECT_EQ(e.labelRecord.textRect[2], 64);
        EXPECT_EQ(e.labelRecord.textRect[3], 16);
        EXPECT_EQ(e.labelRecord.horizontalAlignment, "left");
    }
}

TEST_F(Legends, SecondColumnStartsAfterTheWidestLabelOfTheFirst) {
    addLines(4);
    LegendObject* legend = makeLegend();
    legend->pixelRatio = 1;
    legend->setProperty("NumColumns", graph_test::num(2));
    // The narrow w10 comes first, so a column sized by its first label would put the second column
    // too far left.
    legend->setProperty("String", strings({"w10", "w50", "w20", "w30"}));
    legend->GraphicsBase::setProperty("Units", text("pixels"));
    legend->setProperty("Position", row({0, 0, 300, 100}));
    double w = 0, h = 0;
    legend->layout(w, h);
    legend->prepareDrawing();
    const auto& entries = legend->info()->entries;
    // Column 0 holds w10 and w50, column 1 w20 and w30.
    EXPECT_DOUBLE_EQ(entries[0].partPoints[0][0].x, 3);
    // A pad of 3, an icon of 40 and the label of 50 make 93. The 12 covers the pad before the
    // label and the gap of 9 between columns.
    EXPECT_DOUBLE_EQ(entries[2].partPoints[0][0].x, 3 + 50 + 40 + 12);
    EXPECT_DOUBLE_EQ(entries[1].partPoints[0][0].y, entries[3].partPoints[0][0].y);
    EXPECT_DOUBLE_EQ(w, 2 * 43 + 80 + 9 + 6);
}

LegendEntry iconEntry(const std::string& type, std::vector<std::string> parts, DrawRecord style = {}) {
    LegendEntry e;
    e.typeName = type;
    e.icon.parts = parts;
    // One copy of the style per part, since parts and styles are paired by index.
    e.icon.styles.assign(parts.size(), style);
    return e;
}

TEST_F(Legends, IconGeometry) {
    DrawRecord wide;
    wide.lineWidth = 50;
    wide.style.edgeWidth = 50;
    wide.style.markerSize = row({8, 4, 2});
    LegendEntry line = iconEntry("Line", {"line"}, wide);
    // The arguments are the left edge, the row's centre, and the icon's width and height. Line
    // widths of 50 are cut to the height of 12, the size list shrinks to its first number, and the
    // marker sits midway at 10 + 40 / 2 = 30.
    placeIcon(line, 10, 50, 40, 12);
    EXPECT_EQ(line.icon.styles[0].lineWidth, 12);
    EXPECT_EQ(line.icon.styles[0].style.edgeWidth, 12);
    EXPECT_EQ(numbersOf(*line.icon.styles[0].style.markerSize), (std::vector<double>{8}));
    EXPECT_DOUBLE_EQ(line.markerPoints.at(0).x, 30);

    LegendEntry marker = iconEntry("Scatter", {"marker"});
    // An empty size list falls back to 6.
    marker.icon.styles[0].style.markerSize = row({});
    placeIcon(marker, 0, 0, 40, 12);
    EXPECT_EQ(numbersOf(*marker.icon.styles[0].style.markerSize), (std::vector<double>{6}));

    LegendEntry contour = iconEntry("Contour", {"ellipse", "ellipse", "ellipse", "ellipse"});
    placeIcon(contour, 0, 0, 40, 12);
    // Nested ellipses, each smaller by a fifth of the full radius: 20, 16, 12, 8 across and 6,
    // 4.8, 3.6, 2.4 upwards.
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(contour.radiusX.at(k), 20 * (1 - 0.2 * k), 1e-12);
        EXPECT_NEAR(contour.radiusY.at(k), 6 * (1 - 0.2 * k), 1e-12);
    }

    // Error bars by variant, letter case ignored: segments (point pairs).
    const std::pair<const char*, std::size_t> variants[] = {{"all", 12}, {"h", 6}, {"V", 8}, {"other", 2}};
    // Two points make a segment, so the variants have six, three, four and one. An unknown variant
    // gets the single line.
    for (const auto& [variant, points] : variants) {
        LegendEntry bar = iconEntry("errorbar", {"line"});
        bar.icon.variant = variant;
        placeIcon(bar, 0, 0, 40, 12);
        EXPECT_EQ(bar.partPoints[0].size(), points) << variant;
        EXPECT_TRUE(bar.markerPoints.empty());
    }

    // Stacked bands share the row; a patch's markers sit on its rectangle's corners.
    LegendEntry bands = iconEntry("Surface", std::vector<std::string>(4, "rectangle"));
    // Four bands share the height of 12 about 50, each 3 high, from 44 to 56. The return value is
    // the centre of the last band, which spans 53 to 56, hence 54.5.
    const double last = placeIcon(bands, 0, 50, 40, 12);
    EXPECT_DOUBLE_EQ(bands.partPoints[0][0].y, 44);
    EXPECT_DOUBLE_EQ(bands.partPoints[3][1].y, 56);
    EXPECT_DOUBLE_EQ(last, 54.5);
    DrawRecord filled;
    filled.style.faceColor = row({1, 0, 0});
    LegendEntry patch = iconEntry("Patch", {"rectangle", "marker"}, filled);
    // With a single rectangle the returned centre is that of the row itself.
    EXPECT_DOUBLE_EQ(placeIcon(patch, 0, 50, 40, 12), 50);
    EXPECT_EQ(patch.partPoints[1].size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(patch.partPoints[1][k].x, patch.partPoints[0][k].x);
        EXPECT_DOUBLE_EQ(patch.partPoints[1][k].y, patch.partPoints[0][k].y);
    }
    // More kinds than styles: only the paired ones.
    LegendEntry uneven = iconEntry("Line", {"line"});
    // Added after the styles were assigned, which leaves two parts but one style.
    uneven.icon.parts.push_back("marker");
    placeIcon(uneven, 0, 0, 40, 12);
    EXPECT_EQ(uneven.partPoints.size(), 1u);
}

class LegendDrawing : public Legends {
protected:
    void SetUp() override {
        Legends::SetUp();
        render.setSize(800, 600);
    }
    // Counts segments however they were drawn: n vertices make n / 2 as separate lines and n - 1
    // as a strip.
    std::size_t lineSegments() const {
        std::size_t n = 0;
        for (const auto& c : target.callsOf("lines")) n += c.vertices.size() / 2;
        for (const auto& c : target.callsOf("lineStrip")) n += c.vertices.size() - 1;
        return n;
    }
    RecordingDrawTarget target;
    OpenglRender render{target};
};

TEST_F(LegendDrawing, BoxEntriesAndVisibility) {
    addLines(2);
    LegendObject* legend = makeLegend();
    legend->pixelRatio = 1;
    // No layout or naming is asked for beforehand. Drawing brings both about, hence the generated
    // label data2 below.
    drawLegendOn(render, legend);
    const std::size_t outlines = target.callsOf("lineLoop").size();
    EXPECT_GE(outlines, 1u);
    ASSERT_EQ(target.callsOf("text").size(), 2u);
    EXPECT_EQ(target.callsOf("text")[1].texts, (std::vector<std::string>{"data2"}));
    EXPECT_EQ(lineSegments(), 2u);

    target.clear();
    legend->GraphicsBase::setProperty("Box", text("off"));
    drawLegendOn(render, legend);
    // Compared with the earlier count, so that other loops in the drawing don't matter: turning
    // the box off takes away exactly one outline, and the labels stay.
    EXPECT_EQ(target.callsOf("lineLoop").size(), outlines - 1);
    EXPECT_TRUE(target.callsOf("triangles").empty() && target.callsOf("polygon").empty() &&
                target.callsOf("triangleFan").empty());
    EXPECT_EQ(target.callsOf("text").size(), 2u);

    target.clear();
    legend->GraphicsBase::setProperty("Visible", text("off"));
    drawLegendOn(render, legend);
    EXPECT_TRUE(target.calls().empty());
}

TEST_F(LegendDrawing, MultiLineLabelAndSegmentPairs) {
    addLines(1);
    LegendObject* legend = makeLegend();
    legend->setProperty("String", strings({"row1\nrow2"}));
    // The label has to go out as one text call holding two lines, not as two calls.
    legend->singleLabel = true;
    drawLegendOn(render, legend);
    ASSERT_EQ(target.callsOf("text").size(), 1u);
    EXPECT_EQ(target.callsOf("text")[0].texts, (std::vector<std::string>{"row1", "row2"}));

    // A line part of four points is two segments.
    LegendEntry& entry = legend->info()->entries[0];
    // The geometry is changed after drawing, and replayLegend draws what is stored without laying
    // it out anew, so the four points survive. Without markers just the line is left to count. As
    // a strip the points would give three segments instead of two.
    entry.partPoints[0] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    entry.markerPoints.clear();
    entry.icon.styles[0].style.marker = "none";
    target.clear();
    replayLegend(render, *legend);
    EXPECT_EQ(lineSegments(), 2u);
}

}  // namespace

namespace {

// Images as wide as ten pixels per character and 20 high.
zelv::graph::FormulaImage stubImage(const std::string& formula, const zelv::graph::GraphFont&) {
    zelv::graph::FormulaImage image;
    image.width = static_cast<int>(formula.size()) * 10;
    image.height = 20;
    // The pixel count has to match width times height.
    image.pixels.assign(static_cast<std::size_t>(image.width * image.height), 0xff000000u);
    return image;
}

class LegendImages : public LegendDrawing {
protected:
    void SetUp() override {
        LegendDrawing::SetUp();
        // formulaListRenderer returns a reference to a renderer that outlives the fixture. The
        // stub captures this, so TearDown has to put the old one back, or a later test would call
        // into a destroyed object.
        saved = TextObject::formulaListRenderer();
        TextObject::formulaListRenderer() = [this](const std::vector<std::string>& formulas, const GraphFont& font) {
            requests.push_back(formulas);
            std::vector<zelv::graph::FormulaImage> images;
            for (const std::string& f : formulas) images.push_back(stubImage(f, font));
            return images;
        };
    }
    void TearDown() override {
        TextObject::formulaListRenderer() = saved;
        LegendDrawing::TearDown();
    }
    std::function<std::vector<zelv::graph::FormulaImage>(const std::vector<std::string>&, const GraphFont&)> saved;
    std::vector<std::vector<std::string>> requests;
};

TEST_F(LegendImages, EachImageLabelsItsOwnEntry) {
    addLines(4);
    LegendObject* legend = makeLegend();
    legend->pixelRatio = 1;
    // A horizontal grid of two rows visits the cells column by column: 0, 2, 1, 3.
    legend->setProperty("Orientation", text("horizontal"));
    legend->setProperty("NumColumns", graph_test::num(2));
    // Lengths 1 to 4 give image widths 10 to 40, so an image on the wrong entry shows up by its
    // width.
    legend->setProperty("String", strings({"a", "bb", "ccc", "dddd"}));
    drawLegendOn(render, legend);
    ASSERT_TRUE(legend->useImages);
    // One request for all names.
    ASSERT_EQ(requests.size(), 1u);
    // The names are requested in entry order, not in the order in which the cells are visited.
    EXPECT_EQ(requests[0], (std::vector<std::string>{"a", "bb", "ccc", "dddd"}));
    const auto images = target.callsOf("image");
    ASSERT_EQ(images.size(), 4u);
    EXPECT_TRUE(target.callsOf("text").empty());
    // The image calls come in entry order too. Their first three arguments are x, y and width,
    // which must equal the label rectangle stored for that entry.
    for (std::size_t k = 0; k < 4; ++k) {
        const LegendEntry& e = legend->info()->entries[k];
        EXPECT_EQ(e.labelRecord.textRect[2], 10 * static_cast<int>(k + 1)) << k;
        EXPECT_EQ(images[k].args[2], 10.0 * static_cast<double>(k + 1)) << k;
        EXPECT_EQ(images[k].args[0], e.labelRecord.textRect[0]);
        EXPECT_EQ(images[k].args[1], e.labelRecord.textRect[1]);
    }
    // Interpreter "none": texts again.
    target.clear();
    // Changing the interpreter after a draw must take effect in the next one, with no image left
    // over.
    legend->setProperty("Interpreter", text("none"));
    drawLegendOn(render, legend);
    EXPECT_TRUE(target.callsOf("image").empty());
    EXPECT_EQ(target.callsOf("text").size(), 4u);
}

TEST_F(LegendImages, AutomaticNamesStayTexts) {
    addLines(2);
    // String isn't set, so the labels are generated names. They are drawn as texts even though an
    // image renderer is installed.
    LegendObject* legend = makeLegend();
    drawLegendOn(render, legend);
    EXPECT_FALSE(legend->useImages);
    EXPECT_TRUE(target.callsOf("image").empty());
}

}  // namespace
