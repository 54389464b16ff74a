#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/polar_axes.hpp"
#include "objects/text_object.hpp"
#include "objects/units.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "render/tick_labels.hpp"
#include "support/graph_stand_in.hpp"
#include "text/text_measure.hpp"

namespace {

using namespace zelv::graph;
using graph_test::row;
using graph_test::text;
using Call = RecordingDrawTarget::Call;
using ListRenderer = std::function<std::vector<FormulaImage>(const std::vector<std::string>&, const GraphFont&)>;

// A formula renderer that records each request: an image 6 pixels per character wide and twice the
// font size plus 2 high (26 for the axes' 12 points), so that sizes and fonts can be told apart.
struct Requests {
    std::vector<std::vector<std::string>> formulas;
    std::vector<std::vector<double>> colours;
    std::vector<double> sizes;
    bool failing = false;
    std::vector<FormulaImage> operator()(const std::vector<std::string>& list, const GraphFont& font) {
        formulas.push_back(list);
        colours.push_back(font.textColor ? numbersOf(*font.textColor) : std::vector<double>{});
        sizes.push_back(font.fontSize);
        if (failing) return {};
        std::vector<FormulaImage> out;
        for (const std::string& f : list) {
            const int w = 6 * static_cast<int>(f.size()), h = 2 * static_cast<int>(std::lround(font.fontSize)) + 2;
            out.push_back({w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, 0xff000000u)});
        }
        return out;
    }
};

class TickLabelImages : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        saved = TextObject::formulaListRenderer();
        TextObject::formulaListRenderer() = [this](const std::vector<std::string>& l, const GraphFont& f) {
            return requests(l, f);
        };
        render.setSize(400, 300);
        target.setProjectionScale(kScale);
    }
    void TearDown() override {
        graph_test::clearObjects();
        TextObject::formulaListRenderer() = saved;
    }
    Axes& axes() {
        Figure& f = *new Figure(0);
        auto& a = *new Axes(f.handle, "Axes", true);
        a.setViewportSize(400, 300);
        a.updatePixelRect();
        a.setProperty("XLim", row({0, 1}));
        a.setProperty("YLim", row({0, 1}));
        a.refresh();
        return a;
    }
    // The x tick labels as drawn: ("image" or "text") calls.
    std::vector<Call> drawn(Axes& a, const char* op) {
        target.clear();
        render.setupAxesView(&a);
        render.drawTicks(&a, 0);
        return target.callsOf(op);
    }
    static constexpr double kScale = 1000;
    Requests requests;
    ListRenderer saved;
    RecordingDrawTarget target;
    OpenglRender render{target};
};

TEST_F(TickLabelImages, ManualFormulaLabelsAreImagesFromOneRequestPlacedAsText) {
    Axes& a = axes();
    a.setProperty("XTick", row({0, 0.5, 1}));
    a.setProperty("XTickLabel", makeStringVectorValue({"$x^2$", "", "abc"}));
    a.refresh();
    // One request for the list, the dollar signs taken off, the empty label not sent.
    ASSERT_EQ(requests.formulas.size(), 1u);
    EXPECT_EQ(requests.formulas[0], (std::vector<std::string>{"x^2", "abc"}));
    EXPECT_TRUE(drawn(a, "text").empty());
    const std::vector<Call> images = drawn(a, "image");
    ASSERT_EQ(images.size(), 2u);
    const double ticks[2] = {0, 1};
    for (std::size_t i = 0; i < 2; ++i) {
        const double w = images[i].args[2], h = images[i].args[3];
        EXPECT_EQ(w, 18);
        EXPECT_EQ(h, 26);
        // Centred under the tick, hanging from one anchor line below the axis, unturned.
        EXPECT_NEAR(images[i].args[0] + w / 2, ticks[i] * kScale, 1e-6);
        EXPECT_NEAR(images[i].args[1] + h, images[0].args[1] + images[0].args[3], 1e-6);
        EXPECT_LT(images[i].args[1] + h, a.cornerP.y * kScale);
        EXPECT_EQ(images[i].args[4], 0);
    }
    // Redraws and layouts with the same labels ask nothing more.
    a.refresh();
    drawn(a, "image");
    EXPECT_EQ(requests.formulas.size(), 1u);
}

