// Room around the plot box, pixel rectangles, positions set as a batch, label measures and
// series styles of the cartesian axes.
#include <algorithm>
#include <cmath>
#include <limits>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/draw_object.hpp"
#include "objects/handle_registry.hpp"
#include "objects/text_object.hpp"
#include "objects/units.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/name_value.hpp"
#include "text/formula_spans.hpp"
#include "text/text_measure.hpp"

namespace zelv::graph {

namespace {
constexpr double eps52 = 2.220446049250313e-16;

// Halves away from zero; what is no number or out of range gives 0 or the nearest int.
long roundHalfAway(double v) {
    // NaN has to go first, since converting it to an integer is undefined. The clamp bounds also
    // fit 32 bits, which updatePixelRect relies on when it narrows the result.
    if (std::isnan(v)) return 0;
    return static_cast<long>(std::clamp(std::round(v), -2147483647.0, 2147483647.0));
}
}  // namespace

// Callers divide by this ratio, so zero, a negative or NaN is replaced by 1.
double screenPixelRatio() {
    const double r = HandleRegistry::instance().root(false).pixelRatio;
    return r > 0 ? r : 1.0;
}

// The test !(ppi > 0) catches NaN along with zero and negatives. Without replaceUnusable the raw
// number is returned and the caller has to cope with it.
double screenDpi(bool uiSide, bool replaceUnusable) {
    const double ppi = HandleRegistry::instance().root(uiSide).getDoubleProperty("ScreenPixelsPerInch");
    if (replaceUnusable && !(ppi > 0)) return 96.0;
    return ppi;
}

// Converts by way of points, 72 to the inch: 2.54 centimeters become 72 points, then 96 pixels at
// 96 dpi. A normalized value is a share of reference, which is in pixels. Equal units return at
// once, whatever their name; an unknown unit, or a pixel source without a positive dpi, ends in 0.
double Axis::convertLength(const std::string& from, const std::string& to, double value, double, double reference) {
    if (from == to) return value;
    const double dpi = HandleRegistry::instance().root(false).getDoubleProperty("ScreenPixelsPerInch");
    double p = 0;
    if (from == "points")
        p = value;
    else if (from == "pixels" && dpi > 0)
        p = value * 72 / dpi;
    else if (from == "inches")
        p = value * 72;
    else if (from == "centimeters")
        p = value * 72 / 2.54;
    else if (from == "normalized" && dpi > 0)
        p = value * 72 * reference / dpi;
    if (to == "points") return p;
    if (to == "pixels") return p * dpi / 72;
    if (to == "inches") return p / 72;
    if (to == "centimeters") return p * 2.54 / 72;
    if (to == "normalized" && reference > 0) return p * dpi / (reference * 72);
    return 0;
}

double Axis::directionSign(const std::string& name) const { return getStringProperty(name) == "normal" ? 1.0 : -1.0; }

// Raises maxWidth and maxHeight over all labels without resetting them, so callers start them at
// 0. The returned list is not per label: it holds the first and the last extent, the same one
// twice for a single label, or nothing when there are no labels.
std::vector<TextExtent> Axes::measureTickLabels(const std::string& axis, double& maxWidth, double& maxHeight) const {
    const int a = equalsIgnoringCase(axis, "x") ? 0 : equalsIgnoringCase(axis, "y") ? 1 : 2;
    static const char* const names[3] = {"XTickLabel", "YTickLabel", "ZTickLabel"};
    const std::vector<std::string> labels = getStringVectorProperty(names[a]);
    const GraphFont font = makeGraphFont(*this);
    // Labels drawn from formula images measure as their images.
    const std::vector<FormulaImage>* images = tickLabelImagesInUse(a, true);
    std::vector<TextExtent> records;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        TextExtent e;
        if (images) {
            // Images are matched to labels by position, so the list must reach as far as the
            // labels do.
            e.width = (*images)[k].width;
            e.height = (*images)[k].height;
        } else {
            e = logScale[a] ? measureScriptText(labels[k], font) : measureText(labels[k], font);
        }
        maxWidth = std::max(maxWidth, e.width);
        maxHeight = std::max(maxHeight, e.height);
        if (k == 0 || k + 1 == labels.size()) records.push_back(e);
    }
    if (records.size() == 1) records.push_back(records[0]);
    return records;
}

TextExtent Axes::measureExponentLabel(const std::string& axis) const {
    const std::string text = exponentLabelText(axis);
    if (text.empty()) return {};
    return measureScriptText(text, makeGraphFont(*this));
}

