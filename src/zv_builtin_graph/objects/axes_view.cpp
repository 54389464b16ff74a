// The view of the cartesian axes: aspect ratios, camera, model-view and projection matrices,
// axis lines, box outline, tick and label geometry and the placement of legends.
#include <algorithm>
#include <cmath>
#include <limits>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/draw_object.hpp"
#include "objects/handle_registry.hpp"
#include "objects/units.hpp"
#include "objects/value_text.hpp"

namespace zelv::graph {

namespace {

constexpr double degrees = 0.017453292519943295;
constexpr double eps23 = 1.1920928955078125e-07;
constexpr double eps52 = 2.220446049250313e-16;
constexpr double inf = std::numeric_limits<double>::infinity();
const char* const axisNames[3] = {"x", "y", "z"};

// Halves away from zero; what is no number or out of range gives 0 or the nearest int.
long roundHalfAway(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<long>(std::clamp(std::round(v), -2147483647.0, 2147483647.0));
}

// Divides by the smallest entry, so that one becomes 1: 10, 5, 20 gives 2, 1, 4.
std::vector<double> normalizedTriple(double a, double b, double c) {
    const double m = std::min({a, b, c});
    return {a / m, b / m, c / m};
}

// NaN and infinite values leave the bounds alone. Callers start from +inf and -inf, so a lower
// bound above the upper one means that nothing finite was seen.
void minMaxFinite(double v, double& lo, double& hi) {
    if (!std::isfinite(v)) return;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
}

// View [az el] in degrees of a forward direction (camera towards target).
std::vector<double> viewFromForward(const mat4::Vec3& f) {
    // Looking down has a negative z part and gives a positive elevation.
    const double el = -std::asin(f[2]) / degrees;
    double az = 0;
    if (std::abs(std::abs(f[2]) - 1) < eps23 || std::abs(f[0]) < eps23) {
        az = 0;
    } else if (std::abs(f[1]) < eps23) {
        az = 90;
    } else {
        // Dividing by the cosine of the elevation leaves the horizontal direction alone, so both
        // angles below depend on the azimuth only.
        const double c = std::cos(std::asin(f[2]));
        const double a1 = std::asin(-f[0] / c), a2 = std::acos(f[1] / c);
        az = (a2 > M_PI / 2 && a2 <= M_PI ? a2 : a1) * 180 / M_PI;
    }
    return {az, el};
}

// Azimuth 0 and elevation 0 look along +y; elevation 90, also the default for a missing value,
// looks straight down.
mat4::Vec3 forwardFromView(const std::vector<double>& view) {
    const double az = (view.size() > 0 ? view[0] : 0) * degrees, el = (view.size() > 1 ? view[1] : 90) * degrees;
    return mat4::normalized({-std::cos(el) * std::sin(az), std::cos(el) * std::cos(az), -std::sin(el)});
}

std::vector<double> vec(const mat4::Vec3& v) { return {v[0], v[1], v[2]}; }

mat4::Vec3 triple(const std::vector<double>& v, const mat4::Vec3& fallback) {
    return v.size() >= 3 ? mat4::Vec3{v[0], v[1], v[2]} : fallback;
}

}  // namespace

// The stored viewport is in logical units. projectPoint uses this one, so its results are device
// pixels, and comparing them with plotBoxRect takes the pixel ratio.
void Axes::deviceViewport(int out[4]) const {
    const double r = screenPixelRatio();
    for (int k = 0; k < 4; ++k) out[k] = static_cast<int>(roundHalfAway(viewportBox[k] * r));
}

// Built from orthoBox at each call, so projectPoint follows a box that updateView has just
// changed, before the stored projection matrices are renewed.
mat4::Mat Axes::orthoMatrix() const {
    return mat4::ortho(orthoBox[0], orthoBox[1], orthoBox[2], orthoBox[3], orthoBox[4], orthoBox[5]);
}

// Expects scaled coordinates as toScaledRange gives them, not raw data, and needs modelView and
// orthoBox in place. A failed projection gives NaN, which minMaxFinite passes over.
Point3 Axes::projectPoint(const Point3& p) const {
    int viewport[4];
    deviceViewport(viewport);
    mat4::Vec3 w{};
    if (!mat4::project({p.x, p.y, p.z}, modelView, orthoMatrix(), viewport, w)) return {NAN, NAN, NAN};
    return {w[0], w[1], w[2]};
}

// Raises scale to what one axis needs: its span divided by the product of its two ratios. A span
// of 10 with ratios 1 and 2 asks for 5. With useDataRange the limits are also replaced by the data
// range; a range that is not finite changes nothing.
void Axes::accumulateAspectScale(double& scale, std::vector<double>& limits, const std::vector<double>& dataRange,
                                 bool useDataRange, double plotBoxRatio, double dataRatio) {
    double candidate = 0;
    if (useDataRange) {
        if (dataRange.size() < 2 || !std::isfinite(dataRange[0]) || !std::isfinite(dataRange[1])) return;
        limits = {dataRange[0], dataRange[1]};
        candidate = (dataRange[1] - dataRange[0]) / (plotBoxRatio * dataRatio);
    } else {
        if (limits.size() < 2) return;
        candidate = (limits[1] - limits[0]) / (plotBoxRatio * dataRatio);
    }
    scale = std::max(scale, candidate);
}

// Decides what gives way among limits, data ratio and plot box ratio. An automatic ratio is
// derived from the other one; with both manual, automatic limits are stretched. The properties
// hold ratios of the plain limits, the two caches those of the scaled limits, and updateView
// builds its matrices from the caches.
void Axes::reconcileAspectRatios() {
    limitsAdjusted = false;
    std::vector<double> lim[3] = {xLim(), yLim(), zLim()};
    double raw[3], scaledSpan[3];
    for (int a = 0; a < 3; ++a) {
        raw[a] = lim[a][1] - lim[a][0];
        double lo = lim[a][0], hi = lim[a][1];
        toScaledRange(lo, hi, axisNames[a]);
        scaledSpan[a] = std::abs(hi - lo);
    }
    std::vector<double> dr = getDoubleVectorProperty("DataAspectRatio");
    std::vector<double> pb = getDoubleVectorProperty("PlotBoxAspectRatio");
    if (dr.size() < 3) dr = {1, 1, 1};
    if (pb.size() < 3) pb = {1, 1, 1};
    const bool darAuto = equalsIgnoringCase(getStringProperty("DataAspectRatioMode"), "auto");
    const bool pbarAuto = equalsIgnoringCase(getStringProperty("PlotBoxAspectRatioMode"), "auto");
    const bool pbarManual = equalsIgnoringCase(getStringProperty("PlotBoxAspectRatioMode"), "manual");
    // With no dirty axis and a plot box ratio that is not manual, the caches of the last run still
    // hold. updateTicks clears the dirty flags at the end of updateView.
    if (!tickDirty[0] && !tickDirty[1] && !tickDirty[2] && !pbarManual) return;
    plotBoxRatioCache = pb;
    dataRatioCache = dr;
    // Plot box ratio from spans and data ratio: spans 10, 20 and 5 at 1:1:1 give 2:4:1.
    const auto recomputePlotBox = [&] {
        GraphicsBase::setProperty("PlotBoxAspectRatio", rowValue(normalizedTriple(raw[0] / dr[0], raw[1] / dr[1], raw[2] / dr[2])));
        const std::vector<double>& c = dataRatioCache;
        plotBoxRatioCache = normalizedTriple(scaledSpan[0] / c[0], scaledSpan[1] / c[1], scaledSpan[2] / c[2]);
    };
    if (darAuto) {
        if (pbarAuto) {
            // placeAxisLines later stores the ratio seen on screen in this property. It is reset
            // here so that the data ratio does not follow the window size.
            pb = plotBoxRatioCache = {1, 1, 1};
            GraphicsBase::setProperty("PlotBoxAspectRatio", rowValue({1, 1, 1}));
        }
        // Spans of 10, 2 and 4 in a cubic box give a data ratio of 5:1:2.
        GraphicsBase::setProperty("DataAspectRatio", rowValue(normalizedTriple(raw[0] / pb[0], raw[1] / pb[1], raw[2] / pb[2])));
        const std::vector<double>& c = plotBoxRatioCache;
        dataRatioCache = normalizedTriple(scaledSpan[0] / c[0], scaledSpan[1] / c[1], scaledSpan[2] / c[2]);
        return;
    }
    if (pbarAuto) {
        recomputePlotBox();
        return;
    }
    // Both ratios are manual from here on. With a log axis the limits stay as they are, and the
    // caches hold the ratios as set.
    if (logScale[0] || logScale[1] || logScale[2]) return;
    bool autoMode[3];
    static const char* const modes[3] = {"XLimMode", "YLimMode", "ZLimMode"};
    for (int a = 0; a < 3; ++a) autoMode[a] = equalsIgnoringCase(getStringProperty(modes[a]), "auto");
    double scale = -inf;
    if (autoMode[0] && autoMode[1] && autoMode[2]) {
        // With three automatic limits the longest demand wins, so no axis gets less than its data
        // range.
        for (int a = 0; a < 3; ++a) accumulateAspectScale(scale, lim[a], autoLimits[a], true, pb[a], dr[a]);
    } else if (autoMode[0] && autoMode[1]) {
        // A single fixed axis sets the scale for the other two. If z spans 10 with ratios 1 and 1,
        // the scale is 10, and an x axis with plot box ratio 2 gets a length of 20.
        accumulateAspectScale(scale, lim[2], autoLimits[2], false, pb[2], dr[2]);
    } else if (autoMode[1] && autoMode[2]) {
        accumulateAspectScale(scale, lim[0], autoLimits[0], false, pb[0], dr[0]);
    } else if (autoMode[0] && autoMode[2]) {
        accumulateAspectScale(scale, lim[1], autoLimits[1], false, pb[1], dr[1]);
    } else {
        // With two or more fixed limits the remaining axis cannot satisfy both ratios, so the plot
        // box ratio gives way.
        recomputePlotBox();
        return;
    }
    limitsAdjusted = true;
    const double s[3] = {pb[0] * dr[0], pb[1] * dr[1], pb[2] * dr[2]};
    // No usable range was found; this scale gives the shortest axis a length of 1.
    if (!std::isfinite(scale)) scale = 1 / std::min({s[0], s[1], s[2]});
    static const char* const names[3] = {"XLim", "YLim", "ZLim"};
    for (int a = 0; a < 3; ++a) {
        if (!autoMode[a]) continue;
        const double length = s[a] * scale;
        // The new length is centred on the old limits: 2 to 4 stretched to 6 becomes 0 to 6.
        const double lo = (lim[a][0] + lim[a][1] - length) / 2;
        GraphicsBase::setProperty(names[a], rowValue({lo, lo + length}));
    }
}

// Computes the whole view in a fixed order: aspect ratios, target, camera direction, model matrix,
// orthographic box, then the geometry that needs finished matrices. It runs after layout, because
// it reads the plot box in pixels and the viewport size.
void Axes::updateView() {
    reconcileAspectRatios();
    const double sx = directionSign("XDir"), sy = directionSign("YDir"), sz = directionSign("ZDir");
    const std::string positionMode = getStringProperty("CameraPositionMode");
    const std::string targetMode = getStringProperty("CameraTargetMode");
    const std::string upMode = getStringProperty("CameraUpVectorMode");
    const bool darManual = equalsIgnoringCase(getStringProperty("DataAspectRatioMode"), "manual");
    const bool pbarManual = equalsIgnoringCase(getStringProperty("PlotBoxAspectRatioMode"), "manual");
    const bool allAuto = positionMode == "auto" && targetMode == "auto" && upMode == "auto";
    const double surfaceW = viewportWidth, surfaceH = viewportHeight;
    // Without a drawing surface no matrix can be made. updateTicks is not reached either, so the
    // dirty flags stay set for the next call.
    if (!(surfaceW > 0) || !(surfaceH > 0)) return;

    std::vector<double> position = getDoubleVectorProperty("Position");
    // A position assigned by a container takes precedence over the Position property.
    if (containerPlaced && containerRect.size() == 4)
        position = {double(containerRect[0]), double(containerRect[1]), double(containerRect[2]), double(containerRect[3])};
    position = convertPosition(position, {surfaceW, surfaceH}, getStringProperty("Units"), "normalized");
    if (position.size() != 4) position = {0.13, 0.11, 0.775, 0.815};
    const double L = position[0], B = position[1], W = position[2], H = position[3];
    const std::vector<double> pb = plotBoxRatioCache, dr = dataRatioCache;

    double lo[3], hi[3];
    const std::vector<double> lim[3] = {xLim(), yLim(), zLim()};
    for (int a = 0; a < 3; ++a) {
        lo[a] = std::min(lim[a][0], lim[a][1]);
        hi[a] = std::max(lim[a][0], lim[a][1]);
        toScaledRange(lo[a], hi[a], axisNames[a]);
        // Scaling may turn the order of the limits round; the code below divides by hi - lo and
        // expects it positive.
        if (lo[a] > hi[a]) std::swap(lo[a], hi[a]);
    }
    if (targetMode == "auto") {
        cameraTargetCache = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
        GraphicsBase::setProperty("CameraTarget", rowValue(cameraTargetCache));
    } else {
        cameraTargetCache = getDoubleVectorProperty("CameraTarget");
        if (cameraTargetCache.size() < 3) cameraTargetCache = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
    }
    const mat4::Vec3 target = triple(cameraTargetCache, {0, 0, 0});
    std::vector<double> view = getDoubleVectorProperty("View");
    if (view.size() < 2) view = {0, 90};
    mat4::Vec3 up = triple(getDoubleVectorProperty("CameraUpVector"), {0, 0, 1});
    mat4::Vec3 forward{};
    // As soon as one camera mode is not automatic, an automatic up vector goes back to z. With all
    // of them automatic the stored one stays, such as the y axis that applyView(2) sets.
    if (!allAuto && upMode == "auto") up = {0, 0, 1};
    if (!allAuto && positionMode == "manual") {
        // A manual camera position decides the direction, and the View angles are derived from it
        // and stored. Otherwise the View property decides the direction.
        cameraPositionCache = getDoubleVectorProperty("CameraPosition");
        const mat4::Vec3 eye = triple(cameraPositionCache, {0, 0, 1});
        forward = mat4::normalized({target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]});
        view = viewFromForward(forward);
        GraphicsBase::setProperty("View", rowValue(view));
    } else {
        forward = forwardFromView(view);
    }
    // Looking along the up vector: the up vector of the 2-D view of this azimuth instead.
    const mat4::Vec3 side = mat4::cross(forward, mat4::normalized(up));
    // Written as a negated comparison so that a NaN length, too, takes the replacement up vector.
    if (!(std::sqrt(side[0] * side[0] + side[1] * side[1] + side[2] * side[2]) > 1e-12)) {
        const double az = view[0] * degrees;
        up = {-std::sin(az), std::cos(az), 0};
    }
    const mat4::Mat R = mat4::lookAtRotation(forward, up);
    // The matrices apply from right to left: target to the origin, box to its plot box ratio, then
    // rotation. Limits 0 to 10 with ratio 1 give a factor of 0.1, a box one unit wide. A reversed
    // axis has a negative factor and is mirrored about the target.
    const mat4::Mat S = mat4::scaling(sx * pb[0] / (hi[0] - lo[0]), sy * pb[1] / (hi[1] - lo[1]), sz * pb[2] / (hi[2] - lo[2]));
    const mat4::Mat T = mat4::translation(-target[0], -target[1], -target[2]);
    const mat4::Mat M = mat4::multiply(R, mat4::multiply(S, T));
    eyeDirection = {-forward[0], -forward[1], -forward[2]};
    cameraUpCache = vec(up);

