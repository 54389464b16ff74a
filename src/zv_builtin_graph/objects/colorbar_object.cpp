/*
 * Computes what a colour bar shows and where: its data limits, ticks, tick labels and colour
 * stops, and the device-pixel geometry of the strip, outline, ticks and label.
 * updateColorBarLimits measures the texts and sets barSize; layoutColorBar reads barSize together
 * with the host's anchor and plot box, so these must be current before it runs. Both resolve the
 * limits first, because barScale takes its range from bar.colorLimits. Computed values are stored
 * through GraphicsBase::setProperty, which bypasses the bar's own override with its limit check
 * and its switch of Location to "manual".
 */
#include "objects/colorbar_object.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/text_object.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "text/text_measure.hpp"
#include "ticks/ticks.hpp"

namespace zelv::graph {

namespace {

// The keys are lower case and matched exactly, so a Location in another case finds no entry.
const std::map<std::string, std::string, std::less<>>& orientations() {
    static const std::map<std::string, std::string, std::less<>> table = {
        {"north", "horizontal"},   {"south", "horizontal"},   {"northoutside", "horizontal"},
        {"southoutside", "horizontal"}, {"east", "vertical"},  {"west", "vertical"},
        {"eastoutside", "vertical"},   {"westoutside", "vertical"}, {"manual", "manual"},
        {"layout", "manual"}};
    return table;
}

bool finite(double v) { return std::isfinite(v); }

// An n-by-m character matrix, one text per row, padded with blanks.
value_ptr makeRowsText(const std::vector<std::string>& texts) {
    std::size_t width = 0;
    for (const std::string& t : texts) width = std::max(width, t.size());
    const long rows = static_cast<long>(texts.size()), columns = static_cast<long>(width);
    std::vector<char> data(static_cast<std::size_t>(rows * columns), ' ');
    for (long r = 0; r < rows; ++r) {
        const std::string& t = texts[static_cast<std::size_t>(r)];
        // Matrices are stored column by column, so character c of row r sits at r + c * rows. The
        // texts "0" and "10" become the data '0', '1', ' ', '0'.
        for (std::size_t c = 0; c < t.size(); ++c) data[static_cast<std::size_t>(r) + c * static_cast<std::size_t>(rows)] = t[c];
    }
    return std::make_shared<const za_obj>(data.data(), rows, columns);
}

// Texts of a manual TickLabels value: the rows of a character matrix (trailing blanks dropped),
// the elements of a string array or of a cell of texts.
std::vector<std::string> labelTexts(const value_ptr& value) {
    std::vector<std::string> out;
    if (!value || !value->has_payload()) return out;
    if (value->type() == ZA_CHAR) {
        const auto& m = value->payload<matrix<char>>();
        // The row count is tested first because an empty matrix would otherwise divide by zero.
        const long rows = m.rows(), columns = rows > 0 ? m.size() / rows : 0;
        for (long r = 0; r < rows; ++r) {
            std::string t;
            for (long c = 0; c < columns; ++c) t += m(r + c * rows);
            // For an all-blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the
            // whole text is erased.
            t.erase(t.find_last_not_of(' ') + 1);
            out.push_back(t);
        }
        return out;
    }
    if (value->type() == ZA_STRING) {
        const auto& m = value->payload<matrix<std::string>>();
        for (long k = 0; k < m.size(); ++k) out.push_back(m(k));
        return out;
    }
    if (value->type() == ZA_CELL) {
        for (const value_ptr& e : cellElements(value)) {
            const std::optional<std::string> t = e && e->has_payload() ? textOf(*e) : std::nullopt;
            // An element that is no text still adds an empty label, which keeps the later labels
            // at the index of their ticks.
            out.push_back(t ? *t : std::string());
        }
    }
    return out;
}

// Blends linearly per channel: t = 0 gives a, t = 1 gives b. t is not clamped, so callers pass a
// fraction within the span.
std::array<double, 3> mix(const std::array<double, 3>& a, const std::array<double, 3>& b, double t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

}  // namespace

std::string colorBarOrientation(const std::string& location) {
    const auto it = orientations().find(location);
    return it == orientations().end() ? std::string() : it->second;
}

ColorBarObject::ColorBarObject(std::int32_t parentHandle, const std::string& type, const std::string& role)
    : DrawObject(parentHandle, type, role) {}

void ColorBarObject::checkLimits(const std::string& name, const value_ptr& value) {
    // A null value becomes an empty vector and is rejected by the size test. The comparison is
    // strict, so equal limits fail too.
    const std::vector<double> v = value ? numbersOf(*value) : std::vector<double>{};
    if (v.size() != 2 || !finite(v[0]) || !finite(v[1]) || !(v[0] < v[1]))
        msg::arg_error("ColorBar 属性 %s 的值必须是数值类型的 1x2 向量，其中第二个元素大于第一个元素。", name.c_str());
}

bool ColorBarObject::setProperty(const std::string& name, const value_ptr& value) {
    // The check throws before anything is stored, so a rejected value leaves the old Limits in
    // place.
    if (name == "Limits") checkLimits(name, value);
    // A given Position turns the bar into a manually placed one. The layout's own Position updates
    // call the base class directly and so keep the Location.
    if (name == "Position") GraphicsBase::setProperty("Location", textValue("manual"));
    return DrawObject::setProperty(name, value);
}

void ColorBarObject::deleteChildren() {
    // The handles are copied first because clearChildren empties the list that the loop would
    // otherwise walk.
    const std::vector<std::int32_t> owned = children;
    clearChildren();
    for (std::int32_t h : owned) destroyObject(h);
    // The label was one of the destroyed children; clearing the pointer keeps later `if (label)`
    // tests from reaching a dead object.
    label = nullptr;
}

void ColorBarObject::layout(std::string& side, double& thickness) const {
    static const std::map<std::string, std::string, std::less<>> sides = {
        {"north", "none"}, {"south", "none"}, {"east", "none"}, {"west", "none"}, {"northoutside", "up"},
        {"southoutside", "down"}, {"eastoutside", "right"}, {"westoutside", "left"}, {"manual", "none"},
        {"layout", "none"}};
    const std::string location = getStringProperty("Location");
    const auto it = sides.find(location);
    side = it == sides.end() ? std::string() : it->second;
    const std::string orientation = colorBarOrientation(location);
    // The thickness is the smaller extent of barSize, so the default 63 by 473 gives 63. Inside
    // locations have the side "none" but still report a thickness; manual, layout and unknown ones
    // give -1.
    thickness = orientation == "vertical" || orientation == "horizontal" ? std::min(barSize[0], barSize[1]) : -1;
}

void ColorBarObject::layoutExtent(double& width, double& height) const {
    std::string side;
    double thickness = 0;
    layout(side, thickness);
    // Turns the -1 of a bar without reserved room into 0, so that it adds nothing to the extent.
    width = height = std::max(0.0, thickness);
}

std::vector<double> colorLimitRule(const Axis& axes, bool effective) {
    const auto* cartesian = dynamic_cast<const Axes*>(&axes);
    // An axis that is not an Axes has no colorScaled flag to ask and is treated as scaled.
    if (!cartesian || cartesian->colorScaled) {
        const std::vector<double> c = effective ? axes.effectiveCLim() : axes.getDoubleVectorProperty("CLim");
        if (c.size() >= 2) return {c.front(), c.back()};
        return {0, 1};
    }
    const value_ptr map = axes.getPropertyValue("Colormap");
    if (map && map->type() == ZA_DOUBLE && map->has_payload()) {
        const auto& m = map->payload<matrix<double>>();
        // Each row owns one unit of the range, row k covering k to k + 1, hence the extra 1: 64
        // rows give [1, 65].
        if (m.ndims() == 2 && m.rows() > 0) return {1, static_cast<double>(m.rows()) + 1};
    }
    return {0, 255};
}

void colorBarTicks(const std::vector<double>& limits, std::vector<double>& ticks, std::vector<std::string>& labels) {
    ticks.clear();
    labels.clear();
    // Unusable limits leave both lists empty; callers then draw a bar without ticks.
    if (limits.size() < 2 || !finite(limits.front()) || !finite(limits.back()) || !(limits.front() < limits.back())) return;
    const double lo = limits.front(), hi = limits.back();
    double first = 0, last = 0, step = 0;
    int count = 0;
    std::vector<double> all;
    niceTicks(10, hi, lo, first, last, count, step, all);
    // Ticks may miss a limit by rounding alone. With limits 0 and 0.3 a tick computed as 3 * 0.1
    // is slightly above 0.3, and the tolerance of 3e-10 keeps it.
    const double tolerance = (hi - lo) * 1e-9;
    for (double t : all) {
        if (t < lo - tolerance || t > hi + tolerance) continue;
        // Accumulated rounding can leave a tiny number where zero is meant; snapping it avoids
        // labels such as "-0" or a long exponent.
        if (std::abs(t) < step * 1e-9) t = 0;
        ticks.push_back(t);
    }
    for (double t : ticks) labels.push_back(trimTrailingZeros(formatNumber(t)));
}

// The result is empty for a null value, an unknown name, or a matrix that is not two-dimensional
// with at least three columns. The layout then produces no strip quads but still its outline and
// ticks.
ColorStops colorBarStops(const value_ptr& colormap) {
    ColorStops out;
    if (!colormap || !colormap->has_payload()) return out;
    if (const std::optional<std::string> name = colormap->type() == ZA_CHAR || colormap->type() == ZA_STRING
                                                    ? textOf(*colormap)
                                                    : std::nullopt) {
        const std::string lower = lowerAscii(*name);
        const NamedColormap* map = findNamedColormap(lower);
        if (!map) return out;
        out.stops.assign(map->anchors.begin(), map->anchors.end());
        out.cyclic = map->rule == ColormapRule::cyclic;
        out.colorCube = map->rule == ColormapRule::colorcube;
        // Cyclic and colour cube maps are not drawn from their anchors directly; their stops are
        // expanded first.
        if (out.cyclic || out.colorCube) expandColorBands(out.stops, out.cyclic, out.colorCube);
        return out;
    }
    if (colormap->type() != ZA_DOUBLE) return out;
    const auto& m = colormap->payload<matrix<double>>();
    if (m.ndims() != 2 || m.rows() == 0 || m.size() / m.rows() < 3) return out;
    const long rows = m.rows();
    for (long r = 0; r < rows; ++r) {
        const std::array<double, 3> c{m(r), m(r + rows), m(r + 2 * rows)};
        // Two stops of equal colour per row give hard edges instead of a gradient. Two rows yield
        // the positions 0, 0.5, 0.5 and 1, and the quad between the two stops at 0.5 has no
        // height.
        out.stops.push_back({static_cast<double>(r) / rows, c});
        out.stops.push_back({static_cast<double>(r + 1) / rows, c});
    }
    out.flat = true;
    return out;
}

// Cuts or extends the stops so that positions 0..1 span the bar's limits llo..lhi instead of the
// colour range clo..chi. Parts of the bar outside the colour range take the nearest end colour.
// The cases below split on where the bar starts relative to clo, then on where it ends relative to
// chi. Stops are expected in rising position.
std::vector<ColorStop> remapColorStops(const std::vector<ColorStop>& s, bool flat, double llo, double lhi, double clo,
                                       double chi) {
    if (s.empty()) return {};
    const std::size_t n = s.size();
    const double lr = lhi - llo, cr = chi - clo;
    // An empty or reversed range would make the divisions below meaningless, so the stops are
    // returned unchanged.
    if (!(lr > 0) || !(cr > 0)) return s;
    // v gives the data value of stop i, and q the place of a data value along the bar.
    const auto v = [&](std::size_t i) { return clo + s[i].position * cr; };
    const auto q = [&](double x) { return (x - llo) / lr; };
    // The colour at data value x between stops i - 1 and i.
    const auto at = [&](std::size_t i, double x) {
        // In a flat map the interval between two stops belongs to the row of the lower stop, so
        // its colour is taken without blending.
        if (i == 0 || flat) return s[i == 0 ? 0 : i - 1].color;
        const double span = v(i) - v(i - 1);
        return span > 0 ? mix(s[i - 1].color, s[i].color, (x - v(i - 1)) / span) : s[i].color;
    };
    std::vector<ColorStop> out;
    // The bar and the colour range do not overlap: a single end colour fills the bar.
    if (llo >= chi) return {{0, s[n - 1].color}, {1, s[n - 1].color}};
    if (lhi <= clo) return {{0, s[0].color}, {1, s[0].color}};
    // The bar starts below the colour range. With limits 0..4, colours over 1..3 and stops at 0
    // and 1, the first colour holds from 0 to 0.25, the last stop lands at 0.75 and its colour
    // runs on to 1.
    if (llo < clo) {
        out.push_back({0, s[0].color});
        out.push_back({q(clo), s[0].color});
        for (std::size_t i = 1; i < n; ++i) {
            if (v(i) < lhi) {
                out.push_back({q(v(i)), s[i].color});
                continue;
            }
            // The first stop at or past the upper limit closes the bar at position 1, with its own
            // colour on an exact hit and a blend otherwise.
            out.push_back({1, v(i) == lhi ? s[i].color : at(i, lhi)});
            return out;
        }
        // The bar reaches beyond the colour range at both ends: the last colour fills the rest.
        out.push_back({1, s[n - 1].color});
        return out;
    }
    // The bar starts inside the colour range, so the first colour has to be cut out of an
    // interval. For colours over 0..10, limits 2..6 and stops at 0, 0.5 and 1, t0 is 0.2 and i
    // becomes 1. The bar starts 0.4 of the way from stop 0 to stop 1, stop 1 lands at 0.75, and
    // the end lies 0.2 of the way to stop 2.
    if (llo > clo) {
        const double t0 = (llo - clo) / cr;
        std::size_t i = 0;
        while (i < n && s[i].position < t0) ++i;
        if (i == n) return {{0, s[n - 1].color}, {1, s[n - 1].color}};
        out.push_back({0, at(i, llo)});
        for (; i < n; ++i) {
            // When the bar reaches beyond chi, all remaining stops lie inside it and none needs
            // cutting.
            if (chi < lhi || v(i) < lhi) {
                out.push_back({q(v(i)), s[i].color});
                continue;
            }
            out.push_back({1, v(i) == lhi ? s[i].color : at(i, lhi)});
            return out;
        }
        out.push_back({1, s[n - 1].color});
        return out;
    }
    // From here both ranges start at the same value. A longer bar compresses the stops: colours
    // over 0..5 on a bar of 0..10 end at position 0.5, and the last colour fills the rest.
    if (chi < lhi) {
        for (const ColorStop& stop : s) out.push_back({stop.position * cr / lr, stop.color});
        out.push_back({1, s[n - 1].color});
        return out;
    }
    if (chi == lhi) return s;
    // The bar ends inside the colour range, so scale is below 1 and the kept stops are stretched
    // by its inverse. With scale 0.5 and stops at 0 and 1, the bar ends in an even blend of both
    // colours.
    const double scale = lr / cr;
    for (std::size_t i = 0; i < n; ++i) {
        if (s[i].position < scale) {
            out.push_back({s[i].position / scale, s[i].color});
            continue;
        }
        // No stop lies before the cut, so there is no lower neighbour to blend with.
        if (i == 0) return {{0, s[0].color}, {1, s[0].color}};
        const double span = s[i].position - s[i - 1].position;
        const std::array<double, 3> c =
            flat || !(span > 0) ? s[i - 1].color : mix(s[i - 1].color, s[i].color, (scale - s[i - 1].position) / span);
        out.push_back({1, c});
        return out;
    }
    return out;
}

// The text extents and the plot size come in unscaled pixels; the ratio is applied once, here. A
// vertical bar with labels 20 wide and a label text 12 high is 20 + 35 + 5 + 12 = 72 wide at ratio
// 1, and 55 without the text. Any orientation but "vertical" is sized as horizontal.
std::array<double, 2> colorBarSize(const std::string& orientation, double maxLabelWidth, double maxLabelHeight,
                                   double labelHeight, double plotWidth, double plotHeight, double ratio) {
    const double gap = labelHeight != 0 ? 5 : 0;
    if (orientation == "vertical") return {(maxLabelWidth + 35 + gap + labelHeight) * ratio, plotHeight * ratio};
    return {plotWidth * ratio, (maxLabelHeight + 30 + gap + labelHeight) * ratio};
}

namespace {

// The limits in effect: automatic unless manual Limits hold two values.
std::vector<double> barLimits(const ColorBarObject& bar, const Axis& axes) {
    if (equalsIgnoringCase(bar.getStringProperty("LimitsMode"), "manual")) {
        const std::vector<double> given = bar.getDoubleVectorProperty("Limits");
        if (given.size() >= 2) return {given[0], given[1]};
    }
    // Each path returns exactly two values, which layoutColorBar relies on when it reads elements
    // 0 and 1. Manual mode without two stored numbers ends up here as well.
    return colorLimitRule(axes, true);
}

// Ticks and labels as the modes ask, nothing stored.
void barScale(const ColorBarObject& bar, std::vector<double>& ticks, std::vector<std::string>& labels) {
    // Labels computed along with automatic ticks are held apart, because manual TickLabels may
    // replace them while the ticks stay automatic.
    std::vector<std::string> automatic;
    const bool autoTicks = bar.getStringProperty("TicksMode") == "auto";
    if (autoTicks)
        colorBarTicks(bar.colorLimits, ticks, automatic);
    else
        ticks = bar.getDoubleVectorProperty("Ticks");
    if (bar.getStringProperty("TickLabelsMode") != "auto") {
        labels = labelTexts(bar.getPropertyValue("TickLabels"));
    } else if (!autoTicks) {
        labels.clear();
        char buf[512];
        for (double t : ticks) {
            // Manual ticks with automatic labels are written in fixed notation before trimming, so
            // 0.5 starts out as "0.500000".
            formatBuffer(buf, sizeof buf, "%f", t);
            labels.push_back(trimTrailingZeros(buf));
        }
    } else {
        labels = automatic;
    }
}

// Ticks and labels the bar computes itself, stored without making their modes manual.
void storeScale(ColorBarObject& bar, const std::vector<double>& ticks, const std::vector<std::string>& labels) {
    // Each property is written only in its automatic mode, so values given by the user are not
    // overwritten.
    if (bar.getStringProperty("TicksMode") == "auto") bar.GraphicsBase::setProperty("Ticks", rowValue(ticks));
    if (bar.getStringProperty("TickLabelsMode") == "auto") bar.GraphicsBase::setProperty("TickLabels", makeRowsText(labels));
}

GraphFont barFont(const ColorBarObject& bar, const value_ptr& colour) {
    GraphFont f = bar.font();
    f.textColor = colour;
    return f;
}

}  // namespace

void updateColorBarLimits(ColorBarObject& bar, Axis& axes) {
    const double r = screenPixelRatio();
    // Must precede barScale, which computes automatic ticks from these limits.
    bar.colorLimits = barLimits(bar, axes);
    std::vector<double> ticks;
    std::vector<std::string> labels;
    barScale(bar, ticks, labels);
    storeScale(bar, ticks, labels);
    const std::string orientation = colorBarOrientation(bar.getStringProperty("Location"));
    // A manual or unknown placement keeps the previous barSize, though its limits and scale are
    // already updated.
    if (orientation != "vertical" && orientation != "horizontal") return;
    const GraphFont font = barFont(bar, rowValue({0, 0, 0}));
    double labelHeight = 0;
    if (bar.label) {
        const std::vector<std::string> text = bar.label->getStringVectorProperty("String");
        // Only the first line of the label text counts towards the bar's size.
        if (!text.empty()) labelHeight = measureText(text[0], bar.label->font()).height;
    }
    double widest = 0, tallest = 0;
    // Surplus ticks or labels are not measured, as the loop stops at the shorter list.
    for (std::size_t i = 0; i < ticks.size() && i < labels.size(); ++i) {
        const TextExtent e = measureText(labels[i], font);
        widest = std::max(widest, e.width);
        tallest = std::max(tallest, e.height);
    }
    const auto* cartesian = dynamic_cast<const Axes*>(&axes);
    // Without a plot box the length of the bar comes out as 0.
    const double pw = cartesian ? cartesian->plotBoxRect[2] : 0, ph = cartesian ? cartesian->plotBoxRect[3] : 0;
    const std::array<double, 2> size = colorBarSize(orientation, widest, tallest, labelHeight, pw, ph, r);
    bar.barSize[0] = size[0];
    bar.barSize[1] = size[1];
}

// hostAxes is a handle and not a pointer, so a host that is no longer registered is simply not
// found and the bar stays as it is.
void ColorBarObject::updateLimits() {
    auto* axes = dynamic_cast<Axis*>(HandleRegistry::instance().find(hostAxes));
    if (!axes) return;
    colorLimits = barLimits(*this, *axes);
    // Stored through the base class, so the computed limits do not pass through checkLimits again.
    GraphicsBase::setProperty("Limits", rowValue(colorLimits));
    updateColorBarLimits(*this, *axes);
}

void refreshColorBarLimits(const std::vector<GraphicsBase*>& objects, const std::unordered_map<std::string, value_ptr>&) {
    // Only the first object decides, and a change that starts with a text object causes no update.
    if (objects.empty() || !objects.front() || objects.front()->typeName == "Text") return;
    auto* bar = dynamic_cast<ColorBarObject*>(objects.front());
    if (!bar) return;
    auto* axes = dynamic_cast<Axis*>(HandleRegistry::instance().find(bar->hostAxes));
    if (!axes || axes->beingDeleted) return;
    updateColorBarLimits(*bar, *axes);
}

// Builds the geometry in stages: scale, strip and outline, ticks with label anchors, then Position
// and the label's place. A host that is not an Axes has no plot box or anchor, and the bar is left
// untouched.
void layoutColorBar(ColorBarObject& bar, Axis& host) {
    auto* axes = dynamic_cast<Axes*>(&host);
    if (!axes) return;
    const double dpr = screenPixelRatio();
    const double W = axes->viewportWidth * dpr, H = axes->viewportHeight * dpr;
    int R1[4], R2[4];
    for (int k = 0; k < 4; ++k) {
        // The boxes are scaled to device pixels and cut to whole numbers. R1 is the viewport box
        // that normalises Position below; R2 gives the length of the strip.
        R1[k] = static_cast<int>(axes->viewportBox[k] * dpr);
        R2[k] = static_cast<int>(axes->plotBoxRect[k] * dpr);
    }
    const double px = axes->colorbarAnchor.first, py = axes->colorbarAnchor.second;

    // The scale.
    bar.colorLimits = barLimits(bar, host);
    const double lo = bar.colorLimits[0], hi = bar.colorLimits[1];
    barScale(bar, bar.ticks, bar.tickLabels);
    storeScale(bar, bar.ticks, bar.tickLabels);
    ColorStops stops = colorBarStops(host.getPropertyValue("Colormap"));
    if (equalsIgnoringCase(bar.getStringProperty("LimitsMode"), "manual") && !stops.stops.empty()) {
        const std::vector<double> given = bar.getDoubleVectorProperty("Limits");
        const std::vector<double> c = colorLimitRule(host, true);
        // Manual limits may differ from the colour range of the axes, so the stops are moved to
        // keep each value at its own colour. Automatic limits equal that range and need no
        // remapping.
        if (given.size() >= 2) stops.stops = remapColorStops(stops.stops, stops.flat, given[0], given[1], c[0], c[1]);
    }

    const std::string location = bar.getStringProperty("Location");
    const std::string orientation = colorBarOrientation(location);
    // An unknown Location ends the layout here, before the old geometry is cleared.
    if (orientation.empty()) return;
    const bool normal = bar.getStringProperty("Direction") != "reverse";
    const bool axisOut = bar.getStringProperty("AxisLocation") != "in";
    const bool inside = location == "north" || location == "south" || location == "east" || location == "west";
    const bool ticksIn = bar.getStringProperty("TickDirection") == "in";
    const double d5 = 5 * dpr;
    const double e0 = bar.barSize[0], e1 = bar.barSize[1];
    const double range = hi - lo;
    const GraphFont font = barFont(bar, rowValue({0, 0, 0}));
    std::vector<TextExtent> extents;
    // Labels repeat when there are fewer of them than ticks: five ticks with labels a and b
    // measure a, b, a, b, a. Without labels extents stays empty, and the widths and heights below
    // fall back to 0.
    for (std::size_t k = 0; k < bar.ticks.size() && !bar.tickLabels.empty(); ++k)
        extents.push_back(measureText(bar.tickLabels[k % bar.tickLabels.size()], font));

    // The branches append to most of these lists, so a repeated layout would pile up old geometry
    // without the clearing.
    bar.stripVertices.clear();
    bar.stripColors.clear();
    bar.outline.clear();
    bar.tickSegments.clear();
    bar.tickLabelAnchors.clear();
    Point3 labelAt;
    const std::vector<ColorStop>& s = stops.stops;
    double tl = bar.getDoubleProperty("TickLength");
    // TickLength is a fraction of the strip's length and becomes pixels through the `tl *= L` in
    // each branch.
    if (!std::isfinite(tl)) tl = 0.01;
    // A range of zero would divide by zero; all ticks then sit at the start of the strip.
    const auto fraction = [&](double t) { return range > 0 ? (t - lo) / range : 0.0; };

    if (orientation == "vertical") {
        // The strip is 1/32 of the viewport width but at most 25 pixels, a cap reached at W = 800.
        const double T = std::min(25.0, W * 0.03125);
        const double L = R2[3] - (inside ? 10 : 0);
        tl *= L;
        const bool leftSide = location == "west" || location == "westoutside";
        // Ticks stand on the side away from the plot by default, and AxisLocation "in" moves them
        // to the other side.
        const bool ticksRight = (axisOut && !leftSide) || (!axisOut && leftSide);
        double widest = 0;
        for (const TextExtent& e : extents) widest = std::max(widest, e.width * dpr);
        // A reversed bar uses a negative offset, and the absolute values below then mirror it.
        // With py = 400 and L = 300 an outside bar gets ey = -385, so fraction 0 lands at y = 385
        // and fraction 1 at 85.
        const double y0 = normal ? H - py + d5 : 20 - py, y1 = normal ? H - py : 15 - py;
        const double ey = inside ? y0 : y1;
        const double ex = leftSide ? -(px + e0) : px;
        // On the left side the strip takes the right end of the bar's width, leaving the rest for
        // ticks and labels. With px = 0, e0 = 63 and T = 25, x0 is 63 and x1 is 38; xr and xl put
        // the two back in order.
        const double x0 = leftSide ? -ex : std::abs(ex), x1 = leftSide ? -(T + ex) : std::abs(T + ex);
        const double xr = leftSide ? x0 : x1, xl = leftSide ? x1 : x0;
        for (std::size_t i = 0; i + 1 < s.size(); ++i) {
            const double ya = std::abs(L * s[i].position + ey), yb = std::abs(L * s[i + 1].position + ey);
            bar.stripVertices.insert(bar.stripVertices.end(), {{x0, ya, 0}, {x1, ya, 0}, {x1, yb, 0}, {x0, yb, 0}});
            // Colours follow the vertex order: the first two corners lie at stop i, the last two
            // at stop i + 1, so the gradient runs along y.
            bar.stripColors.insert(bar.stripColors.end(), {s[i].color, s[i].color, s[i + 1].color, s[i + 1].color});
        }
        bar.outline = {{x0, std::abs(ey), 0}, {x1, std::abs(ey), 0}, {x1, std::abs(ey + L), 0}, {x0, std::abs(ey + L), 0}};
        double reach = 0;
        for (std::size_t k = 0; k < bar.ticks.size(); ++k) {
            // The same mapping as for the strip, mirroring included, so a tick meets the colour of
            // its value.
            const double yk = std::abs(fraction(bar.ticks[k]) * L + ey);
            const double base = ticksRight ? xr : xl;
            const double end = ticksRight ? (ticksIn ? xr - tl : xr + tl) : (ticksIn ? xl + tl : xl - tl);
            bar.tickSegments.insert(bar.tickSegments.end(), {{base, yk, 0}, {end, yk, 0}});
            // Labels are spaced from the tip of an outward tick, but from the strip's edge when
            // the tick points inward.
            const double X = ticksIn ? base : end;
            const double w = k < extents.size() ? extents[k].width : 0, h = k < extents.size() ? extents[k].height : 0;
            // Left of the strip the label's full width is subtracted, so its right end keeps the
            // 5-pixel gap.
            const double x = ticksRight ? std::abs(X + d5) : X - d5 - w * dpr;
            const double y = normal ? yk + h * dpr / 2 : std::abs(yk - h * dpr / 2);
            bar.tickLabelAnchors.push_back({x, y, 0});
            reach = std::max(reach, std::abs(X - (ticksRight ? xr : xl)));
        }
        // The label stands beyond the tick labels, on their side.
        const double offset = reach + d5 + widest + d5;
        labelAt = {ticksRight ? xr + offset : xl - offset, std::abs(0.5 * L + ey), 0};
    } else if (orientation == "horizontal") {
        const double T = std::min(25.0, H * 0.03541076487252125);
        const double L = R2[2] - (inside ? 10 : 0);
        tl *= L;
        const bool bottomSide = location == "south" || location == "southoutside";
        const bool ticksUp = (axisOut && !bottomSide) || (!axisOut && bottomSide);
        double tallest = 0;
        for (const TextExtent& e : extents) tallest = std::max(tallest, e.height);
        // Reversal mirrors x as it does y for vertical bars. With px = 100, e0 = 400 and L = 380,
        // xa is -490, so fraction 0 lands at 490 and fraction 1 at 110.
        const double xa = normal ? px : -(px + e0 - 10);
        double ex = xa, ey = H - py;
        if (location == "south") ey = -(e1 + H - py);
        if (location == "northoutside") ex = xa - d5;
        if (location == "southoutside") {
            ex = xa - d5;
            // Negative values make a lower bar hang down from the top of its height. With H = 600,
            // py = 550, e1 = 60 and T = 25 the strip spans 85 to 110; with ticks above it moves
            // down by T to 60..85.
            ey = ticksUp ? -(e1 + H - py - T) : -(e1 + H - py);
        }
        const double ya = bottomSide ? -ey : std::abs(ey), yb = bottomSide ? -(T + ey) : std::abs(T + ey);
        const double yl = bottomSide ? yb : ya, yh = bottomSide ? ya : yb;
        for (std::size_t i = 0; i + 1 < s.size(); ++i) {
            const double xi = std::abs(L * s[i].position + ex), xj = std::abs(L * s[i + 1].position + ex);
            bar.stripVertices.insert(bar.stripVertices.end(), {{xi, ya, 0}, {xj, ya, 0}, {xj, yb, 0}, {xi, yb, 0}});
            // Here the second and third corners lie at stop i + 1, so the colour order differs
            // from the vertical case and the gradient runs along x.
            bar.stripColors.insert(bar.stripColors.end(), {s[i].color, s[i + 1].color, s[i + 1].color, s[i].color});
        }
        bar.outline = {{std::abs(ex), ya, 0}, {std::abs(ex + L), ya, 0}, {std::abs(ex + L), yb, 0}, {std::abs(ex), yb, 0}};
        double reach = 0;
        for (std::size_t k = 0; k < bar.ticks.size(); ++k) {
            const double xk = std::abs(fraction(bar.ticks[k]) * L + ex);
            const double base = ticksUp ? yh : yl;
            const double end = ticksUp ? (ticksIn ? yh - tl : yh + tl) : (ticksIn ? yl + tl : yl - tl);
            bar.tickSegments.insert(bar.tickSegments.end(), {{xk, base, 0}, {xk, end, 0}});
            const double w = k < extents.size() ? extents[k].width : 0, h = k < extents.size() ? extents[k].height : 0;
            const double x = normal ? std::abs(xk - w / 2) : std::abs(xk + w / 2);
            const double X = ticksIn ? base : end;
            // Labels above the upper ticks or below the lower ones, inside the surface.
            const double y = ticksUp ? X + d5 + h : std::max(h, X - d5);
            bar.tickLabelAnchors.push_back({x, y, 0});
            reach = std::max(reach, std::abs(X - base));
        }
        const double offset = reach + d5 + tallest + d5;
        labelAt = {std::abs(0.5 * L + ex), ticksUp ? yh + offset : yl - offset, 0};
        if (bar.label) {
            // The label of a horizontal bar runs along the strip; its text record is updated after
            // the rotation has changed.
            bar.label->GraphicsBase::setProperty("Rotation", std::make_shared<const za_obj>(0.0));
            bar.label->updateTextRecord();
        }
    } else {
        const std::vector<double> p = bar.getDoubleVectorProperty("Position");
        // The lists are already cleared at this point, so a Position without four values leaves
        // the bar without geometry.
        if (p.size() < 4) return;
        // Position holds fractions of the viewport: at W = 800 a left of 0.9 and a width of 0.03
        // give x0 = 720 and x1 = 744.
        const double x0 = p[0] * W, x1 = x0 + p[2] * W, y0 = p[1] * H, L = p[3] * H;
        tl *= L;
        // A manual bar picks its tick side by place: ticks go right once its right edge passes the
        // middle of the viewport, whatever AxisLocation says.
        const bool right = x1 > W / 2;
        double widest = 0;
        for (const TextExtent& e : extents) widest = std::max(widest, e.width);
        for (std::size_t i = 0; i + 1 < s.size(); ++i) {
            const double ya = std::abs(L * s[i].position + y0), yb = std::abs(L * s[i + 1].position + y0);
            bar.stripVertices.insert(bar.stripVertices.end(),
                                     {{std::abs(x0), ya, 0}, {std::abs(x1), ya, 0}, {std::abs(x1), yb, 0}, {std::abs(x0), yb, 0}});
            bar.stripColors.insert(bar.stripColors.end(), {s[i].color, s[i].color, s[i + 1].color, s[i + 1].color});
        }
        bar.outline = {{std::abs(x0), std::abs(y0), 0}, {std::abs(x1), std::abs(y0), 0},
                       {std::abs(x1), std::abs(y0 + L), 0}, {std::abs(x0), std::abs(y0 + L), 0}};
        for (std::size_t k = 0; k < bar.ticks.size(); ++k) {
            const double yk = fraction(bar.ticks[k]) * L + y0;
            const double base = right ? std::abs(x1) : std::abs(x0);
            const double end = right ? (ticksIn ? std::abs(x1 - tl) : std::abs(x1 + tl))
                                     : (ticksIn ? std::abs(x0 + tl) : std::abs(x0 - tl));
            bar.tickSegments.insert(bar.tickSegments.end(), {{base, std::abs(yk), 0}, {end, std::abs(yk), 0}});
            const double X = ticksIn ? base : end;
            const double w = k < extents.size() ? extents[k].width : 0, h = k < extents.size() ? extents[k].height : 0;
            const double x = right ? std::abs(X + d5) : std::abs(X - d5 - w);
            const double y = normal ? std::abs(yk + h / 2) : std::abs(yk - h / 2);
            bar.tickLabelAnchors.push_back({x, y, 0});
        }
        labelAt = {right ? std::abs(x1 + d5 + widest + d5) : std::abs(x0 - d5 - widest - d5), 0.5 * L + y0, 0};
    }

    // Position is the input of a manual bar and must not be rewritten. For the others it is
    // derived from the outline, whose corners 0, 1 and 3 give the origin, the width and the
    // height; the size test prevents a division by zero.
    if (bar.outline.size() == 4 && R1[2] != 0 && R1[3] != 0 && orientation != "manual") {
        const Point3 &c0 = bar.outline[0], &c1 = bar.outline[1], &c3 = bar.outline[3];
        bar.GraphicsBase::setProperty("Position", rowValue({c0.x / R1[2], c0.y / R1[3], (c1.x - c0.x) / R1[2],
                                                            (c3.y - c0.y) / R1[3]}));
    }
    if (bar.hasLabel && bar.label) {
        std::vector<Point3> p{labelAt};
        const std::vector<Point3> converted =
            convertAxesPoints(p, "pixels", bar.label->getStringProperty("Units"), host.handle);
        // When the conversion returns nothing, the label keeps its pixel coordinates.
        if (!converted.empty()) p = converted;
        bar.label->GraphicsBase::setProperty("Position", rowValue({p[0].x, p[0].y, p[0].z}));
    }
}

}  // namespace zelv::graph