// Slots 0 and 1 take width and height, the other six stay 0. No label, or one without lines, gives
// all zeros. Measuring can have a side effect, since it may send a formula to the renderer.
std::vector<double> measureLabelObject(GraphicsBase* label) {
    std::vector<double> record(8, 0.0);
    if (!label) return record;
    const std::vector<std::string> lines = label->getStringVectorProperty("String");
    if (lines.empty()) return record;
    // A label drawn from its formula image measures as the image; one whose text was never sent
    // to the renderer is sent now, one the renderer could not draw is drawn and measured as text.
    if (auto* text = dynamic_cast<TextObject*>(label);
        text && !equalsIgnoringCase(text->getStringProperty("Interpreter"), "none")) {
        if (!text->drawsImage() && text->formulaText() != formulaBlock(lines)) text->renderFormulaImage();
        if (text->drawsImage()) {
            record[0] = text->formulaImage().width;
            record[1] = text->formulaImage().height;
            return record;
        }
    }
    const auto [w, h] = measureTextLines(lines, makeGraphFont(*label));
    record[0] = w;
    record[1] = h;
    return record;
}

std::vector<double> Axes::labelExtent(const std::string& name) { return measureLabelObject(findLabel(name)); }

// Returns the pixels needed at left, bottom, right and top of the plot box. Text is measured
// first, then the axis locations decide which side gets it, and last the colour bars and legends
// outside the box are added.
std::vector<double> Axes::layoutInsets() {
    const double dpi = screenDpi(uiSide != 0, true);
    const double gap5 = 5 * dpi / 72, gap3 = 3 * dpi / 72;
    const bool threeD = !twoDimensional;
    const auto extentOf = [&](const char* name) {
        const std::vector<double> e = labelExtent(name);
        const GraphicsBase* label = findLabel(name);
        if (!label) return 0.0;
        // The margin counts on both sides: a Margin of 3 points at 96 dpi and a height of 14 give
        // 2 * 4 + 14 = 22. The height also serves the y and z labels, whose share is added at the
        // side.
        return 2 * (label->getDoubleProperty("Margin") * dpi / 72) + e[1];
    };
    const double zlabel = threeD ? extentOf("zlabel") : 0;
    const double xlabel = extentOf("xlabel"), ylabel = extentOf("ylabel");
    const double title = extentOf("title"), subtitle = extentOf("subtitle");

    double w = 0, h = 0;
    const std::vector<TextExtent> xRecords = measureTickLabels("x", w, h);
    const double xTick = getStringVectorProperty("XTickLabel").empty() || xRecords.empty() ? 0 : xRecords[0].height;
    double yTick = 0, zTick = 0;
    if (!getStringVectorProperty("YTickLabel").empty()) {
        double hh = 0;
        measureTickLabels("y", yTick, hh);
    }
    if (threeD && !getStringVectorProperty("ZTickLabel").empty()) {
        double hh = 0;
        measureTickLabels("z", zTick, hh);
    }
    const TextExtent xExp = measureExponentLabel("x"), yExp = measureExponentLabel("y"), zExp = measureExponentLabel("z");

    double left = 0, bottom = 0, right = 0, top = title + subtitle;
    if (!threeD) {
        const std::string xLocation = getStringProperty("XAxisLocation");
        const std::string yLocation = getStringProperty("YAxisLocation");
        // With gap5 at 5, gap3 at 3, an exponent height of 0, ticks 10 high and a label of 12, the
        // bottom is 5 + (10 + 3 + 12) = 30. For "top" the same sum is added to the titles. Any
        // other location adds nothing vertically.
        if (xLocation == "bottom") {
            top += gap3;
            bottom = (xExp.height + gap5) + (xTick + gap3 + xlabel);
        } else if (xLocation == "top") {
            bottom = gap3;
            top = (xExp.height + gap5) + (xTick + gap3 + top + xlabel);
        }
        if (yLocation == "left") {
            right = gap3;
            left = (yExp.width + gap5 + gap3) + (yTick + gap3 + ylabel);
        } else if (yLocation == "right") {
            left = gap3;
            right = (yExp.width + gap5 + gap3) + (yTick + gap3 + ylabel);
        }
    } else {
        // In 3-D the x and y labels and their ticks get no room from this branch; the right side
        // grows by the wider of the two exponent labels.
        left = zTick + zlabel + zExp.width + gap5 + gap3;
        right = gap3;
        if (xExp.width > eps52 || yExp.width > eps52) {
            const double m = xExp.width > yExp.width ? xExp.width : yExp.width;
            right = m + gap5 + gap3 + gap3;
        }
    }
    // labelInsets is ordered left, right, top, bottom, unlike the returned list, and is stored
    // before outside legends and tickLabelOffsets are added, so it covers the axes' own text
    // alone.
    labelInsets[0] = left;
    labelInsets[1] = right;
    labelInsets[2] = top;
    labelInsets[3] = bottom;

    addOutsideStackRoom(plotChildren, gap5, left, bottom, right, top);
    if (threeD) {
        left += tickLabelOffsets[2];
        bottom += tickLabelOffsets[2];
        right += tickLabelOffsets[2];
    }
    return {left, bottom, right, top};
}

