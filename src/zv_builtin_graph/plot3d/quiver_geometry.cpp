// The arrows of a quiver object: start, tip and the two corners of an open head for every arrow,
// scaled so that neighbouring arrows do not overlap, and their drawing.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/marker_objects.hpp"
#include "objects/marker_values.hpp"
#include "objects/quiver_style.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plot3d/plots3d.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "render/render_math.hpp"

namespace zelv::graph {

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Starts inverted, so the first number added sets both ends. An extent that received nothing stays
// at lo = inf, hi = -inf.
struct Extent {
    double lo = inf, hi = -inf;
    // NaN never enters.
    void add(double v) {
        if (v < lo) lo = v;
        if (v > hi) hi = v;
    }
};

std::vector<long> dimsOf(const value_ptr& v) { return marker::dimsOf(v); }
bool isVector(const value_ptr& v) { return marker::isVectorValue(v); }
// Dimensions beyond those listed count as 1.
long dimAt(const std::vector<long>& d, std::size_t k) { return k < d.size() ? d[k] : 1; }

// A coordinate fits the components when it has their dimensions, or is a vector as long as their
// columns (x) or rows (y), or as long as they are.
bool coordinateFits(const value_ptr& c, const std::vector<long>& u, long count, std::size_t along) {
    if (dimsOf(c) == u) return true;
    if (!isVector(c)) return false;
    const long n = numelOf(*c);
    // For a 3-by-4 U, x (along = 1) may have 4 or 12 elements and y (along = 0) 3 or 12.
    return n == dimAt(u, along) || n == count;
}

// The array follows the name order in computeQuiverArrows: X, Y, Z, U, V, W. Z and W are looked at
// only with threeD, since they may be null in the plane. Properties can change one at a time, so
// the sizes checked when the object was made have to be checked again here.
bool sizesAgree(const value_ptr* data, bool threeD) {
    const std::vector<long> u = dimsOf(data[3]);
    const long count = numelOf(*data[3]);
    if (dimsOf(data[4]) != u) return false;
    if (threeD && (dimsOf(data[5]) != u || dimsOf(data[2]) != u)) return false;
    return coordinateFits(data[0], u, count, 1) && coordinateFits(data[1], u, count, 0);
}

// The numbers must be as many as the dimensions multiply to, because they are copied into the new
// matrix without a check.
value_ptr arrayValue(const std::vector<long>& dims, const std::vector<double>& numbers) {
    auto* m = new matrix<double>(dims);
    std::copy(numbers.begin(), numbers.end(), m->data());
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

std::vector<double> numbersOfValue(const value_ptr& v) { return realElements(*v); }

// Property names are compared without regard to case, and one match is enough.
bool changes(const std::unordered_map<std::string, value_ptr>& changed, const std::vector<const char*>& names) {
    for (const auto& entry : changed)
        for (const char* name : names)
            if (equalsIgnoringCase(entry.first, name)) return true;
    return false;
}

// The points of one coordinate of every arrow, count of them.
const double* slotData(const QuiverObject& q, QuiverPoint p, int axis) {
    // The pointer looks into the object's stored array and is good only until the geometry is
    // computed again. A slot that was reset gives null here and a count of 0 from slotCount.
    const value_ptr& v = q.geometry[quiverSlot(p, axis)];
    return v ? v->payload<matrix<double>>().data() : nullptr;
}

std::size_t slotCount(const QuiverObject& q, QuiverPoint p, int axis) {
    const value_ptr& v = q.geometry[quiverSlot(p, axis)];
    return v ? static_cast<std::size_t>(v->payload<matrix<double>>().size()) : 0;
}

// Polylines separated by non-finite points, clipped as drawLines clips them, in one draw call:
// a field of arrows is thousands of two- and three-point strips.
void drawBrokenStrips(OpenglRender& render, const std::vector<Point3>& points, const LineDrawStyle& style, bool is3D,
                      bool clip) {
    if (points.empty() || style.lineStyle == "none") return;
    // Black unless the style holds numbers; with fewer than three of them the remaining channels
    // stay 0.
    std::array<double, 3> rgb{0, 0, 0};
    if (style.color && style.color->type() == ZA_DOUBLE) {
        const std::vector<double> c = numbersOf(*style.color);
        for (std::size_t k = 0; k < std::min<std::size_t>(3, c.size()); ++k) rgb[k] = c[k];
    } else if (style.color && textOf(*style.color).value_or("") == "none") {
        return;
    }
    // Both early returns stand above this line, so a call that draws nothing leaves no clip plane
    // on.
    if (render.cartesian_) render.enableClipPlanes(clip);
    // A copy, because the conversion to axes coordinates works in place.
    std::vector<Point3> pts = points;
    render.toAxesCoordinates(pts, false);
    DrawTarget& target = render.target();
    target.setColor(rgb[0], rgb[1], rgb[2], 1);
    const double w = pointsToPixels(style.lineWidth, render.dpi());
    target.setLineWidth(w);
    render.setLineStyle(style.lineStyle, false, w);
    std::vector<std::uint8_t> codes(pts.size());
    // Points of a planar plot are tested at the middle of the box's z range, so that x and y alone
    // decide whether they are inside. Only the test uses this z; the vertices sent to the target
    // keep their own.
    const double midZ = (render.clipBox_[4] + render.clipBox_[5]) / 2;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Point3 p = pts[i];
        if (!is3D) p.z = midZ;
        codes[i] = clipCode(p, render.clipBox_, clip);
    }
    std::vector<Point3> vertices;
    std::vector<int> counts;
    vertices.reserve(pts.size());
    // Both ends of a range are included, hence the + 1: first = 3 and last = 5 copy three vertices
    // and record a count of 3. The counts let one draw call keep the strips apart.
    for (const StripRange& r : lineStrips(codes)) {
        vertices.insert(vertices.end(), pts.begin() + static_cast<long>(r.first), pts.begin() + static_cast<long>(r.last) + 1);
        counts.push_back(static_cast<int>(r.last - r.first + 1));
    }
    if (!counts.empty()) target.draw(Primitive::LineStrip, vertices, counts);
    // Puts back a solid thin line, so a dash pattern set here does not carry over to what is drawn
    // next.
    render.setLineStyle("-", false, 0.5);
    // Plane 0 answers for the six: if it is on, they are switched off again.
    if (render.cartesian_ && target.clipPlaneEnabled(0))
        for (int i = 0; i < 6; ++i) target.enableClipPlane(i, false);
}

}  // namespace

