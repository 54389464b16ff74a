// polarhistogram: bins of angles drawn as wedges in polar axes.
#include "plot2d/polar_histogram.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/histogram_objects.hpp"
#include "objects/marker_values.hpp"
#include "objects/polar_axes.hpp"
#include "objects/property_map.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/histogram_bins.hpp"
#include "plot2d/histogram_plots.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"
#include "queue/deferred.hpp"
#include "render/opengl_render.hpp"
#include "render/patches.hpp"

namespace zelv::graph {

namespace {

constexpr double pi = 3.141592653589793;
constexpr double twoPi = 6.283185307179586;
// The double epsilon, 2 to the power -52; the code below uses it as the bound under which a width,
// count or remainder is taken as zero.
constexpr double eps52 = 2.220446049250313e-16;
// The angle between sampled arc points, π/3600 or 0.05 degrees, so a full turn takes about 7200
// samples.
constexpr double arcStep = 0.0008726646259971648;
constexpr double inf = std::numeric_limits<double>::infinity();
// The nine multiples of π/4 from 0 to a full turn, in ascending order; polarNiceLimits snaps
// limits to them.
const double quarterTurns[9] = {0,
                                0.7853981633974483,
                                1.5707963267948966,
                                2.356194490192345,
                                3.141592653589793,
                                3.9269908169872414,
                                4.71238898038469,
                                5.497787143782138,
                                6.283185307179586};

CreatedObjects polarHistogramResultList;

// NaN is rejected too, because its comparison is false.
bool isFinite(double v) { return std::fabs(v) <= DBL_MAX; }

// Differences in tenths round as the bins are meant to line up with the grid.
double tenths(double a, double b) { return (10 * a - 10 * b) / 10; }

// The final edge is stored as given instead of being computed, so rounding in i * width cannot
// move it off the limit. Start 0, width 0.5, count 4 and last 2 give 0, 0.5, 1, 1.5, 2.
std::vector<double> stepEdges(double start, double width, double count, double last) {
    std::vector<double> e;
    reserveEdges(e, count + 1);
    for (double i = 0; i < count; ++i) e.push_back(start + i * width);
    e.push_back(last);
    return e;
}

// A k below eps52 means the count is still unknown and is derived from width and the data span;
// otherwise the given k is used. The width is both input and result: polarNiceLimits replaces it
// with the snapped span divided by k.
std::vector<double> edgesByCount(double& width, double lo, double hi, double k) {
    if (k < eps52) {
        const double s = tenths(hi, lo);
        double w = width, f = 0;
        const auto in = [s](double a, double b) { return a * pi < s && s < b * pi; };
        const auto inClosed = [s](double a, double b) { return a * pi < s && s <= b * pi; };
        const auto settle = [&](double rounded, double adjust) {
            // A width that rounds to nothing keeps its own value.
            if (rounded > 0) w = rounded;
            f = adjust;
        };
        // The order of these tests matters, since the ranges overlap: short spans and whole
        // multiples of π keep the width as it is before the later branches can round it.
        if ((w < pi && s < 3 * pi) || s <= twoPi || std::fmod(s, pi) < eps52) {
            f = 0;
        } else if ((in(2, 3) && hi * lo < 0) || (in(7, 8) && hi * lo >= 0 && lo < 0) || s > 8 * pi) {
            settle(std::floor(w), 10 * std::fmod(s, twoPi));
        } else if (inClosed(2, 3) || inClosed(4, 5) || inClosed(6, 7)) {
            settle(std::round(w), 10 * std::fmod(s, twoPi));
        } else if (in(3, 4) || in(5, 6) || in(7, 8)) {
            settle(std::floor(w), 10 * std::fmod(s, pi));
        }
        // Here f is ten times the part of the span left out of the count. For data from -1 to
        // 6.854 and width 3.3, s is about 7.854, w becomes 3 and f about 15.708, so k = ceil(62.83
        // / 30) = 3.
        k = std::ceil((10 * s - f) / (10 * w));
        width = w;
    }
    const auto [l, h] = polarNiceLimits(lo, hi, k, width);
    // Reached when the span gave no bins. If every angle is 1 and the width is 1, k is 0 and the
    // limits snap to 0.785 and 1.571; k then becomes 1 and the width 0.785.
    if (!(k >= eps52)) {
        k = std::ceil(tenths(h, l) / width);
        if (!(k >= 1)) k = 1;
        width = tenths(h, l) / k;
    }
    return stepEdges(l, width, k, h);
}

// The requested width only fixes the number of bins; the final width follows from the snapped
// limits. From 0.1 to 1.4 with width 0.5, k is 3, the limits become 0 and 1.571, and the width
// ends as 0.524.
std::vector<double> edgesByWidth(double& width, double lo, double hi) {
    double k = std::ceil((hi - lo) / width);
    if (!(k >= 1)) k = 1;
    const auto [l, h] = polarNiceLimits(lo, hi, k, width);
    return stepEdges(l, width, k, h);
}

// Turns a named rule into edges and leaves the resulting width in the reference. The plain flag
// selects edgesByWidth or direct steps between lo and hi in place of edgesByCount. An unknown
// method gives no edges, on which updatePolarBinEdges leaves the stored bins alone.
std::vector<double> binMethodEdges(std::span<const double> finite, std::size_t all, const std::string& method,
                                   double& width, bool plain, double lo, double hi) {
    const double span = hi - lo;
    const double n = static_cast<double>(all), nf = static_cast<double>(finite.size());
    BinStatistics stats;
    binStatistics(finite, stats);
    if (method == "auto" || method == "scott") {
        // Scott's rule: a spread of 0.5 over 1000 elements gives 3.5 * 0.5 * 0.1 = 0.175. The n
        // here counts non-finite elements too when all does. The negated test below also catches a
        // NaN width, which becomes 1 like a zero one.
        width = 3.5 * stats.spread * std::pow(n, -1.0 / 3);
        if (!(width >= eps52)) width = 1;
        return plain ? edgesByWidth(width, lo, hi) : edgesByCount(width, lo, hi, 0);
    }
    if (method == "fd") {
        width = 1;
        if (all >= 2) {
            // The Freedman-Diaconis rule, with the interquartile range in place of the spread.
            width = 2 * stats.interquartileRange * std::pow(n, -1.0 / 3);
            if (!(width >= eps52)) width = 1;
        }
        if (plain) return edgesByWidth(width, lo, hi);
        double s = tenths(hi, lo);
        // Rounds the span up to whole half turns, so a span of 4 becomes 2π. A width of 0.5 then
        // gives floor(12.57) = 12 bins and a width of 1.5 gives ceil(4.19) = 5.
        if (std::fabs(std::fmod(s, pi)) > 1e-10) s = std::ceil(s / pi) * pi;
        double k = width < 1 ? std::floor(s / width) : std::ceil(s / width);
        if (!(k >= 1)) k = 1;
        const auto [l, h] = polarNiceLimits(lo, hi, k, width);
        return stepEdges(l, width, k, h);
    }
    double k;
    if (method == "sturges") {
        // 100 finite values give ceil(6.64 + 1) = 8 bins. With none, the logarithm is minus
        // infinity and the next line makes it one bin.
        k = std::ceil(std::log2(nf) + 1);
        if (!(k >= 1)) k = 1;
    } else if (method == "sqrt") {
        k = std::ceil(std::sqrt(nf));
        if (!(k >= eps52)) k = 1;
    } else {
        return {};
    }
    width = span / k;
    if (!isFinite(width)) width = 1;
    return plain ? stepEdges(lo, width, k, hi) : edgesByCount(width, lo, hi, k);
}

// A text width, such as the "nonuniform" stored for uneven bins, becomes minus infinity. It then
// fails both the width > 0 test in updatePolarBinEdges and the isFinite test in countPolarBins.
double widthOf(const HistogramObject& h) {
    const value_ptr w = h.getPropertyValue("BinWidth");
    return marker::isTextValue(w) ? -inf : h.getDoubleProperty("BinWidth");
}

}  // namespace

// Widens lo and hi outward to multiples of π/4, at most one turn apart, and keeps the turn that lo
// lies in. For 7 and 8 the remainders are 0.717 and 1.717, which snap to 0 and 2.356; adding the
// turn back gives 6.283 and 8.639. The width is rewritten only for a positive count, so callers
// passing 0 keep theirs.
std::pair<double, double> polarNiceLimits(double lo, double hi, double count, double& width) {
    // The remainder e has the sign of lo. Below, b is hi measured from the start of lo's turn, so
    // both limits are snapped relative to the same origin.
    const double e = std::fmod(lo, twoPi), a = std::trunc(lo / twoPi);
    const double b = (10 * hi - 10 * lo + 10 * e) / 10;
    const double turns = std::trunc(b / twoPi), d = std::fmod(b, twoPi);
    const bool wide = d - e > twoPi;
    bool lower = false, upper = false;
    double g = 0, f = 0, bestLower = -inf, bestUpper = inf;
    for (double t : quarterTurns) {
        // Candidates mirror to the negative side for a negative remainder: lo = -0.5 snaps down to
        // -0.785 and hi = 1 up to 1.571.
        const double x = e >= 0 ? t : -t;
        if (x - e <= 0 && x - e > bestLower) bestLower = x - e, g = x, lower = true;
        const double y = d >= 0 ? t : -t;
        if (y - d >= 0 && y - d < bestUpper) {
            bestUpper = y - d;
            f = wide ? twoPi - std::fabs(lower ? g : e) : y;
            upper = true;
        }
    }
    double l = (10 * (twoPi * a) + 10 * (lower ? g : e)) / 10;
    double h = twoPi * (a + turns) + (upper ? f : d);
    // Data over several turns still get bins for one turn only. From 0.1 to 20 the snapped limits
    // are 0 and 20.42, and h is pulled back to 6.283; countPolarBins wraps the angles beyond it.
    if (tenths(h, l) > twoPi) {
        const double o = std::fmod(tenths(h, l), twoPi);
        if (std::fabs(o - pi / 4) < eps52 && h * l < 0) l = (10 * l + 2.6179938779914944) / 10;
        h = (62.83185307179586 + 10 * l) / 10;
    }
    if (count > 0) width = h - l > twoPi ? twoPi / count : tenths(h, l) / count;
    return {l, h};
}

// Derives BinEdges, NumBins and BinWidth again after the property named by key changed. Keys are
// compared exactly, so they must have the spelling of the tables below. Edges set directly are
// left alone, as is a histogram without data; data without a finite element are binned as if they
// ranged from 0 to 1.
void updatePolarBinEdges(HistogramObject& h, const std::string& key) {
    const DoubleElements data = doubleElementsOf(h.getPropertyValue("Data"));
    if (data.values.empty() || key == "BinEdges") return;
    double lo = 0, hi = 1;
    if (!finiteRange(data.values, lo, hi)) lo = 0, hi = 1;
    const double numBins = h.getDoubleProperty("NumBins");
    double width = widthOf(h);
    std::string rule = key;
    // New data or limits name no rule of their own, so the stored state picks one: a positive
    // width is kept first, then the method if there is no bin count, else the count.
    if (key == "Data" || key.find("BinLimits") != std::string::npos)
        rule = width > 0 ? "BinWidth" : numBins < 1 ? "BinMethod" : "NumBins";
    const std::string method = lowerAscii(h.getStringProperty("BinMethod"));
    std::vector<double> edges;
    // With withBelow set, at most one value from below the range is added, at the end: for 2 to 5,
    // the values 0, 1 and 3 give 3 and then 1.
    const auto finiteIn = [&](double from, double to, bool withBelow) {
        std::vector<double> kept;
        double below = -inf;
        bool anyBelow = false;
        for (double v : data.values) {
            if (!isFinite(v)) continue;
            if (v >= from && v <= to) {
                kept.push_back(v);
            } else if (withBelow && v < from && (!anyBelow || v > below)) {
                below = v;
                anyBelow = true;
            }
        }
        if (anyBelow) kept.push_back(below);
        return kept;
    };
    if (equalsIgnoringCase(h.getStringProperty("BinLimitsMode"), "manual")) {
        const std::vector<double> limits = h.getDoubleVectorProperty("BinLimits");
        if (limits.size() < 2) return;
        const double l = limits.front(), u = limits.back(), s = u - l;
        if (rule == "NumBins") {
            width = s / numBins;
            edges = stepEdges(l, width, numBins, u);
        } else if (rule == "BinWidth") {
            // The factor is 1/65536, so the width is raised where needed to keep the range within
            // 65536 bins.
            width = std::max(s * 1.52587890625e-05, width);
            const double k = s / width;
            reserveEdges(edges, std::floor(k) + 2);
            for (double i = 0; i <= k; ++i) edges.push_back(l + width * i);
            // Closes the range at the upper limit with a narrower last bin: 0 to 1 by 0.3 gives 0,
            // 0.3, 0.6, 0.9 and then 1. For limits of equal value it adds the second edge.
            if (edges.size() == 1 || edges.back() < u) edges.push_back(u);
        } else if (rule == "BinMethod") {
            // The values inside the limits and the largest one below them.
            const std::vector<double> kept = finiteIn(l, u, true);
            edges = binMethodEdges(kept, kept.size(), method, width, true, l, u);
        }
    } else {
        const double span = hi - lo;
        if (rule == "NumBins") {
            width = span / numBins;
            edges = edgesByCount(width, lo, hi, numBins);
        } else if (rule == "BinWidth") {
            // The grid starts at a multiple of the width. For 0.7 to 2.9 by 0.5, start is 0.5 and
            // k is ceil(4.8) = 5, giving edges from 0.5 to 3.
            double start = std::floor(lo / width) * width;
            double k = std::ceil((hi - start) / width);
            if (!(k > 1)) k = 1;
            // Caps the bins at 65536. Dividing by 65535 leaves one spare bin for the shift of
            // start down to the grid; if lo already lies on the grid no spare is needed, and the
            // span is split into 65536 bins from lo.
            if (k > 65536) {
                width = span / 65535;
                start = std::floor(lo / width) * width;
                if (hi <= width * 65535 + start) {
                    width = span * 1.52587890625e-05;
                    start = lo;
                }
                k = 65536;
            }
            reserveEdges(edges, k + 1);
            for (double i = 0; i <= k; ++i) edges.push_back(start + i * width);
            // Rounding can leave the computed last edge just under the largest value, which would
            // then fall outside the bins.
            if (edges.back() < hi) edges.back() = hi;
        } else if (rule == "BinMethod") {
            const std::vector<double> finite = finiteIn(-inf, inf, false);
            edges = binMethodEdges(finite, data.values.size(), method, width, false, lo, hi);
        }
        // Written back only for automatic limits; manual ones stay as the caller set them.
        if (!edges.empty()) h.GraphicsBase::setProperty("BinLimits", rowValue({edges.front(), edges.back()}));
    }
    if (edges.empty()) return;
    // These go through the base setter directly, without any override in HistogramObject. NumBins
    // is taken from the edges themselves, so the two agree whichever rule made them.
    h.GraphicsBase::setProperty("BinWidth", width > 0 ? rowValue({width}) : textValue("nonuniform"));
    h.GraphicsBase::setProperty("NumBins", rowValue({static_cast<double>(edges.size() - 1)}));
    h.GraphicsBase::setProperty("BinEdges", rowValue(edges));
}

// Fills BinCounts and Values from the stored edges, so updatePolarBinEdges has to come first when
// the binning changed. With fewer than two edges, or with automatic counts and no data, the
// earlier results stay.
void countPolarBins(HistogramObject& h) {
    const std::vector<double> edges = h.getDoubleVectorProperty("BinEdges");
    if (edges.size() < 2) return;
    // Fewer edges than NumBins + 1: the bins the edges make.
    const double numBins = h.getDoubleProperty("NumBins");
    const std::size_t nb = std::min(edges.size() - 1, numBins >= 1 ? static_cast<std::size_t>(numBins) : edges.size() - 1);
    const std::span<const double> used(edges.data(), nb + 1);
    std::vector<double> counts(nb, 0.0);
    if (equalsIgnoringCase(h.getStringProperty("BinCountsMode"), "manual")) {
        const std::vector<double> given = h.getDoubleVectorProperty("BinCounts");
        // A short list of manual counts is padded with zeros and surplus entries are ignored.
        std::copy_n(given.begin(), std::min(given.size(), nb), counts.begin());
    } else {
        const DoubleElements data = doubleElementsOf(h.getPropertyValue("Data"));
        if (data.values.empty()) return;
        const double bw = widthOf(h);
        if (!isFinite(bw)) {
            // Uneven edges: angles taken modulo a turn from the first edge.
            const double e0 = used.front();
            std::vector<double> shifted(used.begin(), used.end());
            for (double& x : shifted) x -= e0;
            for (double v : data.values) {
                // With the first edge at 0.5, the angle 0 gives -0.5 and then 5.783, its distance
                // going forward from that edge.
                double m = std::fmod(v - e0, twoPi);
                if (m < 0) m += twoPi;
                // Adding a turn to a tiny negative remainder can round to exactly 2π; the second
                // fmod brings that back to 0. Infinite and NaN angles end as NaN and are skipped
                // next.
                const double n = std::fmod(m, twoPi);
                if (!(n >= 0)) continue;
                // The last edge not above n opens its bin, so a bin holds its left edge but not
                // its right. The final edge is the exception and counts in the last bin; angles in
                // the part of the turn without bins are dropped.
                std::ptrdiff_t j = std::upper_bound(shifted.begin(), shifted.end(), n) - shifted.begin() - 1;
                if (j == static_cast<std::ptrdiff_t>(nb) && n == shifted.back()) j = static_cast<std::ptrdiff_t>(nb) - 1;
                if (j >= 0 && j < static_cast<std::ptrdiff_t>(nb)) counts[static_cast<std::size_t>(j)] += 1;
            }
        } else {
            countIntoBins(data.values, used, BinSide::left, counts.data());
            // The last even edge and what lies past it wrap round into the bins from the first.
            const double right = used.back();
            for (double v : data.values) {
                if (!(v >= right) || !isFinite(v)) continue;
                // A value on the last edge moves from the last bin to the first, so its count
                // there is taken back before it is added again below.
                if (v == right) counts[nb - 1] -= 1;
                // With four bins of π/2 from 0, the angle 7 lies 0.717 past the last edge, so q is
                // 0 and it counts in bin 0; an angle of 8 gives q = 1 and bin 1.
                const double q = std::floor(tenths(v, right) / bw);
                double idx = std::fmod(q, static_cast<double>(nb));
                if (idx < 0) idx += static_cast<double>(nb);
                counts[static_cast<std::size_t>(idx)] += 1;
            }
        }
    }
    const std::string how = lowerAscii(h.getStringProperty("Normalization"));
    double total = 0;
    // The total covers the counts in the bins only, not dropped angles. Counts of 2 and 6 with
    // widths of 0.5 give probabilities 0.25 and 0.75, pdf values 0.5 and 1.5, and cdf values 0.25
    // and 1.
    for (double c : counts) total += c;
    std::vector<double> values(nb);
    double running = 0, top = 0;
    for (std::size_t j = 0; j < nb; ++j) {
        const double w = used[j + 1] - used[j];
        running += counts[j];
        if (how == "countdensity")
            values[j] = counts[j] / w;
        else if (how == "cumcount")
            values[j] = running;
        else if (how == "probability")
            values[j] = counts[j] / total;
        else if (how == "pdf")
            values[j] = counts[j] / total / w;
        else if (how == "cdf")
            values[j] = running / total;
        else
            values[j] = counts[j];
        if (values[j] > top) top = values[j];
    }
    h.GraphicsBase::setProperty("BinCounts", rowValue(counts));
    h.GraphicsBase::setProperty("Values", rowValue(values));
    if (!values.empty()) {
        h.rangeFromData = false;
        // The radial range starts at 0; when no value is above 0 it ends at 1 so that it does not
        // collapse.
        h.ranges[0] = {0, top > 0 ? top : 1};
    }
}

// Turns the stored Values and BinEdges into polygons in drawing coordinates, clipped to the limits
// of the parent polar axes. It needs the results of countPolarBins, and the polygons hold for the
// axes limits at this moment, so a change of limits calls for building them again.
void buildPolarWedges(HistogramObject& h) {
    const auto* axes = dynamic_cast<const PolarAxes*>(HandleRegistry::instance().find(h.parent));
    if (!axes) return;
    const std::vector<double> values = h.getDoubleVectorProperty("Values");
    const std::vector<double> edges = h.getDoubleVectorProperty("BinEdges");
    if (values.empty() || edges.size() < 2) return;
    const std::vector<double> r = axes->effectiveRLim();
    const double rmin = r[0], rmax = r[1];
    std::vector<double> t = axes->effectiveThetaLim();
    if (!axes->radians())
        for (double& x : t) x *= 0.017453292519943295;
    double t1 = t[0], t2 = t[1];
    // Both theta limits shift by the same amount until the lower one lies within 0 to 2π. Limits
    // of -90 and 90 degrees become 4.712 and 7.854.
    if (t1 < 0) {
        double added = 0;
        while (t1 + added < 0) added += twoPi;
        t1 += added;
        t2 += added;
    } else {
        const double old = t1;
        t1 = std::fmod(t1, twoPi);
        t2 = ((t2 - old) * 10 + t1 * 10) / 10;
    }
    // An upper limit past 2π makes the visible sector cross angle 0. For 4.712 to 7.854, end2 is
    // 1.571, and visible accepts angles from 4.712 to 2π and from 0 to 1.571.
    const bool split = t2 > twoPi;
    const double end2 = split ? tenths(t2, twoPi) : 0;
    const auto visible = [&](double w) {
        w = w < 0 ? std::fmod(w, twoPi) + twoPi : std::fmod(w, twoPi);
        // A tiny negative angle plus a turn can round to exactly 2π, which stands for 0 here.
        if (w >= twoPi) w -= twoPi;
        return split ? (w >= t1 && w <= twoPi) || (w >= 0 && w <= end2) : w >= t1 && w <= t2;
    };
    const Point3 centre = axes->polarToDrawing(0, rmin);
    // Radii are clamped to the axes' radial limits, so a tall bin stops at the rim and a value
    // below rmin lands on the centre.
    const auto at = [&](double w, double v) { return axes->polarToDrawing(w, std::max(rmin, std::min(v, rmax))); };
    const std::size_t nb = std::min({values.size(), edges.size() - 1});
    auto wedges = std::make_unique<PolarWedgeData>();
    if (h.getStringProperty("DisplayStyle") == "stairs") {
        std::vector<Point3> outline;
        // Bins short of a full turn run out from the centre and back to it; a full ring is closed
        // by joining its last point to its first.
        const bool partial = edges[nb] - edges[0] < twoPi;
        if (partial) outline.push_back(centre);
        for (std::size_t j = 0; j < nb; ++j) {
            outline.push_back(at(edges[j], values[j]));
            for (double w = edges[j]; w < edges[j + 1]; w += arcStep) outline.push_back(at(w, values[j]));
            outline.push_back(at(edges[j + 1], values[j]));
        }
        if (partial) outline.push_back(centre);
        outline.push_back(outline.front());
        wedges->polygons.push_back(std::move(outline));
    } else {
        for (std::size_t j = 0; j < nb; ++j) {
            std::vector<Point3> wedge{centre};
            // Samples outside the theta limits collapse onto the centre, which cuts a partly
            // visible wedge along a radius and reduces a hidden one to a point.
            for (double w = edges[j]; w < edges[j + 1]; w += arcStep) wedge.push_back(visible(w) ? at(w, values[j]) : centre);
            if (visible(edges[j + 1])) {
                // The sampling loop stops short of the right edge, so that edge is added exactly.
                wedge.push_back(at(edges[j + 1], values[j]));
                wedge.push_back(centre);
            }
            wedges->polygons.push_back(std::move(wedge));
        }
    }
    // Replaces the earlier polygons, which are the ones drawPolarHistogramOn reads. For another
    // orientation the new ones are discarded.
    if (equalsIgnoringCase(h.getStringProperty("Orientation"), "vertical")) h.privateData = std::move(wedges);
}

namespace {

const char* const binningNames[] = {"Data", "NumBins", "BinWidth", "BinMethod", "BinLimits", "BinLimitsMode", "BinEdges"};
// A set's names carry no order: the more specific name wins.
const char* const setPriority[] = {"Data", "BinLimitsMode", "BinLimits", "BinMethod", "BinWidth", "NumBins", "BinEdges"};

// One pass either counts or builds polygons, depending on polarUpdateFlag, so new data show only
// after a pass with the flag set and then one without it.
void refreshOne(HistogramObject& h, const std::string& key) {
    if (!key.empty()) updatePolarBinEdges(h, key);
    if (h.polarUpdateFlag)
        countPolarBins(h);
    else
        buildPolarWedges(h);
}

// The last binning property in the caller's order wins, returned in the table's spelling because
// updatePolarBinEdges compares exactly: "numbins" followed by "BINWIDTH" gives "BinWidth".
std::string lastBinningName(const std::vector<std::string>& order) {
    std::string key;
    for (const std::string& n : order)
        for (const char* p : binningNames)
            if (equalsIgnoringCase(n, p)) key = p;
    return key;
}

// A null value counts as empty, and so does a numeric, logical or string array with a zero
// dimension; values of other types count as not empty.
bool isEmptyArray(const value_ptr& v) {
    if (!v) return true;
    const int t = v->type();
    if (!((t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING)) return false;
    for (long d : internal::getDimVec(v))
        if (d == 0) return true;
    return false;
}

}  // namespace

void refreshPolarHistograms(const std::vector<GraphicsBase*>& objects,
                            const std::unordered_map<std::string, value_ptr>& changed) {
    std::string key;
    // Later names overwrite earlier ones, so a change of both BinWidth and NumBins bins by
    // NumBins. If no binning property changed, the key stays empty and the edges are kept.
    for (const char* p : setPriority)
        for (const auto& entry : changed)
            if (equalsIgnoringCase(entry.first, p)) key = p;
    for (GraphicsBase* o : objects)
        if (auto* h = dynamic_cast<HistogramObject*>(o)) refreshOne(*h, key);
}

void drawPolarHistogramOn(OpenglRender& render, GraphicsBase* object) {
    auto* h = dynamic_cast<HistogramObject*>(object);
    if (!h || equalsIgnoringCase(h->getStringProperty("Visible"), "off")) return;
    // Null until buildPolarWedges has stored polygons, in which case there is nothing to draw.
    const auto* wedges = dynamic_cast<const PolarWedgeData*>(h->privateData.get());
    if (!wedges || wedges->polygons.empty()) return;
    const DrawRecord record = h->lineStyleRecord();
    LineDrawStyle style;
    style.lineWidth = record.lineWidth;
    style.lineStyle = record.lineStyle;
    style.color = record.style.edgeColor;
    style.markerStyle.marker = "none";
    style.markerStyle.faceColor = record.style.faceColor;
    style.markerStyle.faceAlpha = record.style.faceAlpha;
    style.markerStyle.edgeColor = record.style.edgeColor;
    style.markerStyle.edgeAlpha = record.style.edgeAlpha;
    // A colour given as text is not a double triple, so that part of the drawing is skipped.
    const auto isRgb = [](const value_ptr& v) { return v && v->type() == ZA_DOUBLE && marker::countOf(v) >= 3; };
    const bool stairs = h->getStringProperty("DisplayStyle") == "stairs";
    for (const std::vector<Point3>& polygon : wedges->polygons) {
        if (stairs) {
            if (isRgb(style.color)) render.drawLines(polygon, style, false, true, true);
            continue;
        }
        // Faces go before edges so that the fill does not cover a wedge's own outline.
        if (isRgb(style.markerStyle.faceColor)) drawFaces(render, polygon, style, true, false, true, true);
        if (isRgb(style.markerStyle.edgeColor)) drawFaces(render, polygon, style, false, false, true, true);
    }
}

namespace {

void drawPolarHistogramObject(GraphicsBase* object) {
    if (OpenglRender* render = object ? renderTargetOf(object) : nullptr) drawPolarHistogramOn(*render, object);
}

const TypeHandlerRow polarHistogramHandlers[] = {
    {"Polarhistogram", &drawPolarHistogramObject, &refreshPolarHistograms},
};
// The comma expression runs the registration while the program's static objects are initialised;
// the 0 only gives the constant a value.
const int polarHistogramHandlersEntered = (registerTypeHandlers(polarHistogramHandlers), 0);

}  // namespace

void polarhistogramBody(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // The list outlives the call, so it is emptied first; otherwise a call that creates nothing
    // would return the previous call's histogram.
    polarHistogramResultList.clear();
    const bool leadingAxes = isAxesValue(in[0]);
    NameValueMap map;
    parseHistogramArguments(in, leadingAxes, map);
    Axis* axes = targetAxes(leadingAxes ? in[0] : value_ptr(), "PolarAxes", true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    bool create = false;
    // One non-empty value among the pairs is enough to create a histogram. If all are empty, the
    // axes are still prepared and refreshed but the result list stays empty.
    for (const std::string& n : map.order) create = create || !isEmptyArray(map.entries.at(n));
    if (create) {
        NextPlotScope scope(*axes);
        auto* h = new HistogramObject(axes->handle, "Histogram", "Polarhistogram");
        polarHistogramResultList.push_back(h);
        axes->nextPlotPending = false;
        try {
            h->applyProperties(map);
            if (holdsProperty(map, "SeriesIndex"))
                axes->GraphicsBase::setProperty("NextSeriesIndex",
                                                makeScalarValue(axes->getDoubleProperty("NextSeriesIndex") - 1));
            // The bins now; the counts and wedges come from the axes' refresh below.
            const std::string key = lastBinningName(map.order);
            if (!key.empty()) updatePolarBinEdges(*h, key);
        } catch (...) {
            // A refused value takes the call back: its histogram does not stay.
            deleteObject(h->handle);
            polarHistogramResultList.clear();
            throw;
        }
    }
    finishPlotCall(*axes, out, polarHistogramResultList);
}

}  // namespace zelv::graph
