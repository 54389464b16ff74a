// The grid rows and per-point colours and opacities a surface painter draws from, and the
// surface's legend icon. Every list is rebuilt from the current properties.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/alpha_mapping.hpp"
#include "objects/axes.hpp"
#include "objects/handle_registry.hpp"
#include "objects/line_objects.hpp"
#include "objects/surface_object.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"

namespace zelv::graph {

namespace {

// ndims keeps the true number of dimensions while rows and cols describe just the first page, so a
// 4-by-5-by-3 colour array has count() 20, not 60.
struct Grid {
    long rows = 0, cols = 0;
    std::size_t ndims = 0;
    long count() const { return rows * cols; }
};

// A missing value or one without payload gives the all-zero grid, which the callers below treat as
// nothing to draw; a single reported dimension is read as a column.
Grid gridOf(const value_ptr& v) {
    Grid g;
    if (!v || !v->has_payload()) return g;
    const std::vector<long> d = valueDims(*v);
    g.ndims = d.size();
    if (d.empty()) return g;
    g.rows = d[0];
    g.cols = d.size() > 1 ? d[1] : 1;
    return g;
}

// A 1-by-1 value counts as a vector, and an empty one does not, because the other extent must be
// at least 1.
bool isVectorGrid(const Grid& g) { return g.ndims == 2 && ((g.rows == 1 && g.cols >= 1) || (g.cols == 1 && g.rows >= 1)); }

std::vector<double> doublesOf(const value_ptr& v) { return v && v->has_payload() ? numbersOf(*v) : std::vector<double>{}; }

// Doubles are ruled out first, so a numeric colour or opacity is not taken for a word; a missing
// value is no word either.
bool isWordValue(const value_ptr& v) { return v && v->type() != ZA_DOUBLE && isTextScalar(*v); }

std::string wordText(const value_ptr& v) { return isWordValue(v) ? textOf(*v).value_or("") : std::string(); }

// The heights' grid; a ZData of more than two dimensions is no grid.
Grid surfaceGrid(const SurfaceObject& s) {
    const Grid z = gridOf(s.getPropertyValue("ZData"));
    return z.ndims == 2 ? z : Grid{};
}

const Axis* axesOf(const SurfaceObject& s) { return dynamic_cast<const Axis*>(HandleRegistry::instance().find(s.parent)); }

// How one colour list is made: one colour for every point, the mapped colour data, or nothing.
enum class ColourRule { repeated, mapped, none };

PointColors repeatedColour(const std::vector<double>& colour, long count) {
    // Fewer than three components, as from a missing colour value, give an empty list and thus
    // nothing to draw; components after the third are ignored.
    if (colour.size() < 3 || count <= 0) return {};
    return PointColors(static_cast<std::size_t>(count), {colour[0], colour[1], colour[2]});
}

// The value in colour matters to the repeated rule alone; the mapped rule reads CData and the axes
// itself.
PointColors byRule(const SurfaceObject& s, ColourRule rule, const value_ptr& colour) {
    switch (rule) {
        case ColourRule::repeated:
            return repeatedColour(doublesOf(colour), surfaceGrid(s).count());
        case ColourRule::mapped:
            return surfaceMappedColors(s);
        case ColourRule::none:
            break;
    }
    return {};
}

// A triple repeats; the listed word gives nothing; every other word maps the colour data.
PointColors tripleOrMapped(const SurfaceObject& s, const char* property, const char* emptyWord) {
    // A missing property is no word, so it takes the repeating path, where its empty number list
    // ends as an empty result.
    const value_ptr v = s.getPropertyValue(property);
    if (!isWordValue(v)) return byRule(s, ColourRule::repeated, v);
    if (emptyWord && equalsIgnoringCase(wordText(v), emptyWord)) return {};
    return byRule(s, ColourRule::mapped, v);
}

// A word such as "flat" sends the work to mapAlphaData; a number is repeated for all points.
// Either way the list has one entry per point of ZData, and it is empty when ZData is no
// two-dimensional grid.
std::vector<double> alphasOf(const SurfaceObject& s, const char* property) {
    const Grid z = surfaceGrid(s);
    const std::size_t n = static_cast<std::size_t>(z.count());
    std::vector<double> out(n, 0.0);
    if (n == 0) return out;
    const value_ptr v = s.getPropertyValue(property);
    if (isWordValue(v)) {
        matrix<double> alpha(z.rows, z.cols);
        // Cleared before the call, so that a cell mapAlphaData does not write stays at 0, fully
        // transparent.
        for (long k = 0; k < alpha.size(); ++k) alpha(k) = 0;
        mapAlphaData(s, alpha);
        // The matrix is addressed by row and column and the list runs row by row: on a 2-by-3
        // grid, alpha(1, 2) lands at 1 * 3 + 2 = 5.
        for (long i = 0; i < z.rows; ++i)
            for (long j = 0; j < z.cols; ++j) out[static_cast<std::size_t>(i * z.cols + j)] = alpha(i, j);
        return out;
    }
    std::fill(out.begin(), out.end(), s.getDoubleProperty(property));
    return out;
}

}  // namespace

// All shape checks come before the first append, so the three outputs grow by the same m rows or
// stay as they were. Existing rows are kept; a caller wanting fresh lists passes empty ones.
void mergeVertexRows(const value_ptr& x, const value_ptr& y, const value_ptr& z, GridRows& xRows, GridRows& yRows,
                     GridRows& zRows) {
    const Grid gz = gridOf(z), gx = gridOf(x), gy = gridOf(y);
    if (gz.ndims != 2 || gz.count() == 0) return;
    const long m = gz.rows, n = gz.cols;
    // Whether a coordinate is a vector decides both its check and its lookup: a vector X needs one
    // element per column of Z, a vector Y one per row, and anything else needs Z's own shape.
    const bool xVector = isVectorGrid(gx), yVector = isVectorGrid(gy);
    // Grids that disagree with Z (stored without checks) are drawn as nothing.
    if (xVector ? gx.rows * gx.cols != n : (gx.ndims != 2 || gx.rows != m || gx.cols != n)) return;
    if (yVector ? gy.rows * gy.cols != m : (gy.ndims != 2 || gy.rows != m || gy.cols != n)) return;
    const std::vector<double> xs = doublesOf(x), ys = doublesOf(y), zs = doublesOf(z);
    // Guards the indexing below in case the numbers read from Z are not as many as its dimensions
    // promise.
    if (zs.size() != static_cast<std::size_t>(m * n)) return;
    // Values are stored column by column, hence i + j * m: with m = 2, the point (1, 2) is read
    // from 1 + 2 * 2 = 5.
    const auto at = [m](const std::vector<double>& v, long i, long j) { return v[static_cast<std::size_t>(i + j * m)]; };
    for (long i = 0; i < m; ++i) {
        std::vector<double> xr(static_cast<std::size_t>(n)), yr(static_cast<std::size_t>(n)), zr(static_cast<std::size_t>(n));
        for (long j = 0; j < n; ++j) {
            const auto k = static_cast<std::size_t>(j);
            // A vector X is indexed by the column and so repeats in each row; a vector Y is
            // indexed by the row and is constant along it.
            xr[k] = xVector ? xs[k] : at(xs, i, j);
            yr[k] = yVector ? ys[static_cast<std::size_t>(i)] : at(ys, i, j);
            zr[k] = at(zs, i, j);
        }
        xRows.push_back(std::move(xr));
        yRows.push_back(std::move(yr));
        zRows.push_back(std::move(zr));
    }
}

// True colour data is copied straight from its three pages; a flat CData is turned into colormap
// values, looked up through resolveColorData and unpacked. Both ways reorder from column storage
// to the row order of the result, and any mismatch returns an empty list rather than a partial
// one.
PointColors surfaceMappedColors(const SurfaceObject& s) {
    const Grid z = surfaceGrid(s);
    const value_ptr cdata = s.getPropertyValue("CData");
    const Grid c = gridOf(cdata);
    // Colour data that does not cover the grid point for point is not drawn.
    if (z.count() == 0 || c.rows != z.rows || c.cols != z.cols) return {};
    const std::vector<double> data = doublesOf(cdata);
    const std::size_t n = static_cast<std::size_t>(z.count());
    if (data.size() < n) return {};
    const long m = z.rows, cols = z.cols;
    PointColors out;
    if (c.ndims > 2) {
        // Red, green and blue lie one page of n values apart, so three full pages must be present:
        // on a 2-by-3 grid, point (1, 2) reads data[5], data[11] and data[17].
        if (data.size() < 3 * n) return {};
        out.resize(n);
        for (long i = 0; i < m; ++i)
            for (long j = 0; j < cols; ++j) {
                const std::size_t src = static_cast<std::size_t>(i + j * m);
                out[static_cast<std::size_t>(i * cols + j)] = {data[src], data[src + n], data[src + 2 * n]};
            }
        return out;
    }
    const bool direct = equalsIgnoringCase(s.getStringProperty("CDataMapping"), "direct");
    std::vector<double> values(n);
    for (long i = 0; i < m; ++i)
        for (long j = 0; j < cols; ++j) {
            const double v = data[static_cast<std::size_t>(i + j * m)];
            // Direct values are colormap rows counted from 1, while the lookup limits start at 0:
            // 1 becomes 0, and 2.7 becomes floor(1.7) = 1. Scaled values pass unchanged.
            values[static_cast<std::size_t>(i * cols + j)] = direct ? std::floor(v - 1) : v;
        }
    const Axis* axes = axesOf(s);
    const value_ptr colormap = axes ? axes->getPropertyValue("Colormap") : nullptr;
    // These limits serve direct mapping with a named or absent colormap; a colormap matrix of 64
    // rows narrows them to {0, 63}, the row range.
    std::vector<double> limits{0, 255};
    const bool named = isWordValue(colormap);
    if (colormap && !named) limits = {0, static_cast<double>(gridOf(colormap).rows) - 1};
    // Scaled mapping replaces the limits with the colour limits of the axes; a surface whose
    // parent is no axes passes an empty list.
    if (!direct) limits = axes ? axes->effectiveCLim() : std::vector<double>{};
    const std::shared_ptr<za_obj> mapped =
        resolveColorData(named ? wordText(colormap) : std::string(), named ? nullptr : colormap.get(), values, limits);
    if (!mapped || mapped->type() != ZA_DOUBLE) return {};
    const auto& rgb = mapped->payload<matrix<double>>();
    // Row k of the result belongs to point k, since values was filled in row order; too few rows
    // or columns would be read out of bounds below.
    if (rgb.rows() < static_cast<long>(n) || rgb.cols() < 3) return {};
    out.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const long r = static_cast<long>(k);
        out[k] = {rgb(r, 0), rgb(r, 1), rgb(r, 2)};
    }
    return out;
}