TEST_F(TickLabelImages, TextWhenAutomaticUninterpretedOrNotRendered) {
    struct Case {
        const char* mode;
        const char* interpreter;
        bool failing;
        std::size_t requests;
    };
    for (const Case c : {Case{"auto", "latex", false, 0}, Case{"manual", "none", false, 0},
                         Case{"manual", "latex", true, 1}, Case{"manual", "tex", false, 1}}) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.interpreter);
        graph_test::clearObjects();
        requests = Requests{};
        requests.failing = c.failing;
        Axes& a = axes();
        a.setProperty("TickLabelInterpreter", text(c.interpreter));
        a.GraphicsBase::setProperty("XTickLabel", makeStringVectorValue({"a", "b", "c", "d", "e", "f"}));
        a.setProperty("XTickLabelMode", text(c.mode));
        a.refresh();
        a.refresh();
        // A renderer that failed is not asked again for the same labels.
        EXPECT_EQ(requests.formulas.size(), c.requests);
        const bool images = c.requests == 1 && !c.failing;
        EXPECT_EQ(drawn(a, "image").empty(), !images);
        EXPECT_EQ(drawn(a, "text").empty(), images);
        double w = 0, h = 0;
        a.measureTickLabels("x", w, h);
        // The layout measures what is drawn.
        if (images)
            EXPECT_EQ(h, 26);
        else
            EXPECT_EQ(h, measureText("a", makeGraphFont(a)).height);
    }
}

TEST_F(TickLabelImages, LabelsFontColourAndInterpreterRenderAgain) {
    Axes& a = axes();
    a.setProperty("XTick", row({0, 1}));
    a.setProperty("XTickLabel", makeStringVectorValue({"a", "b"}));
    ASSERT_EQ(requests.formulas.size(), 1u);
    EXPECT_EQ(requests.colours[0], numbersOf(*a.getPropertyValue("XColor")));
    a.setProperty("XColor", row({1, 0, 0}));
    ASSERT_EQ(requests.formulas.size(), 2u);
    EXPECT_EQ(requests.colours[1], (std::vector<double>{1, 0, 0}));
    a.setProperty("FontSize", graph_test::num(14));
    ASSERT_EQ(requests.formulas.size(), 3u);
    a.refresh();
    double w = 0, h = 0;
    const std::vector<TextExtent> records = a.measureTickLabels("x", w, h);
    EXPECT_EQ(h, 30);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].height, 30);
    EXPECT_EQ(drawn(a, "image")[0].args[3], 30);
    // The same interpreter in another case, and the formula-equal "latex", render nothing new.
    a.setProperty("TickLabelInterpreter", text("TeX"));
    a.setProperty("TickLabelInterpreter", text("latex"));
    EXPECT_EQ(requests.formulas.size(), 3u);

    // Labels stored past the setter: the stale images are not drawn for them, the layout renders
    // the new ones.
    a.GraphicsBase::setProperty("XTickLabel", makeStringVectorValue({"long", "b"}));
    EXPECT_TRUE(drawn(a, "image").empty());
    EXPECT_EQ(drawn(a, "text").size(), 2u);
    a.refresh();
    EXPECT_EQ(requests.formulas.size(), 4u);
    EXPECT_EQ(drawn(a, "image")[0].args[2], 24);
}

TEST_F(TickLabelImages, TurnedImagesAndLogAxisPairs) {
    Axes& a = axes();
    a.setProperty("XTick", row({0, 1}));
    a.setProperty("XTickLabel", makeStringVectorValue({"ab", "cd"}));
    a.setProperty("XTickLabelRotation", graph_test::num(30));
    a.refresh();
    const std::vector<Call> turned = drawn(a, "image");
    ASSERT_EQ(turned.size(), 2u);
    for (const Call& c : turned) EXPECT_EQ(c.args[4], 30);
    a.setProperty("XTickLabelRotation", graph_test::num(0));
    const std::vector<Call> flat = drawn(a, "image");
    ASSERT_EQ(flat.size(), 2u);
    // The unturned box hangs centred from the anchor (tick, y): turning it by 30 degrees about
    // that point gives the corner drawn.
    const double w = flat[1].args[2], h = flat[1].args[3];
    const double ax = flat[1].args[0] + w / 2, ay = flat[1].args[1] + h;
    const PlacedLabel p = placeTickLabel(ax, ay, w, h, {1, 0}, 30);
    EXPECT_NEAR(turned[1].args[0], p.cornerX, 1e-9);
    EXPECT_NEAR(turned[1].args[1], p.cornerY, 1e-9);

    // On a log axis only the ticks above zero are drawn, each with its own label's image.
    a.setProperty("XScale", text("log"));
    a.setProperty("XLim", row({1, 100}));
    a.setProperty("XTick", row({-1, 1, 10, 100}));
    a.setProperty("XTickLabel", makeStringVectorValue({"neg", "a", "bb", "ccc"}));
    a.refresh();
    const std::vector<Call> log = drawn(a, "image");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].args[2], 6);
    EXPECT_EQ(log[1].args[2], 12);
    EXPECT_EQ(log[2].args[2], 18);
}

