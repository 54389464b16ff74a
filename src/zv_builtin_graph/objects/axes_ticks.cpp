// Major and minor ticks of cartesian axes, their labels, and the scaling of labels and drawing
// coordinates by powers of ten.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <tuple>
#include <string>
#include <vector>

#include "objects/axes.hpp"
#include "objects/units.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "text/text_measure.hpp"
#include "ticks/ticks.hpp"

namespace zelv::graph {

namespace {
// Magnitudes up to this count as zero when a scale exponent is chosen, so a limit that is mere
// rounding noise does not set the power of ten.
constexpr double eps = 2.220446049250313e-16;
const char* const axisLetter[3] = {"X", "Y", "Z"};

// Axis 1 with "TickLabel" gives "YTickLabel". The index is not checked, so a -1 from exactAxis has
// to be turned away before the call.
std::string named(int axis, const char* suffix) { return std::string(axisLetter[axis]) + suffix; }

// "x", "y" or "z" exactly; -1 otherwise.
int exactAxis(const std::string& axis) {
    if (axis == "x") return 0;
    if (axis == "y") return 1;
    if (axis == "z") return 2;
    return -1;
}

// "x" or "y" in any case; everything else is z.
int looseAxis(const std::string& axis) {
    if (equalsIgnoringCase(axis, "x")) return 0;
    if (equalsIgnoringCase(axis, "y")) return 1;
    return 2;
}

// Limits may be stored in either order; the result is ascending. Fewer than two values give 0 to
// 1, so callers need no check for empty limits.
std::pair<double, double> ordered(const std::vector<double>& v) {
    if (v.size() < 2) return {0, 1};
    return {std::min(v[0], v[1]), std::max(v[0], v[1])};
}

// Widens the range by 7 % of its span at both ends, on a log axis by 7 % of its decades. Linear 0
// to 10 becomes -0.7 to 10.7; log 1 to 100 spans two decades, so p is 0.14 and the result about
// 0.72 to 138.
void padded(double& lo, double& hi, bool log) {
    if (!log) {
        const double p = 0.07 * (hi - lo);
        lo -= p;
        hi += p;
    } else if (lo > 0) {
        const double p = 0.07 * (std::log10(hi) - std::log10(lo));
        lo = std::pow(10.0, std::log10(lo) - p);
        hi = std::pow(10.0, std::log10(hi) + p);
    } else {
        // Both limits are negative here, and lo has the larger magnitude. Its exponent grows while
        // that of hi shrinks: -100 to -1 becomes about -138 to -0.72.
        const double p = 0.07 * (std::log10(-lo) - std::log10(-hi));
        lo = -std::pow(10.0, std::log10(-lo) + p);
        hi = -std::pow(10.0, std::log10(-hi) - p);
    }
}

// Distance of a magnitude from 1 in decades: 0.001 and 1000 both give 3. Zero gives 0 instead of
// infinity, so a zero limit loses the comparison in computeScaleExponents.
double absLog10(double v) { return std::abs(v) <= eps ? 0 : std::abs(std::log10(std::abs(v))); }
}  // namespace

// The width is that of the widest label but at least that of "0000"; the height is that of the
// first label alone. Without labels, or with an axis name other than "x", "y" or "z", "0000" is
// measured instead.
std::pair<double, double> Axes::maxTickLabelExtent(const std::string& axis) const {
    const GraphFont font = makeGraphFont(*this);
    const int a = exactAxis(axis);
    std::vector<std::string> labels = a >= 0 ? getStringVectorProperty(named(a, "TickLabel")) : std::vector<std::string>{};
    // Measured as they are drawn: formula images, script text on a log axis, else plain text.
    const std::vector<FormulaImage>* images = labels.empty() ? nullptr : tickLabelImagesInUse(a, false);
    const bool script = a >= 0 && logScale[a];
    if (labels.empty()) labels.push_back("0000");
    const auto extentOf = [&](std::size_t k) {
        if (images) return std::pair<double, double>((*images)[k].width, (*images)[k].height);
        const TextExtent e = script ? measureScriptText(labels[k], font) : measureText(labels[k], font);
        return std::pair<double, double>(e.width, e.height);
    };
    auto [w, h] = extentOf(0);
    for (std::size_t k = 1; k < labels.size(); ++k) w = std::max(w, extentOf(k).first);
    return {std::max(w, measureText("0000", font).width), h};
}

// Recomputes the ticks of dirty axes, for one axis letter or for "all". Under automatic limits the
// limits are rewritten too. The results go through the setter of GraphicsBase by qualified name,
// so no override of it runs for these internal writes.
void Axes::updateTicks(const std::string& which, bool fromAutoLimits) {
    const std::vector<double> view = getDoubleVectorProperty("View");
    const bool flatView = view.size() >= 2 && std::abs(view[1]) == 90;
    for (int a = 0; a < 3; ++a) {
        const bool named_ = which == "all" || which == std::string(1, static_cast<char>('x' + a));
        if (!named_ || !tickDirty[a] || (a == 2 && flatView)) continue;
        const bool autoLimits_ = equalsIgnoringCase(getStringProperty(named(a, "LimMode")), "auto");
        auto [lo, hi] = ordered(limitsInEffect(a));
        // Automatic limits start again from the stored automatic range, not from limits an earlier
        // pass rounded outwards. updateView passes false after fitting the limits to the aspect
        // ratios, and then the fitted limits are the start.
        if (autoLimits_ && fromAutoLimits) std::tie(lo, hi) = ordered(autoLimits[a]);

        int n = 5;
        if (axisExtents[a].size() >= 2) {
            const double dx = axisExtents[a][0], dy = axisExtents[a][1];
            const auto [w, h] = maxTickLabelExtent(std::string(1, static_cast<char>('x' + a)));
            // An axis up to 1.732 times as wide as it is high on screen stacks its labels, so
            // their height counts; a flatter one sets them side by side, so the width counts. A
            // level axis of 300 pixels with labels 40 wide gives 300 / 60, that is 5 ticks.
            const double size = dx <= 1.732 * dy ? h : w;
            const double length = dx <= 1.732 * dy ? dy : dx;
            // An unmeasurable label (no font) allows the most ticks.
            const double q = size > 0 ? length / (1.5 * size) : 10;
            // The cap is tested before the cast, so a huge quotient never reaches the conversion
            // to int. A very short axis still asks for one tick.
            n = q >= 10 ? 10 : static_cast<int>(std::round(q));
            if (n == 0) n = 1;
        }
        const bool log = equalsIgnoringCase(getStringProperty(named(a, "Scale")), "log");
        std::vector<double> ticks;
        double first = lo, last = hi;
        if (log) {
            logTicks(hi, lo, first, last, ticks);
        } else {
            int count = 0;
            double step = 0;
            niceTicks(n, hi, lo, first, last, count, step, ticks);
        }
        if (autoLimits_) {
            // By default the limits move out to the bounds that came with the ticks. "tight" keeps
            // the automatic range as it is, and "padded" widens that range instead of the rounded
            // one.
            double newLo = first, newHi = last;
            const std::string method = getStringProperty(named(a, "LimitMethod"));
            const auto [a0, a1] = ordered(autoLimits[a]);
            if (equalsIgnoringCase(method, "tight")) {
                newLo = a0;
                newHi = a1;
            } else if (equalsIgnoringCase(method, "padded")) {
                newLo = a0;
                newHi = a1;
                padded(newLo, newHi, log);
            }
            GraphicsBase::setProperty(named(a, "Lim"), rowValue({newLo, newHi}));
        }
        // Manual ticks stay as set. The limits above may still have moved, because they depend on
        // the limit mode and not on the tick mode.
        if (getStringProperty(named(a, "TickMode")) == "auto") {
            majorTicks[a] = ticks;
            GraphicsBase::setProperty(named(a, "Tick"), rowValue(ticks));
        }
    }
    // The order matters: the exponents read the limits and ticks just written, and the labels are
    // divided by those exponents. Both skip axes that are not dirty, so the flags are cleared
    // last.
    computeScaleExponents();
    updateTickLabels();
    for (bool& d : tickDirty) d = false;
}

// Rounds the stored data range outwards to tick bounds, asking for 10 ticks whatever the size on
// screen. The rounded range replaces the old one, so a second call starts from the rounded values.
void Axes::resetTicksFromDataRange(const std::string& axis) {
    const int a = exactAxis(axis);
    if (a < 0) return;
    const double lo = ranges[a].first, hi = ranges[a].second;
    std::vector<double> ticks;
    std::vector<std::string> labels;
    double first = 0, last = 0;
    if (equalsIgnoringCase(getStringProperty(named(a, "Scale")), "log")) {
        logTicks(hi, lo, first, last, ticks);
        formatPowerOfTenLabels(ticks, labels);
    } else {
        int count = 0;
        double step = 0;
        niceTicks(10, hi, lo, first, last, count, step, ticks);
        tickLabels(count, last, first, step, labels);
    }
    ranges[a] = {first, last};
    if (getStringProperty(named(a, "TickMode")) == "auto") GraphicsBase::setProperty(named(a, "Tick"), rowValue(ticks));
    if (getStringProperty(named(a, "TickLabelMode")) == "auto")
        GraphicsBase::setProperty(named(a, "TickLabel"), makeStringVectorValue(labels));
    // Leaves the axis dirty, so the next updateTicks recomputes it with the measured label size.
    tickDirty[a] = true;
}

// An axis with both minor ticks and minor grid off keeps its old list. The others are rebuilt from
// the major ticks within the limits.
void Axes::updateMinorTicks() {
    for (int a = 0; a < 3; ++a) {
        if (!equalsIgnoringCase(getStringProperty(named(a, "MinorTick")), "on") &&
            !equalsIgnoringCase(getStringProperty(named(a, "MinorGrid")), "on"))
            continue;
        minorTicks[a].clear();
        if (majorTicks[a].empty()) continue;
        const auto [lo, hi] = ordered(limitsInEffect(a));
        std::vector<double> inside;
        // The tolerance of 1e-10 keeps a tick that lies on a limit but misses it by rounding.
        for (const double t : majorTicks[a])
            if ((lo < t && t < hi) || std::abs(t - lo) < 1e-10 || std::abs(t - hi) < 1e-10) inside.push_back(t);
        if (inside.size() < 2) continue;
        if (equalsIgnoringCase(getStringProperty(named(a, "Scale")), "log")) {
            logMinorTicks(inside, minorTicks[a]);
            continue;
        }
        // Each gap between neighbouring major ticks is cut into five, which gives four minor
        // ticks: between 0 and 1 they are 0.2, 0.4, 0.6 and 0.8. Nothing is added outside the
        // outermost major ticks.
        for (std::size_t i = 1; i < inside.size(); ++i) {
            const double step = std::abs(inside[i] - inside[i - 1]) / 5;
            for (int j = 1; j <= 4; ++j) minorTicks[a].push_back(inside[i - 1] + j * step);
        }
    }
}

void Axes::updateTickLabels() {
    for (int a = 0; a < 3; ++a) {
        if (!tickDirty[a]) continue;
        // Manual ticks enter majorTicks here, before the label mode is looked at, so minor ticks
        // follow them even when the labels are manual.
        majorTicks[a] = getDoubleVectorProperty(named(a, "Tick"));
        if (getStringProperty(named(a, "TickLabelMode")) != "auto") continue;
        const std::vector<double>& ticks = majorTicks[a];
        std::vector<std::string> labels;
        if (equalsIgnoringCase(getStringProperty(named(a, "Scale")), "log")) {
            formatPowerOfTenLabels(ticks, labels);
        } else if (!ticks.empty()) {
            const AxisScale& sc = axisScale[a];
            // Ticks and step are brought to the power that exponentLabelText shows beside the
            // axis. With exponent 4, the ticks 0, 20000 and 40000 are labelled 0, 2 and 4.
            const double power = std::pow(10.0, sc.labelExponent);
            double step = ticks.size() >= 2 ? ticks[1] - ticks[0] : 0;
            if (sc.labelExponent != 0) step = sc.exponentPositive ? step / power : step * power;
            for (const double t : ticks) {
                const double v = sc.labelExponent == 0 ? t : sc.exponentPositive ? t / power : t * power;
                std::string text;
                // "%f" prints six decimals, so ticks closer than 1e-5 could come out alike; those
                // go to formatNumber. So does a single tick, whose step is 0.
                if (step >= 1e-5) {
                    // The largest double takes 309 digits before the point in "%f", so with sign,
                    // point and decimals it fits.
                    char buf[512];
                    std::snprintf(buf, sizeof buf, "%f", v);
                    text = buf;
                } else {
                    text = formatNumber(v);
                }
                labels.push_back(trimTrailingZeros(text));
            }
        }
        GraphicsBase::setProperty(named(a, "TickLabel"), makeStringVectorValue(labels));
    }
    updateMinorTicks();
}

// Labels generated from the ticks are drawn as text. Images come into play for labels that were
// set, and then only while the interpreter is not "none".
bool Axes::tickLabelsAsImages(int axis) const {
    return !equalsIgnoringCase(getStringProperty("TickLabelInterpreter"), "none") &&
           !equalsIgnoringCase(getStringProperty(named(axis, "TickLabelMode")), "auto");
}

GraphFont Axes::tickLabelFont(int axis) const {
    GraphFont font = makeGraphFont(*this);
    font.textColor = getPropertyValue(named(axis, "Color"));
    return font;
}

// Null means the labels are to be drawn as text. With render false nothing is prepared, so
// maxTickLabelExtent can measure without creating images. Labels and font must be the same for
// preparing and looking up, which is why both are read once here.
const std::vector<FormulaImage>* Axes::tickLabelImagesInUse(int axis, bool render) const {
    if (!tickLabelsAsImages(axis)) return nullptr;
    const std::vector<std::string> labels = getStringVectorProperty(named(axis, "TickLabel"));
    const GraphFont font = tickLabelFont(axis);
    if (render) tickLabelImages[axis].prepare(labels, font);
    return tickLabelImages[axis].showing(labels, font);
}

void Axes::renderTickLabelImages(const std::string& axis) {
    const int a = looseAxis(axis);
    if (!tickLabelsAsImages(a)) return;
    const std::vector<std::string> labels = getStringVectorProperty(named(a, "TickLabel"));
    if (!labels.empty()) tickLabelImages[a].prepare(labels, tickLabelFont(a));
}

// Empty for manual labels, which are not divided by any power, and while no exponent is in use. An
// exponent of 5 that is not positive gives "x10^{-5}".
std::string Axes::exponentLabelText(const std::string& axis) const {
    const int a = looseAxis(axis);
    if (equalsIgnoringCase(getStringProperty(named(a, "TickLabelMode")), "manual") || !axisScale[a].exponentShown) return {};
    const int n = axisScale[a].labelExponent;
    return "x10^{" + std::to_string(axisScale[a].exponentPositive ? n : -n) + "}";
}

// Chooses, for each dirty axis, the power taken out of the labels and the power and offset applied
// to drawing coordinates. A fresh AxisScale is filled and stored at the end, so nothing of the
// previous one survives.
void Axes::computeScaleExponents() {
    for (int a = 0; a < 3; ++a) {
        if (!tickDirty[a]) continue;
        AxisScale sc;
        const std::vector<double> lim = limitsInEffect(a);
        if (lim.size() < 2) {
            axisScale[a] = sc;
            continue;
        }
        double lo = lim[0];
        const double hi = lim[1];
        const std::vector<double> ticks = getDoubleVectorProperty(named(a, "Tick"));
        // A tiny lower limit would otherwise decide the exponent: 1e-7 to 10 is 7 decades against
        // 1. If the first automatic tick is 0, it stands in for the limit, counts as no decades,
        // and r becomes 10.
        if (equalsIgnoringCase(getStringProperty(named(a, "TickMode")), "auto") && !ticks.empty() && lo <= 1e-4 && lo != 0) {
            const double t0 = ticks[0];
            if (t0 > 1e-4 || std::abs(t0) < eps) lo = t0;
        }
        double r;
        if (std::abs(lo) <= eps && std::abs(hi) <= eps)
            r = std::abs(hi);
        else
            r = absLog10(lo) > absLog10(hi) ? std::abs(lo) : std::abs(hi);
        int n = 0;
        // An infinite r would never come down to 10 and the loop would not end. For 50000 the loop
        // stops at 5 with n = 4: labels are divided by 10^4, drawing coordinates by 10^2.
        if (r >= 1e4 && std::isfinite(r)) {
            do {
                r /= 10;
                ++n;
            } while (r > 10);
            sc.labelExponent = n;
            sc.exponentPositive = sc.scaleDivides = true;
            sc.scalePower = n - 2;
            sc.exponentShown = !logScale[a];
        } else if (r <= 1e-4 && r != 0) {
            do {
                // For 0.00005 the loop stops at 5 with n = 5, so labels are multiplied by 10^5 and
                // drawing coordinates by 10^3.
                r *= 10;
                ++n;
            } while (r <= 1);
            sc.labelExponent = n;
            sc.exponentPositive = sc.scaleDivides = false;
            sc.scalePower = n - 2;
            sc.exponentShown = !logScale[a];
        }
        const double scale = std::pow(10.0, sc.scalePower);
        const double lo1 = sc.scaleDivides ? lo / scale : lo * scale;
        const double hi1 = sc.scaleDivides ? hi / scale : hi * scale;
        double d = hi1 - lo1;
        if (std::abs(d) < 1e-4) {
            // The scaled limits nearly coincide. They are spread by 10^k until they differ by more
            // than 0.1, and an offset takes away the large common part. For 200000 to 200000.0005,
            // k is 6, the net factor 10^3 and the offset 2e8, so the range is drawn as 0 to 0.5.
            sc.offsetInUse = true;
            int k = 0;
            if (d != 0) {
                d = std::abs(d);
                while (d <= 0.1) {
                    d *= 10;
                    ++k;
                }
            }
            // Joins the first scaling and the spread by 10^k into one signed power. If the spread
            // outweighs a division, the direction flips to multiplication, and scalePower stays
            // non-negative.
            const int signedPower = (sc.scaleDivides ? sc.scalePower : -sc.scalePower) - k;
            if (sc.scaleDivides && k > sc.scalePower) sc.scaleDivides = false;
            sc.scalePower = std::abs(signedPower);
            const double lo2 = lo1 * std::pow(10.0, k);
            // The upper bound keeps the conversion within 64 bits. The offset is cut to a multiple
            // of ten.
            if (std::abs(lo2) > 1e4 && std::abs(lo2) < 9e18) sc.offset = 10 * static_cast<std::int64_t>(lo2 / 10);
        }
        axisScale[a] = sc;
    }
}

namespace {
// Power first, then offset, since the offset was computed from values already scaled. scaledToData
// undoes the two in reverse order.
double scaled(double v, const Axes::AxisScale& sc) {
    const double power = std::pow(10.0, sc.scalePower);
    v = sc.scaleDivides ? v / power : v * power;
    if (sc.offsetInUse) v -= static_cast<double>(sc.offset);
    return v;
}
}  // namespace

void Axes::toScaledRange(double& lo, double& hi, const std::string& axis) const {
    const int a = exactAxis(axis);
    if (a < 0) return;
    if (logScale[a]) {
        const std::vector<double> lim = limitsInEffect(a);
        lo = std::log10(std::abs(lo));
        hi = std::log10(std::abs(hi));
        // Negative limits take the negated exponent, which keeps them ascending: -100 to -1
        // becomes -2 to 0.
        if (lim.size() >= 2 && !(lim[1] > 0)) {
            lo = -lo;
            hi = -hi;
        }
        return;
    }
    lo = scaled(lo, axisScale[a]);
    hi = scaled(hi, axisScale[a]);
}

// On a log axis delta counts in decades: 1 to 100 shifted by 1 becomes 10 to 1000. For negative
// limits it is subtracted from the exponents, so -100 to -1 moves up to -10 to -0.1.
void Axes::shiftLimits(std::vector<double>& limits, double delta, const std::string& axis) const {
    const int ax = exactAxis(axis);
    if (ax < 0 || limits.size() < 2) return;
    if (!logScale[ax]) {
        limits[0] += delta;
        limits[1] += delta;
        return;
    }
    const std::vector<double> lim = limitsInEffect(ax);
    const bool positive = lim.size() >= 2 && lim[1] > 0;
    const double l0 = std::log10(std::abs(limits[0])), l1 = std::log10(std::abs(limits[1]));
    double a = positive ? l0 + delta : l0 - delta;
    double b = positive ? l1 + delta : l1 - delta;
    // Exponents are held within ±308, near the range of a double. The other end is then set this
    // many whole decades away, so the range does not collapse. The span is negative for negative
    // limits, whose first exponent is the larger.
    const double span = std::ceil(l1) - std::floor(l0);
    if (span >= 0) {
        if (a < -308) {
            a = -308;
            b = span - 308;
        }
        if (b > 308) {
            b = 308;
            a = 308 - span;
        }
    } else {
        if (a > 308) {
            a = 308;
            b = 308 - std::abs(span);
        }
        if (b < -308) {
            b = -308;
            a = std::abs(span) - 308;
        }
    }
    limits[0] = positive ? std::pow(10.0, a) : -std::pow(10.0, a);
    limits[1] = positive ? std::pow(10.0, b) : -std::pow(10.0, b);
}

void dataToScaled(double& x, double& y, double& z, const Axes* axes) {
    if (!axes) return;
    double* v[3] = {&x, &y, &z};
    const bool anyLog = axes->logScale[0] || axes->logScale[1] || axes->logScale[2];
    for (int a = 0; a < 3; ++a) {
        if (!anyLog) {
            *v[a] = scaled(*v[a], axes->axisScale[a]);
        } else if (axes->logScale[a]) {
            const std::vector<double> lim = axes->limitsInEffect(a);
            const double upper = lim.size() >= 2 ? lim[1] : 1;
            const double value = *v[a];
            // A log axis shows one sign. Zero, or a value whose sign does not fit the upper limit,
            // becomes NaN and has no place in the drawing.
            if (value > 0 && upper > 0)
                *v[a] = std::log10(value);
            else if (value < 0 && upper <= 0)
                *v[a] = -std::log10(std::abs(value));
            else
                *v[a] = std::numeric_limits<double>::quiet_NaN();
        }
    }
}

void scaledToData(double& x, double& y, double& z, const Axes* axes) {
    if (!axes) return;
    double* v[3] = {&x, &y, &z};
    const bool anyLog = axes->logScale[0] || axes->logScale[1] || axes->logScale[2];
    for (int a = 0; a < 3; ++a) {
        const Axes::AxisScale& sc = axes->axisScale[a];
        if (!anyLog) {
            double value = *v[a];
            // Reverse of scaled(): the offset comes back before the power is undone.
            if (sc.offsetInUse) value += static_cast<double>(sc.offset);
            const double power = std::pow(10.0, sc.scalePower);
            *v[a] = sc.scaleDivides ? value * power : value / power;
        } else if (axes->logScale[a]) {
            const std::vector<double> lim = axes->limitsInEffect(a);
            const double upper = lim.size() >= 2 ? lim[1] : 1;
            const double value = std::pow(10.0, *v[a]);
            *v[a] = upper > 0 ? value : -value;
        }
    }
}

}  // namespace zelv::graph