// No word is singled out here, so any word in EdgeColor maps the colour data.
PointColors surfaceEdgeColors(const SurfaceObject& s) { return tripleOrMapped(s, "EdgeColor", nullptr); }

PointColors surfaceMarkerEdgeColors(const SurfaceObject& s) {
    const value_ptr v = s.getPropertyValue("MarkerEdgeColor");
    // "auto" makes the marker edges follow EdgeColor, whichever form that has.
    if (isWordValue(v) && equalsIgnoringCase(wordText(v), "auto")) return surfaceEdgeColors(s);
    return tripleOrMapped(s, "MarkerEdgeColor", nullptr);
}

PointColors surfaceFaceColors(const SurfaceObject& s) { return tripleOrMapped(s, "FaceColor", "texturemap"); }

PointColors surfaceMarkerFaceColors(const SurfaceObject& s) {
    const value_ptr v = s.getPropertyValue("MarkerFaceColor");
    if (isWordValue(v) && equalsIgnoringCase(wordText(v), "auto")) {
        const Axis* axes = axesOf(s);
        // "auto" fills the markers with the axes' background colour; without axes the null value
        // yields an empty list.
        return byRule(s, ColourRule::repeated, axes ? axes->getPropertyValue("Color") : nullptr);
    }
    return tripleOrMapped(s, "MarkerFaceColor", "none");
}

std::vector<double> surfaceFaceAlphas(const SurfaceObject& s) { return alphasOf(s, "FaceAlpha"); }
std::vector<double> surfaceEdgeAlphas(const SurfaceObject& s) { return alphasOf(s, "EdgeAlpha"); }

LegendIcon SurfaceObject::legendIcon() const {
    LegendIcon icon;
    const PointColors edges = surfaceMarkerEdgeColors(*this), faces = surfaceFaceColors(*this);
    // Without a colour to show there is no icon.
    if (edges.empty() || faces.empty()) return icon;
    DrawRecord record;
    record.lineStyle = getStringProperty("LineStyle");
    record.lineWidth = getDoubleProperty("LineWidth");
    // The middle of the row-ordered list: 9 points of a 3-by-3 grid give index 4, point (1, 1),
    // while 6 points of a 2-by-3 grid give index 3, point (1, 0).
    const auto& e = edges[edges.size() / 2];
    const auto& f = faces[faces.size() / 2];
    record.style.edgeColor = rowValue({e[0], e[1], e[2]});
    record.style.faceColor = rowValue({f[0], f[1], f[2]});
    icon.parts.push_back("rectangle");
    icon.styles.push_back(record);
    return icon;
}

}  // namespace zelv::graph
