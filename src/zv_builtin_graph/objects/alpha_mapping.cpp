/*
 * Turns alpha data into opacities by one of three rules: clamp the value, use it as an entry
 * number of the Alphamap, or scale it between the alpha limits into the map. mapAlphaData gathers
 * data, map and limits, then handles a single value apart from a matrix. A single value fills the
 * whole output, while a matrix is written over the area that both matrices share.
 */
#include "objects/alpha_mapping.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"

namespace zelv::graph {

namespace {

// The Alphamap of the axes, or of its figure when the axes hold none.
std::vector<double> alphamapOf(const GraphicsBase* parent) {
    if (!parent) return {};
    value_ptr map = parent->getPropertyValue("Alphamap");
    if (!map)
        if (const GraphicsBase* figure = HandleRegistry::instance().findFigure(figureOf(parent->handle)))
            map = figure->getPropertyValue("Alphamap");
    return map ? numbersOf(*map) : std::vector<double>{};
}

// Entry numbers count from 1 and fractions are cut: 2.7 reads the second entry. Anything not above
// 1, NaN included, reads the first, and numbers beyond the map read the last.
double directLookup(const std::vector<double>& map, double v) {
    const std::size_t n = map.size();
    if (n == 0) return 1;
    if (v > static_cast<double>(n)) return map.back();
    if (v > 1) return map[static_cast<std::size_t>(std::trunc(v)) - 1];
    return map.front();
}

}  // namespace

void mapAlphaData(const GraphicsBase& object, matrix<double>& alpha) {
    const value_ptr source = object.getPropertyValue(object.typeName == "Patch" ? "FaceVertexAlphaData" : "AlphaData");
    if (!source || !source->has_payload()) return;
    const std::vector<double> data = numbersOf(*source);
    if (data.empty()) return;
    const std::string mapping = lowerAscii(object.getStringProperty("AlphaDataMapping"));
    const GraphicsBase* parent = HandleRegistry::instance().find(object.parent);
    const std::vector<double> map = alphamapOf(parent);
    // Dimensions after the first are folded into the columns; the floor of 1 keeps an empty output
    // from dividing by zero.
    const long outRows = alpha.rows(), outCols = alpha.size() / std::max<long>(1, alpha.rows());

    if (data.size() == 1) {
        const double v = data.front();
        double p = v;
        // Under "scaled" one value has no spread to be placed in and gets 0.5 whatever the limits.
        // A NaN under "none" stays NaN here, whereas the element loop below turns it into 0. An
        // unknown mapping passes the value through.
        if (mapping == "none")
            p = std::isnan(v) ? v : v > 1 ? 1.0 : std::max(0.0, v);
        else if (mapping == "direct")
            p = directLookup(map, v);
        else if (mapping == "scaled")
            p = 0.5;
        for (long k = 0; k < alpha.size(); ++k) alpha(k) = p;
        return;
    }

    int rule = mapping == "none" ? 0 : mapping == "direct" ? 1 : mapping == "scaled" ? 2 : -1;
    if (rule < 0) return;
    double lo = 0, hi = 1;
    if (rule == 2) {
        // With no parent, or one that is not an Axis, the cast gives null and the limits stay 0 to
        // 1.
        const Axis* axes = dynamic_cast<const Axis*>(parent);
        const std::vector<double> lim = axes ? axes->effectiveALim() : std::vector<double>{};
        if (lim.size() >= 2) lo = lim[0], hi = lim[1];
    }
    const std::vector<long> dims = valueDims(*source);
    const long rows = dims.empty() ? 0 : dims[0];
    const long cols = rows > 0 ? static_cast<long>(data.size()) / rows : 0;
    const long r = std::min(rows, outRows), c = std::min(cols, outCols);
    const std::size_t n = map.size();
    const double width = hi - lo;
    for (long j = 0; j < c; ++j)
        for (long i = 0; i < r; ++i) {
            const double v = data[static_cast<std::size_t>(i + j * rows)];
            double p;
            if (rule == 0) {
                p = std::isnan(v) || v < 0 ? 0.0 : std::min(1.0, v);
            } else if (rule == 1) {
                p = directLookup(map, v);
            } else if (n == 0 || std::isnan(v)) {
                p = 1;
            } else if (v <= lo) {
                p = map.front();
            } else if (v >= hi) {
                p = map.back();
            } else {
                // Here lo < v < hi, so width is positive. With limits 0 to 1 and 64 entries, 0.5
                // reads index 32; the min catches a quotient that rounds up to n.
                const double k = std::floor((v - lo) / width * static_cast<double>(n));
                p = map[std::min(n - 1, static_cast<std::size_t>(std::max(0.0, k)))];
            }
            alpha(i + j * outRows) = p;
        }
}

}  // namespace zelv::graph
