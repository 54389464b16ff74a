// The polar axes object: construction, the value checks and reactions of its setter, children
// with the NextPlot rule, the title objects, and the pure rules of its limits and styles.
#include "objects/polar_axes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/draw_object.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/text_object.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "ticks/ticks.hpp"

namespace zelv::graph {

namespace {
// 2^-52, the spacing of doubles just above 1. It serves below as an absolute tolerance for "equal"
// and "zero".
constexpr double eps52 = 2.220446049250313e-16;
constexpr double pi = 3.141592653589793;
constexpr double twoPi = 6.283185307179586;

bool isOneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (equalsIgnoringCase(name, n)) return true;
    return false;
}

// A null value or one without text gives an empty string, so a comparison with "auto" simply fails
// and needs no null check.
std::string textOrEmpty(const value_ptr& v) {
    if (!v) return {};
    return textOf(*v).value_or(std::string());
}

// Halves round away from zero. NaN gives 0, and the clamp to the 32-bit range comes before the
// cast because casting an out-of-range double to an integer is undefined.
long nearestInteger(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<long>(std::clamp(std::round(v), -2147483647.0, 2147483647.0));
}

// Truncating division and remainder with the sign of the dividend, safe for a zero divisor.
int mod(int a, int b) { return b == 0 ? 0 : a % b; }
int div(int a, int b) { return b == 0 ? 0 : a / b; }

// The largest double takes 309 digits in "%f", plus sign, point and six decimals, so 400 bytes
// hold the text without cutting it.
std::string fixedText(double v) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%f", v);
    return trimTrailingZeros(buffer);
}
}  // namespace

// Replaces infinite ends of the limits by the data range, which counts as 0 to 1 where it is
// missing. Fewer than two limits, or two infinite ones, give the data range itself.
std::vector<double> polarRLim(const std::vector<double>& rlim, const std::vector<double>& data) {
    const double dLo = data.size() > 0 ? data[0] : 0, dHi = data.size() > 1 ? data[1] : 1;
    if (rlim.size() < 2) return {dLo, dHi};
    std::vector<double> r = rlim;
    double& a = r[0];
    double& b = r[1];
    const bool aInf = std::isinf(a), bInf = std::isinf(b);
    if (aInf && bInf) return {dLo, dHi};
    // The finite end stays and the data supply the other: [2 Inf] with data up to 10 gives 2 to
    // 10. With data only up to 1 the maximum is 2 again, so the range is widened to 2 to 3 and
    // never has zero width.
    if (!aInf && bInf) {
        b = std::max(a, dHi);
        if (std::abs(b - a) < eps52) b = a + 1;
    } else if (aInf && !bInf) {
        // Mirror case: [-Inf 5] with data starting at 8 takes 5 as the lower end too, and the next
        // line moves it to 4.
        a = b < dLo ? b : dLo;
        if (std::abs(a - b) < eps52) a = b - 1;
    }
    return r;
}

// One infinite end is enough to discard both and take a full turn from 0; the finite end is not
// kept.
std::vector<double> polarThetaLim(const std::vector<double>& lim, bool radians) {
    const double full = radians ? twoPi : 360;
    if (lim.size() < 2 || std::isinf(lim[0]) || std::isinf(lim[1])) return {0, full};
    return lim;
}

// Finds a common power of ten for the radial labels from the limit whose logarithm is further from
// 0. Limits of at most eps52 count as logarithm 0, and on a tie the upper limit decides. The
// result stays inactive for sizes between 0.0001 and 10000.
RadialExponent radialExponentOf(double r0, double r1) {
    RadialExponent e;
    const double a = std::abs(r0), b = std::abs(r1);
    const double la = a > eps52 ? std::abs(std::log10(a)) : 0;
    const double lb = b > eps52 ? std::abs(std::log10(b)) : 0;
    double v = lb < la ? a : b;
    int n = 0;
    // Infinity has to be kept out, since dividing it by 10 would never end the loop. For 50000 the
    // loop runs through 5000, 500 and 50 to 5, so n is 4.
    if (v >= 10000 && std::isfinite(v)) {
        while (v > 10) {
            v /= 10;
            ++n;
        }
        e.divides = true;
    } else if (v > 0 && v <= 0.0001) {
        // Multiplies until the value exceeds 1: 0.00005 passes 0.0005, 0.005, 0.05 and 0.5 and
        // ends at 5, so n is 5.
        while (v <= 1) {
            v *= 10;
            ++n;
        }
        e.divides = false;
    } else {
        return e;
    }
    e.labelExponent = n;
    // The power used for drawing is two less than the one in the labels: 50000 is drawn at 50000 /
    // 10^2 = 500 while its label carries 10^4.
    e.scalePower = n - 2;
    e.active = true;
    return e;
}

