// The "Bubblechart" draw handler: filled circles at the bubble positions, sized through the axes'
// bubble limits and size range.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "objects/axes.hpp"
#include "objects/marker_objects.hpp"
#include "objects/marker_values.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/bubble_series.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

namespace {

// One value, or one per bubble; anything else becomes `fallback`.
value_ptr perBubble(const value_ptr& v, std::size_t n, double fallback) {
    // Text passes through unchanged, since only numeric values can disagree with the bubble count.
    if (marker::isTextValue(v)) return v;
    const std::size_t k = marker::numbersIn(v).size();
    return k == 1 || k == n ? v : marker::scalarValue(fallback);
}

// Turns the chart's data into points and its line style into a marker style, then hands both to
// the renderer. For a polar chart, a point holds the angle in x and the radius in y, and
// drawPolarMarkers does the mapping.
void drawBubblesOn(OpenglRender& render, GraphicsBase* object) {
    const auto* b = dynamic_cast<const BubbleChartObject*>(object);
    if (!b || equalsIgnoringCase(b->getStringProperty("Visible"), "off")) return;
    const std::vector<double> x = b->getDoubleVectorProperty(b->cartesian ? "XData" : "ThetaData"),
                              y = b->getDoubleVectorProperty(b->cartesian ? "YData" : "RData"),
                              z = b->threeDimensional ? b->getDoubleVectorProperty("ZData") : std::vector<double>{};
    // Entries without a partner in the other vectors are dropped, so 5 x values with 4 y values
    // draw 4 bubbles.
    std::size_t n = std::min(x.size(), y.size());
    if (b->threeDimensional) n = std::min(n, z.size());
    if (n == 0) return;
    std::vector<Point3> points(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (!b->cartesian && y[i] < 0)
            points[i] = {x[i] + std::numbers::pi, -y[i], 0};  // a negative radius lies on the opposite ray
        else
            points[i] = {x[i], y[i], b->threeDimensional ? z[i] : 0.0};
    }
    const DrawRecord record = b->lineStyleRecord();
    MarkerDrawStyle style;
    // n must be final here. Ten sizes for nine remaining points match neither 1 nor n, so every
    // bubble gets size 3.
    style.markerSize = perBubble(record.style.markerSize, n, 3);
    style.lineWidth = record.style.edgeWidth;
    style.marker = record.style.marker;
    style.edgeColor = record.style.edgeColor;
    style.faceColor = record.style.faceColor;
    style.edgeAlpha = perBubble(record.style.edgeAlpha, n, 1);
    style.faceAlpha = perBubble(record.style.faceAlpha, n, 0.6);
    style.circleTolerance = bubbleRimTolerance;
    const bool clip = !equalsIgnoringCase(b->getStringProperty("Clipping"), "off");
    if (b->cartesian)
        render.drawMarkers(points, style, clip, true);
    else
        render.drawPolarMarkers(points, style, clip, true);
}

void drawBubbles(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawBubblesOn(*render, object);
}

// Smallest and largest finite value; false when there is none.
bool finiteRange(const std::vector<double>& v, double& lo, double& hi) {
    // Starting from a reversed range makes the closing lo <= hi false when no value was finite.
    // NaN and infinities are skipped, so they cannot stretch the axis.
    lo = INFINITY;
    hi = -INFINITY;
    for (double d : v)
        if (std::isfinite(d)) {
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
    return lo <= hi;
}

const TypeHandlerRow bubbleTypeHandlers[] = {{"Bubblechart", &drawBubbles, &bubbleChartsChanged},
                                             {"Bubblechart3", &drawBubbles, &bubbleChartsChanged}};
// The comma expression runs the registration during static initialisation. The table must stay
// above this line, because objects in one source file are initialised in order of definition.
const int bubbleTypeHandlersEntered = (registerTypeHandlers(bubbleTypeHandlers), 0);

}  // namespace

namespace bubbleargs {

std::pair<double, double> widenForBubble(double lo, double hi, double axisPixels, double diameterPixels) {
    // The comparisons are negated so that NaN sizes also leave the range unwidened, as do a
    // missing axis length and a bubble as wide as the axis. Past this test the divisor below is
    // positive.
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(axisPixels > diameterPixels) || !(diameterPixels > 0))
        return {lo, hi};
    // The pad is one radius in data units, measured on the widened scale. For 0 to 10 on 500
    // pixels with diameter 100 it is 50 * 10 / 400 = 1.25; the new span of 12.5 gives 40 pixels
    // per unit, so 1.25 units are exactly 50 pixels.
    const double pad = diameterPixels / 2 * (hi - lo) / (axisPixels - diameterPixels);
    return {lo - pad, hi + pad};
}

}  // namespace bubbleargs

// Recomputes the data ranges of Cartesian bubble charts so that the largest bubble fits inside the
// axes at the extreme points. Polar charts are skipped and keep their ranges.
void bubbleChartsChanged(const std::vector<GraphicsBase*>& objects, const std::unordered_map<std::string, value_ptr>&) {
    for (GraphicsBase* o : objects) {
        auto* b = dynamic_cast<BubbleChartObject*>(o);
        if (!b || !b->cartesian) continue;
        const auto* axes = dynamic_cast<const Axes*>(marker::parentAxisOf(*b));
        const std::vector<double>& sizes = axes ? axes->bubbleSizeRangeValues() : std::vector<double>{};
        // The upper size limit is in points, hence the division by 72. A diameter of 0 makes
        // widenForBubble return the plain data range.
        const double diameter = sizes.size() == 2 ? sizes[1] * screenDpi(false, true) / 72 : 0;
        static const char* const names[3] = {"XData", "YData", "ZData"};
        for (int k = 0; k < (b->threeDimensional ? 3 : 2); ++k) {
            double lo, hi;
            if (!finiteRange(b->getDoubleVectorProperty(names[k]), lo, hi)) {
                // A reversed infinite range stands for "no data", so that taking a minimum and
                // maximum over several ranges is unaffected by it.
                b->ranges[k] = {INFINITY, -INFINITY};
                continue;
            }
            // Elements 2 and 3 of the plot box supply the pixel lengths for X and Y. Z gets 0 and
            // therefore stays unwidened.
            const double pixels = axes && k < 2 ? axes->plotBoxRect[k + 2] : 0;
            b->ranges[k] = bubbleargs::widenForBubble(lo, hi, pixels, diameter);
        }
        if (!b->threeDimensional) b->ranges[2] = {INFINITY, -INFINITY};
        b->rangeFromData = false;
    }
}

}  // namespace zelv::graph
