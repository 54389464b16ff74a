/*
 * Turns a height grid into contour levels, cut segments, fill polygons, joined lines and the
 * contour matrix. Tracing splits the cell rows into bands, walks each band cell by cell, and
 * stores the pieces per band and per level; afterwards the bands are strung together level by
 * level. Worker threads share the grid read-only and write to separate band entries, so no lock is
 * needed. In traceContours the line input has to be copied out of the bands before they are
 * concatenated, because concatenation empties them.
 */
#include "plot3d/contour_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <thread>

#include "objects/contour_join.hpp"
#include "objects/level_cut.hpp"

namespace zelv::graph {

namespace {

// The order runs around the cell and matches the corner arrays built in forEachCell, so a whole
// cell copied in index order is already a closed outline.
enum Corner { BL = 0, BR = 1, TR = 2, TL = 3 };
// Edges as (A, B) corner pairs: left, right, bottom, top.
constexpr int edgeEnds[4][2] = {{TL, BL}, {TR, BR}, {BR, BL}, {TR, TL}};

// Both ends count as inside, and a NaN height is outside because its comparisons are false.
bool inBand(double z, double lo, double hi) { return z >= lo && z <= hi; }

// A zero-length vector gives 0 / 0 and so NaN, which cellFillPolygon tests for.
double angleBetween(const Point3& u, const Point3& v) {
    const double lu = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z), lv = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return std::acos((u.x * v.x + u.y * v.y + u.z * v.z) / (lu * lv));
}

}  // namespace

bool finiteHeightRange(std::span<const double> z, double& zmin, double& zmax) {
    zmin = std::numeric_limits<double>::infinity();
    // Starting from an inverted range lets the first finite value set both ends. With no finite
    // value the range stays inverted, so callers must look at the result first.
    zmax = -zmin;
    bool any = false;
    for (double v : z)
        if (std::isfinite(v)) {
            zmin = std::min(zmin, v), zmax = std::max(zmax, v);
            any = true;
        }
    return any;
}

// zmin itself is not a level: heights 0 to 10 with step 3 give q = 3.33, hence the three levels 3,
// 6 and 9.
std::vector<double> steppedLevels(double zmin, double zmax, double step) {
    const double q = (zmax - zmin) / step;
    std::vector<double> levels;
    // Covers a zero step (infinite or NaN quotient), a negative step and a step larger than the
    // range, before the cast to an unsigned count.
    if (!std::isfinite(q) || q < 1) return levels;
    const auto count = static_cast<std::size_t>(q);
    levels.reserve(count);
    double level = zmin;
    for (std::size_t k = 0; k < count; ++k) levels.push_back(level += step);
    return levels;
}

std::vector<double> countedLevels(double n, double zmin, double zmax) {
    std::vector<double> levels;
    const double w = std::trunc(n);
    // Written as a negation so that a NaN count also ends here with no levels.
    if (!(w >= 1)) return levels;
    // The spacing divides by n itself, not by its integer part: n = 2.5 over 0 to 10 gives d = 4
    // and the levels 4 and 8.
    const double d = (zmax - zmin) / n;
    if (w == 1) {
        levels.push_back(zmin + d);
    } else {
        const auto count = static_cast<std::size_t>(w);
        levels.reserve(count);
        double level = zmin;
        for (std::size_t k = 0; k < count; ++k) levels.push_back(level += d);
    }
    // Adding d repeatedly can round the last level slightly past zmax, where it would miss the
    // highest point. The list has at least one element here because w >= 1.
    levels.back() = std::min(zmax, levels.back());
    return levels;
}

// The count moves on when an edge reports a cut, so the next edge reuses the slot of one that did
// not. At most three cuts precede the last edge, which keeps out[n] within four.
int cellLevelCuts(const Point3 corners[4], double level, double z, Point3 out[4]) {
    int n = 0;
    for (const auto& e : edgeEnds)
        if (cutEdgeAtLevel(corners[e[0]], corners[e[1]], level, z, out[n])) ++n;
    return n;
}