// Adds to the four sums in place, each object with its own gap, so neighbours stack: with gap5 at
// 5, two eastoutside colour bars 20 wide add 50 to right. Handles that do not resolve or are no
// DrawObject are skipped.
void addOutsideStackRoom(const std::vector<std::int32_t>& objects, double gap5, double& left, double& bottom,
                         double& right, double& top) {
    HandleRegistry& registry = HandleRegistry::instance();
    for (std::int32_t hnd : objects) {
        const auto* object = dynamic_cast<const DrawObject*>(registry.find(hnd));
        if (!object) continue;
        const std::string location = object->getStringProperty("Location");
        if (location.find("outside") == std::string::npos) continue;
        double ow = 0, oh = 0;
        object->layoutExtent(ow, oh);
        const std::string& type = object->typeName;
        if (type == "ColorBar") {
            if (location == "northoutside") top += gap5 + oh;
            else if (location == "southoutside") bottom += gap5 + oh;
            else if (location == "eastoutside") right += gap5 + ow;
            else if (location == "westoutside") left += gap5 + ow;
        } else if (type == "Legend" || type == "BubbleLegend") {
            // bestoutside goes right for a vertical Legend and below for any other orientation,
            // and adds nothing for a BubbleLegend. Corner names use the width, so northeastoutside
            // widens the right side and leaves the top alone.
            const bool legend = type == "Legend";
            const bool vertical = legend && equalsIgnoringCase(object->getStringProperty("Orientation"), "vertical");
            if (location == "northoutside")
                top += gap5 + oh;
            else if (location == "southoutside" || (legend && location == "bestoutside" && !vertical))
                bottom += gap5 + oh;
            else if (location == "eastoutside" || location == "northeastoutside" || location == "southeastoutside" ||
                     (legend && location == "bestoutside" && vertical))
                right += gap5 + ow;
            else if (location == "westoutside" || location == "northwestoutside" || location == "southwestoutside")
                left += gap5 + ow;
        }
    }
}

std::vector<double> Axes::normalizedInsets() {
    const std::vector<double> in = layoutInsets();
    // A surface without size has no normalized room.
    if (viewportWidth <= 0 || viewportHeight <= 0) return {0, 0, 0, 0};
    const double w = viewportWidth, h = viewportHeight;
    return {in[0] / w, in[1] / h, in[2] / w, in[3] / h};
}

// Shrinks an outer pixel rectangle to the plot box. Opposite insets come off the size together: a
// normalized {0, 0, 1, 1} with insets 0.1, 0.1, 0.05, 0.1 becomes {0.1, 0.1, 0.85, 0.8}.
// autoLayout is switched off even when the rectangle comes back unchanged.
std::vector<int> Axes::innerPixelRect(const std::vector<int>& outer) {
    autoLayout = false;
    if (outer.size() != 4 || viewportWidth <= 0 || viewportHeight <= 0) return outer;
    const std::vector<double> n = normalizedInsets();
    const std::vector<double> reference = {double(viewportWidth), double(viewportHeight)};
    std::vector<double> r =
        convertPosition({double(outer[0]), double(outer[1]), double(outer[2]), double(outer[3])}, reference, "pixels", "normalized");
    r[0] += n[0];
    r[1] += n[1];
    r[2] -= n[0] + n[2];
    r[3] -= n[1] + n[3];
    const std::vector<double> p = convertPosition(r, reference, "normalized", "pixels");
    const auto truncated = [](double v) {
        return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -2147483647.0, 2147483647.0));
    };
    return {truncated(p[0]), truncated(p[1]), truncated(p[2]), truncated(p[3])};
}

bool Axes::applyProperties(const NameValueMap& batch) {
    const NameValueMap values = batch;
    propertiesApplied = false;
    // All names are checked before the first is set, so a check that throws leaves no property
    // half applied; propertiesApplied then stays false.
    for (const std::string& name : values.order) {
        const value_ptr& value = values.entries.at(name);
        checkLimitProperty(name, value);
        checkCallbackProperty(name, value);
    }
    const std::vector<double> reference = {double(viewportWidth), double(viewportHeight)};
    for (const std::string& name : values.order) {
        const value_ptr& value = values.entries.at(name);
        // Names are set in the order given, so Units or a font ahead of Position already affects
        // its conversion and insets.
        setProperty(name, value);
        const bool inner = name == "Position", outer = name == "OuterPosition";
        if (!inner && !outer) continue;
        autoLayout = false;
        const std::vector<double> v = value ? numbersOf(*value) : std::vector<double>{};
        if (v.size() != 4 || viewportWidth <= 0 || viewportHeight <= 0) continue;
        const std::vector<double> n = normalizedInsets();
        const std::string units = getStringProperty("Units");
        const std::vector<double> p = convertPosition(v, reference, units, "normalized");
        std::vector<double> partner;
        // The other rectangle follows from the insets: Position {0.2, 0.2, 0.5, 0.5} with insets
        // 0.1, 0.1, 0.05, 0.1 gives OuterPosition {0.1, 0.1, 0.65, 0.7}. When a batch names both
        // with four numbers each, the later one decides both.
        if (inner)
            partner = {p[0] - n[0], p[1] - n[1], n[0] + n[2] + p[2], n[1] + n[3] + p[3]};
        else
            partner = {p[0] + n[0], p[1] + n[1], p[2] - (n[0] + n[2]), p[3] - (n[1] + n[3])};
        setProperty(inner ? "OuterPosition" : "Position", rowValue(convertPosition(partner, reference, "normalized", units)));
    }
    propertiesApplied = true;
    return true;
}