TEST_F(TickLabelImages, ZLabelsOfA3DViewAreImagesAtTheirTextPlaces) {
    Axes& a = axes();
    a.applyView({3});
    a.setProperty("ZLim", row({0, 1}));
    a.setProperty("ZTick", row({0, 0.5, 1}));
    a.setProperty("ZTickLabel", makeStringVectorValue({"a", "b", "c"}));
    a.setProperty("TickLabelInterpreter", text("none"));
    a.refresh();
    const auto zCalls = [&](const char* op) {
        target.clear();
        render.setupAxesView(&a);
        render.drawZTicks(&a);
        return target.callsOf(op);
    };
    const std::vector<Call> texts = zCalls("text");
    ASSERT_EQ(texts.size(), 3u);
    a.setProperty("TickLabelInterpreter", text("latex"));
    a.refresh();
    const std::vector<Call> images = zCalls("image");
    ASSERT_EQ(images.size(), 3u);
    EXPECT_TRUE(zCalls("text").empty());
    // The labels' alignment here is centred above the anchor: each image's box shares its text
    // box's centre and bottom line.
    const GraphFont font = makeGraphFont(a);
    for (std::size_t i = 0; i < 3; ++i) {
        const TextExtent e = measureText(texts[i].texts[0], font);
        EXPECT_NE(images[i].args[2], e.width);
        EXPECT_NEAR(images[i].args[0] + images[i].args[2] / 2, texts[i].args[0] + e.width / 2, 1e-6);
        EXPECT_NEAR(images[i].args[1], texts[i].args[1], 1e-6);
    }
}

TEST_F(TickLabelImages, PolarLabelsPlaceAndDrawTheirImages) {
    auto& p = *new PolarAxes((new Figure(0))->handle);
    p.setProperty("ThetaColor", text("none"));
    p.setProperty("RTickLabel", makeStringVectorValue({"$r_0$", "$r_1$", "$r_2$"}));
    ASSERT_EQ(requests.formulas.size(), 1u);
    EXPECT_EQ(requests.formulas[0], (std::vector<std::string>{"r_0", "r_1", "r_2"}));
    p.refresh();
    ASSERT_FALSE(p.rLabelAnchors.empty());
    target.clear();
    render.drawObject(p.handle);
    const std::vector<Call> images = target.callsOf("image");
    ASSERT_EQ(images.size(), p.rLabelAnchors.size());
    for (std::size_t j = 0; j < images.size(); ++j) {
        EXPECT_DOUBLE_EQ(images[j].args[0], p.rLabelAnchors[j].x);
        EXPECT_DOUBLE_EQ(images[j].args[1], p.rLabelAnchors[j].y);
        EXPECT_EQ(images[j].args[2], 18);
    }
    // On a full circle the radial labels are centred on their points: the anchors move by half the
    // width difference between the image and the text.
    double w = 0, h = 0;
    p.tickLabelExtent("r", w, h);
    EXPECT_EQ(w, 18);
    EXPECT_EQ(h, 26);
    p.setProperty("TickLabelInterpreter", text("none"));
    p.refresh();
    target.clear();
    render.drawObject(p.handle);
    EXPECT_TRUE(target.callsOf("image").empty());
    p.tickLabelExtent("r", w, h);
    EXPECT_EQ(w, measureText("$r_0$", makeGraphFont(p)).width);
}