int cellFillPolygon(const Point3 corners[4], double level, double zmin, double zloc, Point3 out[12]) {
    if (inBand(corners[BL].z, zmin, level) && inBand(corners[BR].z, zmin, level) &&
        inBand(corners[TR].z, zmin, level) && inBand(corners[TL].z, zmin, level)) {
        for (int k = 0; k < 4; ++k) out[k] = {corners[k].x, corners[k].y, zloc};
        return 4;
    }
    // Room for the worst case: four corners, four cuts at the level and four at zmin.
    Point3 found[12];
    int n = 0;
    for (int k = 0; k < 4; ++k)
        if (inBand(corners[k].z, zmin, level)) found[n++] = corners[k];
    n += cellLevelCuts(corners, level, level, found + n);
    n += cellLevelCuts(corners, zmin, zmin, found + n);
    // Flattening comes before the angles are measured; otherwise height differences between
    // corners and cuts would tilt the vectors and could change the order.
    for (int k = 0; k < n; ++k) found[k].z = zloc;
    if (n < 2) {
        if (n == 1) out[0] = found[0];
        return n;
    }
    // The last two points found serve as pivot V and reference E, and the rest are sorted by angle
    // from VE. Say BL (0,0) and BR (1,0) are in the band and the cuts are (0,0.5) and (1,0.5): V
    // is (0,0.5), E is (1,0.5), BR lies at about 27 degrees and BL at 90, so the outline is E, BR,
    // BL, V.
    const Point3 v = found[n - 2], e = found[n - 1];
    const Point3 toE{e.x - v.x, e.y - v.y, e.z - v.z};
    double angle[12];
    int order[12];
    for (int k = 0; k < n - 2; ++k) {
        const double a = angleBetween({found[k].x - v.x, found[k].y - v.y, found[k].z - v.z}, toE);
        // A candidate on V itself has no angle: it goes last, next to V.
        angle[k] = std::isnan(a) ? std::numeric_limits<double>::infinity() : a;
        order[k] = k;
    }
    // Stable, so points at equal angles keep the order in which they were found.
    std::stable_sort(order, order + (n - 2), [&](int a, int b) { return angle[a] < angle[b]; });
    out[0] = e;
    for (int k = 0; k < n - 2; ++k) out[k + 1] = found[order[k]];
    out[n - 1] = v;
    return n;
}

