// The contour under a surfc or meshc surface: its automatic levels, and the level cuts and band
// polygons of every grid cell, all in one horizontal plane.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/contour_object.hpp"
#include "objects/surface_object.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plot3d/surfaces3d.hpp"
#include "plotting/format_text.hpp"
#include "plotting/name_value.hpp"

namespace zelv::graph {

namespace {

// Comparing a magnitude with this limit rejects infinities and NaN in one test, since a comparison
// with NaN is false.
constexpr double largestFinite = std::numeric_limits<double>::max();

bool finiteRangeOf(const std::vector<double>& values, double& lo, double& hi) {
    // The bounds start crossed, so if no value is finite they stay crossed and the result is
    // false; lo and hi are then unusable as a range.
    lo = std::numeric_limits<double>::infinity();
    hi = -lo;
    for (double v : values)
        if (std::fabs(v) <= largestFinite) lo = std::min(lo, v), hi = std::max(hi, v);
    return lo <= hi;
}

// Corners of a cell: bottom left, bottom right, top left, top right.
struct Cell {
    Point3 bl, br, tl, tr;
};

// Adds at most one point, by linear interpolation along the edge. From z = 1 to z = 3 a level of
// 2.5 gives t = 0.75. The point gets the plane height h in place of the level.
void cutEdge(const Point3& a, const Point3& b, double level, double h, ContourPoints& out) {
    if (!(std::min(a.z, b.z) <= level && level <= std::max(a.z, b.z))) return;
    // An edge lying on the level gives its corners through the edges that meet there.
    if (a.z == b.z) return;
    const double t = (level - a.z) / (b.z - a.z);
    out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), h});
}

// Left, right, bottom, top.
ContourPoints cellLevelCuts(const Cell& c, double level, double h) {
    // The order matters to the callers, which join the cuts two by two. A cell crossed on all four
    // edges therefore gives a left-right and a bottom-top segment. A level passing exactly through
    // a corner can give that corner twice, once for each edge meeting there.
    ContourPoints out;
    cutEdge(c.bl, c.tl, level, h, out);
    cutEdge(c.br, c.tr, level, h, out);
    cutEdge(c.bl, c.br, level, h, out);
    cutEdge(c.tl, c.tr, level, h, out);
    return out;
}

// True when the first and last cut coincide, as when the level only touches one corner of the
// cell. An empty list is not degenerate.
bool degenerate(const ContourPoints& p) {
    return !p.empty() && p.front().x == p.back().x && p.front().y == p.back().y && p.front().z == p.back().z;
}

// The points ordered by the angle each makes at the second-to-last point with the direction to
// the last one; the reference point itself goes first.
void orderByAngle(ContourPoints& pts) {
    if (pts.size() < 3) return;
    // Copies, because pts is overwritten at the end.
    const Point3 o = pts[pts.size() - 2], last = pts.back();
    const double dx = last.x - o.x, dy = last.y - o.y;
    const double dl = std::hypot(dx, dy);
    std::vector<std::pair<double, Point3>> keyed;
    keyed.reserve(pts.size());
    for (const Point3& p : pts) {
        const double px = p.x - o.x, py = p.y - o.y, pl = std::hypot(px, py);
        // Real angles run from 0 to pi, so -1 puts the reference point and its duplicates in
        // front. If the last two points coincide there is no direction, each point keeps -1, and
        // the stable sort leaves the order as it was.
        double angle = -1;
        // Rounding can push the cosine just past 1, where acos gives NaN and the sort would lose
        // its ordering; the clamp prevents that.
        if (pl > 0 && dl > 0) angle = std::acos(std::clamp((px * dx + py * dy) / (pl * dl), -1.0, 1.0));
        keyed.emplace_back(angle, p);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 0; k < pts.size(); ++k) pts[k] = keyed[k].second;
}

void clearGeometry(ContourObject& contour) {
    contour.cellSegments = {};
    contour.fillPolygons = {};
    contour.fillsTraced = true;
    contour.contourLines.clear();
}

}  // namespace

// Stores the data on the contour and, while the level list is automatic, computes the list.
// buildSurfaceContours reads these properties back, so it has to run afterwards.
void computeContourLevels(const NameValueMap& record, ContourObject& contour) {
    contour.setProperty("XData", record.find("XData"));
    contour.setProperty("YData", record.find("YData"));
    const value_ptr z = record.find("ZData");
    contour.GraphicsBase::setProperty("ZData", z);
    if (!z || numelOf(*z) == 0) return;
    double lo, hi;
    const bool any = finiteRangeOf(realElements(*z), lo, hi);
    if (contour.getStringProperty("LevelListMode") != "auto") return;
    const double range = hi - lo;
    double step;
    if (contour.getStringProperty("LevelStepMode") == "auto") {
        // With z from 0 to 14 the step is 2 and the levels are 2, 4, up to 14. A step set by the
        // caller, say 4 on a range from 0 to 10, gives 4 and 8.
        step = range / 7;
        if (any) contour.GraphicsBase::setProperty("LevelStep", makeScalarValue(step));
    } else {
        step = contour.getDoubleProperty("LevelStep");
    }
    // Constant data, or none that is finite, has no level between its ends.
    std::vector<double> levels;
    const double count = any && step > 0 ? std::floor(range / step) : 0;
    // A range that overflows to infinity makes the quotient NaN, and a very small step can make it
    // infinite; both leave the list empty.
    if (std::isfinite(count) && count > 0) {
        double level = lo;
        for (long k = 0; k < static_cast<long>(count); ++k) levels.push_back(level += step);
    }
    contour.GraphicsBase::setProperty("LevelList", makeColumnsMatrixValue(levels));
}