// Puts four minor ticks between each two neighbouring major ticks inside the limits: 0 and 10 give
// 2, 4, 6 and 8. The stretches between a limit and the nearest major tick stay empty, and fewer
// than two kept ticks give none.
std::vector<double> polarMinorTicks(const std::vector<double>& ticks, double lo, double hi) {
    std::vector<double> kept, minor;
    for (double t : ticks)
        if (!(t < lo) && !(t > hi)) kept.push_back(t);
    for (std::size_t k = 1; k < kept.size(); ++k) {
        const double t = kept[k - 1], d = std::abs(kept[k] - t) / 5;
        for (int j = 1; j <= 4; ++j) minor.push_back(t + j * d);
    }
    return minor;
}

// Multiples of 30 degrees inside the limits: 10 to 100 gives 30, 60 and 90. A span below 30
// degrees might hold no multiple, so the limits themselves become the ticks; the negated test
// sends NaN there as well.
std::vector<double> polarThetaTicks(double lo, double hi) {
    if (!(hi - lo >= 30)) return {lo, hi};
    std::vector<double> ticks;
    const double a = std::ceil(lo / 30), b = std::floor(hi / 30);
    // At most one full turn: thirteen ticks whatever the limits.
    for (double j = a; j <= b && ticks.size() < 13; j += 1) {
        ticks.push_back(30 * j);
        if (ticks.back() - ticks.front() >= 360) break;
    }
    return ticks;
}

// Ticks count in degrees in both modes. In degree mode a tick outside the limits gets no label and
// no placeholder, so the result can be shorter than the tick list; in radian mode every tick gets
// a label.
std::vector<std::string> polarThetaLabels(const std::vector<double>& ticks, bool radians, double lo, double hi) {
    std::vector<std::string> labels;
    for (double t : ticks) {
        if (!radians) {
            if (t >= lo && t <= hi) labels.push_back(fixedText(t));
            continue;
        }
        // Clamped before the cast for the same reason as in nearestInteger; the fraction of a
        // degree is dropped.
        const long v = static_cast<long>(std::clamp(std::trunc(t), -2147483647.0, 2147483647.0));
        const long q = v / 30;
        // The order of the tests matters, because every multiple of 180 is also one of 90 and
        // would otherwise read "2π/2". 270 has q = 9 and becomes "3π/2"; 120 has q = 4 and becomes
        // "2π/3".
        if (q % 6 == 0)
            labels.push_back(std::to_string(v / 180) + "π");
        else if (q % 3 == 0)
            labels.push_back(std::to_string(v / 90) + "π/2");
        else if (q % 2 != 0)
            labels.push_back(fixedText(t));
        else
            labels.push_back(std::to_string(v / 60) + "π/3");
    }
    return labels;
}

// Chooses the angle, in degrees, at which the radial axis is drawn. A full circle uses 80 or 280
// moved by whole turns into the limits; a sector uses one of its two edges, rounded to a whole
// degree.
double polarRAxisLocation(double t0, double t1, bool ccw, bool haveTicks, double first, double last) {
    if (t1 - t0 >= 360) {
        double loc = ccw ? 80 : 280;
        // Whole turns at once: far limits must not take a turn per step.
        if (t0 > loc) loc += 360 * std::ceil((t0 - loc) / 360);
        while (t0 > loc) loc += 360;
        // Handles limits far below the start angle: for -720 to -360, 80 goes back by two turns to
        // -640. The loops after each jump only correct what rounding leaves over.
        if (loc > t1) loc -= 360 * std::ceil((loc - t1) / 360);
        while (loc > t1) loc -= 360;
        return loc;
    }
    if (!haveTicks) return static_cast<double>(nearestInteger(ccw ? t0 : t1));
    // The upper edge is taken only when the last tick lies on it and the first tick is off the
    // lower edge: limits 10 to 90 with ticks 30, 60, 90 give 90, while 0 to 90 with ticks from 0
    // gives 0.
    if (std::abs(last - t1) < eps52 && std::abs(first - t0) > eps52) return static_cast<double>(nearestInteger(t1));
    return static_cast<double>(nearestInteger(t0));
}