namespace {

// Visits every cell of rows [rowBegin, rowEnd) once, row after row and left to right, with its
// corners and height range.
template <typename Visit>
void forEachCell(const ContourGrid& grid, long rowBegin, long rowEnd, Visit&& visit) {
    // Two row buffers are swapped as the walk moves up, so each grid row is read once per call.
    // Row rowEnd is read too, as the upper side of the last cells, so rowEnd may be at most rows -
    // 1.
    std::vector<Point3> row0(static_cast<std::size_t>(grid.cols)), row1(row0.size());
    for (long c = 0; c < grid.cols; ++c) row1[static_cast<std::size_t>(c)] = grid.at(rowBegin, c);
    for (long r = rowBegin; r < rowEnd; ++r) {
        row0.swap(row1);
        for (long c = 0; c < grid.cols; ++c) row1[static_cast<std::size_t>(c)] = grid.at(r + 1, c);
        for (long c = 0; c + 1 < grid.cols; ++c) {
            const auto k = static_cast<std::size_t>(c);
            const Point3 corners[4] = {row0[k], row0[k + 1], row1[k + 1], row1[k]};
            const double lo = std::min(std::min(corners[0].z, corners[1].z), std::min(corners[2].z, corners[3].z));
            const double hi = std::max(std::max(corners[0].z, corners[1].z), std::max(corners[2].z, corners[3].z));
            // With a NaN corner, min and max depend on argument order, so lo and hi mean nothing
            // then. Visitors use this flag to bypass their range tests.
            const bool anyNaN = std::isnan(corners[0].z + corners[1].z + corners[2].z + corners[3].z);
            visit(r, c, corners, lo, hi, anyNaN);
        }
    }
}

// Large grids are cut into bands of rows traced side by side; each band's pieces then follow the
// previous band's, level by level, so the order is that of one pass.
template <typename TraceBand>
std::vector<std::vector<ContourPieces>> traceInBands(const ContourGrid& grid, std::size_t levels, TraceBand&& traceBand) {
    const long cellRows = grid.rows - 1;
    const long cells = cellRows * (grid.cols - 1);
    // Below 262144 cells the calling thread does all the work. hardware_concurrency may return 0,
    // which the clamp raises to 1.
    const long workers = cells < (1L << 18) ? 1
                                            : std::min<long>(cellRows, std::clamp<long>(std::thread::hardware_concurrency(), 1, 8));
    std::vector<std::vector<ContourPieces>> bands(static_cast<std::size_t>(workers), std::vector<ContourPieces>(levels));
    // Rounded up so that the bands cover every row: 9 rows for 8 workers give 2 rows each, so
    // worker 4 gets the single row left and workers 5 to 7 get an empty range, which run skips.
    const long per = (cellRows + workers - 1) / workers;
    auto run = [&](long w) {
        const long begin = std::min(cellRows, w * per), end = std::min(cellRows, begin + per);
        if (begin < end) traceBand(begin, end, bands[static_cast<std::size_t>(w)]);
    };
    std::vector<std::thread> pool;
    // The outer vector has its full size before any thread starts and is not resized, so each
    // worker's reference to its own entry stays valid.
    for (long w = 1; w < workers; ++w) pool.emplace_back(run, w);
    run(0);
    for (std::thread& t : pool) t.join();
    return bands;
}

// The pieces of each level (in list order), band after band, one after another.
ContourPieces concatenated(const std::vector<double>& levels, std::vector<std::vector<ContourPieces>>& bands) {
    ContourPieces all;
    std::size_t points = 0, pieces = 0;
    for (const auto& band : bands)
        for (const ContourPieces& p : band) points += p.points.size(), pieces += p.size();
    all.points.reserve(points), all.levels.reserve(pieces), all.ends.reserve(pieces);
    for (std::size_t i = 0; i < levels.size(); ++i)
        for (auto& band : bands) {
            ContourPieces& p = band[i];
            // Piece ends are relative to their own band and must be shifted: if 4 points are
            // already stored, a piece ending at 2 now ends at 6.
            const std::size_t base = all.points.size();
            all.points.insert(all.points.end(), p.points.begin(), p.points.end());
            all.levels.insert(all.levels.end(), p.size(), levels[i]);
            for (std::size_t e : p.ends) all.ends.push_back(base + e);
            // Releases the copied points at once to limit peak memory; the bands hold nothing
            // usable afterwards.
            p = ContourPieces();
        }
    return all;
}

}  // namespace

ContourGeometry traceContours(const ContourGrid& grid, const std::vector<double>& levels, double zmin, double zloc,
                              bool levelHeights, bool wantFills) {
    ContourGeometry g;
    if (grid.rows < 2 || grid.cols < 2) return g;
    // One pass over the cells collects every level's segments; they are then put in list order.
    const std::size_t n = levels.size();
    auto bands = traceInBands(grid, n, [&](long begin, long end, std::vector<ContourPieces>& perLevel) {
        forEachCell(grid, begin, end, [&](long, long, const Point3 corners[4], double lo, double hi, bool anyNaN) {
            for (std::size_t i = 0; i < n; ++i) {
                const double level = levels[i];
                if (!anyNaN && !(level >= lo && level <= hi)) continue;
                Point3 cut[4];
                const int k = cellLevelCuts(corners, level, levelHeights ? level : zloc, cut);
                if (k > 0) perLevel[i].add(level, cut, static_cast<std::size_t>(k));
            }
        });
    });
    // A level given again keeps the segments of its first place for the lines.
    ContourLineMap lineInput;
    for (std::size_t i = 0; i < n; ++i) {
        if (lineInput.count(levels[i])) continue;
        // The lookup creates the entry even if no cell was cut at this level.
        std::vector<ContourPoints>& chains = lineInput[levels[i]];
        for (const auto& band : bands) {
            const ContourPieces& p = band[i];
            for (std::size_t k = 0; k < p.size(); ++k) {
                const std::span<const Point3> piece = p.piece(k);
                chains.emplace_back(piece.begin(), piece.end());
            }
        }
    }
    g.segments = concatenated(levels, bands);
    g.lines = joinContourSegments(lineInput);
    if (wantFills) g.fills = traceFills(grid, levels, zmin, zloc);
    return g;
}

