// Automatic limits of cartesian axes: the data ranges of the plot objects, the limit modes and
// methods, the ticks and labels that go with new limits, and the colour, alpha and bubble limits.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/draw_object.hpp"
#include "objects/handle_registry.hpp"
#include "objects/image_object.hpp"
#include "objects/marker_objects.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "ticks/ticks.hpp"

namespace zelv::graph {

namespace {
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double eps = 2.220446049250313e-16;
const char* const axisLetter[3] = {"X", "Y", "Z"};

std::string named(int axis, const char* suffix) { return std::string(axisLetter[axis]) + suffix; }

void widen(std::pair<double, double>& range, double a, double b) {
    range.first = std::min({range.first, a, b});
    range.second = std::max({range.second, a, b});
}

// Both ends of a range without finite values become [0 1]; one missing end is taken 0 or 1, and
// a zero-width range is widened by one on both sides.
void settleRange(double& lo, double& hi) {
    if (std::isinf(lo)) {
        if (std::isinf(hi)) {
            lo = 0;
            hi = 1;
            return;
        }
        lo = 0;
    } else if (std::isinf(hi)) {
        hi = 1;
    }
    // Also reached after one end was filled in: a missing low end with a high end of 0 leaves 0
    // and 0, which becomes [-1 1]. A constant 3 becomes [2 4].
    if (std::abs(lo - hi) < eps) {
        lo -= 1;
        hi += 1;
    }
}
}  // namespace

namespace {
// Smallest and largest value with the infinities: NaN fails every comparison, so that
// `e < lo ? e : lo` passes it over, and minpd and maxpd (which give their second operand when the
// first is NaN) do the same for whole vectors. Four chains of each, so that the loop is not held
// up by the latency of one; vectors where the processor has AVX.
// The elements from k on into the first chain, then the four chains joined.
inline void finishMinMax(const double* v, long k, long n, double (&l)[4], double (&h)[4], double& min, double& max) {
    for (; k < n; ++k) {
        const double e = v[k];
        l[0] = e < l[0] ? e : l[0];
        h[0] = e > h[0] ? e : h[0];
    }
    // No chain can hold a NaN, because each starts at an infinity and takes an element only when a
    // comparison succeeds. With n of 0 the result is min = inf and max = -inf, which stands for no
    // values.
    min = std::min(std::min(l[0], l[1]), std::min(l[2], l[3]));
    max = std::max(std::max(h[0], h[1]), std::max(h[2], h[3]));
}

#if defined(__x86_64__)
// Compiled for AVX while the rest of the file keeps the default instruction set, so it may be
// called only after the processor check in minMaxSkippingNaN; without AVX it would stop on an
// illegal instruction.
[[gnu::target("avx")]] void minMaxSkippingNaNAvx(const double* v, long n, double& min, double& max) {
    __m256d lo[4], hi[4];
    for (int j = 0; j < 4; ++j) {
        lo[j] = _mm256_set1_pd(inf);
        hi[j] = _mm256_set1_pd(-inf);
    }
    long k = 0;
    // Each round takes 16 elements, four vectors of four. With n = 35 it runs at k = 0 and 16 and
    // leaves elements 32 to 34 to finishMinMax; the test on k + 16 keeps the loads inside the
    // array.
    for (; k + 16 <= n; k += 16)
        for (int j = 0; j < 4; ++j) {
            const __m256d a = _mm256_loadu_pd(v + k + 4 * j);
            // The new vector must stay the first operand. The other way round, a NaN would enter
            // the chain and the next element would replace it, losing the minimum found so far.
            lo[j] = _mm256_min_pd(a, lo[j]);
            hi[j] = _mm256_max_pd(a, hi[j]);
        }
    double l[4], h[4];
    _mm256_storeu_pd(l, _mm256_min_pd(_mm256_min_pd(lo[0], lo[1]), _mm256_min_pd(lo[2], lo[3])));
    _mm256_storeu_pd(h, _mm256_max_pd(_mm256_max_pd(hi[0], hi[1]), _mm256_max_pd(hi[2], hi[3])));
    finishMinMax(v, k, n, l, h, min, max);
}
#endif

void minMaxSkippingNaN(const double* v, long n, double& min, double& max) {
#if defined(__x86_64__)
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) {
        minMaxSkippingNaNAvx(v, n, min, max);
        return;
    }
#endif
    double l[4] = {inf, inf, inf, inf}, h[4] = {-inf, -inf, -inf, -inf};
    long k = 0;
    for (; k + 4 <= n; k += 4)
        for (int j = 0; j < 4; ++j) {
            const double e = v[k + j];
            l[j] = e < l[j] ? e : l[j];
            h[j] = e > h[j] ? e : h[j];
        }
    finishMinMax(v, k, n, l, h, min, max);
}

// Smallest and largest finite value in one pass; a second one only when the data hold infinities.
void finiteMinMax(const double* v, long n, double& min, double& max) {
    minMaxSkippingNaN(v, n, min, max);
    // min is -inf only when the data hold -inf, and max is inf only when they hold inf, so this
    // test finds both. Empty or all-NaN data give min = inf and max = -inf and return here. For
    // {1, inf, 3} the first pass gives 1 and inf, the second 1 and 3.
    if (min != -inf && max != inf) return;
    double lo = inf, hi = -inf;
    for (long k = 0; k < n; ++k) {
        const double e = v[k];
        // The difference is 0 for a finite value and NaN for an infinity or a NaN, and NaN != 0 is
        // true.
        if ((e - e) != 0) continue;
        lo = e < lo ? e : lo;
        hi = e > hi ? e : hi;
    }
    min = lo;
    max = hi;
}

// The range of a data property in one pass over its elements; on a logarithmic axis the first
// value within the resolution of zero is left out.
void dataRangeOf(const za_obj& value, bool skipFirstZero, double& lo, double& hi) {
    lo = inf;
    hi = -inf;
    if (value.type() == ZA_DOUBLE && value.has_payload()) {
        const matrix<double>& m = value.payload<matrix<double>>();
        if (m.is_contiguous()) {
            const double* v = m.data();
            const long n = m.size();
            long skip = -1;
            if (skipFirstZero)
                for (long k = 0; k < n; ++k)
                    if (std::abs(v[k]) <= eps) {
                        skip = k;
                        break;
                    }
            if (skip < 0) {
                finiteMinMax(v, n, lo, hi);
            } else {
                // The array is measured in two pieces around the skipped element. Either piece may
                // be empty, and its inf and -inf then have no effect in std::min and std::max. {0,
                // 1, 100} gives an empty piece and {1, 100}, hence 1 and 100.
                double a, b, c, d;
                finiteMinMax(v, skip, a, b);
                finiteMinMax(v + skip + 1, n - skip - 1, c, d);
                lo = std::min(a, c);
                hi = std::max(b, d);
            }
            return;
        }
    }
    std::vector<double> values = numbersOf(value);
    if (skipFirstZero) {
        const auto zero = std::find_if(values.begin(), values.end(), [](double v) { return std::abs(v) <= eps; });
        if (zero != values.end()) values.erase(zero);
    }
    double minPositive, maxNegative;
    finiteStats(values, lo, hi, minPositive, maxNegative);
}
}  // namespace