// Bounding box of a sector as x min, x max, y min, y max, with angles in radians. The centre is at
// (c, c) and the radius is outer - c. More than half a turn takes the box of the whole circle;
// otherwise the box spans the centre, both arc ends and the axis directions inside the arc, at
// most seven points.
std::vector<double> polarBox(double c, double outer, double t0, double t1) {
    const double L = outer - c;
    if (t1 - t0 > pi) return {c - L, outer, c - L, outer};
    double xs[8], ys[8];
    int n = 0;
    xs[n] = c, ys[n++] = c;
    for (double t : {t0, t1}) {
        // sin(pi) comes out near 1.2e-16 rather than 0; setting it to 0 keeps the edge of a half
        // circle exactly level with the centre.
        const double s = std::abs(std::sin(t)) < eps52 ? 0 : std::sin(t);
        xs[n] = c + L * std::cos(t), ys[n++] = c + L * s;
    }
    const double dirs[4][3] = {{0, 1, 0}, {pi / 2, 0, 1}, {pi, -1, 0}, {3 * pi / 2, 0, -1}};
    for (const auto& d : dirs) {
        // The smallest number of turns that brings this direction to t0 or beyond. For a sector
        // from 6 to 7 the direction 0 gets k = 1 and the angle 6.283, which lies inside, so the
        // rightmost point of the circle counts. The 1e-12 keeps a direction that falls on an edge.
        const double k = std::ceil((t0 - d[0]) / twoPi - 1e-12);
        const double angle = d[0] + twoPi * k;
        if (angle >= t0 - 1e-12 && angle <= t1 + 1e-12) xs[n] = c + L * d[1], ys[n++] = c + L * d[2];
    }
    return {*std::min_element(xs, xs + n), *std::max_element(xs, xs + n), *std::min_element(ys, ys + n),
            *std::max_element(ys, ys + n)};
}

// One-based colour and line style positions for n children. With 7 colours and 4 styles, n = 8
// under "aftercolor" gives colour 1 and style 2; n = 5 under "beforecolor" gives colour 2 and
// style 1. An empty order or an unknown method leaves both at 0, which addChild raises to 1.
void polarCycleIndices(int n, int nC, int nL, const std::string& method, double& colorIndex, double& lineIndex) {
    colorIndex = lineIndex = 0;
    if (nC <= 0 || nL <= 0) return;
    if (equalsIgnoringCase(method, "aftercolor")) {
        colorIndex = mod(n - 1, nC) + 1;
        lineIndex = mod(div(n, nC), nL) + 1;
    } else if (equalsIgnoringCase(method, "beforecolor")) {
        colorIndex = mod(div(n - 1, nL), nC) + 1;
        lineIndex = mod(n - 1, nL) + 1;
    } else if (equalsIgnoringCase(method, "withcolor")) {
        colorIndex = mod(n - 1, nC) + 1;
        lineIndex = mod(n - 1, nL) + 1;
    }
}

// Zero-based counterpart for drawing a series by its one-based index: index 5 with 7 colours and 4
// styles gives c = 1, l = 0 under "beforecolor" and c = 4, l = 0 under "withcolor". An index of 0
// or below, or an empty order, selects the first entries.
void polarSeriesIndices(int index, int nC, int nL, const std::string& method, int& c, int& l) {
    c = l = 0;
    if (index <= 0 || nC <= 0 || nL <= 0) return;
    if (equalsIgnoringCase(method, "beforecolor")) {
        c = ((index - 1) / nL) % nC;
        l = (index - 1) % nL;
    } else if (equalsIgnoringCase(method, "withcolor")) {
        c = (index - 1) % nC;
        l = (index - 1) % nL;
    } else {
        // "aftercolor" and the default: the line style changes once all colours were used.
        c = (index - 1) % nC;
        l = (index / nC) % nL;
    }
}

// Takes p.x as the angle in radians and p.y as the radius, and turns them into a point around (cx,
// cy). Radii are measured from the centre's own coordinate, so r equal to cx lies on the centre.
// On false, out is untouched; on true only its x and y are written.
bool polarPointInSector(Point3& out, double cx, double cy, double radius, double t0, double t1, const Point3& p) {
    const double theta = p.x, r = p.y;
    const double x = cx + (r - cx) * std::cos(theta), y = cy + (r - cy) * std::sin(theta);
    if (std::hypot(x - cx, y - cy) > radius) return false;
    if (!(t1 - t0 >= twoPi)) {
        // Whole turns move the sector near the first turn, so that three candidates for the angle
        // suffice. A sector from 13 on moves back by two turns and starts at about 0.43.
        if (t1 < 0) {
            const double k = std::ceil(-t1 / twoPi);
            t0 += k * twoPi, t1 += k * twoPi;
        }
        if (t0 > twoPi) {
            const double k = std::ceil((t0 - twoPi) / twoPi);
            t0 -= k * twoPi, t1 -= k * twoPi;
        }
        const auto inside = [&](double a) { return a >= t0 && a <= t1; };
        // The sector may cross the zero direction: with limits 6.1 to 6.5 an angle of 0.1 is found
        // only as 0.1 + 2 pi = 6.38.
        if (!inside(theta) && !inside(theta + twoPi) && !inside(theta - twoPi)) return false;
    }
    out.x = x;
    out.y = y;
    return true;
}

