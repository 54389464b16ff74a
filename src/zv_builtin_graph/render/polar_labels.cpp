// Tick labels, title and subtitle of a polar axes.
#include <algorithm>
#include <cmath>

#include <boost/algorithm/string/predicate.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/polar_axes.hpp"
#include "objects/type_handlers.hpp"
#include "objects/units.hpp"
#include "objects/value_text.hpp"
#include "render/opengl_render.hpp"
#include "text/text_measure.hpp"

namespace zelv::graph {

namespace {
constexpr double kPi = 3.14159265358979323846;

bool is(const std::string& text, const char* word) { return boost::iequals(text, word); }

// Gives null for a null object, another type name or a failed cast, so both drawing methods can
// return at once on a null result.
PolarAxes* polarAxesOf(GraphicsBase* object) {
    return object && is(object->typeName, "PolarAxes") ? dynamic_cast<PolarAxes*>(object) : nullptr;
}

// The first three numbers of a colour value; empty for text ("none") or too few numbers.
std::vector<double> rgbOf(const value_ptr& v) {
    // An empty result tells the callers to draw nothing in this colour.
    if (!v || textOf(*v)) return {};
    std::vector<double> c = numbersOf(*v);
    if (c.size() < 3) return {};
    // Values past the third are dropped, and the callers set the fourth component to 1 themselves.
    c.resize(3);
    return c;
}
}  // namespace

// Gathers the radial labels and then the theta labels into lists, both drawn by the same lambda.
// The axes must already hold its label anchors, since they are only read here.
void OpenglRender::drawPolarTickLabels(GraphicsBase* object) {
    PolarAxes* axes = polarAxesOf(object);
    if (!axes) return;
    struct Label {
        std::string text;
        Point3 corner;
        // Passed to radialLabelText for rewritten radial labels; when true, the text goes through
        // drawScriptText.
        bool scripted;
        // The label's formula image, drawn instead of the text.
        const FormulaImage* image = nullptr;
    };
    // The colour c must hold three numbers; both callers make sure of this by testing the rgbOf
    // result for empty.
    const auto draw = [&](const std::vector<Label>& labels, const value_ptr& colourValue, const std::vector<double>& c,
                          double rotation) {
        if (labels.empty()) return;
        GraphFont font = makeGraphFont(*axes);
        font.textColor = colourValue;
        const std::array<double, 4> colour{c[0], c[1], c[2], 1};
        const double r = pixelRatio_;
        // The window space is sized in device pixels, so each corner is scaled by the same ratio.
        // With a ratio of 2, a width of 400 becomes 800 and a corner at x 30 lands at 60.
        target_.enterWindowSpace(static_cast<int>(width_ * r), static_cast<int>(height_ * r));
        for (const Label& l : labels) {
            if (l.image)
                target_.drawImage(l.image->width, l.image->height, l.image->pixels, l.corner.x * r, l.corner.y * r,
                                  rotation);
            else if (l.scripted)
                target_.drawScriptText(l.text, font, colour, l.corner.x * r, l.corner.y * r, rotation);
            else
                target_.drawText({l.text}, font, colour, l.corner.x * r, l.corner.y * r, rotation);
        }
        target_.leaveWindowSpace();
    };

    // Radial labels, repeating when there are more anchors than texts.
    const value_ptr rValue = axes->getPropertyValue("RColor");
    const std::vector<double> rColour = rgbOf(rValue);
    const std::vector<std::string> rTexts = axes->getStringVectorProperty("RTickLabel");
    // A non-empty rTexts also keeps the modulo below from dividing by zero. Failing this test
    // skips only the radial labels.
    if (!axes->getDoubleVectorProperty("RTick").empty() && !rColour.empty() && !rTexts.empty()) {
        const bool rewrite = axes->exponent.active && is(axes->getStringProperty("RTickLabelMode"), "auto");
        const std::vector<FormulaImage>* images = axes->tickLabelImagesInUse(true, false);
        std::vector<Label> labels;
        for (std::size_t j = 0; j < axes->rLabelAnchors.size(); ++j) {
            // With three texts and five anchors the texts used are 0, 1, 2, 0, 1.
            Label l{rTexts[j % rTexts.size()], axes->rLabelAnchors[j], false};
            if (images) l.image = &(*images)[j % images->size()];
            // Done before the test for empty text, so that the rewritten text is what decides.
            // Labels set by hand are not rewritten.
            if (rewrite) l.text = radialLabelText(l.text, axes->exponent, l.scripted);
            // Where there is an image, it alone decides: a null image drops the label even if its
            // text is not empty.
            if (l.image ? !l.image->isNull() : !l.text.empty()) labels.push_back(std::move(l));
        }
        double rotation = axes->getDoubleProperty("RTickLabelRotation");
        if (!std::isfinite(rotation)) rotation = 0;
        draw(labels, rValue, rColour, rotation);
    }

    // Theta labels: a full circle shows the label of its shared end once.
    const value_ptr tValue = axes->getPropertyValue("ThetaColor");
    const std::vector<double> tColour = rgbOf(tValue);
    const std::vector<double> ticks = axes->getDoubleVectorProperty("ThetaTick");
    const std::vector<std::string> tTexts = axes->getStringVectorProperty("ThetaTickLabel");
    const int n = static_cast<int>(axes->thetaLabelAnchors.size()), m = static_cast<int>(tTexts.size());
    if (ticks.empty() || tColour.empty() || n == 0 || m == 0) return;
    const double f = is(axes->getStringProperty("ThetaAxisUnits"), "degrees") ? kPi / 180 : 1;
    bool endsCoincide = false;
    // Anchor i is paired with tick i. With more anchors than ticks the last anchor has no tick to
    // compare, so the flag stays false.
    if (static_cast<std::size_t>(n) <= ticks.size()) {
        const double a = ticks[0] * f, b = ticks[static_cast<std::size_t>(n - 1)] * f;
        // Comparing sine and cosine makes 0 and 360 degrees count as the same direction; the
        // tolerance absorbs rounding.
        endsCoincide = std::abs(std::sin(a) - std::sin(b)) <= 1e-10 && std::abs(std::cos(a) - std::cos(b)) <= 1e-10;
    }
    const std::vector<double> lim = axes->effectiveThetaLim();
    const bool full = (lim[1] - lim[0]) * f >= 2 * kPi;
    // The limits as stored are needed here because an infinite entry marks an automatic end: {0,
    // Inf} sets onlyUpperAuto, {0, 360} does not.
    const std::vector<double> stored = axes->getDoubleVectorProperty("ThetaLim");
    const bool onlyUpperAuto = stored.size() >= 2 && std::isfinite(stored[0]) && std::isinf(stored[1]);
    const std::vector<int> choice =
        thetaLabelChoice(n, m, is(axes->getStringProperty("ThetaTickLabelMode"), "auto"), full, onlyUpperAuto, endsCoincide);
    const std::vector<FormulaImage>* images = axes->tickLabelImagesInUse(false, false);
    std::vector<Label> labels;
    for (int i = 0; i < n; ++i) {
        // A negative choice leaves this anchor without a label. Otherwise k indexes both the texts
        // and the images, so the two must run in parallel.
        const int k = choice[static_cast<std::size_t>(i)];
        if (k < 0) continue;
        const std::size_t at = static_cast<std::size_t>(k);
        Label l{tTexts[at], axes->thetaLabelAnchors[static_cast<std::size_t>(i)], false};
        if (images) l.image = &(*images)[at];
        if (l.image ? !l.image->isNull() : !l.text.empty()) labels.push_back(std::move(l));
    }
    draw(labels, tValue, tColour, 0);
}

// Title and subtitle are handled independently: whatever skips one moves on to the other.
void OpenglRender::drawPolarTitles(GraphicsBase* object) {
    PolarAxes* axes = polarAxesOf(object);
    if (!axes) return;
    for (const char* name : {"title", "subtitle"}) {
        GraphicsBase* label = axes->findLabel(name);
        if (!label) continue;
        // A handler for the label's type draws it; without one the renderer does.
        if (const auto handler = TypeHandlerMap::instance().find(label->typeName)) {
            // This comes before the visibility test, so a hidden label still reaches its handler.
            handler(label);
            continue;
        }
        if (is(label->getStringProperty("Visible"), "off")) continue;
        const std::vector<std::string> lines = label->getStringVectorProperty("String");
        const std::vector<double> at = axes->labelPosition(name);
        if (lines.empty() || at.size() < 2) continue;
        const value_ptr colourValue = label->getPropertyValue("Color");
        const std::vector<double> c = rgbOf(colourValue);
        if (c.empty()) continue;
        GraphFont font = makeGraphFont(*label);
        font.textColor = colourValue;
        // Measured with the same font that draws the text, as the alignment offsets below depend
        // on this size.
        const auto [w, h] = measureTextLines(lines, font);
        const std::string ha = label->getStringProperty("HorizontalAlignment");
        const std::string va = label->getStringProperty("VerticalAlignment");
        // Moves the anchor to the left edge of the text. For x 200 and width 80, center gives 160,
        // right gives 120 and anything else stays at 200.
        const double x = at[0] - (is(ha, "center") ? w / 2 : is(ha, "right") ? w : 0);
        // Here y grows upwards and the result is the lower edge. For y 100 and height 20, top
        // gives 80, bottom and baseline give 100, and any other value centres the text at 90.
        const double y = at[1] - (is(va, "top") ? h : is(va, "bottom") || is(va, "baseline") ? 0 : h / 2);
        target_.drawText(lines, font, {c[0], c[1], c[2], 1}, x, y, 0);
    }
}

}  // namespace zelv::graph
