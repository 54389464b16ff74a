// Data ranges, automatic limits, ticks and tick labels of the polar axes, with the state derived
// from them: radial exponent, minor ticks, box, RAxisLocation, colour and alpha limits.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/draw_object.hpp"
#include "objects/histogram_objects.hpp"
#include "objects/handle_registry.hpp"
#include "objects/polar_axes.hpp"
#include "objects/type_handlers.hpp"
#include "objects/units.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "ticks/ticks.hpp"

namespace zelv::graph {

namespace {
constexpr double eps52 = 2.220446049250313e-16;
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double pi = 3.141592653589793;

bool isAuto(const GraphicsBase& o, const char* name) { return equalsIgnoringCase(o.getStringProperty(name), "auto"); }

// NaN and infinite values cannot be drawn: they leave the range as it is, so an Inf among the
// radii does not hide the finite ones behind a made-up limit.
void widen(double& lo, double& hi, const std::vector<double>& values) {
    for (double v : values) {
        if (!std::isfinite(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
}

// Passing the pair through the vector overload applies the same finite test, so a child range
// still at infinity adds nothing.
void widen(double& lo, double& hi, const std::pair<double, double>& range) {
    widen(lo, hi, std::vector<double>{range.first, range.second});
}

// Plot objects drawn from RData and ThetaData; the others give their cached ranges.
bool hasPolarData(const DrawObject& o) { return !o.getDoubleVectorProperty("RData").empty(); }

// Kinds that updateLimitsAndTicks dispatches before fixing the limits, because it reads their
// ranges again after that dispatch.
bool rerunKind(const DrawObject& o) { return o.typeName == "Histogram" || o.typeName == "BubbleChart"; }

std::string fixedText(double v) {
    // The largest double prints with "%f" as 309 digits, a point and six decimals, 317 characters
    // with a sign, so 400 hold any finite value.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%f", v);
    return trimTrailingZeros(buffer);
}

// A lower and an upper limit settled into a usable range.
void settle(double& lo, double& hi) {
    // The threshold is absolute: limits of 3 and 3 become 2 and 4. When both ends are infinite the
    // range falls back to 0..1; a single infinite end is left as it is.
    if (std::abs(lo - hi) < eps52) {
        lo -= 1;
        hi += 1;
    } else if (std::isinf(lo) && std::isinf(hi)) {
        lo = 0;
        hi = 1;
    }
}
}  // namespace

// The layout comes second because it depends on the limits, labels and box that the tick pass
// leaves behind.
void PolarAxes::refresh() {
    updateLimitsAndTicks();
    relayout();
}

// Works in stages: gather the children's ranges, settle RLim and the radial ticks, derive the
// exponent, theta ticks and box from them, then dispatch the plots against the result. The later
// steps read properties written by the earlier ones, so their order matters.
void PolarAxes::updateLimitsAndTicks() {
    double xLo = inf, xHi = -inf, yLo = inf, yHi = -inf;
    HandleRegistry& registry = HandleRegistry::instance();
    std::vector<DrawObject*> plots;
    for (std::int32_t h : std::vector<std::int32_t>(children))
        if (auto* plot = dynamic_cast<DrawObject*>(registry.find(h))) plots.push_back(plot);
    for (DrawObject* plot : plots) {
        if (hasPolarData(*plot)) {
            widen(xLo, xHi, plot->getDoubleVectorProperty("RData"));
            widen(yLo, yHi, plot->getDoubleVectorProperty("ThetaData"));
        } else {
            widen(xLo, xHi, plot->ranges[0]);
            widen(yLo, yHi, plot->ranges[1]);
        }
    }
    dataBox[4] = -1;
    dataBox[5] = 1;
    // Both ends stay infinite only when no finite radius was found. The default ranges are set
    // before the dispatch below, so ranges read after it widen 0..1 rather than replace it.
    if (std::isinf(xLo) && std::isinf(xHi)) {
        xLo = 0, xHi = 1, yLo = 0, yHi = 360;
    }
    // Dispatching these kinds can change their ranges, so the ranges are merged again in the next
    // loop, before any limit is chosen.
    for (DrawObject* plot : plots)
        if (rerunKind(*plot)) dispatchByTypeName({plot}, {});
    for (DrawObject* plot : plots)
        if (rerunKind(*plot) && !hasPolarData(*plot)) {
            widen(xLo, xHi, plot->ranges[0]);
            widen(yLo, yHi, plot->ranges[1]);
        }
    if (std::isinf(xLo)) xLo = 0;
    if (std::isinf(xHi)) xHi = xLo + 1;
    // Must be stored before effectiveRLim() is called below, which fills infinite ends of RLim
    // from it.
    radialDataRange = {xLo, xHi};
    dataBox[0] = xLo, dataBox[1] = xHi, dataBox[2] = yLo, dataBox[3] = yHi;

    const bool autoLimits = isAuto(*this, "RLimMode");
    if (autoLimits) {
        // Automatic limits start at the centre and reach the largest magnitude: radii from -5 to 3
        // give 0..5, and data that is all zero gives 0..1.
        const double m = std::max(std::abs(xLo), std::abs(xHi));
        xLo = 0;
        xHi = m < eps52 ? 1 : m;
    } else {
        const std::vector<double> r = effectiveRLim();
        xLo = r[0], xHi = r[1];
    }
    double first = 0, last = 0, step = 0;
    int count = 0;
    std::vector<double> ticks;
    std::vector<std::string> labels;
    // Both tick helpers take the upper end before the lower one; first and last come back from
    // niceTicks and go to tickLabels in reverse order.
    niceTicks(5, xHi, xLo, first, last, count, step, ticks);
    tickLabels(count, last, first, step, labels);
    // Automatic limits end on the outermost nice ticks rather than on the data. The base-class
    // setter goes past this class's own setProperty override.
    if (autoLimits && count >= 0) GraphicsBase::setProperty("RLim", rowValue({first, last}));
    if (isAuto(*this, "RTickMode")) {
        // Read again because RLim may have just changed. The 1e-10 tolerance keeps an end tick
        // that rounding pushed just outside, such as 0.30000000000000004 for a limit of 0.3.
        const std::vector<double> r = effectiveRLim();
        std::vector<double> kept;
        for (double t : ticks)
            if ((t > r[0] && t < r[1]) || std::abs(t - r[0]) < 1e-10 || std::abs(t - r[1]) < 1e-10) kept.push_back(t);
        GraphicsBase::setProperty("RTick", rowValue(kept));
    }
    if (isAuto(*this, "RTickLabelMode")) GraphicsBase::setProperty("RTickLabel", makeStringVectorValue(labels));
    const std::vector<double> length = getDoubleVectorProperty("TickLength");
    if (!length.empty()) tickLength = length[0];

    // Comes before updateBox(), which needs radii in drawing units and so depends on this
    // exponent.
    computeRadialExponent();
    updateThetaTicks();
    // Polar histograms counted above build their wedges against the limits now in effect.
    for (DrawObject* plot : plots)
        if (auto* histogram = dynamic_cast<HistogramObject*>(plot)) {
            // The flag is down only for this dispatch and is up again before the final pass over
            // all plots.
            histogram->polarUpdateFlag = false;
            dispatchByTypeName({plot}, {});
            histogram->polarUpdateFlag = true;
        }
    // Needs the ThetaTick values that updateThetaTicks() has just settled, since the first and
    // last tick take part in the choice.
    updateRAxisLocation();
    updateBox();
    updateColorAndAlphaLimits();
    // Runs last so that whatever a dispatch reads from these axes, such as limits, ticks or the
    // box, is already settled.
    for (DrawObject* plot : plots)
        if (registry.find(plot->handle) == plot) dispatchByTypeName({plot}, {});
}

// Ticks and labels are worked out in degrees whatever ThetaAxisUnits says; only the stored
// ThetaTick property is converted back to radians.
void PolarAxes::updateThetaTicks() {
    const std::vector<double> lim = effectiveThetaLim();
    const bool rad = radians();
    const double toDegrees = 57.29577951308232;
    const double lo = rad ? lim[0] * toDegrees : lim[0], hi = rad ? lim[1] * toDegrees : lim[1];
    const bool autoTicks = isAuto(*this, "ThetaTickMode");
    // The cache holds degrees for automatic ticks, but manual ticks keep the axes' own unit, so a
    // reader has to know the mode.
    thetaTickCache = autoTicks ? polarThetaTicks(lo, hi) : getDoubleVectorProperty("ThetaTick");
    std::vector<double> degrees = thetaTickCache;
    if (!autoTicks && rad) {
        // Manual ticks stay in radians; their labels are made from degrees like the automatic ones.
        for (double& t : degrees) {
            t *= toDegrees;
            // Removes the conversion's rounding error before labelling: 89.99999999999999 becomes
            // 90, while a true fraction such as 22.5 is untouched.
            if (std::abs(t - std::round(t)) < 1e-9) t = std::round(t);
        }
    }
    if (isAuto(*this, "ThetaTickLabelMode"))
        GraphicsBase::setProperty("ThetaTickLabel", makeStringVectorValue(polarThetaLabels(degrees, rad, lo, hi)));
    if (autoTicks) {
        // A copy is converted so that thetaTickCache stays in degrees.
        std::vector<double> ticks = thetaTickCache;
        if (rad)
            for (double& t : ticks) t *= pi / 180;
        GraphicsBase::setProperty("ThetaTick", rowValue(ticks));
    }
    // Replaces the labels set in updateLimitsAndTicks() with one per RTick entry, so the counts
    // agree even after ticks outside the limits were dropped or when RTick is manual.
    if (isAuto(*this, "RTickLabelMode")) {
        std::vector<std::string> labels;
        for (double t : getDoubleVectorProperty("RTick")) labels.push_back(fixedText(t));
        GraphicsBase::setProperty("RTickLabel", makeStringVectorValue(labels));
    }
    // Left to the end because minor ticks are placed between the final RTick and ThetaTick values.
    updateMinorTicks();
}

void PolarAxes::computeRadialExponent() {
    const std::vector<double> r = effectiveRLim();
    exponent = radialExponentOf(r[0], r[1]);
    // Both scale entries get the same power, as radius spreads over x and y alike, but only entry
    // 0 may show the exponent, so it appears once.
    for (int k = 0; k < 2; ++k) {
        axisScale[k].labelExponent = exponent.labelExponent;
        axisScale[k].scalePower = exponent.scalePower;
        axisScale[k].scaleDivides = exponent.divides;
        axisScale[k].exponentShown = k == 0 && exponent.active;
        axisScale[k].exponentPositive = exponent.divides;
    }
}

void PolarAxes::updateMinorTicks() {
    // Both limits and ticks are in the axes' own unit here, so no angle conversion is needed.
    const std::vector<double> r = effectiveRLim(), t = effectiveThetaLim();
    rMinorTicks = polarMinorTicks(getDoubleVectorProperty("RTick"), r[0], r[1]);
    thetaMinorTicks = polarMinorTicks(getDoubleVectorProperty("ThetaTick"), t[0], t[1]);
}

void PolarAxes::updateBox() {
    const std::vector<double> r = effectiveRLim();
    const double r0 = scaledR(r[0]), r1 = scaledR(r[1]);
    double outer = r1;
    const std::string dir = getStringProperty("TickDir");
    // Outward ticks enlarge the box by a fraction of the radial span: drawing radii 0..10 with a
    // tick length of 0.01 give an outer radius of 10.1.
    if (equalsIgnoringCase(dir, "out") || equalsIgnoringCase(dir, "both")) outer = r1 + (r1 - r0) * tickLength;
    std::vector<double> t = effectiveThetaLim();
    if (!radians()) t = {t[0] * pi / 180, t[1] * pi / 180};
    const std::vector<double> box = polarBox(r0, outer, t[0], t[1]);
    // polarBox() yields the x and y ranges only; the z range in the last two entries of dataBox
    // stays as it was.
    std::copy(box.begin(), box.end(), dataBox);
}

void PolarAxes::updateRAxisLocation() {
    // A manual location is kept untouched; otherwise it is computed in degrees and converted back
    // at the end when the axes use radians.
    if (equalsIgnoringCase(getStringProperty("RAxisLocationMode"), "manual")) return;
    const bool rad = radians();
    const double toDegrees = 180 / pi;
    std::vector<double> t = effectiveThetaLim();
    if (rad) t = {t[0] * toDegrees, t[1] * toDegrees};
    const std::vector<double> ticks = getDoubleVectorProperty("ThetaTick");
    // Without ticks the zeros are mere placeholders, and the haveTicks argument tells
    // polarRAxisLocation() so.
    const double first = ticks.empty() ? 0 : ticks.front() * (rad ? toDegrees : 1);
    const double last = ticks.empty() ? 0 : ticks.back() * (rad ? toDegrees : 1);
    const bool ccw = equalsIgnoringCase(getStringProperty("ThetaDir"), "counterclockwise");
    double loc = polarRAxisLocation(t[0], t[1], ccw, !ticks.empty(), first, last);
    if (rad) loc *= pi / 180;
    GraphicsBase::setProperty("RAxisLocation", std::make_shared<const za_obj>(loc));
}

// Merges the ranges the children report: the second query feeds the alpha limits, the first the
// colour limits. If no child answers, the automatic limits are 0..1 and the ALim or CLim property
// is not written.
void PolarAxes::updateColorAndAlphaLimits() {
    autoCLim = {0, 1};
    autoALim = {0, 1};
    double aLo = inf, aHi = -inf, cLo = inf, cHi = -inf;
    bool alphaSeen = false, colourSeen = false;
    HandleRegistry& registry = HandleRegistry::instance();
    for (std::int32_t h : std::vector<std::int32_t>(children)) {
        const GraphicsBase* child = registry.find(h);
        if (!child) continue;
        double lo = 0, hi = 0;
        if (child->queryRangeSecond(&lo, &hi)) {
            aLo = std::min(aLo, lo), aHi = std::max(aHi, hi);
            alphaSeen = true;
        }
        if (child->queryRangeFirst(&lo, &hi)) {
            cLo = std::min(cLo, lo), cHi = std::max(cHi, hi);
            colourSeen = true;
        }
    }
    // Also runs when nothing was reported, but the seen flags below then keep the settled values
    // from being used.
    settle(aLo, aHi);
    settle(cLo, cHi);
    if (alphaSeen) {
        // The automatic limits follow the data in manual mode too; only the property write depends
        // on the mode.
        autoALim = {aLo, aHi};
        if (getStringProperty("ALimMode") == "auto") GraphicsBase::setProperty("ALim", rowValue({aLo, aHi}));
    }
    if (colourSeen) {
        autoCLim = {cLo, cHi};
        if (getStringProperty("CLimMode") == "auto") GraphicsBase::setProperty("CLim", rowValue({cLo, cHi}));
    }
}

GraphFont PolarAxes::tickLabelFont(bool radial) const {
    GraphFont font = makeGraphFont(*this);
    font.textColor = getPropertyValue(radial ? "RColor" : "ThetaColor");
    return font;
}

const std::vector<FormulaImage>* PolarAxes::tickLabelImagesInUse(bool radial, bool render) const {
    // Null tells the caller to draw text, so automatic labels never reach the image cache.
    if (equalsIgnoringCase(getStringProperty("TickLabelInterpreter"), "none") ||
        equalsIgnoringCase(getStringProperty(radial ? "RTickLabelMode" : "ThetaTickLabelMode"), "auto"))
        return nullptr;
    const std::vector<std::string> labels = getStringVectorProperty(radial ? "RTickLabel" : "ThetaTickLabel");
    const GraphFont font = tickLabelFont(radial);
    LabelImages& images = radial ? rLabelImages : thetaLabelImages;
    // Preparing must precede the lookup, which uses the same labels and font. The caches are
    // mutable so that this const method can fill them.
    if (render) images.prepare(labels, font);
    return images.showing(labels, font);
}

void PolarAxes::renderTickLabelImages(const std::string& which) {
    const bool radial = which.size() == 1 && (which[0] == 'r' || which[0] == 'R');
    // The returned pointer is ignored, as the call is made only to fill the cache; an empty label
    // list skips it.
    if (!getStringVectorProperty(radial ? "RTickLabel" : "ThetaTickLabel").empty()) tickLabelImagesInUse(radial, true);
}

}  // namespace zelv::graph
