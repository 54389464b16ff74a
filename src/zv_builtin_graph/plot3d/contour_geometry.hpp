#pragma once
// Contour levels and geometry as functions of the grid alone: the level choice, the cut points of
// each cell (segments), the part of each cell between the lowest height and a level (fill
// polygons), the joined lines and the contour matrix.
#include <cstddef>
#include <span>
#include <vector>

#include "objects/contour_object.hpp"

namespace zelv::graph {

// Row-major grid: point (r, c) is element r * cols + c of x, y and z.
struct ContourGrid {
    long rows = 0, cols = 0;
    std::vector<double> x, y, z;
    Point3 at(long r, long c) const {
        const std::size_t k = static_cast<std::size_t>(r * cols + c);
        return {x[k], y[k], z[k]};
    }
};

// The smallest and largest finite height; false without any.
bool finiteHeightRange(std::span<const double> z, double& zmin, double& zmax);

// `count` levels from zmin upward by `step`, each the previous one plus the step (so rounding
// accumulates); the count is the integer part of (zmax - zmin) / step, none when that is not a
// finite number (constant data give 0 / 0).
std::vector<double> steppedLevels(double zmin, double zmax, double step);
// The levels of a scalar count n: the integer part w of n levels spaced (zmax - zmin) / n from
// zmin, the last one at most zmax; none for w = 0. n must be finite and above -1.
std::vector<double> countedLevels(double n, double zmin, double zmax);

// The cut points of a cell (corners bl, br, tr, tl) at `level`, on the edges left, right,
// bottom, top in that order, placed at height z; returns how many were written.
int cellLevelCuts(const Point3 corners[4], double level, double z, Point3 out[4]);

// The part of the cell where zmin <= height <= level, at height zloc: the whole cell, or the
// corners and cuts within the band ordered by their angle seen from the second-to-last of them;
// returns how many points were written (up to 12), 0 for none.
int cellFillPolygon(const Point3 corners[4], double level, double zmin, double zloc, Point3 out[12]);

struct ContourGeometry {
    ContourPieces segments;  // per level in list order, per cell in row order
    ContourPieces fills;
    ContourLineMap lines;    // joined, ascending by level, each level once
};

// Every level in list order over every cell; cut points at their level (levelHeights) or at
// zloc. Without wantFills no fill polygon is traced.
//
// The fill polygons of one plane overlap (each reaches down to the lowest height), and the first
// level in list order that covers a point is the one shown there; so once a level covers a cell
// whole, the later levels' polygons of that cell, which could never show, are left out.
ContourGeometry traceContours(const ContourGrid& grid, const std::vector<double>& levels, double zmin, double zloc,
                              bool levelHeights, bool wantFills);

// The fill polygons alone, as traceContours makes them.
ContourPieces traceFills(const ContourGrid& grid, const std::vector<double>& levels, double zmin, double zloc);

// The 2-by-N contour matrix, column-major: per level ascending a header [level; point count],
// then every point of its lines.
std::vector<double> contourMatrixColumns(const ContourLineMap& lines, long& columns);

}  // namespace zelv::graph
