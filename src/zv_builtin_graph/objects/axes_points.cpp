// Points between the data coordinates of an axes, window pixels and physical units.
#include <cmath>

#include "objects/axes.hpp"
#include "objects/handle_registry.hpp"
#include "objects/units.hpp"

namespace zelv::graph {

// Goes through points, 72 to the inch: in turns the source unit into points, out turns points into
// the target. At 96 dpi, 2 inches make 144 points and then 192 pixels. Normalized values are
// fractions of the box size, box[2] by box[3] pixels; the box position is not used. An empty
// result means no points, an unusable box or an unknown unit, but equal units return before any
// check.
std::vector<Point3> convertPointUnits(const std::vector<Point3>& points, const std::string& from, const std::string& to,
                                      const std::vector<double>& box) {
    if (from == to) return points;
    if (points.empty() || box.size() < 4 || std::abs(box[2]) < 1e-10 || std::abs(box[3]) < 1e-10) return {};
    const double dpi = screenDpi(false, true);
    double in[3], out[3];
    if (from == "points")
        in[0] = in[1] = in[2] = 1;
    else if (from == "pixels")
        in[0] = in[1] = in[2] = 72 / dpi;
    else if (from == "inches")
        in[0] = in[1] = in[2] = 72;
    else if (from == "centimeters")
        in[0] = in[1] = in[2] = 72 / 2.54;
    else if (from == "normalized") {
        in[0] = 72 * box[2] / dpi;
        in[1] = 72 * box[3] / dpi;
        // The box has no depth, so a normalized z is scaled as pixels are.
        in[2] = 72 / dpi;
    } else {
        return {};
    }
    if (to == "points")
        out[0] = out[1] = out[2] = 1;
    else if (to == "pixels")
        out[0] = out[1] = out[2] = dpi / 72;
    else if (to == "inches")
        out[0] = out[1] = out[2] = 1 / 72.0;
    else if (to == "centimeters")
        out[0] = out[1] = out[2] = 2.54 / 72;
    else if (to == "normalized") {
        out[0] = dpi / (box[2] * 72);
        out[1] = dpi / (box[3] * 72);
        out[2] = dpi / 72;
    } else {
        return {};
    }
    std::vector<Point3> result(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        result[k].x = points[k].x * in[0] * out[0];
        result[k].y = points[k].y * in[1] * out[1];
        result[k].z = points[k].z * in[2] * out[2];
    }
    return result;
}

namespace {

struct Projection {
    mat4::Mat modelView{}, projection{};
    int viewport[4] = {0, 0, 0, 0};
    std::vector<double> box;
};

// The matrices in single precision, as the renderer holds them.
Projection projectionOf(const Axes& axes) {
    Projection p;
    axes.deviceViewport(p.viewport);
    const mat4::Mat ortho = axes.orthoMatrix();
    for (int k = 0; k < 16; ++k) {
        p.modelView[k] = static_cast<float>(axes.modelView[k]);
        p.projection[k] = static_cast<float>(ortho[k]);
    }
    const double r = screenPixelRatio();
    // Size in device pixels, the base of the normalized unit in convertPointUnits.
    p.box = {0, 0, axes.viewportWidth * r, axes.viewportHeight * r};
    return p;
}

// Null for -1, for a handle without an object and for an object that is not an axes; callers
// answer all of these with an empty result.
const Axes* cartesianAxes(int handle) {
    if (handle == -1) return nullptr;
    const GraphicsBase* object = HandleRegistry::instance().find(handle);
    if (!object || object->className != "Axis") return nullptr;
    return dynamic_cast<const Axes*>(object);
}

}  // namespace

// Pixels lie between data and the other units: data are projected to pixels and then converted,
// and the way back runs in reverse. With data on neither side the axes only supply the box.
std::vector<Point3> convertAxesPoints(const std::vector<Point3>& points, const std::string& from, const std::string& to,
                                      int axesHandle) {
    if (from == to) return points;
    if (points.empty()) return {};
    const Axes* axes = cartesianAxes(axesHandle);
    if (!axes) return {};
    const Projection p = projectionOf(*axes);
    if (from == "data") {
        std::vector<Point3> window(points.size());
        for (std::size_t k = 0; k < points.size(); ++k) {
            double x = points[k].x, y = points[k].y, z = points[k].z;
            // The matrices work on scaled coordinates, so scaling comes before project, and its
            // inverse after unproject below.
            dataToScaled(x, y, z, axes);
            // Starts as NaN, so that a point left unwritten by project shows up as NaN and not as
            // a position.
            mat4::Vec3 w{NAN, NAN, NAN};
            mat4::project({x, y, z}, p.modelView, p.projection, p.viewport, w);
            window[k] = {w[0], w[1], w[2]};
        }
        if (to == "pixels") return window;
        return convertPointUnits(window, "pixels", to, p.box);
    }
    if (to == "data") {
        // A failed conversion gives an empty vector; the loop then does nothing and the caller
        // gets the empty result.
        std::vector<Point3> pixels = convertPointUnits(points, from, "pixels", p.box);
        for (Point3& q : pixels) {
            mat4::Vec3 o{NAN, NAN, NAN};
            mat4::unproject({q.x, q.y, q.z}, p.modelView, p.projection, p.viewport, o);
            q = {o[0], o[1], o[2]};
            scaledToData(q.x, q.y, q.z, axes);
        }
        return pixels;
    }
    return convertPointUnits(points, from, to, p.box);
}

std::vector<double> textAnchorPixels(const GraphicsBase& text, std::int32_t axesHandle) {
    if (text.typeName != "Text") return {};
    const Axes* axes = cartesianAxes(axesHandle);
    if (!axes) return {};
    const std::string units = text.getStringProperty("Units");
    std::vector<double> position = text.getDoubleVectorProperty("Position");
    if (position.size() < 2) return {};
    if (position.size() == 2) position.push_back(0);
    const double r = screenPixelRatio();
    if (units == "data") {
        const std::vector<Point3> w = convertAxesPoints({{position[0], position[1], position[2]}}, "data", "pixels", axesHandle);
        if (w.empty()) return {};
        return {w[0].x, w[0].y, w[0].z};
    }
    if (units == "normalized") {
        // Whole pixels: a width of 267 at a ratio of 1.5 is 400.5, cut to 400, so x = 0.5 lands at
        // 200.
        const double w = std::trunc(axes->viewportWidth * r), h = std::trunc(axes->viewportHeight * r);
        const double d0 = axes->depthRange.size() == 2 ? axes->depthRange[0] : 0;
        const double d1 = axes->depthRange.size() == 2 ? axes->depthRange[1] : 1;
        // z runs through the depth range: with [0.2 0.8], 0.25 gives 0.35. Without a range of two
        // values it is unchanged.
        return {position[0] * w, position[1] * h, d0 + position[2] * (d1 - d0)};
    }
    // Other units get no anchor here, so callers must handle an empty result.
    return {};
}

}  // namespace zelv::graph