// Titles and axis labels measure as what is drawn: the formula image unless the interpreter is
// "none" or the renderer gave none.
TEST_F(TickLabelImages, LabelsMeasureAsTheirImagesOrTheirText) {
    Axes& a = axes();
    struct Case {
        const char* label;
        const char* interpreter;
        const char* string;
        bool image;
    };
    const Case cases[] = {{"title", "latex", "$\\frac{a}{b}$", true},
                          {"xlabel", "tex", "x^2", true},
                          {"subtitle", "tex", "plain", true},
                          {"ylabel", "none", "x^2", false}};
    for (const Case& c : cases) {
        auto* label = dynamic_cast<TextObject*>(a.findLabel(c.label));
        ASSERT_NE(label, nullptr) << c.label;
        label->setProperty("Interpreter", text(c.interpreter));
        label->setProperty("String", makeStringVectorValue({c.string}));
        const std::vector<double> e = a.labelExtent(c.label);
        ASSERT_EQ(e.size(), 8u);
        if (c.image) {
            EXPECT_EQ(e[0], label->formulaImage().width) << c.label;
            EXPECT_EQ(e[1], label->formulaImage().height) << c.label;
            EXPECT_GT(e[1], 0) << c.label;
        } else {
            const auto [w, h] = measureTextLines({c.string}, makeGraphFont(*label));
            EXPECT_EQ(e[0], w) << c.label;
            EXPECT_EQ(e[1], h) << c.label;
        }
    }
    // A renderer that fails for new lines leaves them drawn and measured as text, not as the
    // image of the lines before.
    requests.failing = true;
    auto* title = dynamic_cast<TextObject*>(a.findLabel("title"));
    title->setProperty("String", makeStringVectorValue({"other"}));
    EXPECT_FALSE(title->drawsImage());
    const auto [w, h] = measureTextLines({"other"}, makeGraphFont(*title));
    EXPECT_EQ(a.labelExtent("title")[1], h);
    EXPECT_EQ(a.labelExtent("title")[0], w);
}

TEST_F(TickLabelImages, AFormulaTitleTallerThanTheMarginMovesTheAxesDown) {
    Axes& a = axes();
    a.setViewportSize(800, 706);
    const auto top = [&a] {
        a.refresh();
        const std::vector<double> p = a.getDoubleVectorProperty("Position");
        return p[1] + p[3];
    };
    auto* title = dynamic_cast<TextObject*>(a.findLabel("title"));
    title->setProperty("String", makeStringVectorValue({"$\\sum_{k=1}^{n} \\frac{a_k}{b_k}$"}));
    title->setProperty("Interpreter", text("none"));
    const double plain = top();
    // A tall formula: 200 pixels of the 706-pixel canvas.
    TextObject::formulaListRenderer() = [](const std::vector<std::string>& list, const GraphFont&) {
        return std::vector<FormulaImage>(list.size(), FormulaImage{40, 200, std::vector<std::uint32_t>(8000, 0xff000000u)});
    };
    title->setProperty("Interpreter", text("latex"));
    const double formula = top();
    const auto [w, h] = measureTextLines({"$\\sum_{k=1}^{n} \\frac{a_k}{b_k}$"}, makeGraphFont(*title));
    EXPECT_LT(formula, plain - 0.1);
    // The room above is the image's: about the height difference over the canvas height.
    EXPECT_NEAR(plain - formula, (200 - h) / 706.0, 0.05);
}

TEST_F(TickLabelImages, TickCountTargetsMeasureLabelsAsTheyAreDrawn) {
    Axes& a = axes();
    const GraphFont font = makeGraphFont(a);
    const double floor = measureText("0000", font).width;
    ASSERT_GT(floor, 0);
    // Plain labels: the widest text, the first label's height, never narrower than "0000".
    a.GraphicsBase::setProperty("XTickLabel", makeStringVectorValue({"1", "1234567", "3"}));
    auto [w, h] = a.maxTickLabelExtent("x");
    EXPECT_EQ(w, measureText("1234567", font).width);
    EXPECT_EQ(h, measureText("1", font).height);
    a.GraphicsBase::setProperty("XTickLabel", makeStringVectorValue({"1"}));
    EXPECT_EQ(a.maxTickLabelExtent("x").first, floor);
    EXPECT_EQ(a.maxTickLabelExtent("q").first, floor);
    // A log axis draws script text.
    a.setProperty("YScale", text("log"));
    a.GraphicsBase::setProperty("YTickLabel", makeStringVectorValue({"10^{12345}"}));
    EXPECT_EQ(a.maxTickLabelExtent("y").first, measureScriptText("10^{12345}", font).width);
    // Formula images: their sizes (6 pixels a character, 26 high).
    a.setProperty("XTickLabel", makeStringVectorValue({"$\\alpha_{1234567890}$", "b"}));
    std::tie(w, h) = a.maxTickLabelExtent("x");
    ASSERT_FALSE(requests.formulas.empty());
    EXPECT_EQ(w, 6.0 * static_cast<double>(requests.formulas.back()[0].size()));
    EXPECT_GT(w, floor);
    EXPECT_EQ(h, 26);
}

}  // namespace