    double ex0 = inf, ex1 = -inf, ey0 = inf, ey1 = -inf, ez0 = inf, ez1 = -inf;
    // Bits 1, 2 and 4 of the counter pick the high end of x, y and z, which visits the eight
    // corners. The same pattern recurs in the loops below.
    for (int c = 0; c < 8; ++c) {
        const mat4::Vec4 e = mat4::transform(M, {c & 1 ? hi[0] : lo[0], c & 2 ? hi[1] : lo[1], c & 4 ? hi[2] : lo[2], 1});
        minMaxFinite(e[0], ex0, ex1);
        minMaxFinite(e[1], ey0, ey1);
        minMaxFinite(e[2], ez0, ez1);
    }
    // The box moves in front of the camera (eye z negative), its nearest point a tenth of its
    // depth away.
    const double d = ez1 + 0.1 * (ez1 - ez0);
    // For eye depths from -1 to 1, d is 1.2, and the box then lies between -0.2 and -2.2.
    modelView = mat4::multiply(mat4::translation(0, 0, -d), M);
    mat4::Mat inv{};
    // The camera sits at the origin of eye space, so the inverse matrix gives its position. If the
    // matrix cannot be inverted, the cached position stays.
    if (mat4::inverse(modelView, inv)) {
        const mat4::Vec4 eye = mat4::transform(inv, {0, 0, 0, 1});
        cameraPositionCache = {eye[0], eye[1], eye[2]};
    }
    if (positionMode == "auto") GraphicsBase::setProperty("CameraPosition", rowValue(cameraPositionCache));
    if (upMode == "auto") GraphicsBase::setProperty("CameraUpVector", rowValue(vec(up)));
    const double c = (ez0 + ez1) / 2;
    // The clipping range reaches 100 box depths to both sides of the middle. The first term keeps
    // the two planes apart for a box without depth, as long as its middle is not at 0.
    const double m = std::max(std::abs(c) * 10 * eps23, 100 * (ez1 - ez0));
    const double nearZ = c - m, farZ = c + m;