// Each part is rounded on its own: a surface 801 wide and a left of 0.5 give 400.5, so 401. A
// Position that does not convert to four numbers keeps the previous box.
void Axes::updatePixelRect() {
    const int w = viewportWidth, h = viewportHeight;
    // A surface without size keeps the rectangles it had.
    if (w <= 0 || h <= 0) return;
    viewportBox[0] = viewportBox[1] = 0;
    viewportBox[2] = w;
    viewportBox[3] = h;
    const std::vector<double> p = convertPosition(getDoubleVectorProperty("Position"), {double(w), double(h)},
                                                  getStringProperty("Units"), "normalized");
    if (p.size() == 4) {
        plotBoxRect[0] = static_cast<std::int32_t>(roundHalfAway(w * p[0]));
        plotBoxRect[1] = static_cast<std::int32_t>(roundHalfAway(h * p[1]));
        plotBoxRect[2] = static_cast<std::int32_t>(roundHalfAway(w * p[2]));
        plotBoxRect[3] = static_cast<std::int32_t>(roundHalfAway(h * p[3]));
        if (plotBoxRect[3] < 1) plotBoxRect[3] = 1;
    }
    // Comes last so that a rectangle given by a container overrides the one computed from
    // Position.
    if (containerPlaced && containerRect.size() == 4) std::copy(containerRect.begin(), containerRect.end(), plotBoxRect);
}

// Colours change with each series, styles once per round of colours. With 7 colours and 2 styles,
// index 8 takes colour 7 % 7 = 0 and style (8 / 7) % 2 = 1. Index 0 shares the first colour with
// index 1. When false is returned the outputs are untouched.
bool Axes::seriesStyle(int index, std::vector<double>& color, std::string& lineStyle, std::string& marker) const {
    if (index < 0) return false;
    const std::vector<std::vector<double>> colours = getMatrixProperty("ColorOrder");
    if (colours.empty()) return false;
    std::vector<std::string> styles;
    if (const value_ptr v = getPropertyValue("LineStyleOrder")) {
        if (const auto t = textOf(*v))
            styles = {*t};
        else if (v->type() == ZA_STRING && v->has_payload()) {
            const auto& m = v->payload<matrix<std::string>>();
            for (long k = 0; k < m.size(); ++k) styles.push_back(m(k));
        }
    }
    if (styles.empty()) return false;
    const long nc = static_cast<long>(colours.size()), ns = static_cast<long>(styles.size());
    const std::vector<double>& c = colours[static_cast<std::size_t>(std::max(index - 1, 0) % nc)];
    const std::string& spec = styles[static_cast<std::size_t>((index / nc) % ns)];
    NameValueMap parsed;
    try {
        parseLineSpec(spec, parsed, false);
    } catch (const std::exception&) {
        // Parts read before the failure are dropped, so a bad spec gives neither line nor marker.
        parsed = {};
    }
    std::string ls = "none", mk = "none";
    if (const value_ptr v = parsed.find("LineStyle"))
        if (const auto t = textOf(*v)) ls = *t;
    if (const value_ptr v = parsed.find("Marker"))
        if (const auto t = textOf(*v)) mk = *t;
    color = c;
    lineStyle = ls;
    marker = mk;
    return true;
}

// Looks at direct children only; handles that do not resolve, other types, ambient lights and
// those with Visible off are passed over. Null axes count as 0.
int activeLightCount(const GraphicsBase* axes) {
    if (!axes) return 0;
    int count = 0;
    HandleRegistry& registry = HandleRegistry::instance();
    for (std::int32_t h : axes->children) {
        const GraphicsBase* object = registry.find(h);
        if (!object || object->typeName != "Light") continue;
        if (equalsIgnoringCase(object->getStringProperty("Style"), "ambient")) continue;
        if (equalsIgnoringCase(object->getStringProperty("Visible"), "off")) continue;
        ++count;
    }
    return count;
}

}  // namespace zelv::graph