// Gives the corner with the smaller x and y of a w by h label for the point (px, py), pushed 3
// pixels away from the centre. With the centre at (100, 100), the point (200, 100) and a 20 by 10
// label, the corner is (203, 92). Less than one pixel from the centre line counts as on it, and
// the label is then centred on that axis.
void thetaLabelCorner(double px, double py, double cx, double cy, double w, double h, double& x, double& y) {
    const bool vertical = std::abs(px - cx) < 1;
    if (vertical)
        x = px - 0.5 * w;
    else if (cx > px)
        x = px - w - 3;
    else
        x = px + 3;
    if (std::abs(py - cy) < 1)
        y = py - 0.5 * h - 3;
    else if (py > cy)
        y = py + 3;
    else
        y = py - h - 3;
    if (vertical && py < cy) y = py - h - 3;
}

// Rewrites a numeric label with the common power of ten: for exponent 4, 50000 becomes 5 followed
// by ×10^{4}. A label that does not parse as a number comes back unchanged. scripted tells the
// caller that the text holds a superscript; zero gets no power and stays plain.
std::string radialLabelText(const std::string& label, const RadialExponent& e, bool& scripted) {
    scripted = false;
    double v = 0;
    try {
        std::size_t used = 0;
        v = std::stod(label, &used);
    } catch (const std::exception&) {
        return label;
    }
    const double scale = std::pow(10.0, e.labelExponent);
    v = e.divides ? v / scale : v * scale;
    std::string text = trimTrailingZeros(formatNumber(v));
    if (std::abs(v) > eps52) {
        text += "×10^{";
        if (!e.divides) text += "-";
        text += std::to_string(e.labelExponent) + "}";
        scripted = true;
    }
    return text;
}

// For each of n ticks, the index of its label, or -1 for none. Too few labels are reused from the
// start: 5 ticks with 3 labels give 0, 1, 2, 0, 1.
std::vector<int> thetaLabelChoice(int n, int m, bool automatic, bool full, bool onlyUpperAuto, bool endsCoincide) {
    std::vector<int> choice(static_cast<std::size_t>(std::max(n, 0)), -1);
    if (n <= 0 || m <= 0) return choice;
    for (int i = 0; i < n; ++i) {
        bool shown = true;
        if (automatic) {
            // On a full circle the first and last tick share one spot, so one label has to give
            // way: the first when only the upper limit is automatic, otherwise the last.
            if (i == 0 && full && onlyUpperAuto) shown = false;
            if (i == n - 1 && n > 1 && full && !onlyUpperAuto && endsCoincide) shown = false;
        } else if (i == n - 1 && n > 1 && endsCoincide) {
            shown = false;
        }
        if (shown) choice[static_cast<std::size_t>(i)] = i % m;
    }
    return choice;
}

// Takes a handle, registers, sizes the boxes from the parent, and only then fills in the
// properties. The title objects come after both registration and initProperties, because they are
// created with this handle as parent and read the font properties.
PolarAxes::PolarAxes(std::int32_t parentHandle, const std::string& type) {
    HandleRegistry& registry = HandleRegistry::instance();
    parent = parentHandle;
    typeName = type;
    for (int k = 0; k < 6; ++k) ranges[k] = emptyRange();
    GraphicsBase* owner = registry.find(parentHandle);
    uiSide = parentHandle < 0 ? 1 : (owner ? owner->uiSide : 0);
    std::int32_t free = 0;
    // The first unused number wins, negated on the UI side, so a handle released earlier can be
    // given out again.
    for (std::int32_t k = 1001; k <= 10000 && free == 0; ++k)
        if (const std::int32_t h = uiSide ? -k : k; !registry.contains(h)) free = h;
    if (free == 0) msg::arg_error("创建的坐标区对象超出最大限制数目！");
    // owner is dereferenced from here on, so arg_error must not return.
    if (!owner) msg::arg_error("创建 PolarAxes 获取 Parent 出错");
    handle = free;
    registry.insert(handle, this);
    // Size used directly under a figure; another parent supplies width and height through its
    // Position.
    double w = 800, h = 690;
    if (owner->className != "Figure") {
        const std::vector<double> box = owner->getDoubleVectorProperty("Position");
        if (box.size() == 4) w = box[2], h = box[3];
    }
    viewportBox[2] = static_cast<std::int32_t>(w);
    viewportBox[3] = static_cast<std::int32_t>(h);
    // The fractions are cut to whole pixels: 800 by 690 gives the box 104, 101, 619, 473.
    plotBoxRect[0] = static_cast<std::int32_t>(0.131 * w);
    plotBoxRect[1] = static_cast<std::int32_t>(0.147 * h);
    plotBoxRect[2] = static_cast<std::int32_t>(0.774 * w);
    plotBoxRect[3] = static_cast<std::int32_t>(0.686 * h);
    initProperties(typeName);
    updateTitleObjects(true);
    joinParentAxes(*this, *owner);
    dataBox[4] = -1;
    dataBox[5] = 1;
    computeRadialExponent();
    updateParentProperty();
    titlePosition.clear();
    subtitlePosition.clear();
    // From here on every value set is checked, also before the first batch.
    propertiesApplied = true;
}