    const double pw = plotBoxRect[2], ph = plotBoxRect[3];
    const double r1 = dr[0], r2 = twoDimensional ? dr[1] : dr[2];
    // Under a manual data ratio, enlarges one side until units per pixel across and up have the
    // ratio r1 to r2. Width 2 on 100 pixels and height 2 on 50 give 0.02 and 0.04; for 1:1 the
    // width becomes 4. A side is enlarged and not shrunk, so the box still fits.
    const auto fit = [&](double& w, double& h) {
        if (!darManual) return;
        const double a = w / pw, b = h / ph;
        if (a / b <= r1 / r2)
            w = (r1 * b) / (r2 * a) * w;
        else
            h = (r2 * a) / (r1 * b) * h;
    };
    // Widens the box from the axes rectangle to the whole viewport, keeping the margins in
    // proportion. With w = 2, W = 0.5 and L = 0.25 the range is -2 to 2, so the axes fill the
    // middle half.
    const auto boxFrom = [&](double w, double h) {
        orthoBox[0] = -w / 2 - L * w / W;
        orthoBox[1] = w / 2 + (1 - L - W) * w / W;
        orthoBox[2] = -h / 2 - B * h / H;
        orthoBox[3] = h / 2 + (1 - B - H) * h / H;
        orthoBox[4] = nearZ;
        orthoBox[5] = farZ;
    };
    // A first estimate. In 3-D the depth range stands in for the height; the second pass below
    // replaces both by measured sizes.
    double w = ex1 - ex0, h = twoDimensional ? ey1 - ey0 : ez1 - ez0;
    fit(w, h);
    boxFrom(w, h);
    const double dpr = screenPixelRatio();
    double wx0 = inf, wx1 = -inf, wy0 = inf, wy1 = -inf;
    for (int k = 0; k < 8; ++k) {
        const Point3 p = projectPoint({k & 1 ? hi[0] : lo[0], k & 2 ? hi[1] : lo[1], k & 4 ? hi[2] : lo[2]});
        minMaxFinite(p.x, wx0, wx1);
        minMaxFinite(p.y, wy0, wy1);
    }
    // Corrects the estimate by the pixels the box really covers: if it projects to 400 device
    // pixels where the plot box has 200, w doubles and the picture halves. The pixel ratio brings
    // both to the same unit.
    if (wx1 >= wx0 && pw > 0) w = (wx1 - wx0) * w / (pw * dpr);
    if (wy1 >= wy0 && ph > 0) h = (wy1 - wy0) * h / (ph * dpr);
    fit(w, h);
    boxFrom(w, h);
    // Keeps a manual plot box ratio on screen by enlarging one direction of the orthographic box.
    // For a ratio of 2:1 in a square of 100 pixels the vertical bounds double, and the box is
    // drawn 100 wide and 50 high.
    if (!onlyBar3 && pbarManual && !darManual) {
        if (pw / ph <= pb[0] / pb[1]) {
            orthoBox[2] *= (pb[0] / pb[1]) * (ph / pw);
            orthoBox[3] *= (pb[0] / pb[1]) * (ph / pw);
        } else {
            orthoBox[0] *= (pb[1] / pb[0]) * (pw / ph);
            orthoBox[1] *= (pb[1] / pb[0]) * (pw / ph);
        }
    }
    projectionColumnMajor = orthoMatrix();
    projectionRowMajor = mat4::transpose(projectionColumnMajor);
    // These steps project with the final orthographic box, so they have to follow both passes.
    // Ticks come last, because their number depends on the axis extents that placeAxisLines
    // measures.
    updateDepthRange();
    placeAxisLines();
    updateTicks("all", !limitsAdjusted);
}

