/*
 * Checks how a GraphFont becomes a QFont and how text is measured with it. makeQFont is checked
 * for pixel size, weight and slant, textExtentQt for widths and heights. The fixture starts the
 * GUI before each test, and fonts are built and measured under graphicsMutex. Extents are compared
 * with each other or with loose bounds, so exact glyph metrics do not matter.
 */
#include <gtest/gtest.h>

#include <mutex>

#include <QFont>
#include <QWidget>

#include "gui/text_extent.hpp"
#include "gui_harness.hpp"
#include "objects/graphics_lock.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;

GraphFont fontOf(double size, const char* units, const char* weight = "normal", const char* angle = "normal") {
    GraphFont font;
    font.fontName = "DejaVu Sans";
    font.fontSize = size;
    font.fontUnits = units;
    font.fontWeight = weight;
    font.fontAngle = angle;
    return font;
}

class TextExtents : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::startGui();
    }
    // Fonts in units other than pixels read the root.
    static TextExtent measure(const std::string& text, const GraphFont& font) {
        std::lock_guard lock(graphicsMutex);
        return textExtentQt(text, font);
    }
};

TEST_F(TextExtents, FontSizesBecomePixelsOnceAtTheRootsDensity) {
    struct Case {
        double size;
        const char* units;
        int pixels;
    };
    // At 96 pixels per inch; sizes are truncated, and never below one pixel.
    const Case cases[] = {{12, "pixels", 12},      {72, "points", 96},     {10, "points", 13},
                          {1, "inches", 96},       {2.54, "centimeters", 96}, {0.2, "pixels", 1},
                          {12.9, "pixels", 12},    {12, "furlongs", 12}};
    // 10 points are 10 * 96 / 72 = 13.3 pixels, cut to 13; 0.2 pixels is raised to 1; an unknown
    // unit such as furlongs counts as pixels.
    for (const Case& c : cases) {
        // Held for one pass, so the lock is free again when it is taken below the loop.
        std::lock_guard lock(graphicsMutex);
        EXPECT_EQ(makeQFont(fontOf(c.size, c.units)).pixelSize(), c.pixels) << c.size << " " << c.units;
    }
    std::lock_guard lock(graphicsMutex);
    const QFont bold = makeQFont(fontOf(12, "pixels", "bold", "italic"));
    EXPECT_EQ(bold.weight(), QFont::Bold);
    EXPECT_TRUE(bold.italic());
    const QFont plain = makeQFont(GraphFont());
    EXPECT_EQ(plain.weight(), QFont::Normal);
    EXPECT_FALSE(plain.italic());
    EXPECT_EQ(plain.family().toStdString(), "Source Han Sans CN Regular");
}

TEST_F(TextExtents, AnEmptyTextHasTheFontsHeightAndNoWidth) {
    const TextExtent empty = measure("", fontOf(20, "pixels"));
    EXPECT_EQ(empty.width, 0);
    EXPECT_GT(empty.height, 10);
    EXPECT_GT(empty.ascent, 0);
    EXPECT_GE(empty.lineSpacing, empty.height);
    // With no glyphs the descent is zero, although height and ascent still come from the font.
    EXPECT_EQ(empty.descent, 0);
    const TextExtent one = measure("W", fontOf(20, "pixels"));
    EXPECT_EQ(one.height, empty.height);
    EXPECT_EQ(one.ascent, empty.ascent);
    EXPECT_EQ(one.leading, empty.leading);
    EXPECT_GT(one.width, 0);
}

TEST_F(TextExtents, WidthsFollowTheTextAndTheFont) {
    const GraphFont font = fontOf(20, "pixels");
    const double one = measure("W", font).width;
    EXPECT_GT(measure("WWWW", font).width, 3 * one);
    // UTF-8 is decoded: two CJK characters are wider than one.
    EXPECT_GT(measure("\xE4\xB8\xAD\xE6\x96\x87", font).width, measure("\xE4\xB8\xAD", font).width);
    // Twice the size should give about twice the width; 1.5 leaves room for rounding.
    EXPECT_GT(measure("W", fontOf(40, "pixels")).width, 1.5 * one);
    // 30 points are 40 pixels at this density, hence the taller text.
    EXPECT_GT(measure("W", fontOf(30, "points")).height, measure("W", fontOf(30, "pixels")).height);
    EXPECT_GT(devicePixelRatio(nullptr), 0);
    QWidget widget;
    EXPECT_EQ(devicePixelRatio(&widget), widget.devicePixelRatioF());
}

}  // namespace