PolarAxes::~PolarAxes() = default;

// Throws for a bad value and changes nothing, so it can run over a whole batch before the first
// property is set. A null value counts as an empty list: tick lists accept it, limits and rotation
// do not.
void PolarAxes::checkPropertyValue(const std::string& name, const value_ptr& value) {
    const auto numbers = [&] { return value ? numbersOf(*value) : std::vector<double>{}; };
    if (isOneOf(name, {"RTick", "ThetaTick"})) {
        const std::vector<double> v = numbers();
        for (std::size_t k = 1; k < v.size(); ++k)
            if (v[k] < v[k - 1]) msg::arg_error("PolarAxes 属性 %s 的值为由递增值组成的向量。", name.c_str());
    } else if (isOneOf(name, {"RLim", "ThetaLim", "CLim", "ALim"})) {
        const std::vector<double> v = numbers();
        // Written as a negation so that NaN is refused too. Infinite ends pass and are resolved
        // later by polarRLim and polarThetaLim.
        if (v.size() != 2 || !(v[0] < v[1]))
            msg::arg_error("PolarAxes 属性 %s 的值必须是数值类型的 1x2 向量，其中第二个元素大于第一个元素或为 Inf。",
                           name.c_str());
    } else if (equalsIgnoringCase(name, "RTickLabelRotation")) {
        const int type = value ? value->type() : ZA_ERROR;
        const char* const message = "旋转值必须是以度为单位的标量角度。";
        if (type == ZA_COMPLEX_DOUBLE || type == ZA_COMPLEX_SINGLE) msg::arg_error(message);
        const std::vector<double> v = numbers();
        if (v.size() != 1 || !std::isfinite(v[0])) msg::arg_error(message);
    }
}

// Checks, stores, then runs the reactions. Follow-up values go through GraphicsBase::setProperty,
// because this setter would switch their mode to manual and start its own reactions again.
bool PolarAxes::setProperty(const std::string& name, const value_ptr& value) {
    if (propertiesApplied) checkPropertyValue(name, value);
    bool stored = false;
    if (equalsIgnoringCase(name, "Layout"))
        stored = GraphicsBase::setProperty(name, Axes::checkedLayoutUnder(parent, value));
    else
        stored = GraphicsBase::setProperty(name, value);
    if (!stored) return false;
    // An explicit value ends automatic control: setting RTick turns RTickMode to "manual".
    // Properties without such a partner are left alone.
    if (hasProperty(name + "Mode")) GraphicsBase::setProperty(name + "Mode", textValue("manual"));
    const bool limitMode = equalsIgnoringCase(name, "ThetaLimMode");
    if (limitMode) {
        // Only "auto" restores the full turn, in the unit in use; "manual" keeps the present
        // limits.
        if (equalsIgnoringCase(textOrEmpty(value), "auto"))
            GraphicsBase::setProperty("ThetaLim", rowValue({0, radians() ? twoPi : 360}));
    } else if (equalsIgnoringCase(name, "Position")) {
        GraphicsBase::setProperty("InnerPosition", value);
    } else if (equalsIgnoringCase(name, "OuterPosition")) {
        outerPositionSet = true;
    } else if (equalsIgnoringCase(name, "RTickLabelRotationMode")) {
        if (equalsIgnoringCase(textOrEmpty(value), "auto"))
            GraphicsBase::setProperty("RTickLabelRotation", std::make_shared<const za_obj>(0.0));
    }
    if (limitMode || isOneOf(name, {"ThetaLim", "ThetaDir"})) {
        // Ticks first, since the place of the radial axis can depend on the first and last theta
        // tick.
        updateThetaTicks();
        updateRAxisLocation();
    }
    if (equalsIgnoringCase(name, "ColorOrder")) {
        HandleRegistry& registry = HandleRegistry::instance();
        // Runs over a copy, so a change to children during the loop cannot invalidate the
        // iteration.
        for (std::int32_t h : std::vector<std::int32_t>(children))
            if (auto* plot = dynamic_cast<DrawObject*>(registry.find(h))) plot->applyAutoColor();
    }
    if (isOneOf(name, {"FontSize", "TitleFontSizeMultiplier", "FontName", "TitleFontWeight", "SubtitleFontWeight",
                       "FontUnits", "FontAngle"}))
        updateTitleObjects(false);
    // Formula tick labels follow their texts, the interpreter, the axes font and the axis colour.
    const bool fontOrInterpreter =
        isOneOf(name, {"TickLabelInterpreter", "FontSize", "FontName", "FontWeight", "FontUnits", "FontAngle"});
    if (fontOrInterpreter || isOneOf(name, {"RTickLabel", "RColor"})) renderTickLabelImages("r");
    if (fontOrInterpreter || isOneOf(name, {"ThetaTickLabel", "ThetaColor"})) renderTickLabelImages("t");
    return true;
}