// Depth bounds of the projected limits box, from which placeTitles takes its middle depth. If no
// corner projects to a finite depth, the previous bounds stay.
void Axes::updateDepthRange() {
    double lo[3], hi[3];
    const std::vector<double> lim[3] = {xLim(), yLim(), zLim()};
    for (int a = 0; a < 3; ++a) {
        lo[a] = std::min(lim[a][0], lim[a][1]);
        hi[a] = std::max(lim[a][0], lim[a][1]);
        toScaledRange(lo[a], hi[a], axisNames[a]);
    }
    double dmin = inf, dmax = -inf;
    for (int k = 0; k < 8; ++k)
        minMaxFinite(projectPoint({k & 1 ? hi[0] : lo[0], k & 2 ? hi[1] : lo[1], k & 4 ? hi[2] : lo[2]}).z, dmin, dmax);
    if (dmin <= dmax) depthRange = {dmin, dmax};
}

// Takes 2 or 3 for the standard views, two values as azimuth and elevation, or three as a vector
// from the target to the camera. Other lengths, and other single values, return without touching
// any property.
void Axes::applyView(const std::vector<double>& v) {
    std::vector<double> up, view;
    if (v.empty() || v.size() > 3) return;
    if (v.size() == 1) {
        if (std::abs(v[0] - 2) <= eps52) {
            up = {0, 1, 0};
            view = {0, 90};
        } else if (std::abs(v[0] - 3) <= eps52) {
            up = {0, 0, 1};
            view = {-37.5, 30};
        } else {
            return;
        }
    } else if (v.size() == 2) {
        up = {0, 0, 1};
        view = v;
    } else {
        // The vector is normalized, so its length does not matter: 1, -1, 1 gives azimuth 45 and
        // elevation of about 35.3. Single precision matches the tolerance used for the special
        // cases.
        const float x = static_cast<float>(v[0]), y = static_cast<float>(v[1]), z = static_cast<float>(v[2]);
        const float n = std::sqrt(x * x + y * y + z * z);
        const float nx = x / n, ny = y / n, nz = z / n;
        const double el = std::asin(nz) * 180 / M_PI;
        double az = 0;
        // Without an x part the camera is behind the box for positive y, azimuth 180, and in front
        // of it or straight above otherwise, azimuth 0.
        if (std::abs(nx) < eps23)
            az = ny > 0 ? 180 : 0;
        else if (std::abs(ny) < eps23)
            az = nx > 0 ? 90 : -90;
        else
            az = std::atan2(nx, -ny) * 180 / M_PI;
        up = {0, 0, 1};
        view = {az, el};
    }
    GraphicsBase::setProperty("CameraUpVector", rowValue(up));
    GraphicsBase::setProperty("View", rowValue(view));
    // The camera modes go back to automatic so that updateView derives the camera from the new
    // View angles instead of a stored position or target.
    for (const char* m : {"CameraUpVectorMode", "CameraPositionMode", "CameraTargetMode"})
        GraphicsBase::setProperty(m, textValue("auto"));
    updateView();
}

// Runs from box0 to box1 as placeAxisLines chose them, so that method must have run first.
// hiddenBoxCorners and the rings in boxOutline rely on this order of corners.
std::vector<Point3> Axes::projectBoxCorners() const {
    // Corner order 0 (x0 y0 z0), 1 (x0 y1 z0), 2 (x1 y1 z0), 3 (x1 y0 z0), then the same at z1.
    static const int xs[4] = {0, 0, 1, 1}, ys[4] = {0, 1, 1, 0};
    std::vector<Point3> corners;
    for (int zk = 0; zk < 2; ++zk)
        for (int k = 0; k < 4; ++k)
            corners.push_back(projectPoint({xs[k] ? box1[0] : box0[0], ys[k] ? box1[1] : box0[1], zk ? box1[2] : box0[2]}));
    return corners;
}

// Brings the triangle into counter-clockwise order first; the point is then inside when it lies
// strictly left of all three edges. A point on an edge counts as outside.
bool pointInTriangle(const Point3& t1, const Point3& a, const Point3& b, double x, double y) {
    Point3 t2 = a, t3 = b;
    if ((t3.y - t1.y) * (t2.x - t1.x) - (t3.x - t1.x) * (t2.y - t1.y) < 0) std::swap(t2, t3);
    return (y - t1.y) * (t2.x - t1.x) - (t2.y - t1.y) * (x - t1.x) > 0 &&
           (t3.x - t2.x) * (y - t2.y) - (t3.y - t2.y) * (x - t2.x) > 0 &&
           (t1.x - t3.x) * (y - t3.y) - (t1.y - t3.y) * (x - t3.x) > 0;
}

