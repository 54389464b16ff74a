/*
 * Checks the two conversions that prepare graph text for a formula request: latexStyleOf turns a
 * font's size, units and colour into the strings of a LatexTextStyle, and toAlignedLatex joins
 * text lines into one aligned block. Both are tested as plain value mappings, with fonts built by
 * fontWith.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "text/formula_text.hpp"

namespace zelv::graph {
namespace {

GraphFont fontWith(double size, const char* units, std::shared_ptr<const za_obj> colour) {
    GraphFont f;
    f.fontName = "";
    f.fontWeight = "bold";
    f.fontSize = size;
    f.fontUnits = units;
    f.textColor = std::move(colour);
    return f;
}

// Points are scaled by 96/72, so 10 becomes 13.3333 and 7.5 becomes 10, while pixels and
// normalized sizes keep their number. Colour parts are multiplied by 255 and truncated: 0.5 gives
// 127. A single ZA_STRING passes through unchanged; a string matrix or a ZA_CHAR value falls back
// to black.
TEST(FormulaStyle, SizesAndColours) {
    const double rgb[] = {1, 0.5, 0};
    const struct {
        double size;
        const char* units;
        std::shared_ptr<const za_obj> colour;
        const char* sizeText;
        const char* colourText;
    } cases[] = {
        {10, "points", std::make_shared<const za_obj>(rgb, 1, 3), "13.3333", "rgb(255, 127, 0)"},
        {12, "points", std::make_shared<const za_obj>("none", ZA_STRING), "16", "none"},
        {10, "pixels", std::make_shared<const za_obj>("red", ZA_STRING), "10", "red"},
        {0.05, "normalized", za_obj::make_matrix<std::string>(1, 2, {"red", "blue"}), "0.05", "rgb(0,0,0)"},
        {7.5, "points", std::make_shared<const za_obj>("none", ZA_CHAR), "10", "rgb(0,0,0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sizeText);
        const LatexTextStyle s = latexStyleOf(fontWith(c.size, c.units, c.colour));
        EXPECT_EQ(s.fontSize, c.sizeText);
        EXPECT_EQ(s.fontColor, c.colourText);
        EXPECT_EQ(s.fontName, "");
        EXPECT_EQ(s.fontWeight, "bold");
    }
}

TEST(FormulaStyle, AlignedBlocks) {
    EXPECT_EQ(toAlignedLatex({"a", "b"}), "\\begin{aligned}\na\\\\\nb\n\\end{aligned}");
    // An empty list still yields the frame around one empty line.
    EXPECT_EQ(toAlignedLatex({}), "\\begin{aligned}\n\n\\end{aligned}");
    // Each line is prepared on its own: spans lose their delimiters, the rest is escaped.
    EXPECT_EQ(toAlignedLatex({" $x^2$ ", "50%"}), "\\begin{aligned}\nx^2\\\\\n50\\%\n\\end{aligned}");
}

}  // namespace
}  // namespace zelv::graph