// Checks all values before setting the first, so one refused by checkPropertyValue stops the batch
// with no property set. The flag is down meanwhile to keep setProperty from checking again.
bool PolarAxes::applyProperties(const NameValueMap& batch) {
    const NameValueMap values = batch;
    propertiesApplied = false;
    for (const std::string& name : values.order) checkPropertyValue(name, values.entries.at(name));
    for (const std::string& name : values.order) {
        const value_ptr& value = values.entries.at(name);
        setProperty(name, value);
        const bool inner = name == "Position", outer = name == "OuterPosition";
        if (!inner && !outer) continue;
        autoLayout = false;
        const std::vector<double> p = value ? numbersOf(*value) : std::vector<double>{};
        // A surface without size leaves the partner as it is.
        if (p.size() != 4 || viewportWidth <= 0 || viewportHeight <= 0) continue;
        // Insets come in the order left, lower, right, upper. Position [0.1 0.1 0.8 0.8] with
        // insets 0.05, 0.06, 0.02, 0.03 gives OuterPosition [0.05 0.04 0.87 0.89]. When a batch
        // holds both positions, the later one decides, as it overwrites its partner.
        const std::vector<double> n = normalizedInsets();
        if (inner)
            setProperty("OuterPosition", rowValue({p[0] - n[0], p[1] - n[1], p[2] + n[0] + n[2], p[3] + n[1] + n[3]}));
        else
            setProperty("Position", rowValue({p[0] + n[0], p[1] + n[1], p[2] - (n[0] + n[2]), p[3] - (n[1] + n[3])}));
    }
    propertiesApplied = true;
    return true;
}

void PolarAxes::addChild(std::int32_t child) {
    auto* plot = dynamic_cast<DrawObject*>(HandleRegistry::instance().find(child));
    if (!plot) msg::arg_error("创建图像对象失败。");
    // The axes keep their title objects in labelMap; they neither join the children nor use up a
    // series number.
    if (plot->typeName == "Text" && (plot->role == "title" || plot->role == "subtitle")) return;
    // Has to come before the child is added, because it may clear the children. A text never
    // triggers it, so annotating a plot does not erase it.
    if (plot->typeName != "Text") applyNextPlot();
    GraphicsBase::addChild(child);
    // Read only after applyNextPlot, which may have set the counter back. The counter also moves
    // on for a child without SeriesIndex.
    const double n = getDoubleProperty("NextSeriesIndex");
    if (plot->hasProperty("SeriesIndex")) plot->setProperty("SeriesIndex", std::make_shared<const za_obj>(n));
    setProperty("NextSeriesIndex", std::make_shared<const za_obj>(n + 1));
    updateChildrenProperty();
    updateParentProperty();
    const std::string next = nextPlotPending ? getStringProperty("NextPlot") : std::string("add");
    if (equalsIgnoringCase(next, "add")) {
        double ci = 0, li = 0;
        const int nC = static_cast<int>(getMatrixProperty("ColorOrder").size());
        const int nL = static_cast<int>(getStringVectorProperty("LineStyleOrder").size());
        polarCycleIndices(static_cast<int>(children.size()), nC, nL, getStringProperty("LineStyleCyclingMethod"), ci, li);
        setProperty("ColorOrderIndex", std::make_shared<const za_obj>(std::max(ci, 1.0)));
        setProperty("LineStyleOrderIndex", std::make_shared<const za_obj>(std::max(li, 1.0)));
    }
}