// A corner gets 0 when its projection falls inside the triangle of its three neighbours, as
// happens to the two corners that do not lie on the silhouette. The rest keep 1, and so does
// everything when fewer than eight corners are given.
std::vector<int> hiddenBoxCorners(const std::vector<Point3>& c) {
    std::vector<int> flags(8, 1);
    if (c.size() < 8) return flags;
    static const int neighbours[8][3] = {{1, 3, 4}, {0, 2, 5}, {1, 3, 6}, {0, 2, 7},
                                         {0, 5, 7}, {1, 4, 6}, {2, 5, 7}, {3, 4, 6}};
    for (int i = 0; i < 8; ++i) {
        const int* n = neighbours[i];
        if (pointInTriangle(c[n[0]], c[n[1]], c[n[2]], c[i].x, c[i].y)) flags[i] = 0;
    }
    return flags;
}

// Polygon of the box as seen on screen: a rectangle for azimuths near a quarter turn, four corners
// from above, otherwise a hexagon. topView has to be current, so placeAxisLines calls this last.
std::vector<Point3> Axes::boxOutline() const {
    const std::vector<double> view = getDoubleVectorProperty("View");
    const double az = view.empty() ? 0 : view[0];
    double b = std::abs(az);
    if (b > 90) {
        // Divides by the number of whole quarter turns, so each multiple of 90 comes out as 90:
        // 180 / 2 and 270 / 3.
        b = std::abs(az / std::trunc(az / 90));
    }
    if (std::abs(b - 90) < 1 || b < 1) {
        const double x = plotBoxRect[0], y = plotBoxRect[1], w = plotBoxRect[2], h = plotBoxRect[3];
        return {{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}};
    }
    const std::vector<Point3> corners = projectBoxCorners();
    if (topView) {
        // Seen from straight above, top and bottom corners coincide in pairs, so the four extreme
        // points describe the outline, starting at the lowest and going round counter-clockwise.
        std::size_t low = 0, right = 0, high = 0, left = 0;
        for (std::size_t k = 1; k < corners.size(); ++k) {
            if (corners[k].y < corners[low].y) low = k;
            if (corners[k].x > corners[right].x) right = k;
            if (corners[k].y > corners[high].y) high = k;
            if (corners[k].x < corners[left].x) left = k;
        }
        return {corners[low], corners[right], corners[high], corners[left]};
    }
    const std::vector<int> shown = hiddenBoxCorners(corners);
    // Each ring lists the six corners left without corner k and the one diagonally opposite, in
    // order round the silhouette. The two inner corners are opposite each other, so one of them is
    // among the first four and testing those is enough.
    static const int rings[4][6] = {{1, 2, 3, 7, 4, 5}, {2, 3, 0, 4, 5, 6}, {3, 0, 1, 5, 6, 7}, {0, 1, 2, 6, 7, 4}};
    for (int k = 0; k < 4; ++k) {
        if (shown[static_cast<std::size_t>(k)] != 0) continue;
        std::vector<Point3> out;
        for (int i : rings[k]) out.push_back(corners[static_cast<std::size_t>(i)]);
        return out;
    }
    return {};
}