// Works on copies of the data: spreads the coordinates over the arrows, finds one common scale
// factor, then lays out tips and head corners. Only geometry and ranges are written to the object,
// so the data properties keep their unscaled values and a second run does not scale twice.
void computeQuiverArrows(QuiverObject& q) {
    const bool threeD = q.threeDimensional;
    static const char* const names[6] = {"XData", "YData", "ZData", "UData", "VData", "WData"};
    value_ptr data[6];
    for (int k = 0; k < 6; ++k) {
        data[k] = q.getPropertyValue(names[k]);
        // Positions 2 and 5 are ZData and WData, which a planar quiver may lack. A needed array
        // that is missing or empty ends the call before anything is changed, so the previous
        // arrows stay.
        if ((threeD || (k != 2 && k != 5)) && (!data[k] || numelOf(*data[k]) == 0)) return;
    }
    if (!sizesAgree(data, threeD)) {
        // Drawn again once the sizes agree.
        for (value_ptr& g : q.geometry) g.reset();
        // The slots are null now, which makes drawQuiverOn return at the first one, and the
        // inverted ranges hold no extent.
        q.rangeFromData = false;
        for (int k = 0; k < 3; ++k) q.ranges[k] = {inf, -inf};
        return;
    }
    const std::vector<long> dims = dimsOf(data[3]);
    const std::size_t n = static_cast<std::size_t>(numelOf(*data[3]));
    const long r = dimAt(dims, 0), c = dimAt(dims, 1);
    const bool uVector = isVector(data[3]);
    const std::vector<double> x = numbersOfValue(data[0]), y = numbersOfValue(data[1]);
    std::vector<double> u = numbersOfValue(data[3]), v = numbersOfValue(data[4]);
    std::vector<double> z, w;
    if (threeD) z = numbersOfValue(data[2]), w = numbersOfValue(data[5]);

    // Start points: a vector of x spans the columns (of every page), of y the rows.
    std::vector<double> sx(n), sy(n);
    // A vector x with one element per arrow is used element by element, but only if U is a vector
    // too. Otherwise it is read as one value per column, and y likewise as one value per row.
    const bool expandX = isVector(data[0]) && !(x.size() == n && uVector);
    const bool expandY = isVector(data[1]) && !(y.size() == n && uVector);
    for (std::size_t i = 0; i < n; ++i) {
        const long li = static_cast<long>(i);
        // Elements run down the columns. For a 2-by-3 U, arrow i = 3 gets x[3 / 2] = x[1] and y[3
        // % 2] = y[1]. The remainder by r * c starts the columns afresh on each page of a
        // three-dimensional array.
        sx[i] = expandX ? x[static_cast<std::size_t>((li % (r * c)) / r)] : x[i];
        sy[i] = expandY ? y[static_cast<std::size_t>(li % r)] : y[i];
    }

    const bool autoScale = equalsIgnoringCase(q.getStringProperty("AutoScale"), "on");
    // Without automatic scaling the factor is never applied, so the components are used as given.
    double factor = autoScale ? q.getDoubleProperty("AutoScaleFactor") : 1.0;
    // One ulp above the double nearest 0.6: the default head size 0.2 gives the double nearest 1/3.
    const double s = q.getDoubleProperty("MaxHeadSize") / 0.6000000000000001;

    // The longest finite arrow and the extent of the finite start points, in one pass.
    double longest = -inf;
    Extent ex, ey, ez;
    for (std::size_t i = 0; i < n; ++i) {
        const double planar = u[i] * u[i] + v[i] * v[i];
        const double len = threeD ? std::sqrt(w[i] * w[i] + planar) : std::sqrt(planar);
        // Arrows with NaN or infinite components do not take part. If none is finite, longest
        // stays negative and the scaling below is skipped, as it is when the finite arrows all
        // have zero length.
        if (std::isfinite(len) && len > longest) longest = len;
        if (std::isfinite(sx[i])) ex.add(sx[i]);
        if (std::isfinite(sy[i])) ey.add(sy[i]);
        if (threeD && std::isfinite(z[i])) ez.add(z[i]);
    }
    if (autoScale && longest > 0) {
        double nr, nc, nz;
        // A vector says nothing about rows and columns, so its n arrows are counted as a square
        // grid: 16 arrows give 4 by 4.
        if (uVector) {
            nr = nc = nz = std::sqrt(static_cast<double>(n));
        } else {
            nr = static_cast<double>(r);
            nc = static_cast<double>(c);
            nz = std::sqrt(nr * nr + nc * nc);
        }
        // Mean spacing of the starts. With x from 0 to 12 over 4 columns and y from 0 to 16 over 4
        // rows, dx = 3, dy = 4 and the cell diagonal is 5. If the longest arrow is 10, the ratio
        // is 0.5, and a factor of 0.9 becomes 0.45, so that arrow is drawn 4.5 long.
        const double dx = (ex.hi - ex.lo) / nc, dy = (ey.hi - ey.lo) / nr;
        double d2 = dx * dx + dy * dy;
        if (threeD) {
            const double dz = (ez.hi - ez.lo) / nz;
            d2 += dz * dz;
        }
        const double ratio = std::sqrt(d2) / longest;
        // The ratio is 0 when the starts coincide, as with a single arrow. Multiplying by it would
        // wipe the arrow out, so AutoScaleFactor alone applies.
        if (ratio != 0) factor *= ratio;
        for (std::size_t i = 0; i < n; ++i) {
            u[i] *= factor;
            v[i] *= factor;
            if (threeD) w[i] *= factor;
        }
    }

    // s is the part of the shaft that the head covers, and the corners stand s / 3 of the arrow's
    // length to each side. With s = 1/3, an arrow (9, 0) from the origin has its head base at x =
    // 6 and its corners at (6, -1) and (6, 1).
    const double side = s / 3, vertical = s / 6;
    std::vector<double> tx(n), ty(n), h1x(n), h1y(n), h2x(n), h2y(n);
    std::vector<double> tz, hz;
    if (threeD) tz.resize(n), hz.resize(n);
    Extent bx, by, bz;
    for (std::size_t i = 0; i < n; ++i) {
        tx[i] = sx[i] + u[i];
        ty[i] = sy[i] + v[i];
        const double baseX = sx[i] + (1 - s) * u[i], baseY = sy[i] + (1 - s) * v[i];
        // The step (v, -u) is at right angles to the arrow in the xy plane. It has no z part,
        // which is why one height hz serves both corners.
        h1x[i] = baseX + v[i] * side;
        h1y[i] = baseY - u[i] * side;
        h2x[i] = baseX - v[i] * side;
        h2y[i] = baseY + u[i] * side;
        if (threeD) {
            tz[i] = z[i] + w[i];
            hz[i] = z[i] + (1 - s) * w[i];
            // A vertical arrow opens its head along (1, -1, 0).
            if (u[i] == 0 && v[i] == 0) {
                // With u = v = 0 the sideways step above is zero and both corners would lie on the
                // shaft, so w opens the head instead. For w = 18 and s = 1/3 the corners move by 1
                // in x and in y.
                h1x[i] += w[i] * vertical;
                h1y[i] -= w[i] * vertical;
                h2x[i] -= w[i] * vertical;
                h2y[i] += w[i] * vertical;
            }
        }
        // The heads count towards the extent as well as the shafts. An arrow whose start is not
        // finite on an axis adds nothing to that axis.
        if (std::isfinite(sx[i])) bx.add(h2x[i]), bx.add(h1x[i]), bx.add(tx[i]), bx.add(sx[i]);
        if (std::isfinite(sy[i])) by.add(h2y[i]), by.add(h1y[i]), by.add(ty[i]), by.add(sy[i]);
        if (threeD && std::isfinite(z[i])) bz.add(hz[i]), bz.add(hz[i]), bz.add(tz[i]), bz.add(z[i]);
    }

    // Clearing every slot first leaves the z slots null for a planar quiver; drawQuiverOn reads
    // them only for three axes.
    for (value_ptr& g : q.geometry) g.reset();
    q.geometry[quiverSlot(quiverStart, 0)] = arrayValue(dims, sx);
    q.geometry[quiverSlot(quiverStart, 1)] = arrayValue(dims, sy);
    q.geometry[quiverSlot(quiverTip, 0)] = arrayValue(dims, tx);
    q.geometry[quiverSlot(quiverTip, 1)] = arrayValue(dims, ty);
    q.geometry[quiverSlot(quiverHead1, 0)] = arrayValue(dims, h1x);
    q.geometry[quiverSlot(quiverHead1, 1)] = arrayValue(dims, h1y);
    q.geometry[quiverSlot(quiverHead2, 0)] = arrayValue(dims, h2x);
    q.geometry[quiverSlot(quiverHead2, 1)] = arrayValue(dims, h2y);
    if (threeD) {
        q.geometry[quiverSlot(quiverStart, 2)] = arrayValue(dims, z);
        q.geometry[quiverSlot(quiverTip, 2)] = arrayValue(dims, tz);
        const value_ptr head = arrayValue(dims, hz);
        q.geometry[quiverSlot(quiverHead1, 2)] = head;
        // Both corners share one array, as they have the same height.
        q.geometry[quiverSlot(quiverHead2, 2)] = head;
    }
    // The ranges written here reach over tips and head corners too, so they can be wider than the
    // data. A planar quiver leaves ranges[2] alone.
    q.rangeFromData = false;
    q.ranges[0] = {bx.lo, bx.hi};
    q.ranges[1] = {by.lo, by.hi};
    if (threeD) q.ranges[2] = {bz.lo, bz.hi};
}