// Prepares the axes for a new plot. "replace" and "replaceall" restore the defaults and then put
// back position, units and the figure's colours; "replacechildren" keeps the properties and
// restarts the counters. Other values leave everything as it is.
void PolarAxes::applyNextPlot() {
    // Fetched before anything is cleared, because restoreDefaults overwrites them.
    const value_ptr position = getPropertyValue("Position");
    const value_ptr outer = getPropertyValue("OuterPosition");
    const value_ptr units = getPropertyValue("Units");
    const std::string next = nextPlotPending ? getStringProperty("NextPlot") : std::string("add");
    const bool full = next == "replace" || next == "replaceall";
    if (!full && next != "replacechildren") return;
    HandleRegistry& registry = HandleRegistry::instance();
    Figure* figure = registry.findFigure(figureOf(handle));
    const value_ptr colormap = figure ? figure->getPropertyValue("Colormap") : nullptr;
    const value_ptr alphamap = figure ? figure->getPropertyValue("Alphamap") : nullptr;
    // The base version is named on purpose: the override would delete the title objects too, while
    // here they survive and are reset by updateTitleObjects(true).
    Axis::clearContent();
    if (full) {
        restoreDefaults();
        if (figure) {
            std::vector<std::vector<double>> rows;
            for (const auto& c : figure->colorOrder) rows.push_back({c[0], c[1], c[2]});
            setProperty("ColorOrder", makeRowsMatrixValue(rows));
        }
        if (colormap) setProperty("Colormap", colormap);
        if (alphamap) setProperty("Alphamap", alphamap);
        if (position) setProperty("Position", position);
        if (outer) setProperty("OuterPosition", outer);
        if (units) setProperty("Units", units);
    } else {
        const value_ptr one = std::make_shared<const za_obj>(1.0);
        setProperty("ColorOrderIndex", one);
        setProperty("LineStyleOrderIndex", one);
        setProperty("NextSeriesIndex", one);
        updateTitleObjects(true);
    }
    bubbleSizeRange = {3, 50};
    autoCLim = {0, 1};
    autoALim = {0, 1};
}

bool PolarAxes::radians() const { return equalsIgnoringCase(getStringProperty("ThetaAxisUnits"), "radians"); }

std::vector<double> PolarAxes::effectiveThetaLim() const {
    return polarThetaLim(getDoubleVectorProperty("ThetaLim"), radians());
}

double PolarAxes::scaledR(double r) const {
    const double s = std::pow(10.0, exponent.scalePower);
    return exponent.divides ? r / s : r * s;
}

double PolarAxes::scaledRMin() const { return scaledR(effectiveRLim()[0]); }

// The centre of the circle lies at (rmin, rmin), so the smallest radius falls on one point for
// every angle. With rmin = 2, radius 5 at angle 0 gives (5, 2).
Point3 PolarAxes::polarToData(double theta, double r) const {
    const double rmin = effectiveRLim()[0];
    return {rmin + (r - rmin) * std::cos(theta), rmin + (r - rmin) * std::sin(theta), 0};
}

// Scales after the conversion and both coordinates alike, so circles stay round and the centre
// moves to scaledRMin in x and y.
Point3 PolarAxes::polarToDrawing(double theta, double r) const {
    const Point3 p = polarToData(theta, r);
    return {scaledR(p.x), scaledR(p.y), 0};
}

// One-based and cyclic: with 7 rows, index 8 gives the first row again. Index 0 also takes the
// first row; a negative index or an empty order returns false and leaves out alone.
bool PolarAxes::colorOrderEntry(int index, std::vector<double>& out) const {
    const std::vector<std::vector<double>> rows = getMatrixProperty("ColorOrder");
    if (index < 0 || rows.empty()) return false;
    out = rows[index == 0 ? 0 : static_cast<std::size_t>((index - 1) % static_cast<int>(rows.size()))];
    return true;
}

