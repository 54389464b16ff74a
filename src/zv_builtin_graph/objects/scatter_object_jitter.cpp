/*
 * Turns the data and jitter settings of a scatter object into drawn positions and axis ranges.
 * updateJitter drives the work: it loads data, types and widths into the axis records, then either
 * rescales the old offsets or has computeJitterOffsets pick a density case, and at the end updates
 * positions and measures them. Density cases end in computeDensityJitter, which keeps an unscaled
 * base beside the offsets so that a later pass can reuse it. pointCount and the half widths must
 * be set before offsets are computed. Draws made through processUniform share the std::rand
 * sequence, so the order of calls affects the result.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <numeric>
#include <unordered_set>
#include <utility>

#include "objects/marker_objects.hpp"

namespace zelv::graph {

using marker::JitterAxis;

namespace {

const char* const dataNames[3] = {"XData", "YData", "ZData"};
const char* const widthNames[3] = {"XJitterWidth", "YJitterWidth", "ZJitterWidth"};
const char* const jitterNames[3] = {"XJitter", "YJitter", "ZJitter"};

// One value in 0..1 from the process-wide generator, in steps of 1/99.
double processUniform() { return static_cast<double>(std::rand() % 100) / 99.0; }

bool isRandom(const JitterAxis& a) { return a.type == "rand" || a.type == "randn"; }

void zeroOffsets(JitterAxis& a, std::size_t count) { a.offsets.assign(count, 0.0); }

// Offsets from the first n density base values.
void offsetsFromDensityBase(JitterAxis& a, std::size_t n) {
    // The base can hold more or fewer values than n, and the offsets get the smaller count. A base
    // value of 0.5 with a half width of 0.4 gives 0.2; the base itself stays unscaled, ready for
    // another width.
    const std::size_t m = std::min(n, a.densityBase.size());
    a.offsets.assign(m, 0.0);
    for (std::size_t i = 0; i < m; ++i) a.offsets[i] = a.densityBase[i] * a.halfWidth;
}

// True when every distinct value of the whole grouping data is carried by one of the first n
// points (a NaN never is).
bool groupsHaveMembers(const std::vector<double>& keys, std::size_t n) {
    for (double v : keys)
        if (std::isnan(v)) return false;
    if (n >= keys.size()) return true;
    // Reached only when there are more keys than points. For keys 1, 2, 1, 3 and n = 3 the set
    // holds 1 and 2, so the 3 in the tail has no member and the answer is false.
    const std::unordered_set<double> head(keys.begin(), keys.begin() + static_cast<long>(n));
    for (std::size_t i = n; i < keys.size(); ++i)
        if (!head.count(keys[i])) return false;
    return true;
}

}  // namespace

void ScatterObject::updateJitter() {
    for (int k = 0; k < 3; ++k) data_[k] = getDoubleVectorProperty(dataNames[k]);
    for (int k = 0; k < 3; ++k)
        if (jitter[k].dataChanged) marker::updateAxisSpacing(jitter[k], data_[k]);
    // Vectors of unequal length are cut to the shortest: 5 values in X and 3 in Y give 3 points. Z
    // counts only in 3D.
    std::size_t n = std::min(data_[0].size(), data_[1].size());
    if (threeDimensional) n = std::min(n, data_[2].size());
    pointCount = n;
    // Without points the method ends here, so offsets, ranges and keepJitterOnce stay as they
    // were.
    if (n == 0) return;
    for (int k = 0; k < 3; ++k) {
        jitter[k].type = getStringProperty(jitterNames[k]);
        // The width is a share of the data spacing, so the spacing must be refreshed first. A
        // width of 0.8 with a spacing of 3 gives a half width of 1.2.
        jitter[k].halfWidth = getDoubleProperty(widthNames[k]) * jitter[k].spacing * 0.5;
    }
    bool dataOrType = false;
    for (const JitterAxis& a : jitter) dataOrType = dataOrType || a.dataChanged || a.typeChanged;
    // When neither data nor type changed, the old offsets are rescaled instead of drawn again,
    // which would make the points jump.
    if (!dataOrType) {
        for (JitterAxis& a : jitter)
            if (a.widthChanged) marker::rescaleJitter(a);
    } else {
        int density = 0;
        for (int k = 0; k < (threeDimensional ? 3 : 2); ++k) density += jitter[k].type == "density" ? 1 : 0;
        // keepJitterOnce skips one recomputation and is used up here. A pass without a data or
        // type change does not reach this line and leaves it set.
        if (!keepJitterOnce) computeJitterOffsets(density);
        keepJitterOnce = false;
    }
    const int axes = threeDimensional ? 3 : 2;
    for (int k = 0; k < axes; ++k) marker::updatePositions(jitter[k], data_[k]);

    const double inf = std::numeric_limits<double>::infinity();
    for (int k = 0; k < axes; ++k) ranges[k] = {inf, -inf};
    std::size_t drawn = n;
    for (int k = 0; k < axes; ++k) drawn = std::min(drawn, jitter[k].positions.size());
    for (std::size_t i = 0; i < drawn; ++i) {
        bool finite = true;
        for (int k = 0; k < axes; ++k) finite = finite && std::isfinite(jitter[k].positions[i]);
        // One non-finite coordinate drops the point from the range of each axis: a point with NaN
        // in Y does not widen the X range either.
        if (!finite) continue;
        for (int k = 0; k < axes; ++k) {
            ranges[k].first = std::min(ranges[k].first, jitter[k].positions[i]);
            ranges[k].second = std::max(ranges[k].second, jitter[k].positions[i]);
        }
    }
    bool known = true;
    // A lower end still at infinity means that no finite point was found, and rangeFromData then
    // keeps its value.
    for (int k = 0; k < axes; ++k) known = known && std::isfinite(ranges[k].first);
    if (known) rangeFromData = false;
}

void ScatterObject::randomJitter() {
    std::vector<JitterAxis*> list{&jitter[0], &jitter[1]};
    if (threeDimensional) list.push_back(&jitter[2]);
    marker::computeRandomJitter(list, pointCount, processUniform);
}

void ScatterObject::computeJitterOffsets(int densityAxes) {
    JitterAxis &x = jitter[0], &y = jitter[1], &z = jitter[2];
    const bool d[3] = {x.type == "density", y.type == "density", threeDimensional && z.type == "density"};
    const std::size_t n = pointCount;
    // The axes that are neither density nor random lose their offsets, the random ones draw.
    auto othersRandomOrNone = [&](int skip) {
        for (int k = 0; k < (threeDimensional ? 3 : 2); ++k)
            if (k != skip && jitter[k].type == "none") jitter[k].offsets.clear();
        randomJitter();
    };
    if (densityAxes == 0) {
        othersRandomOrNone(-1);
        return;
    }
    if (densityAxes == 1) {
        const int a = d[0] ? 0 : d[1] ? 1 : 2;
        if (!threeDimensional) {
            // The random axes draw before the density axis. Both use the same generator, so
            // swapping these calls would change the offsets obtained from a given seed.
            othersRandomOrNone(a);
            densityAxis(a, a == 0 ? "YData" : "XData", a);
            return;
        }
        const int o1 = a == 0 ? 1 : 0, o2 = a == 2 ? 1 : 2;
        if (isRandom(jitter[o1]) || isRandom(jitter[o2])) {
            othersRandomOrNone(a);
        } else {
            zeroOffsets(jitter[o1], data_[o1].size());
            zeroOffsets(jitter[o2], data_[o2].size());
        }
        densityAxis(a, dataNames[a], a);
        return;
    }
    if (d[0] && d[1]) {
        if (!threeDimensional) {
            // Density on both axes of a flat scatter has nothing to measure along.
            x.offsets.clear();
            y.offsets.clear();
            return;
        }
        // The stored bases depend on all three vectors: X and Y form the groups, Z is measured. A
        // change in one of them, another reference or a base shorter than n forces new draws.
        const bool reuse = !x.dataChanged && !y.dataChanged && !z.dataChanged &&
                           (!x.typeChanged || !x.densityBase.empty()) && (!y.typeChanged || !y.densityBase.empty()) &&
                           x.densityReference == "ZData" && y.densityReference == "ZData" &&
                           x.densityBase.size() >= n && y.densityBase.size() >= n;
        if (reuse) {
            if (x.typeChanged || x.widthChanged) offsetsFromDensityBase(x, n);
            if (y.typeChanged || y.widthChanged) offsetsFromDensityBase(y, n);
        } else {
            x.densityReference = y.densityReference = "ZData";
            computeDensityJitter(3);
        }
        if (isRandom(z))
            randomJitter();
        else
            z.offsets.clear();
        return;
    }
    // Z with X (mode 4, measured along Y) or with Y (mode 5, measured along X).
    const int with = d[0] ? 0 : 1, other = d[0] ? 1 : 0;
    JitterAxis& w = jitter[with];
    JitterAxis& o = jitter[other];
    if (!isRandom(o)) {
        zeroOffsets(w, data_[with].size());
        zeroOffsets(z, data_[2].size());
        o.offsets.clear();
        return;
    }
    randomJitter();
    zeroOffsets(w, data_[with].size());
    const char* reference = dataNames[other];
    const bool reuse = !o.dataChanged && !z.dataChanged && (!z.typeChanged || !z.densityBase.empty()) &&
                       z.densityReference == reference && z.densityBase.size() >= n;
    if (reuse) {
        if (z.widthChanged) offsetsFromDensityBase(z, n);
    } else {
        z.densityReference = reference;
        computeDensityJitter(d[0] ? 4 : 5);
    }
}

void ScatterObject::densityAxis(int axis, const char* reference, int mode) {
    JitterAxis& a = jitter[axis];
    bool reuse = !a.dataChanged && (!a.typeChanged || !a.densityBase.empty()) && a.densityReference == reference &&
                 a.densityBase.size() >= pointCount;
    // In 2D the density is measured along the other axis, so new data there makes the base stale
    // even when this axis did not change.
    if (!threeDimensional) reuse = reuse && !jitter[axis == 0 ? 1 : 0].dataChanged;
    if (reuse) {
        offsetsFromDensityBase(a, pointCount);
        return;
    }
    a.densityReference = reference;
    computeDensityJitter(mode);
}

void ScatterObject::computeDensityJitter(int mode) {
    const std::size_t n = pointCount;
    // The tables are indexed by mode. Mode 4, for example, writes Z (2) and measures along Y (1);
    // mode 3 names X here, and the loop below adds Y.
    static const int writtenAxis[6] = {0, 1, 2, 0, 2, 2};
    static const int measured2d[6] = {1, 0, 2, 2, 1, 0};
    static const int measured3d[6] = {0, 1, 2, 2, 1, 0};
    const int w = writtenAxis[mode];
    const std::vector<double>& v = data_[threeDimensional ? measured3d[mode] : measured2d[mode]];
    // Zeros go in first so that the early returns below leave n zero offsets instead of those of
    // an earlier pass. Outside mode 3 the list names one axis twice, which merely repeats the
    // fill.
    for (int k : {w, mode == 3 ? 1 : w}) {
        jitter[k].densityBase.assign(n, 0.0);
        jitter[k].offsets.assign(n, 0.0);
    }
    if (mode != 3) {
        const std::vector<double>& keys = data_[w];
        if (!groupsHaveMembers(keys, n) || v.size() < n) return;
        JitterAxis& a = jitter[w];
        a.densityBase = marker::densityJitterBase(keys, v, n, sparsePointRule, processUniform);
        if (a.densityBase.size() < n) a.densityBase.resize(n, 0.0);
        for (std::size_t i = 0; i < n; ++i) a.offsets[i] = a.densityBase[i] * a.halfWidth;
        return;
    }
    // Pairs of X and Y, numbered in order of first appearance; a NaN pair has no members.
    if (v.size() < n) return;
    std::map<std::pair<double, double>, double> ids;
    std::vector<double> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double px = data_[0][i], py = data_[1][i];
        // NaN has to be caught before it becomes a key, since it breaks the ordering std::map
        // relies on.
        if (std::isnan(px) || std::isnan(py)) return;
        // emplace keeps an existing entry, and size() is read before the insertion, so the pairs
        // (1,2), (3,4), (1,2) get the keys 0, 1, 0.
        keys[i] = ids.emplace(std::make_pair(px, py), static_cast<double>(ids.size())).first->second;
    }
    // Densities alone (each draw 1), then two draws per member in group order.
    const std::vector<double> density = marker::densityJitterBase(keys, v, n, sparsePointRule, [] { return 1.0; });
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stability keeps the data order inside a group: keys 0, 1, 0 are visited as points 0, 2, 1.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    JitterAxis &x = jitter[0], &y = jitter[1];
    for (std::size_t i : order) {
        const double u = processUniform(), u2 = processUniform();
        // 2u - 1 maps 0..1 to -1..1, so draws of 0 and 1 move the point by its full density to
        // opposite sides.
        x.densityBase[i] = (2 * u - 1) * density[i];
        y.densityBase[i] = (2 * u2 - 1) * density[i];
        x.offsets[i] = x.densityBase[i] * x.halfWidth;
        y.offsets[i] = y.densityBase[i] * y.halfWidth;
    }
}

}  // namespace zelv::graph
