#pragma once
// Joining the traced segments of each contour level into chains of connected segments.
#include <map>
#include <vector>

#include "objects/axes.hpp"

namespace zelv::graph {

using ContourPoints = std::vector<Point3>;
// Level -> point lists: two-point segments on input, chains on output.
using ContourLineMap = std::map<double, std::vector<ContourPoints>>;

// Per level: each chain grows from its lowest unused segment by the lowest-index segment that
// touches its last segment, searching on from the last one taken and then from the start;
// afterwards chains that share any point are merged, pass by pass, until none do. Points are
// equal when their coordinates are (a NaN coordinate never is); segments are never reversed.
// Levels without segments are left out. Segment ends are indexed by coordinates, so a level of
// n segments costs O(n log n) when few segments share a point.
ContourLineMap joinContourSegments(const ContourLineMap& levels);

}  // namespace zelv::graph