// An output for which no value qualifies keeps its starting infinity, so callers must be ready for
// min > max. {-3, -0.5, 0, 2, 7} gives min -3, max 7, minPositive 2 and maxNegative -0.5; the zero
// counts for neither of the last two.
void finiteStats(const std::vector<double>& values, double& min, double& max, double& minPositive, double& maxNegative) {
    min = minPositive = inf;
    max = maxNegative = -inf;
    for (const double v : values) {
        if (!std::isfinite(v)) continue;
        if (v < min) min = v;
        if (v > max) max = v;
        if (v > 0 && v < minPositive) minPositive = v;
        if (v < 0 && v > maxNegative) maxNegative = v;
    }
}

// An infinite end in the stored limits stands for the automatic one: [0 inf] with automatic limits
// [-2 8] gives [0 8]. With fewer than two stored values autoLimits is returned as it is, whatever
// its length, which is why maskForLogScale checks the size.
std::vector<double> Axis::limitsInEffect(int axis) const {
    std::vector<double> lim = getDoubleVectorProperty(named(axis, "Lim"));
    if (lim.size() < 2) return autoLimits[axis];
    if (std::abs(lim[0]) > DBL_MAX) lim[0] = autoLimits[axis][0];
    if (std::abs(lim[1]) > DBL_MAX) lim[1] = autoLimits[axis][1];
    return lim;
}