ContourPieces traceFills(const ContourGrid& grid, const std::vector<double>& levels, double zmin, double zloc) {
    if (grid.rows < 2 || grid.cols < 2) return {};
    const std::size_t n = levels.size();
    const long rowCells = grid.cols - 1;
    auto bands = traceInBands(grid, n, [&](long begin, long end, std::vector<ContourPieces>& perLevel) {
        // Per level, the cell whose whole quad ends that level's pieces (-1 for none), so that the
        // next cell of the row, whole at the same level, can widen it instead of adding a quad.
        std::vector<long> lastWhole(n, -1);
        forEachCell(grid, begin, end, [&](long r, long c, const Point3 corners[4], double lo, double hi, bool anyNaN) {
            const long cell = r * rowCells + c;
            for (std::size_t i = 0; i < n; ++i) {
                const double level = levels[i];
                if (!anyNaN && level < lo) continue;
                Point3 poly[12];
                const int k = cellFillPolygon(corners, level, zmin, zloc, poly);
                if (k == 0) continue;
                ContourPieces& pieces = perLevel[i];
                const bool whole = !anyNaN && level >= hi && zmin <= lo;
                if (whole && c > 0 && lastWhole[i] == cell - 1) {
                    // Straight top and bottom edges through the shared corners: the union of the
                    // two cells is the widened quad.
                    Point3* q = pieces.points.data() + pieces.points.size() - 4;
                    const bool straight = q[0].y == q[1].y && q[1].y == poly[1].y && q[3].y == q[2].y &&
                                          q[2].y == poly[2].y && (q[0].x < q[1].x) == (q[1].x < poly[1].x) &&
                                          (q[3].x < q[2].x) == (q[2].x < poly[2].x);
                    if (straight) {
                        // Moving the two right-hand corners keeps the point count, so the stored
                        // piece ends remain correct. A quad from x = 0 to 1 joined by a cell from
                        // 1 to 2 becomes one from 0 to 2.
                        q[1] = poly[1], q[2] = poly[2];
                        lastWhole[i] = cell;
                        // A whole cell hides every later level's polygon of that cell.
                        return;
                    }
                }
                pieces.add(level, poly, static_cast<std::size_t>(k));
                lastWhole[i] = whole ? cell : -1;
                if (whole) return;
            }
        });
    });
    return concatenated(levels, bands);
}

// Counts first, then fills. A level with lines of 3 and 2 points takes one header with count 5 and
// five point columns, so 6 columns and 12 numbers; the breaks between its lines are not recorded.
std::vector<double> contourMatrixColumns(const ContourLineMap& lines, long& columns) {
    std::size_t n = 0;
    for (const auto& [level, chains] : lines) {
        n += 1;
        for (const ContourPoints& chain : chains) n += chain.size();
    }
    std::vector<double> m;
    m.reserve(2 * n);
    for (const auto& [level, chains] : lines) {
        std::size_t k = 0;
        for (const ContourPoints& chain : chains) k += chain.size();
        m.push_back(level);
        m.push_back(static_cast<double>(k));
        for (const ContourPoints& chain : chains)
            for (const Point3& p : chain) m.push_back(p.x), m.push_back(p.y);
    }
    columns = static_cast<long>(n);
    return m;
}

}  // namespace zelv::graph