// Finds how each axis lies on screen and which box edges carry the axis lines. viewClass is 0 for
// a slanting axis, 1 for one seen end on, 2 for level and 3 for upright. Tick lengths, labels,
// titles and the outline build on these results.
void Axes::placeAxisLines() {
    const double signs[3] = {directionSign("XDir"), directionSign("YDir"), directionSign("ZDir")};
    double lo[3], hi[3];
    const std::vector<double> lim[3] = {xLim(), yLim(), zLim()};
    for (int a = 0; a < 3; ++a) {
        viewClass[a] = 0;
        lo[a] = std::min(lim[a][0], lim[a][1]);
        hi[a] = std::max(lim[a][0], lim[a][1]);
        toScaledRange(lo[a], hi[a], axisNames[a]);
        if (lo[a] > hi[a]) std::swap(lo[a], hi[a]);
    }
    const double H = viewportHeight;
    for (int a = 0; a < 3; ++a) {
        // A line through the middle of the box, parallel to the axis, stands for all edges in that
        // direction; the projection is parallel, so they share length and slope.
        Point3 pl{(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2}, ph = pl;
        double* l = a == 0 ? &pl.x : a == 1 ? &pl.y : &pl.z;
        double* h = a == 0 ? &ph.x : a == 1 ? &ph.y : &ph.z;
        *l = lo[a];
        *h = hi[a];
        const Point3 wl = projectPoint(pl), wh = projectPoint(ph);
        // Rounding to whole pixels lets an axis that is level or upright up to rounding noise
        // count as exactly so. dy is measured downwards.
        const double dx = static_cast<double>(roundHalfAway(wh.x - wl.x));
        const double dy = static_cast<double>(roundHalfAway((H - wh.y) - (H - wl.y)));
        const double dz = wh.z - wl.z;
        const double eps = a == 2 ? 1e-10 : 1e-6;
        // box0 takes the end with the greater window depth. When both ends are equally deep it
        // takes the right end of a level axis and the upper end of an upright one, which leaves
        // the left and lower ends in box1.
        double chosen = lo[a];
        if (dx == 0 && dy == 0) {
            viewClass[a] = 1;
            chosen = std::abs(dz) >= eps ? (dz < 0 ? lo[a] : hi[a]) : lo[a];
        } else if (std::abs(dz) >= eps) {
            chosen = dz < 0 ? lo[a] : hi[a];
        } else if (dx == 0) {
            viewClass[a] = 3;
            chosen = dy < 0 ? hi[a] : lo[a];
        } else if (dy == 0) {
            viewClass[a] = 2;
            chosen = dx > 0 ? hi[a] : lo[a];
        } else {
            chosen = dy < 0 ? hi[a] : lo[a];
        }
        box0[a] = chosen;
        box1[a] = chosen == lo[a] ? hi[a] : lo[a];
        const double length = std::sqrt(dx * dx + dy * dy);
        // For an axis seen end on the length is 0 and this becomes infinite. placeAxisLabel tests
        // for that and moves its label along another axis.
        dataPerPixel[a] = (hi[a] - lo[a]) / length;
        pixelLength[a] = length;
        axisExtents[a] = {static_cast<int>(std::abs(dx)), static_cast<int>(std::abs(dy))};
    }
    // The sign of p tells which diagonal of the x-y face joins box0 and box1 once reversed axes
    // are counted in. It picks the edge for the z label and the sides on which slanting labels are
    // aligned.
    const double p = signs[0] * signs[1] * (box0[0] - box1[0]) * (box0[1] - box1[1]);
    h1 = p > 0;
    // In either branch cornerP gets the z end that is drawn lower, so the x and y axis lines run
    // along the bottom of the box. cornerQ is diagonally opposite.
    zFace = (box0[2] - box1[2]) * signs[2] <= 0;
    if (zFace) {
        h2 = p > 0;
        cornerP = {box1[0], box1[1], box0[2]};
        cornerQ = {box0[0], box0[1], box1[2]};
    } else {
        h2 = p <= 0;
        cornerP = {box0[0], box0[1], box1[2]};
        cornerQ = {box1[0], box1[1], box0[2]};
    }
    xAxisTop = yAxisRight = layerTop = false;
    // The plain 2-D view, with x level and y upright. Here the axis locations apply: swapping the
    // two ends moves an axis line to the opposite side, and cornerP is taken from box1 after the
    // swap.
    if (viewClass[0] == 2 && viewClass[1] == 3) {
        if (getStringProperty("XAxisLocation") == "top") {
            std::swap(box0[1], box1[1]);
            xAxisTop = true;
        }
        cornerP.y = box1[1];
        cornerQ.y = box0[1];
        if (getStringProperty("YAxisLocation") == "right") {
            std::swap(box0[0], box1[0]);
            yAxisRight = true;
        }
        cornerP.x = box1[0];
        cornerQ.x = box0[0];
        // Puts the axis lines at the other depth end of the box.
        if (getStringProperty("Layer") == "top") {
            layerTop = true;
            cornerP.z = box1[2];
        } else {
            cornerP.z = box0[2];
        }
    }
    const std::vector<double> view = getDoubleVectorProperty("View");
    const double el = view.size() > 1 ? view[1] : 90;
    // Within 5 degrees of the horizon the y or x direction offers hardly any room on screen, so
    // placeAxisLabel moves labels along z instead.
    flatView = std::abs(el) <= 5;
    topView = std::abs(el) == 90;
    if (equalsIgnoringCase(getStringProperty("PlotBoxAspectRatioMode"), "auto") &&
        equalsIgnoringCase(getStringProperty("DataAspectRatioMode"), "auto")) {
        // With both ratios automatic the property reports the proportions on screen, the longest
        // side as 1: 400 by 300 pixels with z end on gives 1, 0.75, 0.75. The cache used for the
        // matrices is left alone.
        const double lx = pixelLength[0], ly = pixelLength[1], lz = pixelLength[2];
        std::vector<double> ratio;
        if (lx >= eps52 && ly >= eps52 && lz >= eps52) {
            const double m = std::max({lx, ly, lz});
            ratio = {lx / m, ly / m, lz / m};
        } else if (lx >= eps52 && ly >= eps52) {
            const double m = std::max(lx, ly);
            ratio = {lx / m, ly / m, std::min(lx, ly) / m};
        } else if (lx >= eps52) {
            ratio = lz < lx ? std::vector<double>{1, lz / lx, lz / lx} : std::vector<double>{lx / lz, lx / lz, 1};
        } else if (std::max(ly, lz) > 0) {
            const double m = std::max(ly, lz);
            ratio = {std::min(ly, lz) / m, ly / m, lz / m};
        }
        if (!ratio.empty()) GraphicsBase::setProperty("PlotBoxAspectRatio", rowValue(ratio));
    }
    // Needs the corners, view classes and pixel lengths set above.
    updateTickGeometry();
    outline = boxOutline();
}

namespace {

// Alignment and rotation of a label, each only while the label has not been given its own.
void placeLabelStyle(GraphicsBase* label, const char* horizontal, const char* vertical, double rotation) {
    auto* text = dynamic_cast<DrawObject*>(label);
    if (!text) return;
    // The qualified call goes straight to GraphicsBase, so an override does not see these
    // automatic values.
    if (text->autoHorizontalAlignment) text->GraphicsBase::setProperty("HorizontalAlignment", textValue(horizontal));
    if (text->autoVerticalAlignment) text->GraphicsBase::setProperty("VerticalAlignment", textValue(vertical));
    if (text->autoRotation) text->GraphicsBase::setProperty("Rotation", std::make_shared<const za_obj>(rotation));
}

}  // namespace

void Axes::updateTickGeometry() {
    // Counts the axes that are level or upright. Two of them mean a plain 2-D view, which decides
    // tick direction, tick length and clearance.
    int n = 0;
    for (int c : viewClass) n += c > 1 ? 1 : 0;
    if (getStringProperty("TickDirMode") != "auto") {
        tickDir = getStringProperty("TickDir");
    } else {
        tickDir = n == 2 ? "in" : "out";
        GraphicsBase::setProperty("TickDir", textValue(tickDir));
    }
    // Inward ticks have a negative length; other directions count as outward here.
    const double s = tickDir == "in" ? -1 : 1;
    std::vector<double> tl = getDoubleVectorProperty("TickLength");
    if (tl.size() < 2) tl = {0.01, 0.025};
    // TickLength holds fractions of the longest axis on screen, the first for 2-D and the second
    // for 3-D: 0.01 of 500 pixels is a tick of 5.
    const double a = tl[0] * std::max(pixelLength[0], pixelLength[1]);
    const double b = tl[1] * std::max(pixelLength[2], std::max(pixelLength[0], pixelLength[1]));
    const double f = convertLength(getStringProperty("FontUnits"), "points", getDoubleProperty("FontSize"), 0, plotBoxRect[3]);
    for (int k = 0; k < 3; ++k) {
        tickLengths[k] = n == 2 ? s * a : s * b;
        // Half the font size as clearance, half as much again below a level axis: a size of 12
        // gives 9 or 6. In 2-D an inward tick adds nothing to it, since it takes no room outside;
        // in 3-D its length counts either way.
        const double g = 0.5 * f * (viewClass[k] == 2 ? 1.5 : 1.0);
        tickLabelOffsets[k] = n == 2 ? std::max(tickLengths[k], 0.0) + g : std::abs(tickLengths[k]) + g;
    }
    for (int k = 0; k < 3; ++k) placeAxisLabel(k);
    placeTitles();
    placeLegends();
}

// Places a label in two steps: an anchor beside the axis line is moved outwards in scaled
// coordinates and projected, then shifted on screen by the room the tick labels take. A missing or
// empty label keeps its previous position.
void Axes::placeAxisLabel(int axis) {
    static const char* const names[3] = {"xlabel", "ylabel", "zlabel"};
    GraphicsBase* label = findLabel(names[axis]);
    if (!label || label->getStringVectorProperty("String").empty()) return;
    double maxW = 0, maxH = 0;
    measureTickLabels(axisNames[axis], maxW, maxH);
    const double dpi = screenDpi(uiSide != 0, false);
    // Margins are in points, 72 to the inch.
    const auto px = [dpi](double v) { return v * dpi / 72; };
    const double M = label->getDoubleProperty("Margin");
    const double hOff = maxW + 2 * px(M + 3);
    const double vOff = axis == 0 ? px(M) + maxH + 2 * px(3) : maxH + 2 * px(M + 3);
    const Point3& P = cornerP;
    const Point3& Q = cornerQ;
    const double offset = tickLabelOffsets[axis];
    // Turns the tick offset from pixels into axis units. The sign of the difference between the
    // two corners points away from the box.
    const auto push = [&](double& coordinate, int along, double difference) {
        coordinate += (difference > 0 ? 1 : -1) * offset * dataPerPixel[along];
    };
    Point3 anchor;
    if (axis == 0) {
        anchor = {(P.x + Q.x) / 2, P.y, P.z};
        // An end-on y axis would give an infinite shift, so the label moves along z then, as it
        // does in a nearly horizontal view. The y label below does the same with x.
        if (flatView || std::isinf(dataPerPixel[1]))
            push(anchor.z, 2, P.z - Q.z);
        else
            push(anchor.y, 1, P.y - Q.y);
    } else if (axis == 1) {
        anchor = {P.x, (P.y + Q.y) / 2, P.z};
        if (flatView || std::isinf(dataPerPixel[0]))
            push(anchor.z, 2, P.z - Q.z);
        else
            push(anchor.x, 0, P.x - Q.x);
    } else if (h1) {
        // The z label stands at one of the two side edges where box0 and box1 mix; h1 tells which.
        // If the preferred direction is seen end on, the shift uses the other one.
        anchor = {box1[0], box0[1], (P.z + Q.z) / 2};
        if (std::isinf(dataPerPixel[1]))
            push(anchor.x, 0, box1[0] - box0[0]);
        else
            push(anchor.y, 1, box0[1] - box1[1]);
    } else {
        anchor = {box0[0], box1[1], (P.z + Q.z) / 2};
        if (std::isinf(dataPerPixel[0]))
            push(anchor.y, 1, box1[1] - box0[1]);
        else
            push(anchor.x, 0, box0[0] - box1[0]);
    }
    const bool upAuto = getStringProperty("CameraUpVectorMode") == "auto";
    const char* horizontal = "center";
    const char* vertical = "top";
    if (axis == 0) {
        horizontal = viewClass[0] > 1 ? "center" : h2 ? "left" : "right";
        vertical = viewClass[0] == 3 || xAxisTop ? "bottom" : "top";
    } else if (axis == 1) {
        horizontal = viewClass[1] > 1 ? "center" : h2 ? "right" : "left";
        vertical = viewClass[1] == 3 && !yAxisRight ? "bottom" : "top";
    } else {
        horizontal = viewClass[2] <= 1 && !upAuto ? "right" : "center";
        vertical = viewClass[2] == 3 || zFace || upAuto ? "bottom" : "top";
    }
    Point3 w = projectPoint(anchor);
    double rotation = 0;
    // Screen y grows upwards. A label of a level axis moves down or up, one of an upright axis
    // moves sideways and is turned by 90 degrees, and one of a slanting axis moves along both. An
    // axis seen end on gets no further shift.
    switch (viewClass[axis]) {
        case 2:
            w.y += axis == 0 && !xAxisTop ? -vOff : vOff;
            break;
        case 3:
            w.x += axis == 1 && yAxisRight ? hOff : -hOff;
            rotation = 90;
            break;
        case 0:
            if (axis == 0) {
                w.x += h2 ? hOff : -hOff;
                w.y -= vOff;
            } else if (axis == 1) {
                w.x += h2 ? -hOff : hOff;
                w.y -= vOff;
            } else if (upAuto) {
                w.x -= hOff;
                rotation = 90;
            }
            break;
        default:
            break;
    }
    placeLabelStyle(label, horizontal, vertical, rotation);
    labelScreenPositions[axis] = {w.x, w.y, w.z};
}

// Stacks subtitle and title above the highest corner of the box, centred on its width. The anchor
// climbs step by step, so the order of the additions is the order on screen. Slots 3 and 4 hold
// title and subtitle, after the three axis labels.
void Axes::placeTitles() {
    double minX = inf, maxX = -inf, maxY = -inf;
    for (const Point3& c : projectBoxCorners()) {
        // A corner that could not be projected would spoil the bounds with NaN.
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) continue;
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        maxY = std::max(maxY, c.y);
    }
    const double dpi = screenDpi(uiSide != 0, false);
    const auto px = [dpi](double v) { return v * dpi / 72; };
    Point3 anchor{(minX + maxX) / 2, maxY, depthRange.size() == 2 ? (depthRange[0] + depthRange[1]) / 2 : 0.5};
    // An x axis at the top puts its tick labels between box and titles, so their height is added
    // first.
    if (xAxisTop) {
        double w = 0, h = 0;
        measureTickLabels("x", w, h);
        anchor.y += 2 * px(3) + h;
    }
    GraphicsBase* sub = findLabel("subtitle");
    GraphicsBase* title = findLabel("title");
    const double gapSub = sub ? sub->getDoubleProperty("Margin") + 3 : 3;
    anchor.y += px(gapSub);
    const double hS = labelExtent("subtitle")[1];
    // Stored positions are label centres: half the height leads to the centre, and the other half
    // is added before the title.
    anchor.y += hS / 2;
    labelScreenPositions[4] = {anchor.x, anchor.y, anchor.z};
    if (sub) placeLabelStyle(sub, "center", "middle", 0);
    const double mT = title ? title->getDoubleProperty("Margin") : 0;
    // A subtitle without height takes no room, and the title then stands in its place.
    if (sub && hS > eps52) anchor.y += px(mT) + px(gapSub) + hS / 2;
    const double hT = labelExtent("title")[1];
    anchor.y += hT / 2;
    if (title) placeLabelStyle(title, "center", "middle", 0);
    labelScreenPositions[3] = {anchor.x, anchor.y, anchor.z};
}