// Replaces in place the values a logarithmic axis cannot show. The sign of the upper limit picks
// the side of zero that is kept: with an upper limit of 100, 5 stays and -5 becomes NaN. A zero
// becomes NaN too, or with keepZeros 1e-308, whose logarithm is finite. The vectors keep their
// length, so x and y still match by index.
void Axis::maskForLogScale(std::vector<double>& x, std::vector<double>& y, bool keepZeros) const {
    std::vector<double>* data[2] = {&x, &y};
    for (int a = 0; a < 2; ++a) {
        if (!logScale[a]) continue;
        const std::vector<double> lim = limitsInEffect(a);
        const double u = lim.size() >= 2 ? lim[1] : 1;
        std::vector<double>& v = *data[a];
        for (double& value : v) {
            // Noted before the next line overwrites a zero with NaN.
            const bool zero = value == 0;
            if (value * u <= 0) value = std::numeric_limits<double>::quiet_NaN();
            if (zero && keepZeros) value = u > 0 ? 1e-308 : -1e-308;
        }
    }
}

namespace {
// Function lines and surfaces in automatic range follow manual limits (x, and y for surfaces):
// re-sampled before they are measured.
void resampleFunctionLinesOf(const Axes& axes, const std::vector<std::int32_t>& list) {
    const bool x = equalsIgnoringCase(axes.getStringProperty("XLimMode"), "manual");
    const bool y = equalsIgnoringCase(axes.getStringProperty("YLimMode"), "manual");
    if (!x && !y) return;
    HandleRegistry& registry = HandleRegistry::instance();
    for (const std::int32_t h : list) {
        GraphicsBase* child = registry.find(h);
        if (!child) continue;
        // Past the early return at least one of the two modes is manual, so a surface needs no
        // further test, while a line depends on x alone.
        if ((x && child->typeName == "FunctionLine") || child->typeName == "FunctionSurface")
            dispatchByTypeName({child}, {});
    }
}
}  // namespace