// Colour, line style and marker for a one-based series index. The outputs are written together at
// the end, so a false return leaves them untouched.
bool PolarAxes::seriesStyle(int index, std::vector<double>& color, std::string& lineStyle, std::string& marker) const {
    if (index < 0) return false;
    const std::vector<std::vector<double>> rows = getMatrixProperty("ColorOrder");
    if (rows.empty()) return false;
    std::vector<std::string> styles = getStringVectorProperty("LineStyleOrder");
    // An order given as one plain text instead of a list counts as a list with one entry.
    if (styles.empty())
        if (const value_ptr v = getPropertyValue("LineStyleOrder"))
            if (const auto t = textOf(*v)) styles = {*t};
    if (styles.empty()) return false;
    int c = 0, l = 0;
    polarSeriesIndices(index, static_cast<int>(rows.size()), static_cast<int>(styles.size()),
                       getStringProperty("LineStyleCyclingMethod"), c, l);
    NameValueMap parsed;
    try {
        parseLineSpec(styles[static_cast<std::size_t>(l)], parsed, false);
    } catch (const std::exception&) {
        // A failed parse may have left entries behind; they are dropped, and line style and marker
        // both become "none".
        parsed = {};
    }
    std::string ls = "none", mk = "none";
    if (const value_ptr v = parsed.find("LineStyle"))
        if (const auto t = textOf(*v)) ls = *t;
    if (const value_ptr v = parsed.find("Marker"))
        if (const auto t = textOf(*v)) mk = *t;
    color = rows[static_cast<std::size_t>(c)];
    lineStyle = ls;
    marker = mk;
    return true;
}

// Names are looked up in lower case, so the keys of labelMap must be lower case. The map holds
// handles, not pointers: a deleted title is simply not found, and the type check rejects a handle
// that now belongs to another kind of object.
GraphicsBase* PolarAxes::findLabel(const std::string& name) const {
    if (name.empty()) return nullptr;
    const auto it = labelMap.find(lowerAscii(name));
    if (it == labelMap.end()) return nullptr;
    GraphicsBase* object = HandleRegistry::instance().find(it->second);
    return object && object->typeName == "Text" ? object : nullptr;
}

// Creates missing title and subtitle objects and copies the font settings of the axes to both.
// With reset, existing ones first return to their defaults; without it only the font properties
// and weights are rewritten and the text stays.
void PolarAxes::updateTitleObjects(bool reset) {
    const value_ptr fontName = textValue(getStringProperty("FontName"));
    const value_ptr fontAngle = textValue(getStringProperty("FontAngle"));
    const value_ptr fontUnits = textValue(getStringProperty("FontUnits"));
    // The titles scale with the axes font: size 10 with multiplier 1.1 gives 11.
    const value_ptr size = std::make_shared<const za_obj>(getDoubleProperty("FontSize") *
                                                          getDoubleProperty("TitleFontSizeMultiplier"));
    const char* const names[2] = {"title", "subtitle"};
    const char* const properties[2] = {"Title", "Subtitle"};
    const char* const weights[2] = {"TitleFontWeight", "SubtitleFontWeight"};
    for (int k = 0; k < 2; ++k) {
        GraphicsBase* label = findLabel(names[k]);
        if (!label) {
            label = new TextObject(handle, "Text", names[k]);
            labelMap[names[k]] = label->handle;
        } else if (reset) {
            label->initProperties(label->typeName);
            label->updateParentProperty();
        }
        label->setProperty("FontSize", size);
        label->setProperty("FontUnits", fontUnits);
        label->setProperty("FontWeight", textValue(getStringProperty(weights[k])));
        label->setProperty("FontName", fontName);
        label->setProperty("FontAngle", fontAngle);
        GraphicsBase::setProperty(properties[k], handleValueOf(*label));
    }
    // Places found for the former font no longer hold; labelPosition returns an empty vector until
    // new ones are stored.
    titlePosition.clear();
    subtitlePosition.clear();
}

void PolarAxes::deleteLabelObjects() {
    HandleRegistry& registry = HandleRegistry::instance();
    for (const auto& [name, h] : labelMap) {
        GraphicsBase* object = registry.find(h);
        if (object && object->typeName == "Text") {
            object->deleteChildren();
            delete object;
        }
        // A handle still registered after the delete is set to null and erased, so that no lookup
        // can return the freed object.
        if (registry.contains(h)) {
            registry.insert(h, nullptr);
            registry.erase(h);
        }
    }
    labelMap.clear();
}

// initProperties overwrites the stored handles as well, so title, parent and children entries are
// written again. The titles come after it because they take their fonts from the fresh defaults.
void PolarAxes::restoreDefaults() {
    initProperties(typeName);
    updateTitleObjects(true);
    updateParentProperty();
    updateChildrenProperty();
}

// Goes further than the base version and removes the titles too; the next updateTitleObjects call
// creates new ones.
void PolarAxes::clearContent() {
    Axis::clearContent();
    deleteLabelObjects();
}

// Expects the exact lower-case name. An unknown name and a position not yet set both give an empty
// vector.
std::vector<double> PolarAxes::labelPosition(const std::string& label) const {
    if (label == "title") return titlePosition;
    if (label == "subtitle") return subtitlePosition;
    return {};
}

}  // namespace zelv::graph
