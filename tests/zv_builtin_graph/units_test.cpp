/*
 * Checks how position vectors convert between units, and how a text object's font and anchor are
 * read from its properties. Conversions pass through pixels, so they depend on the root's
 * ScreenPixelsPerInch and, for normalized units, on the reference size handed in. The root and the
 * handle registry are shared by the tests, which is why each one starts with install and then
 * clearObjects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "objects/axes.hpp"
#include "objects/draw_object.hpp"
#include "objects/figure.hpp"
#include "objects/graphics_base.hpp"
#include "objects/handle_registry.hpp"
#include "objects/units.hpp"
#include "objects/value_text.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using zelv::graph::convertPosition;

// At the root's 96 pixels per inch.
TEST(Units, PositionsConvertThroughPixels) {
    graph_test::install();
    graph_test::clearObjects();
    struct Case {
        std::vector<double> in;
        const char* from;
        const char* to;
        std::vector<double> out;
    };
    // Width and height: entries 0 and 2 of a position scale by 800, entries 1 and 3 by 600, so 400
    // and 300 pixels both become 0.5.
    const std::vector<double> reference = {800, 600};
    // 72 points are an inch and so 96 pixels. A third entry without a fourth comes back as 0. An
    // unknown source unit gives zeros, an unknown target leaves the pixel values as they are, and
    // equal names return the input even when unknown.
    const Case cases[] = {
        {{96, 192, 48, 96}, "pixels", "inches", {1, 2, 0.5, 1}},
        {{1, 2, 0.5, 1}, "inches", "pixels", {96, 192, 48, 96}},
        {{72, 72}, "points", "pixels", {96, 96}},
        {{2.54, 0, 0, 0}, "centimeters", "inches", {1, 0, 0, 0}},
        {{400, 300, 800, 600}, "pixels", "normalized", {0.5, 0.5, 1, 1}},
        {{0.25, 0.5, 0.5, 0.5}, "normalized", "pixels", {200, 300, 400, 300}},
        {{5, 6, 7}, "inches", "pixels", {480, 576, 0}},
        {{3, 4, 5, 6}, "weird", "weird", {3, 4, 5, 6}},
        {{3, 4, 5, 6}, "weird", "pixels", {0, 0, 0, 0}},
        {{3, 4, 5, 6}, "pixels", "weird", {3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        const std::vector<double> out = convertPosition(c.in, reference, c.from, c.to);
        ASSERT_EQ(out.size(), c.out.size()) << c.from << "->" << c.to;
        for (std::size_t k = 0; k < out.size(); ++k) EXPECT_NEAR(out[k], c.out[k], 1e-12) << c.from << "->" << c.to;
    }
    // Characters are twice as tall as wide.
    const std::vector<double> chars = convertPosition({10, 10}, reference, "characters", "pixels");
    EXPECT_NEAR(chars[1] / chars[0], 2.0, 1e-12);
}

TEST(Units, FixedCasesAtAnyDensity) {
    graph_test::install();
    graph_test::clearObjects();
    using namespace zelv::graph;
    Root& root = HandleRegistry::instance().root(false);
    EXPECT_EQ(convertPosition({0.1, 0.2, 0.5, 0.5}, {800, 600}, "normalized", "pixels"),
              (std::vector<double>{80, 120, 400, 300}));
    const std::vector<double> thirds = convertPosition({10, 20, 30}, {100, 200}, "pixels", "normalized");
    EXPECT_EQ(thirds, (std::vector<double>{0.1, 0.1, 0}));
    // Neither unit is relative to a container, so an empty reference will do.
    const std::vector<double> one = convertPosition({1, 1}, {}, "characters", "pixels");
    EXPECT_NEAR(one[0], 7.68, 0.01);
    EXPECT_NEAR(one[1], 15.37, 0.01);
    // The density cancels out: at 150, 72 points are 150 pixels and again 1 inch. A density of 0
    // must give 1 as well, so it cannot serve as a divisor as it stands.
    for (double ppi : {96.0, 150.0, 0.0}) {
        root.properties.set("ScreenPixelsPerInch", std::make_shared<const zelv::za_obj>(ppi));
        const std::vector<double> inches = convertPosition({72, 72}, {}, "points", "inches");
        EXPECT_NEAR(inches[0], 1, 1e-12) << ppi;
        EXPECT_NEAR(inches[1], 1, 1e-12) << ppi;
    }
    graph_test::clearObjects();
}

TEST(Units, FontsAndTextAnchorsOfObjects) {
    graph_test::install();
    graph_test::clearObjects();
    using namespace zelv::graph;
    Figure& f = *new Figure(0);
    auto& axes = *new Axes(f.handle, "Axes", true);
    axes.setViewportSize(800, 600);
    axes.relayout();
    GraphicsBase* label = axes.findLabel("title");
    // The qualified call runs the base class's setProperty even if the label's own class overrides
    // it.
    label->GraphicsBase::setProperty("FontName", textValue(""));
    label->GraphicsBase::setProperty("FontWeight", textValue("bold"));
    const GraphFont font = makeGraphFont(*label);
    EXPECT_EQ(font.fontName, "");
    EXPECT_EQ(font.fontWeight, "bold");

    label->GraphicsBase::setProperty("Position", rowValue({0.5, 0.5}));
    label->GraphicsBase::setProperty("Units", textValue("normalized"));
    // Half of 800 x 600 is (400, 300). Three entries come back although Position holds two.
    const std::vector<double> centre = textAnchorPixels(*label, axes.handle);
    ASSERT_EQ(centre.size(), 3u);
    EXPECT_EQ(centre[0], 400);
    EXPECT_EQ(centre[1], 300);
    label->GraphicsBase::setProperty("Units", textValue("data"));
    label->GraphicsBase::setProperty("Position", rowValue({0, 0, 0}));
    // The data point (0, 0) lands on the corner given by the first two entries of plotBoxRect, to
    // within a pixel.
    const std::vector<double> origin = textAnchorPixels(*label, axes.handle);
    ASSERT_EQ(origin.size(), 3u);
    EXPECT_NEAR(origin[0], axes.plotBoxRect[0], 1);
    EXPECT_NEAR(origin[1], axes.plotBoxRect[1], 1);
    // Units other than data and normalized yield no anchor, which callers see as an empty vector.
    for (const char* units : {"inches", "pixels", "characters"}) {
        label->GraphicsBase::setProperty("Units", textValue(units));
        EXPECT_TRUE(textAnchorPixels(*label, axes.handle).empty()) << units;
    }
    EXPECT_TRUE(textAnchorPixels(axes, axes.handle).empty());
    graph_test::clearObjects();
}

}  // namespace