// Gathers the ranges of the children, then lets finishAxis turn each range into limits, ticks and
// labels. The order matters: finishAxis reads ranges, zFromData and logDataRange, which the loops
// over the children fill.
void Axes::updateLimits() {
    zFromData = false;
    onlyBar3 = true;
    for (int k = 0; k < 3; ++k) ranges[k] = emptyRange();
    bool allImage = true, allSurface = true, allPatch = true, allText = true;
    bool imageScaled = false, surfaceScaled = false, patchScaled = false;
    bool anyPlot = false;
    HandleRegistry& registry = HandleRegistry::instance();
    // A copy, because handlers are run while the list is still being walked.
    const std::vector<std::int32_t> list(children);
    resampleFunctionLinesOf(*this, list);
    // Measured after the loop, once their own handler has sized them for the present plot box.
    std::vector<BubbleChartObject*> bubbles;
    for (const std::int32_t h : list) {
        auto* child = dynamic_cast<DrawObject*>(registry.find(h));
        if (!child) continue;
        anyPlot = true;
        const std::string& type = child->typeName;
        if (!equalsIgnoringCase(child->role, "Bar3") && !equalsIgnoringCase(type, "Text")) onlyBar3 = false;
        allImage = allImage && type == "Image";
        allSurface = allSurface && type == "Surface";
        allPatch = allPatch && type == "Patch";
        allText = allText && type == "Text";
        if (type == "BubbleChart") {
            if (auto* bubble = dynamic_cast<BubbleChartObject*>(child)) bubbles.push_back(bubble);
            continue;
        }
        const bool scaled = equalsIgnoringCase(child->getStringProperty("CDataMapping"), "scaled");
        if (equalsIgnoringCase(type, "Image")) {
            imageScaled = imageScaled || scaled;
            // An image with neither CData nor extents of its own adds nothing.
            if (const auto* image = dynamic_cast<const ImageObject*>(child); image && !image->extentValid) continue;
        }
        if (equalsIgnoringCase(type, "Surface")) surfaceScaled = surfaceScaled || scaled;
        if (equalsIgnoringCase(type, "Patch")) patchScaled = patchScaled || scaled;
        if (!child->rangeFromData) {
            for (int k = 0; k < 3; ++k) widen(ranges[k], child->ranges[k].first, child->ranges[k].second);
            zFromData = true;
        }
        for (int k = 0; k < 3; ++k) {
            // An object that gives its own ranges is not measured again, except on a logarithmic
            // axis, where logDataRange must learn the extent of the data for fixLogLimits.
            if (!child->rangeFromData && !logScale[k]) continue;
            const value_ptr data = child->getPropertyValue(named(k, "Data"));
            if (!data) continue;
            double lo, hi;
            dataRangeOf(*data, logScale[k], lo, hi);
            widen(ranges[k], lo, hi);
            if (logDataRange[k].size() != 2) logDataRange[k] = {inf, -inf};
            logDataRange[k][0] = std::min(logDataRange[k][0], lo);
            logDataRange[k][1] = std::max(logDataRange[k][1], hi);
            if (k == 2) zFromData = true;
        }
    }
    // Nothing here defines a range. The all flags start true and would stay true for an empty
    // list, making colorScaled false below, so they are cleared.
    if (list.empty() || allText || !anyPlot) {
        allImage = allSurface = allPatch = false;
        onlyBar3 = false;
        for (int k = 0; k < 3; ++k) ranges[k] = {0, 1};
    }
    // Done before the handlers run, so that bubbleLimits is already set when they size the
    // bubbles.
    updateBubbleLimits();
    for (BubbleChartObject* bubble : bubbles) {
        dispatchByTypeName({bubble}, {});
        for (int k = 0; k < (bubble->threeDimensional ? 3 : 2); ++k)
            widen(ranges[k], bubble->ranges[k].first, bubble->ranges[k].second);
        if (bubble->threeDimensional) zFromData = true;
    }
    // Saved before the overwrite; finishAxis compares with them to tell whether the ticks must be
    // redone.
    std::vector<double> previous[3] = {autoLimits[0], autoLimits[1], autoLimits[2]};
    for (int k = 0; k < 3; ++k)
        autoLimits[k] = {std::min(ranges[k].first, ranges[k].second), std::max(ranges[k].first, ranges[k].second)};
    for (int k = 0; k < 3; ++k) finishAxis(k, previous[k]);
    // False only when all the children are of one of these three kinds and none of them maps its
    // colours scaled. Two images with direct mapping give false; add a line and allImage falls,
    // which gives true.
    colorScaled = !((allImage && !imageScaled) || (allSurface && !surfaceScaled) || (allPatch && !patchScaled));
    // Binned scatter plots bin on the scale of the axes.
    if (scaleChanged)
        for (const std::int32_t h : list)
            if (GraphicsBase* child = registry.find(h); child && child->typeName == "Binscatter")
                dispatchByTypeName({child}, {});
    updateColorAndAlphaLimits();
    computeScaleExponents();
}