void Axes::placeLegends() {
    double start[4] = {labelInsets[0], labelInsets[1], labelInsets[2], labelInsets[3]};
    // The insets are left, right, top and bottom. Outward ticks need more room on three sides; the
    // top is left as it is.
    if (tickDir == "out" || tickDir == "both") {
        start[0] += tickLabelOffsets[2];
        start[1] += tickLabelOffsets[2];
        start[3] += tickLabelOffsets[2];
    }
    placeLegendAnchors(plotBoxRect, start, viewportHeight, uiSide != 0, plotChildren, colorbarAnchor, legendAnchor,
                       bubbleLegendAnchor);
}

// Finds a place for each colorbar, legend and bubble legend around the plot box. The anchor is the
// lower left corner in device pixels, with y counted down from the top of the viewport, hence the
// many differences from Hs. Without plot children the anchors keep their values.
void placeLegendAnchors(const std::int32_t plotBoxRect[4], const double start[4], std::int32_t viewportHeight,
                        bool uiSide, const std::vector<std::int32_t>& plotChildren, LayoutPair& colorbarAnchor,
                        LayoutPair& legendAnchor, LayoutPair& bubbleLegendAnchor) {
    if (plotChildren.empty()) return;
    const double dpi = HandleRegistry::instance().root(uiSide).getDoubleProperty("ScreenPixelsPerInch");
    const double gap = 5 * dpi / 72;
    const double f = screenPixelRatio();
    const double x = plotBoxRect[0], y = plotBoxRect[1], w = plotBoxRect[2], h = plotBoxRect[3];
    // Edges in device pixels counted from the bottom: R and T are the right and top edge, not
    // width and height.
    const double L = static_cast<double>(roundHalfAway(x * f)), B = static_cast<double>(roundHalfAway(y * f));
    const double R = static_cast<double>(roundHalfAway(w * f + x * f)), T = static_cast<double>(roundHalfAway(h * f + y * f));
    const double Wb = w * f, Hb = h * f, Hs = viewportHeight * f;
    // Room already used on each side. Each object placed adds its size and a gap, so two legends
    // at "east" stand side by side: the second starts ow + gap further in.
    double outLeft = start[0] + gap, outRight = start[1] + gap;
    double outTop = start[2] + gap, outBottom = start[3] + gap;
    double inNorth = gap, inSouth = gap, inEast = gap, inWest = gap;
    HandleRegistry& registry = HandleRegistry::instance();
    for (std::int32_t hnd : plotChildren) {
        const auto* object = dynamic_cast<const DrawObject*>(registry.find(hnd));
        if (!object) continue;
        const std::string& type = object->typeName;
        const bool colorbar = type == "ColorBar", legend = type == "Legend", bubble = type == "BubbleLegend";
        if (!colorbar && !legend && !bubble) continue;
        std::string loc = object->getStringProperty("Location");
        const bool vertical = legend && equalsIgnoringCase(object->getStringProperty("Orientation"), "vertical");
        // "best" is a fixed choice here; the data is not examined. "bestoutside" goes to the right
        // for a vertical legend and below for any other.
        if (legend && loc == "best") loc = "northeast";
        if (legend && loc == "bestoutside") loc = vertical ? "northeastoutside" : "southoutside";
        if (colorbar && loc != "north" && loc != "south" && loc != "east" && loc != "west" && loc != "northoutside" &&
            loc != "southoutside" && loc != "eastoutside" && loc != "westoutside")
            continue;
        double ow = 0, oh = 0;
        object->layoutExtent(ow, oh);
        // For a colorbar the first extent serves as its thickness in both directions, so one at
        // the top or bottom takes up that much height.
        if (colorbar) oh = ow;
        // Centres the object on the plot box; a colorbar starts at an edge instead.
        const double cx = L + Wb / 2 - ow / 2, cy = Hs - (Hb / 2 + B) + oh / 2;
        double ax = 0, ay = 0;
        if (loc == "north") {
            ax = colorbar ? L + gap : cx;
            ay = Hs - T + (inNorth + oh);
            inNorth += oh + gap;
        } else if (loc == "south") {
            ax = colorbar ? L + gap : cx;
            ay = Hs - B - inSouth;
            inSouth += oh + gap;
        } else if (loc == "east") {
            ax = R - (inEast + ow);
            ay = colorbar ? Hs - B : cy;
            inEast += ow + gap;
        } else if (loc == "west") {
            ax = L + inWest;
            ay = colorbar ? Hs - B : cy;
            inWest += ow + gap;
        } else if (loc == "northeast") {
            // Corner places share the counters of the sides, so a legend at "northeast" and one at
            // "east" do not overlap. The vertical distance is a plain gap and does not add up.
            ax = R - (inEast + ow);
            ay = Hs - T + gap + oh;
            inEast += ow + gap;
        } else if (loc == "northwest") {
            ax = L + inWest;
            ay = Hs - T + gap + oh;
            inWest += ow + gap;
        } else if (loc == "southeast") {
            ax = R - (inEast + ow);
            ay = Hs - B - gap;
            inEast += ow + gap;
        } else if (loc == "southwest") {
            ax = L + inWest;
            ay = Hs - B - gap;
            inWest += ow + gap;
        } else if (loc == "northoutside") {
            ax = colorbar ? L + gap : cx;
            ay = Hs - T - outTop;
            outTop += oh + gap;
        } else if (loc == "southoutside") {
            ax = colorbar ? L + gap : cx;
            ay = Hs - B + (outBottom + oh);
            outBottom += oh + gap;
        } else if (loc == "eastoutside") {
            ax = R + outRight;
            ay = colorbar ? Hs - B : cy;
            outRight += ow + gap;
        } else if (loc == "westoutside") {
            ax = L - (outLeft + ow);
            ay = colorbar ? Hs - B : cy;
            outLeft += ow + gap;
        } else if (loc == "northwestoutside") {
            ax = L - (outLeft + ow);
            ay = Hs - T + oh;
            outLeft += ow + gap;
        } else if (loc == "southwestoutside") {
            ax = L - (outLeft + ow);
            ay = Hs - B - gap;
            outLeft += ow + gap;
        } else if (loc == "northeastoutside") {
            ax = R + outRight;
            ay = Hs - T + oh;
            outRight += ow + gap;
        } else if (loc == "southeastoutside") {
            ax = R + outRight;
            ay = Hs - B - gap;
            outRight += ow + gap;
        } else {
            // An unknown location leaves the anchor of that kind alone.
            continue;
        }
        // There is one anchor per kind, so a later child of the same kind replaces the place of an
        // earlier one.
        LayoutPair& anchor = colorbar ? colorbarAnchor : legend ? legendAnchor : bubbleLegendAnchor;
        anchor = {ax, ay};
    }
}

}  // namespace zelv::graph