void refreshQuiverObjects(const std::vector<GraphicsBase*>& objects,
                          const std::unordered_map<std::string, value_ptr>& changed) {
    // The properties computeQuiverArrows reads. Changes to others, such as a colour, need no new
    // geometry, and ZData and WData do not matter to a planar quiver.
    static const std::vector<const char*> planar = {"XData", "YData", "UData", "VData", "MaxHeadSize", "AutoScale",
                                                    "AutoScaleFactor"};
    static const std::vector<const char*> spatial = {"XData", "YData", "ZData", "UData", "VData", "WData",
                                                     "MaxHeadSize", "AutoScale", "AutoScaleFactor"};
    for (GraphicsBase* object : objects) {
        auto* q = dynamic_cast<QuiverObject*>(object);
        // One match recomputes the whole object, so several changed properties cost a single run.
        // Objects of other types are passed over.
        if (q && changes(changed, q->threeDimensional ? spatial : planar)) computeQuiverArrows(*q);
    }
}

// Draws from the stored geometry and not from the data, so computeQuiverArrows must have run after
// the last change.
void drawQuiverOn(OpenglRender& render, GraphicsBase* object) {
    auto* q = dynamic_cast<QuiverObject*>(object);
    if (!q || equalsIgnoringCase(q->getStringProperty("Visible"), "off")) return;
    const bool threeD = q->threeDimensional;
    const int axes = threeD ? 3 : 2;
    // Every coordinate the drawing reads, up to the shortest of them.
    std::size_t n = std::numeric_limits<std::size_t>::max();
    for (QuiverPoint p : {quiverStart, quiverTip, quiverHead1, quiverHead2})
        for (int k = 0; k < axes; ++k) {
            // A slot without an array means there are no valid arrows, and nothing is drawn,
            // markers included.
            if (!slotData(*q, p, k)) return;
            n = std::min(n, slotCount(*q, p, k));
        }
    const auto point = [&](QuiverPoint p, std::size_t i) {
        // Indexes the slots without a check; i must stay below n, the shortest count found above.
        return Point3{slotData(*q, p, 0)[i], slotData(*q, p, 1)[i], threeD ? slotData(*q, p, 2)[i] : 0.0};
    };
    const bool heads = equalsIgnoringCase(q->getStringProperty("ShowArrowHead"), "on");
    const bool clip = equalsIgnoringCase(q->getStringProperty("Clipping"), "on");
    const LineDrawStyle line = lineDrawStyleOf(q->lineStyleRecord());
    // The shafts, then the open heads (corner, tip, corner), as strips broken by NaN points.
    const Point3 gap{nan, nan, nan};
    std::vector<Point3> strips;
    strips.reserve(3 * n);
    for (std::size_t i = 0; i < n; ++i) {
        strips.push_back(point(quiverStart, i));
        strips.push_back(point(quiverTip, i));
        // Keeps the tip of one arrow from being joined to the start of the next: two arrows give
        // start, tip, gap, start, tip, gap, which are two strips of two points.
        strips.push_back(gap);
    }
    drawBrokenStrips(render, strips, line, threeD, clip);
    // Four entries per arrow: a strip of three points and its gap. ShowArrowHead is read at
    // drawing time, so switching it needs no new geometry.
    if (heads) {
        strips.clear();
        strips.reserve(4 * n);
        for (std::size_t i = 0; i < n; ++i) {
            strips.push_back(point(quiverHead1, i));
            strips.push_back(point(quiverTip, i));
            strips.push_back(point(quiverHead2, i));
            strips.push_back(gap);
        }
        drawBrokenStrips(render, strips, line, threeD, clip);
    }
    DrawRecord marks;
    marks.style = QuiverArrowStyle::fromObject(*q);
    // Markers come last, over the lines, and sit on the start points only.
    if (marks.style.marker == "none") return;
    std::vector<Point3> starts(n);
    for (std::size_t i = 0; i < n; ++i) starts[i] = point(quiverStart, i);
    render.drawMarkers(starts, markerDrawStyleOf(marks), clip, true);
}

namespace {

void drawQuiverObject(GraphicsBase* object) {
    if (!object) return;
    // An object without a renderer is skipped.
    if (OpenglRender* render = renderTargetOf(object)) drawQuiverOn(*render, object);
}

// Both types share their handlers, which tell the two apart by threeDimensional. The names match
// those makeQuiver gives its objects.
const TypeHandlerRow quiverTypeHandlers[] = {
    {"Quiver", &drawQuiverObject, &refreshQuiverObjects},
    {"Quiver3", &drawQuiverObject, &refreshQuiverObjects},
};
// Registers the rows while this unit's static objects are initialised; the comma expression only
// supplies a value to initialise the constant with.
const int quiverTypeHandlersEntered = (registerTypeHandlers(quiverTypeHandlers), 0);

}  // namespace

}  // namespace zelv::graph