// Settles the raw limits, repairs degenerate and logarithmic ones and records them in autoLimits.
// Only if the ticks are out of date does it go on to compute ticks, apply the limit method and
// write the properties.
void Axes::finishAxis(int axis, const std::vector<double>& previousAuto) {
    double lo = ranges[axis].first, hi = ranges[axis].second;
    const bool manual = getStringProperty(named(axis, "LimMode")) == "manual";
    if (manual) {
        const std::vector<double> lim = getDoubleVectorProperty(named(axis, "Lim"));
        if (lim.size() >= 2) {
            // An infinite manual end leaves that end to the data: [0 inf] over data from 2 to 8
            // gives [0 8].
            if (std::abs(lim[0]) <= DBL_MAX) lo = lim[0];
            if (std::abs(lim[1]) <= DBL_MAX) hi = lim[1];
            if (lo == 0 && hi == 0) {
                lo = -1;
                hi = 1;
            }
        }
    } else if (axis == 2 && !zFromData) {
        lo = -1;
        hi = 1;
        GraphicsBase::setProperty("ZLim", rowValue({-1, 1}));
    }
    // Degenerate ranges are opened in proportion to their values: 5 to 5 becomes [4.5 5.5], a
    // missing low end under 10 becomes 8, a missing high end above -4 becomes -3.2. Zero has no
    // size to take a share of, so 0 to 0 gets the fixed [-1 1].
    if (lo == 0 && hi == 0) {
        lo = -1;
        hi = 1;
    } else if (std::abs(hi - lo) < eps) {
        lo -= std::abs(lo) * 0.1;
        hi += std::abs(hi) * 0.1;
    } else if (std::isinf(lo)) {
        if (std::isinf(hi)) {
            lo = 0;
            hi = 1;
        } else {
            lo = hi - std::abs(hi) * 0.2;
        }
    } else if (std::isinf(hi)) {
        hi = lo + std::abs(lo) * 0.2;
    }
    if (logScale[axis]) {
        fixLogLimits(lo, hi, logDataRange[axis]);
        // Logarithmic limits must lie on one side of zero.
        if (!((lo > 0 && hi > 0) || (lo < 0 && hi < 0))) {
            const std::vector<double> d = defaultLimits(true);
            lo = d[0];
            hi = d[1];
        }
    }
    // Recorded before the limit method is applied, so that the next update compares like with like
    // and padding or tick alignment does not count as a change.
    autoLimits[axis] = {std::min(lo, hi), std::max(lo, hi)};
    if (previousAuto.size() != 2 || std::abs(autoLimits[axis][0] - previousAuto[0]) > eps ||
        std::abs(autoLimits[axis][1] - previousAuto[1]) > eps)
        tickDirty[axis] = true;
    ranges[axis] = {lo, hi};
    // Limits that moved by no more than eps keep their ticks, labels and stored limits, unless
    // tickDirty was already set.
    if (!tickDirty[axis]) return;

    std::vector<double> ticks;
    std::vector<std::string> labels;
    double first = lo, last = hi;
    const bool log = equalsIgnoringCase(getStringProperty(named(axis, "Scale")), "log");
    if (log) {
        logTicks(hi, lo, first, last, ticks);
        formatPowerOfTenLabels(ticks, labels);
    } else {
        int count = 0;
        double step = 0;
        niceTicks(10, hi, lo, first, last, count, step, ticks);
        tickLabels(count, last, first, step, labels);
        // On a negative count the outer ticks are put back to the limits, so tick alignment then
        // changes nothing.
        if (count < 0) {
            first = lo;
            last = hi;
        }
    }
    const auto applyMethod = [&] {
        const std::string method = getStringProperty(named(axis, "LimitMethod"));
        if (method == "tickaligned") {
            if (!ticks.empty()) {
                lo = first;
                hi = last;
            }
        } else if (method == "padded") {
            if (!log) {
                // Seven percent of the width at each end: [0 10] becomes [-0.7 10.7].
                const double p = (hi - lo) * 0.07;
                lo -= p;
                hi += p;
            } else if (lo > 0) {
                // The same share, taken in decades: [1 100] spans two, so p is 0.14 and the limits
                // become about 0.724 and 138.
                const double p = 0.07 * (std::log10(hi) - std::log10(lo));
                lo = std::pow(10.0, std::log10(lo) - p);
                hi = std::pow(10.0, std::log10(hi) + p);
            } else {
                // On the negative side lo has the larger magnitude, so the signs of p swap: [-100
                // -1] becomes about [-138 -0.724].
                const double p = 0.07 * (std::log10(-lo) - std::log10(-hi));
                lo = -std::pow(10.0, std::log10(-lo) + p);
                hi = -std::pow(10.0, std::log10(-hi) - p);
            }
        }
    };
    // Ticks and labels have separate modes, so a manual setting of one survives while the other is
    // renewed.
    const auto writeTicks = [&] {
        if (getStringProperty(named(axis, "TickMode")) == "auto")
            GraphicsBase::setProperty(named(axis, "Tick"), rowValue(ticks));
        if (getStringProperty(named(axis, "TickLabelMode")) == "auto")
            GraphicsBase::setProperty(named(axis, "TickLabel"), makeStringVectorValue(labels));
    };
    majorTicks[axis] = ticks;
    // Ticks and labels were computed above from the limits before the method, so the two branches
    // differ only in the order of the property writes.
    if (axis < 2) {
        applyMethod();
        if (getStringProperty(named(axis, "LimMode")) == "auto") GraphicsBase::setProperty(named(axis, "Lim"), rowValue({lo, hi}));
        writeTicks();
    } else {
        writeTicks();
        applyMethod();
        if (getStringProperty("ZLimMode") == "auto") GraphicsBase::setProperty("ZLim", rowValue({lo, hi}));
    }
    ranges[axis] = {lo, hi};
}