void buildSurfaceContours(ContourObject& contour) {
    const value_ptr z = contour.getPropertyValue("ZData");
    if (!z || numelOf(*z) == 0) return;
    GridRows xg, yg, zg;
    mergeVertexRows(contour.getPropertyValue("XData"), contour.getPropertyValue("YData"), z, xg, yg, zg);
    // Old pieces are dropped before the checks that follow, so flat or unusable data leaves an
    // empty contour and not the previous drawing.
    clearGeometry(contour);
    if (zg.empty() || xg.size() != zg.size() || yg.size() != zg.size()) return;
    std::vector<double> all;
    for (const auto& row : zg) all.insert(all.end(), row.begin(), row.end());
    double zmin, zmax;
    if (!finiteRangeOf(all, zmin, zmax) || zmin == zmax) return;
    double h;
    const value_ptr location = contour.getPropertyValue("ZLocation");
    // The word zmin selects the lowest data value and any other text the highest. A number is used
    // directly, and a missing or empty location means the lowest value.
    if (location && isTextScalar(*location) && location->type() != ZA_DOUBLE)
        h = lowerAscii(textOf(*location).value_or("")) == "zmin" ? zmin : zmax;
    else
        h = location ? numbersOf(*location).empty() ? zmin : numbersOf(*location)[0] : zmin;

    // Each level closes the band that began at the one before it. For data from 1 to 5 and levels
    // 2 and 4 the sequence is 1, 2, 4, 5, with the bands 1-1, 1-2, 2-4 and 4-5.
    std::vector<double> sequence{zmin};
    for (double v : contour.getDoubleVectorProperty("LevelList")) sequence.push_back(v);
    sequence.push_back(zmax);

    const std::size_t m = zg.size(), n = zg[0].size();
    const auto P = [&](std::size_t i, std::size_t j) { return Point3{xg[i][j], yg[i][j], zg[i][j]}; };
    ContourLineMap segments;
    double previous = zmin;
    for (double level : sequence) {
        std::vector<ContourPoints> levelSegments;
        for (std::size_t i = 0; i + 1 < m; ++i)
            for (std::size_t j = 0; j + 1 < n; ++j) {
                const Cell c{P(i, j), P(i, j + 1), P(i + 1, j), P(i + 1, j + 1)};
                const ContourPoints cuts = cellLevelCuts(c, level, h);
                if (!cuts.empty()) {
                    contour.cellSegments.add(level, cuts.data(), cuts.size());
                    for (std::size_t k = 0; k + 1 < cuts.size(); k += 2) levelSegments.push_back({cuts[k], cuts[k + 1]});
                }
                const auto within = [&](const Point3& p) { return previous <= p.z && p.z <= level; };
                ContourPoints polygon;
                if (within(c.bl) && within(c.br) && within(c.tr) && within(c.tl)) {
                    polygon = {c.bl, c.br, c.tr, c.tl};
                } else {
                    // A cell partly inside the band contributes its corners in the band plus the
                    // cuts at both band limits. The points are collected unsorted and put in
                    // outline order afterwards.
                    for (const Point3& p : {c.bl, c.br, c.tr, c.tl})
                        if (within(p)) polygon.push_back(p);
                    const ContourPoints below = cellLevelCuts(c, previous, h);
                    // orderByAngle measures from the last two points, so the pair added last must
                    // not collapse to one point. The lower cuts normally go last; they go first
                    // when they are degenerate and the upper ones are not.
                    const bool levelFirst = degenerate(cuts) || below.empty() || !degenerate(below);
                    const ContourPoints& a = levelFirst ? cuts : below;
                    const ContourPoints& b = levelFirst ? below : cuts;
                    polygon.insert(polygon.end(), a.begin(), a.end());
                    polygon.insert(polygon.end(), b.begin(), b.end());
                    orderByAngle(polygon);
                }
                // Flattening waits until here because the band test needs the real z of the
                // corners; the ordering uses x and y alone.
                for (Point3& p : polygon) p.z = h;
                if (!polygon.empty()) contour.fillPolygons.add(level, polygon.data(), polygon.size());
            }
        segments.emplace(level, std::move(levelSegments));
        previous = level;
    }
    contour.contourLines = joinContourSegments(segments);
}

// Rebuilds the geometry from the properties as they now stand. The level list is used as stored
// and not computed again.
void updateSurfContours(const std::vector<GraphicsBase*>& objects, const std::unordered_map<std::string, value_ptr>&) {
    for (GraphicsBase* object : objects)
        if (auto* contour = dynamic_cast<ContourObject*>(object); contour && contour->typeName == "Contour")
            buildSurfaceContours(*contour);
}

}  // namespace zelv::graph
