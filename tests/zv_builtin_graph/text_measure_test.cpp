/*
 * Measures short texts and compares the extents with one another, with the face metrics or with
 * fixed ratios, so that the checks hold without stored pixel values. The measuring functions take
 * a text and a GraphFont, turn the font size into pixels with the density kept on the root object,
 * and fetch faces from the one FontRegistry. A family or character that is not found is measured
 * with the default font. The root and the registry are shared by the whole process, so each test
 * starts and ends by clearing the graph objects. Script text goes through splitScriptRuns first,
 * which is also tested directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/graphics_base.hpp"
#include "objects/handle_registry.hpp"
#include "objects/value_text.hpp"
#include "support/graph_stand_in.hpp"
#include "text/font_registry.hpp"
#include "text/text_measure.hpp"

namespace {

using namespace zelv::graph;

class TextMeasure : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
    }
    void TearDown() override { graph_test::clearObjects(); }

    static GraphFont pixelsFont(double size, const std::string& family = FontRegistry::defaultFamily) {
        GraphFont f;
        f.fontName = family;
        f.fontSize = size;
        f.fontUnits = "pixels";
        return f;
    }
};

TEST_F(TextMeasure, TheDefaultFamilyOpensTheSimplifiedChineseFace) {
    FontRegistry& fonts = FontRegistry::instance();
    ASSERT_NE(fonts.library(), nullptr);
    ASSERT_FALSE(fonts.defaultFontPath().empty());
    FT_Face face = nullptr;
    ASSERT_TRUE(fonts.loadFace(face, fonts.defaultFontPath(), fonts.defaultFontIndex(), 20));
    EXPECT_EQ(std::string(face->family_name), "Noto Sans CJK SC");
    fonts.releaseFace(face);
    EXPECT_EQ(face, nullptr);
    // A load that fails leaves the face null, just as releaseFace does, so a null check is enough
    // to tell whether a face is held.
    EXPECT_FALSE(fonts.loadFace(face, "/nonexistent/font.ttf", 0, 20));
    EXPECT_EQ(face, nullptr);
}

TEST_F(TextMeasure, StylesAreLookedUpByTheirKeys) {
    EXPECT_EQ(fontStyleKey(true, false), "Bold");
    EXPECT_EQ(fontStyleKey(true, true), "BoldItalic");
    EXPECT_EQ(fontStyleKey(false, true), "RegularItalic");
    FontRegistry& fonts = FontRegistry::instance();
    const FontFileEntry* e = fonts.findFont("JetBrains Mono", true, true);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->bold && e->italic);
    EXPECT_NE(e->style.find("Bold"), std::string::npos);
    EXPECT_TRUE(e->coversAscii);
    // The lookup compares letter case and returns null for a family it lacks. The fallback to the
    // default font belongs to the measuring, not to findFont.
    EXPECT_EQ(fonts.findFont("jetbrains mono", false, false), nullptr);
    EXPECT_EQ(fonts.findFont("No Such Family", false, false), nullptr);
}

TEST_F(TextMeasure, AnEmptyTextHasTheFaceMetricsAndNoWidth) {
    const TextExtent e = measureText("", pixelsFont(20));
    EXPECT_EQ(e.width, 0);
    EXPECT_GT(e.ascent, 0);
    EXPECT_LT(e.descent, 0);
    // Here the descent is negative, so the height is a difference: ascent 18 and descent -4 would
    // give 22. Script extents add the two instead.
    EXPECT_EQ(e.height, e.ascent - e.descent);
    const TextExtent s = measureScriptText("", pixelsFont(20));
    EXPECT_EQ(s.width + s.height + s.ascent + s.descent, 0);
    EXPECT_EQ(measureTextLines({}, pixelsFont(20)), std::make_pair(0.0, 0.0));
}

TEST_F(TextMeasure, SizesFollowTheScreenDensityOfTheRoot) {
    GraphFont points = pixelsFont(0);
    points.fontUnits = "points";
    points.fontSize = 15;  // 20 pixels at 96 per inch
    Root& root = HandleRegistry::instance().root(false);
    const double at96 = measureText("Hello", pixelsFont(20)).width;
    // A density of zero or one that is no number counts as 96, so 15 points stay 15 * 96 / 72 = 20
    // pixels in all three cases.
    for (const value_ptr& ppi :
         {value_ptr(std::make_shared<const zelv::za_obj>(0.0)), textValue("high"),
          value_ptr(std::make_shared<const zelv::za_obj>(96.0))}) {
        root.properties.set("ScreenPixelsPerInch", ppi);
        EXPECT_EQ(measureText("Hello", points).width, at96);
    }
    root.properties.set("ScreenPixelsPerInch", std::make_shared<const zelv::za_obj>(192.0));
    // At 192 per inch the 15 points become 40 pixels. The width should about double, and 1.8
    // leaves room for widths that do not scale exactly.
    EXPECT_GT(measureText("Hello", points).width, 1.8 * at96);
}

TEST_F(TextMeasure, UnknownFamiliesAndMissingCharactersUseTheDefaultFont) {
    EXPECT_EQ(measureText("Hello", pixelsFont(30, "No Such Family")).width, measureText("Hello", pixelsFont(30)).width);
    const GraphFont mono = pixelsFont(40, "JetBrains Mono");
    const double cjkDefault = measureText("中", pixelsFont(40)).width;
    EXPECT_GT(cjkDefault, 0);
    EXPECT_EQ(measureText("中", mono).width, cjkDefault);
    // The character after it comes from the primary face again.
    const double a = measureText("m", mono).width;
    EXPECT_NE(a, measureText("m", pixelsFont(40)).width);
    EXPECT_NEAR(measureText("中m", mono).width, cjkDefault + a, 1);
    // Several lines are as wide as the widest one and as high as the line height times their
    // number.
    const auto [w, h] = measureTextLines({"m", "mmm"}, mono);
    EXPECT_EQ(w, measureText("mmm", mono).width);
    EXPECT_EQ(h, 2 * measureText("m", mono).height);
}

TEST_F(TextMeasure, ScriptsAreMeasuredAtNineTenthsOfTheSize) {
    const TextExtent plain = measureScriptText("a", pixelsFont(20));
    const TextExtent small = measureScriptText("b", pixelsFont(18));
    const TextExtent both = measureScriptText("a^{b}", pixelsFont(20));
    EXPECT_EQ(both.width, plain.width + small.width);
    // The script is measured at 18, nine tenths of 20, and raised by the truncated 0.4 of its own
    // ascent: an ascent of 14 is lifted by 5 and reaches 19.
    EXPECT_EQ(both.ascent, std::max(plain.ascent, small.ascent + std::trunc(0.4 * small.ascent)));
    EXPECT_EQ(both.height, both.ascent + both.descent);
    const TextExtent sub = measureScriptText("a_{b}", pixelsFont(20));
    EXPECT_EQ(sub.descent, std::max(plain.descent, small.descent + std::trunc(0.4 * small.descent)));
}

TEST_F(TextMeasure, TwoThreadsMeasureAlike) {
    const double expected = measureText("Threads 123", pixelsFont(17)).width;
    const auto work = [&](double size, double* out) {
        // The last round has k = 199, so both threads end with "Threads 3", at size 18 in the
        // first and 24 in the second. That is why b must exceed a below.
        for (int k = 0; k < 200; ++k) *out = measureText("Threads " + std::to_string(k % 7), pixelsFont(size + k % 3)).width;
    };
    double a = 0, b = 0;
    std::thread first(work, 17.0, &a), second(work, 23.0, &b);
    // Each thread writes its own double, and both are read after the joins, so the results need no
    // lock.
    first.join();
    second.join();
    EXPECT_EQ(measureText("Threads 123", pixelsFont(17)).width, expected);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
}

TEST_F(TextMeasure, ScriptRunsSplitAtBracedGroups) {
    struct Case {
        std::u32string in;
        std::vector<ScriptRun> runs;
    };
    // Kind 0 is plain, 1 raised and 2 lowered. A caret without a brace ends the run and disappears
    // but raises nothing, a backslash keeps the caret as a character, and a caret inside a plain
    // group stays in the text.
    const Case cases[] = {
        {U"x^{2}", {{U"x", 0}, {U"2", 1}}},
        {U"x^2", {{U"x", 0}, {U"2", 0}}},
        {U"a\\^b", {{U"a^b", 0}}},
        {U"H_{2}O", {{U"H", 0}, {U"2", 2}, {U"O", 0}}},
        // The scripts kind stays pending: a later group takes it, with what the buffer holds.
        {U"a^{b}c{d}", {{U"a", 0}, {U"b", 1}, {U"cd", 1}}},
        {U"{x^y}", {{U"x^y", 0}}},
        {U"a}b", {{U"a}b", 0}}},
        {U"", {}},
    };
    for (const Case& c : cases) {
        const std::vector<ScriptRun> runs = splitScriptRuns(c.in);
        // The sizes must match before the loop, which indexes both lists with one counter.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t k = 0; k < runs.size(); ++k) {
            EXPECT_EQ(runs[k].text, c.runs[k].text);
            EXPECT_EQ(runs[k].kind, c.runs[k].kind);
        }
    }
    EXPECT_EQ(toUtf32("a\xe4\xb8\xad"), std::u32string(U"a中"));
    // A byte that cannot start a UTF-8 sequence becomes the replacement character instead of being
    // dropped.
    EXPECT_EQ(toUtf32("\xff"), std::u32string(U"\uFFFD"));
}

}  // namespace
