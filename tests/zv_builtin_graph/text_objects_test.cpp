/*
 * Follows text objects and axis labels from their property values to the layout record and the
 * draw calls. Setting a property updates cached fonts, margins and automatic flags, layoutText
 * then fills the rectangles, and drawAxisLabelOn places a label and draws it on a recording
 * target. A replaceable formula renderer decides whether a label is drawn as an image or as plain
 * text, and tests that depend on it install their own before setting the String. The last part
 * checks the helpers that read label lines, refuse labels on polar axes and turn text into formula
 * source.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/label_text.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/handle_value.hpp"
#include "objects/text_object.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"
#include "text/formula_spans.hpp"

namespace {

using namespace zelv::graph;
using graph_test::text;

class TextObjects : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        // formulaRenderer() returns a reference to a setting of the whole process. Tests assign
        // through it, so the earlier value has to be copied before they run.
        savedRenderer = TextObject::formulaRenderer();
        // The fixture does not delete these objects. clearObjects removes them, so the pointers
        // are good for one test.
        figure = new Figure(0);
        axes = new Axes(figure->handle, "Axes", true);
    }
    // The renderer the process had goes back: later suites in this process draw through it.
    void TearDown() override {
        TextObject::formulaRenderer() = savedRenderer;
        graph_test::clearObjects();
    }
    // The name must be one of the axes' label names, because the result of the cast is
    // dereferenced directly.
    TextObject& label(const char* name) { return *dynamic_cast<TextObject*>(axes->findLabel(name)); }
    // A label placed at pixel (200, 100) by the axes' last layout.
    TextObject& placedLabel(const char* name, int slot) {
        // The slot is the label's place in labelScreenPositions: 0 for x, 1 for y, 2 for z and 3
        // for the title. It has to match the name, or the label is drawn from another label's
        // position.
        TextObject& t = label(name);
        t.setProperty("Units", text("pixels"));
        t.setProperty("String", makeStringVectorValue({"Time"}));
        axes->labelScreenPositions[slot] = {200, 100, 0};
        return t;
    }

    Figure* figure = nullptr;
    Axes* axes = nullptr;
    std::function<FormulaImage(const std::string&, const GraphFont&)> savedRenderer;
};

TEST_F(TextObjects, LabelsAreTextObjects) {
    for (const char* name : {"xlabel", "ylabel", "zlabel", "title", "subtitle"})
        EXPECT_NE(dynamic_cast<TextObject*>(axes->findLabel(name)), nullptr) << name;
}

TEST_F(TextObjects, MarginOfThreePointsIsFourPixels) {
    auto* t = new TextObject(axes->handle, "Text", "Text");
    t->setProperty("String", makeStringVectorValue({"ab"}));
    t->setProperty("Units", text("pixels"));
    t->setProperty("Position", rowValue({100, 50, 0}));
    EXPECT_EQ(t->getStringProperty("HorizontalAlignment"), "left");
    EXPECT_EQ(t->getStringProperty("VerticalAlignment"), "middle");
    // The rectangles are results of the layout, so it has to run after the properties are set and
    // again after the alignment changes.
    t->layoutText(-1);
    ASSERT_EQ(t->anchor().size(), 2u);
    EXPECT_EQ(t->layoutRecord().margin, 3);
    // Three points at 96 per inch are 3 * 96 / 72 = 4 pixels. The text begins at the position,
    // 100, and the box around it 4 pixels further left, at 96, while the record keeps the margin
    // in points.
    EXPECT_EQ(t->layoutRecord().boxRect[0], 96);
    EXPECT_EQ(t->layoutRecord().textRect[0], 100);
    EXPECT_GT(t->layoutRecord().textRect[2], 0);
    // Centred, the box moves left by half the measured width.
    t->setProperty("HorizontalAlignment", text("center"));
    t->layoutText(-1);
    EXPECT_LT(t->layoutRecord().textRect[0], 100);
}

TEST_F(TextObjects, TextureSizes) {
    // The result is the smallest whole power of two that is not below the size: 128 stays, 128.6
    // needs 256, and 0.2 ends at the lower bound of 1.
    const std::pair<double, int> cases[] = {{100.4, 128}, {100.6, 128}, {128, 128}, {128.6, 256},
                                            {3, 4},       {2, 2},       {1, 1},     {0.2, 1}};
    for (const auto& [size, expected] : cases) EXPECT_EQ(textureSize(size), expected) << size;
}

TEST_F(TextObjects, FormulaImageSizeIsKeptAsIs) {
    TextObject::formulaRenderer() = [](const std::string&, const GraphFont&) {
        // The image holds one 32-bit value per pixel, so 100 by 20 needs 2000 of them.
        return FormulaImage{100, 20, std::vector<std::uint32_t>(2000, 0xff000000u)};
    };
    auto* t = new TextObject(axes->handle, "Text", "Text");
    t->setProperty("Units", text("pixels"));
    t->setProperty("String", makeStringVectorValue({"$x^2$ & 50%"}));
    // The dollar signs go first, then the blanks and the percent sign are escaped. The caret and
    // this ampersand pass through unchanged.
    EXPECT_EQ(t->formulaText(), "x^2\\ &\\ 50\\%");
    t->layoutText(-1);
    // The layout takes the image's own size, not the texture size, which would be 128 by 32.
    EXPECT_EQ(t->layoutRecord().textRect[2], 100);
    EXPECT_EQ(t->layoutRecord().textRect[3], 20);
    // Interpreter "none" measures the text and ignores the image.
    t->setProperty("Interpreter", text("none"));
    EXPECT_FALSE(t->drawsImage());
    t->layoutText(-1);
    // The 100 came from the image. With the interpreter off, the width comes from measuring the
    // string itself, dollar signs included.
    EXPECT_NE(t->layoutRecord().textRect[2], 100);
}

TEST_F(TextObjects, PositionAndRotationClearTheAutomaticFlags) {
    TextObject& x = label("xlabel");
    x.setProperty("Rotation", std::make_shared<const zelv::za_obj>(30.0));
    // A rotation set by hand stops the automatic rotation alone, whereas a position set by hand
    // stops both automatic position and automatic rotation. The automatic alignment survives
    // either.
    EXPECT_FALSE(x.autoRotation);
    EXPECT_TRUE(x.autoPosition);
    TextObject& y = label("ylabel");
    y.setProperty("Position", rowValue({1, 2, 0}));
    EXPECT_FALSE(y.autoPosition);
    EXPECT_FALSE(y.autoRotation);
    EXPECT_TRUE(y.autoHorizontalAlignment);
    // A refused value changes no flag.
    TextObject& t = label("title");
    EXPECT_FALSE(t.setProperty("NoSuchProperty", rowValue({1})));
    EXPECT_TRUE(t.autoPosition);
}

TEST_F(TextObjects, CacheFollowsFontAndBoxProperties) {
    TextObject& t = label("title");
    // Property names are matched without regard to letter case, so the cached font has to follow
    // this spelling too.
    t.setProperty("fontsize", std::make_shared<const zelv::za_obj>(21.0));
    EXPECT_EQ(t.font().fontSize, 21);
    t.setProperty("Margin", std::make_shared<const zelv::za_obj>(7.0));
    // The margin in the record changes with the property itself, with no layoutText call in
    // between.
    EXPECT_EQ(t.layoutRecord().margin, 7);
    t.setProperty("Color", rowValue({1, 0, 0}));
    EXPECT_EQ(numbersOf(*t.font().textColor), (std::vector<double>{1, 0, 0}));
}

TEST_F(TextObjects, LabelDrawing) {
    RecordingDrawTarget target;
    OpenglRender render(target);
    TextObject& x = placedLabel("xlabel", 0);
    // Drawing first copies the label's entry in labelScreenPositions to its Position, which is why
    // the property reads 200, 100 afterwards.
    drawAxisLabelOn(&render, &x);
    ASSERT_EQ(target.callsOf("text").size(), 1u);
    EXPECT_EQ(target.callsOf("text")[0].texts, std::vector<std::string>{"Time"});
    EXPECT_EQ(x.getDoubleVectorProperty("Position"), (std::vector<double>{200, 100, 0}));

    // Seen from above, the z label is placed nowhere and drawn not at all.
    target.clear();
    TextObject& z = placedLabel("zlabel", 2);
    // topView is set directly, since drawing reads the flag at the time of the call. Setting it
    // back is enough for the same label to appear, with no new layout.
    axes->topView = true;
    drawAxisLabelOn(&render, &z);
    EXPECT_TRUE(target.calls().empty());
    axes->topView = false;
    drawAxisLabelOn(&render, &z);
    EXPECT_EQ(target.callsOf("text").size(), 1u);

    // An empty label draws nothing but is still placed.
    target.clear();
    TextObject& y = label("ylabel");
    y.setProperty("Units", text("pixels"));
    // The String is left at its empty default. Placement must not depend on there being text,
    // because Position can still be read.
    axes->labelScreenPositions[1] = {20, 30, 0};
    drawAxisLabelOn(&render, &y);
    EXPECT_TRUE(target.calls().empty());
    EXPECT_EQ(y.getDoubleVectorProperty("Position"), (std::vector<double>{20, 30, 0}));
}

TEST_F(TextObjects, ImageOrPlainTextByInterpreter) {
    TextObject::formulaRenderer() = [](const std::string&, const GraphFont&) {
        return FormulaImage{8, 4, std::vector<std::uint32_t>(32, 0xff000000u)};
    };
    RecordingDrawTarget target;
    OpenglRender render(target);
    // The interpreter keeps its default here, which draws through the renderer: one image and no
    // text. Switching it off gives the reverse.
    TextObject& t = placedLabel("title", 3);
    drawAxisLabelOn(&render, &t);
    EXPECT_EQ(target.callsOf("image").size(), 1u);
    EXPECT_TRUE(target.callsOf("text").empty());
    target.clear();
    // The interpreter's value is recognised in any letter case, so the capitals must work like
    // "none".
    t.setProperty("Interpreter", text("NONE"));
    drawAxisLabelOn(&render, &t);
    EXPECT_TRUE(target.callsOf("image").empty());
    EXPECT_EQ(target.callsOf("text").size(), 1u);
}

TEST_F(TextObjects, LabelLinesReader) {
    // This text is handed over as the error message. The checks below look at the exception type
    // and not at its wording.
    const char* cellMessage = "cell";
    EXPECT_EQ(readLabelLines(*graph_test::num(2.5), cellMessage), std::vector<std::string>{"2.5"});
    EXPECT_EQ(readLabelLines(*graph_test::num(-3), cellMessage), std::vector<std::string>{"-3"});
    // Infinity is written in lower case here, unlike the "Inf" that numberLabel gives for ticks.
    EXPECT_EQ(readLabelLines(*graph_test::num(HUGE_VAL), cellMessage), std::vector<std::string>{"inf"});
    // An empty text alone yields no lines, but inside a cell it counts as one empty line. Trailing
    // blanks are kept as well.
    EXPECT_EQ(readLabelLines(*text(""), cellMessage), std::vector<std::string>{});
    EXPECT_EQ(readLabelLines(*graph_test::cell({text(""), text("b ")}), cellMessage),
              (std::vector<std::string>{"", "b "}));
    // One element that is not text refuses the whole cell, although a number on its own is
    // accepted.
    EXPECT_THROW(readLabelLines(*graph_test::cell({text("a"), graph_test::num(1)}), cellMessage), std::invalid_argument);
    EXPECT_THROW(readLabelLines(zelv::za_obj(true), cellMessage), std::invalid_argument);
}

TEST_F(TextObjects, PolarAxesHaveNoAxisLabels) {
    auto* polar = new Axes(figure->handle, "PolarAxes", true);
    ASSERT_EQ(polar->typeName, "PolarAxes");
    const std::pair<const char*, const char*> cases[] = {{"ylabel", "类 PolarAxes 的属性 YLabel 无法识别"},
                                                         {"xlabel", "类 PolarAxes 的属性 XLabel 无法识别"}};
    for (const auto& [name, message] : cases) {
        inputs_t in{handleValueOf(*polar), text("r")};
        outputs_t out{zelv::za_obj::make_void(1)};
        try {
            // A call that returns reaches ADD_FAILURE. An exception of another type leaves the
            // test body and fails it too.
            axisLabelBuiltin(in, out, name);
            ADD_FAILURE() << name << " accepted polar axes";
        } catch (const std::invalid_argument& e) {
            // The builtin is called with the lower-case name, while the message carries the
            // property's own spelling, such as XLabel.
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(FormulaSpans, ExtractThenEscape) {
    struct Case {
        const char* line;
        const char* extracted;
        const char* escaped;
    };
    // Dollar pairs and outer blanks go in the first step, but a bare "$$" holds no formula and
    // stays. The second step escapes blanks one by one and leaves existing escapes as they are, so
    // "50\%" is not escaped twice. An ampersand with single blanks or none around it stays bare,
    // while one between runs of four blanks becomes "\&".
    const Case cases[] = {
        {"  $y=\\frac{1}{2}$  ", "y=\\frac{1}{2}", "y=\\frac{1}{2}"},
        {"Profit & Loss", "Profit & Loss", "Profit\\ &\\ Loss"},
        {"a    &    b", "a    &    b", "a\\ \\ \\ \\ \\&\\ \\ \\ \\ b"},
        {"50%", "50%", "50\\%"},
        {"50\\%", "50\\%", "50\\%"},
        {"x \\& y", "x \\& y", "x\\ \\&\\ y"},
        {"$$", "$$", "\\$\\$"},
        {"$x^2$", "x^2", "x^2"},
        {"$$\\alpha$$", "\\alpha", "\\alpha"},
        {"a $b$ c", "a b c", "a\\ b\\ c"},
        {"$a$ and $b$", "a and b", "a\\ and\\ b"},
        {"\\$5", "\\$5", "\\$5"},
        {"#1 \"q\" it's", "#1 \"q\" it's", "\\#1\\ \\\"q\\\"\\ it\\'s"},
        {"温度&湿度", "温度&湿度", "温度&湿度"},
    };
    for (const Case& c : cases) {
        const std::string extracted = extractFormulas(c.line);
        EXPECT_EQ(extracted, c.extracted) << c.line;
        // Escaping takes the extracted text, not the line. Run first, it would escape the dollar
        // signs that extraction looks for.
        EXPECT_EQ(escapeForLatex(extracted), c.escaped) << c.line;
    }
}

}  // namespace