void Axes::updateBubbleLimits() {
    bubbleDataRange = {0, 1};
    double lo = 0, hi = 1;
    if (!children.empty()) {
        // Bubble charts report their size range as their second query range.
        lo = inf;
        hi = -inf;
        bool seen = false;
        HandleRegistry& registry = HandleRegistry::instance();
        for (const std::int32_t h : children) {
            const GraphicsBase* child = registry.find(h);
            if (!child || !equalsIgnoringCase(child->typeName, "BubbleChart")) continue;
            lo = std::min(lo, child->ranges[3].first);
            hi = std::max(hi, child->ranges[3].second);
            seen = true;
        }
        if (std::isinf(lo)) {
            if (std::isinf(hi)) {
                lo = 0;
                hi = 1;
            } else {
                lo = 0;
                if (std::abs(lo - hi) < eps) lo -= 1;
            }
        } else {
            if (std::isinf(hi)) hi = 1;
            // Equal sizes lower only the low end: all bubbles at 5 give [4 5], so the largest size
            // stays the upper limit.
            if (std::abs(lo - hi) < eps) lo -= 1;
        }
        if (seen) bubbleDataRange = {lo, hi};
    }
    // A manual mode keeps the limits as set, while bubbleDataRange above follows the data all the
    // same.
    if (equalsIgnoringCase(bubbleLimitsMode, "auto")) bubbleLimits = {lo, hi};
}

void Axes::updateColorAndAlphaLimits() {
    const std::string alphaMode = getStringProperty("ALimMode");
    const std::string colourMode = getStringProperty("CLimMode");
    autoCLim = {0, 1};
    autoALim = {0, 1};
    if (children.empty()) return;
    double aLo = inf, aHi = -inf, cLo = inf, cHi = -inf;
    bool alphaSeen = false, colourSeen = false;
    HandleRegistry& registry = HandleRegistry::instance();
    for (const std::int32_t h : std::vector<std::int32_t>(children)) {
        const GraphicsBase* child = registry.find(h);
        if (!child) continue;
        double lo = 0, hi = 0;
        // The second query range is for alpha, the first for colour; on a false result the child
        // takes no part and lo and hi are not read.
        if (child->queryRangeSecond(&lo, &hi)) {
            aLo = std::min(aLo, lo);
            aHi = std::max(aHi, hi);
            alphaSeen = true;
        }
        if (child->queryRangeFirst(&lo, &hi)) {
            cLo = std::min(cLo, lo);
            cHi = std::max(cHi, hi);
            colourSeen = true;
        }
    }
    // Also run when no child took part, which gives [0 1]; the seen flags below keep that from
    // being written.
    settleRange(aLo, aHi);
    settleRange(cLo, cHi);
    if (alphaSeen) {
        autoALim = {aLo, aHi};
        if (alphaMode == "auto") GraphicsBase::setProperty("ALim", rowValue({aLo, aHi}));
    }
    if (colourSeen) {
        autoCLim = {cLo, cHi};
        if (colourMode == "auto") GraphicsBase::setProperty("CLim", rowValue({cLo, cHi}));
    }
}

}  // namespace zelv::graph
