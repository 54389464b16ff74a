/*
 * Draws lines, markers and pie wedges through a DrawTarget. drawLines converts points to axes
 * coordinates, cuts the line where the clip codes demand it and finishes with drawMarkers. That
 * method moves the points to window pixels, splits them into sets of equal look and hands these to
 * drawMarkerSet one by one or, when there are many, to drawMarkerSetRun in batches; both routes
 * have to give the same picture. The axes mapping, clip box, resolution and window size are
 * members shared by these steps, so setClipPlanes must run before lines or markers are clipped.
 */
#include "render/opengl_render.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/graphics_base.hpp"
#include "objects/handle_registry.hpp"
#include "objects/value_text.hpp"

namespace zelv::graph {

namespace {
value_ptr scalar(double v) { return std::make_shared<const za_obj>(v); }

// The doubles of a double array; nothing for any other type.
std::vector<double> doublesOf(const value_ptr& value) {
    if (!value || value->type() != ZA_DOUBLE) return {};
    return numbersOf(*value);
}

bool opaque(double alpha) { return std::abs(alpha - 1) <= 1e-10; }

// From this many markers in one glyph set on, the set is drawn as one run (drawGlyphSet).
constexpr std::size_t largeGlyphSet = 4096;
// From this many consecutive smaller sets on, they are drawn together (drawMarkerSetRun).
constexpr std::size_t mixedSetRun = 512;
}  // namespace

// Size and opacities start as single values, which drawMarkers applies to all points; a list must
// have one entry per point.
MarkerDrawStyle::MarkerDrawStyle() : markerSize(scalar(0.05)), edgeAlpha(scalar(1)), faceAlpha(scalar(1)) {}

LineDrawStyle::LineDrawStyle() : color(rowValue({0, 0, 0})), alpha(scalar(1)) {}

// A row or column is one colour, with missing channels 0 and anything past the third ignored. A
// larger matrix gives one colour per row and needs at least 3 columns. Text, empty values and
// other shapes give an empty list, which drawMarkers takes as that part being switched off.
std::vector<std::array<double, 3>> colourList(const value_ptr& value) {
    std::vector<std::array<double, 3>> out;
    if (!value || value->type() != ZA_DOUBLE || !value->has_payload()) return out;
    const auto& m = value->payload<matrix<double>>();
    if (m.ndims() != 2 || m.size() == 0) return out;
    const long rows = m.rows(), cols = m.cols();
    if (rows == 1 || cols == 1) {
        std::array<double, 3> c{0, 0, 0};
        for (long k = 0; k < std::min(3L, m.size()); ++k) c[k] = m(k);
        out.push_back(c);
    } else if (cols >= 3) {
        // The matrix is stored column by column, so the channels of a row lie rows apart: in a 2
        // by 3 matrix row 0 reads elements 0, 2 and 4.
        for (long r = 0; r < rows; ++r) out.push_back({m(r), m(r + rows), m(r + 2 * rows)});
    }
    return out;
}

OpenglRender::OpenglRender(DrawTarget& target) : target_(target) {
    std::vector<double> ppi;
    if (const value_ptr v = HandleRegistry::instance().root(false).getPropertyValue("ScreenPixelsPerInch"))
        ppi = numbersOf(*v);
    // The property counts when it holds exactly one finite number; otherwise screenDpi is called
    // without a value.
    dpi_ = screenDpi(ppi.size() == 1 && std::isfinite(ppi[0]) ? std::optional<double>(ppi[0]) : std::nullopt);
}

void OpenglRender::setLineStyle(const std::string& style, bool stippleSolid, double widthPixels) {
    const LineStipple s = lineStipple(style, stippleSolid, widthPixels, pixelRatio_);
    target_.setLineStipple(s.factor, s.pattern, s.enabled);
}

// The planes go to the target while the matching box is kept in clipBox_, which drawLines and
// drawMarkers test points against. Setting both here keeps the two kinds of clipping in step.
void OpenglRender::setClipPlanes(double xMin, double xMax, double yMin, double yMax, double zMin, double zMax) {
    const ClipPlanes c = clipPlanesAround(xMin, xMax, yMin, yMax, zMin, zMax);
    for (int i = 0; i < 6; ++i) target_.setClipPlane(i, c.planes[i]);
    clipBox_ = c.box;
}

void OpenglRender::enableClipPlanes(bool on) {
    // Plane 0 stands for the whole group, so the planes must be switched together. Outside
    // cartesian axes switching on affects plane 0 alone, while switching off clears all six.
    if (target_.clipPlaneEnabled(0) == on) return;
    const int count = on && !cartesian_ ? 1 : 6;
    for (int i = 0; i < count; ++i) target_.enableClipPlane(i, on);
}

void OpenglRender::toAxesCoordinates(std::vector<Point3>& points, bool clampZero) const {
    const DrawingUnits x(axes_[0], clampZero), y(axes_[1], clampZero), z(axes_[2], clampZero);
    for (auto& p : points) {
        p.x = x(p.x);
        p.y = y(p.y);
        p.z = z(p.z);
    }
}

void OpenglRender::drawLines(const std::vector<Point3>& points, const LineDrawStyle& style, bool is3D, bool clip,
                             bool transform) {
    if (points.empty()) return;
    if (cartesian_) enableClipPlanes(clip);
    // Works on a copy, because drawMarkers at the end needs the caller's points before conversion.
    std::vector<Point3> pts = points;
    if (transform) toAxesCoordinates(pts, false);

    // Black unless a numeric colour is given; a list shorter than three leaves the remaining
    // channels 0. The text "none" suppresses the line but not its markers.
    std::array<double, 3> rgb{0, 0, 0};
    std::string keyword;
    if (style.color && style.color->type() == ZA_DOUBLE) {
        const std::vector<double> c = numbersOf(*style.color);
        for (std::size_t k = 0; k < std::min<std::size_t>(3, c.size()); ++k) rgb[k] = c[k];
    } else if (style.color) {
        keyword = textOf(*style.color).value_or("");
    }

    if (style.lineStyle != "none" && keyword != "none") {
        target_.setColor(rgb[0], rgb[1], rgb[2], 1);
        const double w = pointsToPixels(style.lineWidth, dpi_);
        // The width is worked out first because the stipple is derived from it as well.
        target_.setLineWidth(w);
        setLineStyle(style.lineStyle, false, w);
        if (transform) {
            std::vector<std::uint8_t> codes(pts.size());
            // A flat line is tested at the middle of the box in z, so its own z cannot get it
            // rejected: a box from -2 to 2 tests at 0. The change is made to the copy p, and the
            // drawn point keeps its z.
            const double midZ = (clipBox_[4] + clipBox_[5]) / 2;
            for (std::size_t i = 0; i < pts.size(); ++i) {
                Point3 p = pts[i];
                if (!is3D) p.z = midZ;
                codes[i] = clipCode(p, clipBox_, clip);
            }
            // Every strip in one draw: a line broken into many pieces (error bars, gaps) would
            // otherwise cost the driver one upload and state check per piece.
            std::vector<Point3> strips;
            std::vector<int> counts;
            for (const StripRange& s : lineStrips(codes)) {
                // The last index of a range is inclusive, hence the + 1: the range 2 to 4 copies 3
                // points.
                strips.insert(strips.end(), pts.begin() + static_cast<long>(s.first), pts.begin() + static_cast<long>(s.last) + 1);
                counts.push_back(static_cast<int>(s.last - s.first + 1));
            }
            if (!counts.empty()) target_.draw(Primitive::LineStrip, strips, counts);
        } else if (pts.size() > 1) {
            std::vector<Point3> pairs;
            // Each segment becomes a strip of its own: 4 points give 6 vertices and the counts {2,
            // 2, 2}. A dash pattern therefore starts afresh at each segment.
            pairs.reserve(2 * (pts.size() - 1));
            for (std::size_t i = 1; i < pts.size(); ++i) {
                pairs.push_back(pts[i - 1]);
                pairs.push_back(pts[i]);
            }
            target_.draw(Primitive::LineStrip, pairs, std::vector<int>(pts.size() - 1, 2));
        }
        // Puts the stipple back to that of a "-" line, so that a dashed style does not carry over
        // to later draws.
        setLineStyle("-", false, 0.5);
    }
    // The planes must be off before the markers: GL holds them in eye space, where they would cut
    // the window-space glyphs in the wrong places.
    if (cartesian_ && target_.clipPlaneEnabled(0))
        for (int i = 0; i < 6; ++i) target_.enableClipPlane(i, false);
    // Passes points and not pts, since drawMarkers is told to transform and a second conversion
    // would misplace the markers.
    if (style.markerStyle.marker != "none") drawMarkers(points, style.markerStyle, true, true);
}

void OpenglRender::drawGlyphs(const Glyph& glyph, const std::vector<Point3>& centres, bool fill, bool outline,
                              double lineWidth) {
    // Line-only glyphs and dots have no fill pass. A dot is drawn in the edge pass instead, as a
    // filled polygon.
    if (glyph.vertices.empty() || (fill && (!glyph.area || glyph.dot))) return;
    const Primitive primitive = fill || glyph.dot ? Primitive::Polygon : glyph.area ? Primitive::LineLoop : Primitive::Lines;
    if (centres.size() >= largeGlyphSet) {
        drawGlyphSet(glyph, centres, primitive, outline, lineWidth);
        return;
    }
    std::vector<Point3> vertices;
    vertices.reserve(glyph.vertices.size() * centres.size());
    for (const Point3& c : centres) {
        // Whole-pixel centres give all glyphs of a set the same position within the pixel grid and
        // so the same shape: 10.4 goes to 10 and 10.6 to 11.
        const double cx = std::round(c.x), cy = std::round(c.y);
        for (const Point3& v : glyph.vertices) vertices.push_back({cx + v.x, cy + v.y, 0});
    }
    target_.draw(primitive, vertices, std::vector<int>(centres.size(), static_cast<int>(glyph.vertices.size())));
}

void OpenglRender::drawGlyphSet(const Glyph& glyph, const std::vector<Point3>& centres, Primitive primitive,
                                bool outline, double lineWidth) {
    // Glyphs at one rounded centre cover the same pixels, so each centre is drawn once. A glyph
    // whose centre lies farther outside the window than its reach (vertices, edge width and the
    // smoothing fringe) leaves no pixel.
    const long width = static_cast<long>(width_ * pixelRatio_), height = static_cast<long>(height_ * pixelRatio_);
    double reach = 0;
    for (const Point3& v : glyph.vertices) reach = std::max({reach, std::fabs(v.x), std::fabs(v.y)});
    // For a reach of 5.2 and a line width of 0.5 this is ceil(5.2 + 1 + 2) = 9. An 800 pixel wide
    // window then has columns -9 to 809, which are the 819 of gridWidth.
    const long r = static_cast<long>(std::ceil(reach + std::max(lineWidth, 1.0) + 2));
    const long gridWidth = width + 2 * r + 1, gridHeight = height + 2 * r + 1;
    // One flag per possible rounded centre, including those in the margin around the window.
    std::vector<std::uint8_t> taken(static_cast<std::size_t>(gridWidth * gridHeight), 0);

    // Loops go as their separate segments and filled polygons as the triangles of their fan, all
    // in one run: the same segments and triangles rasterise to the same pixels, without a draw
    // per glyph.
    const std::vector<Point3>& g = glyph.vertices;
    const std::size_t k = g.size();
    std::vector<Point3> shape;
    Primitive run = primitive;
    if (primitive == Primitive::LineLoop && k >= 2) {
        for (std::size_t i = 0; i < k; ++i) {
            shape.push_back(g[i]);
            // The modulo closes the loop with a segment from the last vertex to the first; 4
            // vertices give 4 segments, or 8 entries.
            shape.push_back(g[(i + 1) % k]);
        }
        run = Primitive::Lines;
    } else if (primitive == Primitive::Polygon && !outline && k >= 3) {
        // A polygon of 4 vertices becomes 2 triangles around vertex 0. This is not done in outline
        // mode, where the inner edges of the triangles would show as lines.
        for (std::size_t i = 1; i + 1 < k; ++i) {
            shape.push_back(g[0]);
            shape.push_back(g[i]);
            shape.push_back(g[i + 1]);
        }
        run = Primitive::Triangles;
    } else {
        shape = g;
    }
    // Separate segments and triangles can share one run. Polygons and loops left as they are need
    // a run per glyph, or neighbouring glyphs would be joined.
    const bool oneRun = run != primitive || run == Primitive::Lines;

    // Floats, as the surface takes every vertex; a window coordinate is a small whole number plus
    // a glyph offset.
    std::vector<std::array<float, 2>> vertices;
    // No more glyphs can be kept than there are grid cells, so the cell count bounds the
    // reservation when many centres coincide.
    vertices.reserve(shape.size() * std::min<std::size_t>(centres.size(), static_cast<std::size_t>(gridWidth * gridHeight)));
    std::size_t count = 0;
    for (const Point3& c : centres) {
        const double cx = std::round(c.x), cy = std::round(c.y);
        // Written as a negated range test so that NaN centres are skipped too; they must not reach
        // the cast and the array index below.
        if (!(cx >= static_cast<double>(-r) && cx <= static_cast<double>(width + r) && cy >= static_cast<double>(-r) &&
              cy <= static_cast<double>(height + r)))
            continue;
        // Adding r shifts the margin to non-negative indices: with r = 9 a centre at x = -9 uses
        // column 0.
        std::uint8_t& seen = taken[static_cast<std::size_t>((static_cast<long>(cy) + r) * gridWidth + static_cast<long>(cx) + r)];
        if (seen) continue;
        seen = 1;
        for (const Point3& v : shape) vertices.push_back({static_cast<float>(cx + v.x), static_cast<float>(cy + v.y)});
        ++count;
    }
    if (count == 0) return;
    if (oneRun)
        target_.drawPlanar(run, vertices, {static_cast<int>(vertices.size())});
    else
        target_.drawPlanar(run, vertices, std::vector<int>(count, static_cast<int>(shape.size())));
}

// Nothing is drawn unless faces or edges have a usable colour list and each opacity and size list
// has one entry or one per point. With transform off, the points are taken as window pixels.
void OpenglRender::drawMarkers(const std::vector<Point3>& points, const MarkerDrawStyle& style, bool clip, bool transform) {
    const std::size_t n = points.size();
    if (n == 0 || style.marker == "none") return;
    const auto faces = colourList(style.faceColor), edges = colourList(style.edgeColor);
    const bool faceOn = faces.size() == 1 || faces.size() == n;
    const bool edgeOn = edges.size() == 1 || edges.size() == n;
    if (!faceOn && !edgeOn) return;
    const std::vector<double> faceAlpha = doublesOf(style.faceAlpha), edgeAlpha = doublesOf(style.edgeAlpha),
                              sizes = doublesOf(style.markerSize);
    for (const auto* v : {&faceAlpha, &edgeAlpha, &sizes})
        if (v->size() != 1 && v->size() != n) return;

    // Window positions of the drawn points with their index in the caller's list.
    std::vector<Point3> centres;
    // Clipped points drop out of centres, while colours and sizes are still listed by original
    // position. If point 1 of 3 is clipped, index is {0, 2}.
    std::vector<std::size_t> index;
    if (transform) {
        std::vector<Point3> pts = points;
        toAxesCoordinates(pts, false);
        // The projection is captured while the axes view is still loaded, before enterWindowSpace
        // replaces it.
        target_.prepareProjection();
        for (std::size_t j = 0; j < n; ++j) {
            // Clipping goes by the centre: a marker just inside the box is drawn whole, even where
            // it overlaps the border, and one just outside is dropped.
            if (cartesian_ && clipCode(pts[j], clipBox_, clip) != kClipValid) continue;
            centres.push_back(target_.project(pts[j]));
            index.push_back(j);
        }
    } else {
        centres = points;
        for (std::size_t j = 0; j < n; ++j) index.push_back(j);
    }

    target_.enterWindowSpace(static_cast<int>(width_ * pixelRatio_), static_cast<int>(height_ * pixelRatio_));
    const double lineWidth = pointsToPixels(style.lineWidth, dpi_);
    // A one-entry list applies to all markers. Colour lists are read under faceOn or edgeOn alone,
    // as a list that is switched off may be empty or of another length.
    auto pick = [](const auto& list, std::size_t j) { return list.size() == 1 ? list[0] : list[j]; };
    // Consecutive markers of one colour, opacity and size are one glyph set. Runs of many small
    // sets (bubbles, per-point sizes) are drawn together; large sets on their own.
    std::vector<MarkerSet> run;
    // Draws the collected sets in their order and empties the list. The batched route costs setup
    // work, so it is taken from mixedSetRun sets on.
    auto flush = [&] {
        if (run.size() >= mixedSetRun)
            drawMarkerSetRun(centres, run, style.marker, faceOn, edgeOn, lineWidth, style.circleTolerance);
        else
            for (const MarkerSet& set : run)
                drawMarkerSet(centres, set, style.marker, faceOn, edgeOn, lineWidth, style.circleTolerance);
        run.clear();
    };
    std::size_t start = 0;
    while (start < centres.size()) {
        const std::size_t j0 = index[start];
        // Compares against the first marker of the set using original indices, so equal markers
        // stay together even if clipped points lay between them.
        auto same = [&](std::size_t j) {
            return (!faceOn || pick(faces, j) == pick(faces, j0)) && (!edgeOn || pick(edges, j) == pick(edges, j0)) &&
                   pick(faceAlpha, j) == pick(faceAlpha, j0) && pick(edgeAlpha, j) == pick(edgeAlpha, j0) &&
                   pick(sizes, j) == pick(sizes, j0);
        };
        std::size_t end = start + 1;
        while (end < centres.size() && same(index[end])) ++end;
        MarkerSet set;
        set.start = start;
        set.end = end;
        if (faceOn) set.face = pick(faces, j0);
        if (edgeOn) set.edge = pick(edges, j0);
        set.faceAlpha = pick(faceAlpha, j0);
        set.edgeAlpha = pick(edgeAlpha, j0);
        set.size = pick(sizes, j0);
        if (end - start >= largeGlyphSet) {
            // Sets collected so far are drawn first, or the large set would slip underneath
            // markers that belong below it.
            flush();
            drawMarkerSet(centres, set, style.marker, faceOn, edgeOn, lineWidth, style.circleTolerance);
        } else {
            run.push_back(set);
        }
        start = end;
    }
    // The last collected sets must be drawn while window space is still active.
    flush();
    target_.leaveWindowSpace();
    // Cleans up after translucent or sharp-edged sets. This call turns blending off and
    // setupFrameState turns it on again along with line smoothing, so their order matters.
    target_.endBlendStencil();
    setLineStyle("-", false, 0.5);
    target_.setupFrameState(true, false);
}

// Draws the fills of the whole set first and then the edges. Blending, the stencil and sharp lines
// stay on afterwards and affect the following sets; drawMarkerSetRun reproduces this carry-over.
void OpenglRender::drawMarkerSet(const std::vector<Point3>& centres, const MarkerSet& set, const std::string& marker,
                                 bool faceOn, bool edgeOn, double lineWidth, double circleTolerance) {
    const std::vector<Point3> points(centres.begin() + static_cast<long>(set.start), centres.begin() + static_cast<long>(set.end));
    const Glyph glyph = markerGlyph(marker, markerGlyphSize(set.size, dpi_), circleTolerance);
    if (faceOn) {
        target_.setLineWidth(lineWidth);
        target_.setColor(set.face[0], set.face[1], set.face[2], set.faceAlpha);
        if (!opaque(set.faceAlpha)) target_.beginBlendStencil();
        target_.setPolygonOffset(true, -1);
        drawGlyphs(glyph, points, true, false, lineWidth);
        target_.setPolygonOffset(false, 0);
    }
    if (edgeOn) {
        target_.setLineWidth(lineWidth);
        target_.setColor(set.edge[0], set.edge[1], set.edge[2], set.edgeAlpha);
        if (!opaque(set.edgeAlpha))
            target_.beginBlendStencil();
        else if (!faceOn)
            target_.setLineSmooth(false);
        if (faceOn) {
            target_.setPolygonOutline(true);
            // A stronger offset than the fill's -1 brings the edge pass in front. Outline mode and
            // offset act on polygons, which in this pass means dots; loops and lines are not
            // affected.
            target_.setPolygonOffset(true, -2);
        }
        drawGlyphs(glyph, points, false, faceOn, lineWidth);
        if (faceOn) {
            target_.setPolygonOutline(false);
            target_.setPolygonOffset(false, 0);
        }
    }
}

// Must match calling drawMarkerSet for each set in turn, in pixels and in the colour left behind.
// The sets may not be empty, as the last one is read at the end.
void OpenglRender::drawMarkerSetRun(const std::vector<Point3>& centres, const std::vector<MarkerSet>& sets,
                                    const std::string& marker, bool faceOn, bool edgeOn, double lineWidth,
                                    double circleTolerance) {
    // A glyph depends on the marker size only through its whole pixel size, so the sets share a
    // few glyphs (1e5 bubble sizes come to a few dozen), each made once.
    struct SizedGlyph {
        Glyph glyph;
        double reach = 0;  // largest offset of a vertex from the centre along x or y
        // A circle's fill as triangles: the same pixels as its polygon, fewer blocks rasterised.
        std::vector<Point3> fill;
    };
    // Entries keep pointers to these values. An unordered_map does not move its elements when it
    // grows, so the pointers stay valid while more sizes are added.
    std::unordered_map<int, SizedGlyph> glyphs;
    // Drawn one by one, each set leaves the state the next ones are drawn in: blending and the
    // stencil from the first translucent pass on, sharp lines from the first opaque edge-only pass
    // on. Sets drawn in one state form a group.
    struct Entry {
        const SizedGlyph* sized = nullptr;
        bool faceBlend = false, edgeBlend = false, sharp = false;
        int layer = 0;
    };
    std::vector<Entry> entries(sets.size());
    // Both flags go from false to true and never back, so the sets fall into at most three groups
    // of equal state.
    bool blend = false, sharp = false;
    for (std::size_t s = 0; s < sets.size(); ++s) {
        Entry& e = entries[s];
        const GlyphSize size = markerGlyphSize(sets[s].size, dpi_);
        // The glyph is built the first time a pixel size appears; later sets of that size find it
        // here.
        auto [it, added] = glyphs.try_emplace(size.size);
        if (added) {
            it->second.glyph = markerGlyph(marker, size, circleTolerance);
            for (const Point3& v : it->second.glyph.vertices)
                it->second.reach = std::max({it->second.reach, std::fabs(v.x), std::fabs(v.y)});
            if (marker == "o")
                for (int i : convexTriangles(static_cast<int>(it->second.glyph.vertices.size())))
                    it->second.fill.push_back(it->second.glyph.vertices[static_cast<std::size_t>(i)]);
        }
        e.sized = &it->second;
        if (faceOn) {
            // The fill's state is recorded before the edge is looked at. With an opaque face and a
            // translucent edge, the first such set has its fill without blending and its edge with
            // it.
            if (!opaque(sets[s].faceAlpha)) blend = true;
            e.faceBlend = blend;
        }
        if (edgeOn) {
            if (!opaque(sets[s].edgeAlpha))
                blend = true;
            else if (!faceOn)
                sharp = true;
            e.edgeBlend = blend;
            e.sharp = sharp;
        }
    }
    auto sameState = [&](const Entry& a, const Entry& b) {
        return a.faceBlend == b.faceBlend && a.edgeBlend == b.edgeBlend && a.sharp == b.sharp;
    };

    // Within a group a set goes to the layer after the last one holding a set whose pixels it may
    // share (boxes of the glyph's reach, on a grid of tiles). Every pixel then sees its sets in
    // their order, each with its fill before its edge, so the layers can be drawn one pass each.
    constexpr long tile = 4;
    const long width = static_cast<long>(width_ * pixelRatio_), height = static_cast<long>(height_ * pixelRatio_);
    // Rounded up so that a partial tile counts: a width of 801 needs 201 tiles.
    const long tilesX = std::max(1L, (width + tile - 1) / tile), tilesY = std::max(1L, (height + tile - 1) / tile);
    auto tileOf = [](double pixel, long tiles) {
        // Positions off the window are held to the border tiles, so a glyph reaching in from
        // outside still gets a box.
        if (!(pixel >= 0)) return 0L;  // NaN falls to the first tile, the box still spans all
        return std::min(tiles - 1, static_cast<long>(pixel) / tile);
    };
    // Holds for each tile the highest layer already using it, with 0 for none.
    std::vector<int> top(static_cast<std::size_t>(tilesX * tilesY));
    std::vector<std::array<float, 2>> vertices;
    std::vector<std::array<float, 4>> colours;
    std::vector<int> counts;
    std::vector<std::array<long, 4>> boxes;

    std::size_t g0 = 0;
    while (g0 < sets.size()) {
        std::size_t g1 = g0 + 1;
        while (g1 < sets.size() && sameState(entries[g1], entries[g0])) ++g1;
        // Groups are drawn one after another, so layers need no memory of earlier groups.
        std::fill(top.begin(), top.end(), 0);
        int layers = 0;
        for (std::size_t s = g0; s < g1; ++s) {
            // The same margin as in drawGlyphSet, covering the vertices, the edge width and the
            // smoothing fringe.
            const double r = std::ceil(entries[s].sized->reach + std::max(lineWidth, 1.0) + 2);
            boxes.clear();
            int below = 0;
            for (std::size_t m = sets[s].start; m < sets[s].end; ++m) {
                const double cx = std::round(centres[m].x), cy = std::round(centres[m].y);
                std::array<long, 4> b{tileOf(cx - r, tilesX), tileOf(cx + r, tilesX), tileOf(cy - r, tilesY),
                                      tileOf(cy + r, tilesY)};
                // A centre without a finite position claims all tiles, so its set goes above
                // everything before it in the group.
                if (!std::isfinite(cx) || !std::isfinite(cy)) b = {0, tilesX - 1, 0, tilesY - 1};
                for (long ty = b[2]; ty <= b[3]; ++ty)
                    for (long tx = b[0]; tx <= b[1]; ++tx) below = std::max(below, top[static_cast<std::size_t>(ty * tilesX + tx)]);
                boxes.push_back(b);
            }
            // If sets A and B overlap and C lies apart, A gets layer 1, B layer 2 and C layer 1
            // again.
            entries[s].layer = below + 1;
            layers = std::max(layers, below + 1);
            // The tiles are raised after all markers of the set have been looked at. Done earlier,
            // a set's own overlapping markers would push it upwards, although they share one
            // colour and one layer.
            for (const auto& b : boxes)
                for (long ty = b[2]; ty <= b[3]; ++ty)
                    for (long tx = b[0]; tx <= b[1]; ++tx) top[static_cast<std::size_t>(ty * tilesX + tx)] = below + 1;
        }
        // The group's sets layer by layer, each layer in the sets' order.
        std::vector<std::size_t> firstOf(static_cast<std::size_t>(layers) + 2, 0), order(g1 - g0);
        // A counting sort, with counts stored one place up so that the sums give where each layer
        // starts. Layers 1, 2, 1 give firstOf = {0, 0, 2, 3}: layer 1 takes places 0 and 1, layer
        // 2 place 2.
        for (std::size_t s = g0; s < g1; ++s) ++firstOf[static_cast<std::size_t>(entries[s].layer) + 1];
        for (std::size_t l = 1; l < firstOf.size(); ++l) firstOf[l] += firstOf[l - 1];
        {
            // Filling advances the positions, so it uses a copy; firstOf is needed unchanged for
            // the layer ranges below. Going through the sets in order keeps that order within a
            // layer.
            std::vector<std::size_t> next(firstOf);
            for (std::size_t s = g0; s < g1; ++s) order[next[static_cast<std::size_t>(entries[s].layer)]++] = s;
        }

        // Sized once for the largest pass of the group.
        std::size_t most = 0;
        // Takes the larger of outline and fill because one pair of buffers serves both passes.
        // Clearing keeps the capacity, so later layers reuse the memory.
        for (std::size_t s = g0; s < g1; ++s)
            most += (sets[s].end - sets[s].start) *
                    std::max(entries[s].sized->glyph.vertices.size(), entries[s].sized->fill.size());
        vertices.reserve(most);
        colours.reserve(most);

        const Entry& state = entries[g0];
        Primitive current = Primitive::Polygon;
        // Sends what has been collected and empties the buffers; with nothing collected it draws
        // nothing.
        auto emit = [&] {
            if (!counts.empty()) target_.drawPlanarColoured(current, vertices, colours, counts);
            vertices.clear();
            colours.clear();
            counts.clear();
        };
        auto add = [&](const MarkerSet& set, const std::vector<Point3>& shape, Primitive primitive,
                       const std::array<double, 3>& c, double alpha) {
            // One draw takes one primitive type, so a change sends the collected vertices first.
            if (primitive != current) emit();
            current = primitive;
            const std::array<float, 4> rgba{static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                                            static_cast<float>(alpha)};
            for (std::size_t m = set.start; m < set.end; ++m) {
                const double cx = std::round(centres[m].x), cy = std::round(centres[m].y);
                // Uses the same rounding as drawGlyphs, so a marker lands on the same pixels on
                // either route.
                for (const Point3& v : shape) vertices.push_back({static_cast<float>(cx + v.x), static_cast<float>(cy + v.y)});
                colours.insert(colours.end(), shape.size(), rgba);
                // Separate triangles need no draw of their own.
                if (primitive == Primitive::Triangles && !counts.empty())
                    counts.back() += static_cast<int>(shape.size());
                else
                    counts.push_back(static_cast<int>(shape.size()));
            }
        };
        for (int layer = 1; layer <= layers; ++layer) {
            const std::size_t from = firstOf[static_cast<std::size_t>(layer)], to = firstOf[static_cast<std::size_t>(layer) + 1];
            if (faceOn) {
                target_.setLineWidth(lineWidth);
                // Renewed in each layer, although the state normally carries over, so that a pass
                // does not rely on what came before it.
                if (state.faceBlend) target_.beginBlendStencil();
                target_.setPolygonOffset(true, -1);
                for (std::size_t i = from; i < to; ++i) {
                    const SizedGlyph& sized = *entries[order[i]].sized;
                    const Glyph& glyph = sized.glyph;
                    // The same exclusions as for a fill in drawGlyphs: line-only glyphs and dots
                    // wait for the edge pass.
                    if (glyph.vertices.empty() || !glyph.area || glyph.dot) continue;
                    if (!sized.fill.empty())
                        add(sets[order[i]], sized.fill, Primitive::Triangles, sets[order[i]].face, sets[order[i]].faceAlpha);
                    else
                        add(sets[order[i]], glyph.vertices, Primitive::Polygon, sets[order[i]].face, sets[order[i]].faceAlpha);
                }
                // Vertices are merely collected until here, so they must be sent before the offset
                // they belong to is withdrawn.
                emit();
                target_.setPolygonOffset(false, 0);
            }
            if (edgeOn) {
                target_.setLineWidth(lineWidth);
                if (state.edgeBlend) target_.beginBlendStencil();
                if (state.sharp) target_.setLineSmooth(false);
                if (faceOn) {
                    target_.setPolygonOutline(true);
                    target_.setPolygonOffset(true, -2);
                }
                for (std::size_t i = from; i < to; ++i) {
                    const Glyph& glyph = entries[order[i]].sized->glyph;
                    if (glyph.vertices.empty()) continue;
                    // The same choice as drawGlyphs makes without fill: dots as polygons, areas as
                    // loops, the rest as separate segments.
                    const Primitive primitive = glyph.dot ? Primitive::Polygon : glyph.area ? Primitive::LineLoop : Primitive::Lines;
                    add(sets[order[i]], glyph.vertices, primitive, sets[order[i]].edge, sets[order[i]].edgeAlpha);
                }
                // Sent while outline mode and the offset still hold.
                emit();
                if (faceOn) {
                    target_.setPolygonOutline(false);
                    target_.setPolygonOffset(false, 0);
                }
            }
        }
        g0 = g1;
    }
    // The colour the last set would have left current.
    const MarkerSet& last = sets.back();
    // The target's current colour is undefined after coloured arrays, so it is set outright. The
    // edge comes first because it is drawn after the fill.
    if (edgeOn)
        target_.setColor(last.edge[0], last.edge[1], last.edge[2], last.edgeAlpha);
    else if (faceOn)
        target_.setColor(last.face[0], last.face[1], last.face[2], last.faceAlpha);
}

// Fill and edge share one vertex list, the centre followed by the rim. As a fan it spreads from
// the centre; as a loop it runs along the rim and back to the centre, giving both straight sides.
// A colour with fewer than 3 entries skips its part, as does a non-positive edge width. The edge
// is drawn opaque whatever faceAlpha says.
void OpenglRender::drawPieWedge(const Point3& centre, double startAngle, double endAngle, double radius,
                                double edgeWidth, double faceAlpha, const std::vector<double>& faceColor,
                                const std::vector<double>& edgeColor) {
    std::vector<Point3> v{centre};
    const std::vector<Point3> rim = wedgeRim(centre.x, centre.y, startAngle, endAngle, radius);
    v.insert(v.end(), rim.begin(), rim.end());
    if (faceColor.size() >= 3) {
        target_.setColor(faceColor[0], faceColor[1], faceColor[2], faceAlpha);
        target_.draw(Primitive::TriangleFan, v, {static_cast<int>(v.size())});
    }
    if (edgeColor.size() >= 3 && edgeWidth > 0) {
        target_.setColor(edgeColor[0], edgeColor[1], edgeColor[2], 1);
        target_.setLineWidth(pointsToPixels(edgeWidth, dpi_));
        target_.draw(Primitive::LineLoop, v, {static_cast<int>(v.size())});
    }
}

}  // namespace zelv::graph
