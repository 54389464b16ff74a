#pragma once
// Where a height level crosses one edge of a grid cell: the cut shared by the contour passes of
// contour plots and surfaces.
#include <cmath>

#include "objects/axes.hpp"

namespace zelv::graph {

// The point of edge a-b at height `level`, placed at height `z`. The edge is cut when level lies
// between the two ends' heights, ends included; a NaN at a defers to b's height, a NaN at b
// fails. An edge whose two ends both equal the level gives no point, nor does a cut whose
// position the ends cannot fix (opposite infinite heights).
inline bool cutEdgeAtLevel(const Point3& a, const Point3& b, double level, double z, Point3& out) {
    const double lo = a.z < b.z ? a.z : b.z, hi = a.z > b.z ? a.z : b.z;
    if (!(level >= lo && level <= hi) || a.z == b.z) return false;
    if (level == b.z) {
        out = {b.x, b.y, z};
        return true;
    }
    const double t = (level - b.z) / (a.z - b.z);
    if (std::isnan(t)) return false;
    out = {b.x + (a.x - b.x) * t, b.y + (a.y - b.y) * t, z};
    return true;
}

}  // namespace zelv::graph
