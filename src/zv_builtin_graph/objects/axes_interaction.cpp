// The home view of a cartesian axes and what the mouse gestures of its window do to it.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/function_resample.hpp"
#include "objects/value_text.hpp"
#include "objects/view_gestures.hpp"
#include "queue/deferred.hpp"

namespace zelv::graph {

namespace {

// The three name tables share one index, 0 for x, 1 for y and 2 for z, which logScale, ranges,
// axisScale, tickDirty and at() use as well. Reordering one breaks the match.
constexpr const char* limitNames[3] = {"XLim", "YLim", "ZLim"};
constexpr const char* modeNames[3] = {"XLimMode", "YLimMode", "ZLimMode"};
constexpr const char* shortNames[3] = {"x", "y", "z"};

// Only a double value with exactly two numbers counts; null, text or a longer row gives nullopt,
// and callers then go without it.
std::optional<gesture::Pair> pairOf(const value_ptr& value) {
    if (!value || value->type() != ZA_DOUBLE) return std::nullopt;
    const std::vector<double> v = numbersOf(*value);
    if (v.size() != 2) return std::nullopt;
    return gesture::Pair{v[0], v[1]};
}

gesture::Pair firstTwo(const std::vector<double>& v) { return {v.size() > 0 ? v[0] : 0, v.size() > 1 ? v[1] : 1}; }

double& at(Point3& p, int a) { return a == 0 ? p.x : a == 1 ? p.y : p.z; }

// The stored value when it already is a non-empty row of that type (values are never changed in
// place); else null.
value_ptr storedRow(const Axes& axes, const char* name, za_type type) {
    value_ptr v = axes.getPropertyValue(name);
    if (!v || v->type() != type || !v->has_payload()) return nullptr;
    const auto isRow = [](const auto& m) { return m.ndims() == 2 && m.rows() == 1 && m.size() > 0; };
    const bool row = type == ZA_DOUBLE ? isRow(v->payload<matrix<double>>()) : isRow(v->payload<matrix<char>>());
    return row ? v : nullptr;
}

}  // namespace

// Each call overwrites the same seven entries, keyed by property name. restoreHomeView writes them
// back, and zoomAt hands the limits to settleZoom.
void Axes::saveHomeView() {
    for (const char* name : {"XLim", "YLim", "ZLim", "View"}) {
        value_ptr v = storedRow(*this, name, ZA_DOUBLE);
        homeView[name] = v ? std::move(v) : rowValue(getDoubleVectorProperty(name));
    }
    for (const char* name : modeNames) {
        value_ptr v = storedRow(*this, name, ZA_CHAR);
        homeView[name] = v ? std::move(v) : textValue(getStringProperty(name));
    }
}

// Does nothing until saveHomeView has run. It calls the GraphicsBase setter by qualified name, so
// no override in Axes takes part, and it updates ranges itself.
void Axes::restoreHomeView() {
    if (homeView.empty()) return;
    for (const auto& [name, value] : homeView) {
        bool done = false;
        for (int a = 0; a < 3 && !done; ++a) {
            if (name != limitNames[a]) continue;
            done = true;
            std::optional<gesture::Pair> p = pairOf(value);
            if (!p) break;
            // A log axis cannot show 0, so a zero limit becomes 1 or -1, following the sign of the
            // upper limit in effect. Home limits {0, 10} while the axis shows {1, 100} come back
            // as {1, 10}.
            if (logScale[a]) {
                const std::vector<double> now = limitsInEffect(a);
                const double replacement = now.size() >= 2 && now[1] > 0 ? 1 : -1;
                for (double& v : *p)
                    if (v == 0) v = replacement;
            }
            GraphicsBase::setProperty(name, rowValue({(*p)[0], (*p)[1]}));
            ranges[a] = {(*p)[0], (*p)[1]};
        }
        if (done) continue;
        if (name == "View") {
            if (const auto p = pairOf(value)) GraphicsBase::setProperty(name, rowValue({(*p)[0], (*p)[1]}));
            continue;
        }
        for (const char* mode : modeNames) {
            if (name != mode || !value) continue;
            const auto text = textOf(*value);
            if (text && !text->empty()) GraphicsBase::setProperty(name, value);
        }
    }
    for (const char* a : shortNames) resetTicksFromDataRange(a);
    updateTickLabels();
    updateView();
    queueFunctionResample(*this);
}

// Reads all limits before writing the first, so that setting one axis cannot alter the input of
// the next. Home limits and log scales are not passed on here, unlike in zoomAt.
void Axes::zoomLimits(double factor) {
    const std::vector<double> lim[3] = {xLim(), yLim(), zLim()};
    for (int a = 0; a < 3; ++a) {
        const gesture::Pair p = gesture::zoomedAboutCentre(firstTwo(lim[a]), factor);
        setProperty(limitNames[a], rowValue({p[0], p[1]}));
        ranges[a] = {p[0], p[1]};
    }
    for (const char* a : shortNames) resetTicksFromDataRange(a);
    updateView();
    queueFunctionResample(*this);
}

// Window positions count y downwards, device pixels upwards. With a pixel ratio of 2 and a height
// of 400, y = 100 becomes (400 - 100) * 2 = 600. The result is in scaled coordinates, so callers
// still convert it to data; when unprojecting fails all three parts are NaN.
Point3 Axes::screenToScaled(double x, double y) const {
    const double r = screenPixelRatio();
    int viewport[4];
    deviceViewport(viewport);
    const double depth = depthRange.size() >= 2 ? (depthRange[0] + depthRange[1]) / 2 : 0.5;
    mat4::Vec3 p{};
    if (!mat4::unproject({x * r, (viewportHeight - y) * r, depth}, modelView, orthoMatrix(), viewport, p))
        return {NAN, NAN, NAN};
    return {p[0], p[1], p[2]};
}

// Reverses the flip and ratio of screenToScaled: device y 600 at ratio 2 and height 400 gives 400
// - 300 = 100. The depth passes through unchanged.
Point3 Axes::scaledToScreen(const Point3& p) const {
    const double r = screenPixelRatio();
    const Point3 w = projectPoint(p);
    return {w.x / r, viewportHeight - w.y / r, w.z};
}

void Axes::zoomAt(double x, double y, double factor) {
    Point3 p = screenToScaled(x, y);
    scaledToData(p.x, p.y, p.z, this);
    const std::vector<double> lim[3] = {xLim(), yLim(), zLim()};
    for (int a = 0; a < 3; ++a) {
        const gesture::Pair current = firstTwo(lim[a]);
        gesture::Pair next = current;
        // With viewClass[2] equal to 1 the z limits are not scaled, yet they still pass through
        // settleZoom and are set again.
        if (a < 2 || viewClass[2] != 1) next = gesture::scaledAbout(current, at(p, a), factor);
        const auto found = homeView.find(limitNames[a]);
        const std::optional<gesture::Pair> home = found == homeView.end() ? std::nullopt : pairOf(found->second);
        next = gesture::settleZoom(next, current, home, logScale[a], factor);
        setProperty(limitNames[a], rowValue({next[0], next[1]}));
    }
    for (bool& d : tickDirty) d = true;
    computeScaleExponents();
    updateView();
    queueFunctionResample(*this);
}

void Axes::zoomToRect(double x0, double y0, double x1, double y1) {
    const Point3 p0 = screenToScaled(x0, y0), p1 = screenToScaled(x1, y1);
    if (p0.x == p1.x && p0.y == p1.y && p0.z == p1.z) return;
    Point3 lo{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::min(p0.z, p1.z)};
    Point3 hi{std::max(p0.x, p1.x), std::max(p0.y, p1.y), std::max(p0.z, p1.z)};
    bool keep[3];
    // The negated comparison also catches NaN from a failed screenToScaled, so such an axis keeps
    // its limits, as does one spanning under 1e-4. The span is measured in scaled coordinates,
    // hence before scaledToData.
    for (int a = 0; a < 3; ++a) keep[a] = !(at(hi, a) - at(lo, a) >= 1e-4);
    scaledToData(lo.x, lo.y, lo.z, this);
    scaledToData(hi.x, hi.y, hi.z, this);
    for (int a = 0; a < 3; ++a)
        if (!keep[a]) setProperty(limitNames[a], rowValue({at(lo, a), at(hi, a)}));
    for (bool& d : tickDirty) d = true;
    computeScaleExponents();
    updateView();
    queueFunctionResample(*this);
}

void Axes::panDrag(const std::string& axisName, double x0, double y0, double x1, double y1) {
    Point3 p0 = screenToScaled(x0, y0), p1 = screenToScaled(x1, y1);
    for (int a = 0; a < 3; ++a) {
        // Linear axes undo their power of ten here: scaled 2 with scalePower 3 and scaleDivides
        // set becomes 2000. Log axes keep the scaled coordinate, so shiftLimits gets their
        // difference in scaled units.
        if (logScale[a]) continue;
        const double power = std::pow(10.0, axisScale[a].scalePower);
        for (Point3* p : {&p0, &p1}) at(*p, a) = axisScale[a].scaleDivides ? at(*p, a) * power : at(*p, a) / power;
    }
    int only = -1;
    if (axisName != "all") {
        for (int a = 0; a < 3; ++a)
            if (axisName == shortNames[a]) only = a;
        if (only < 0) return;
    }
    for (int a = 0; a < 3; ++a) {
        if (only >= 0 && a != only) continue;
        std::vector<double> limits = limitsInEffect(a);
        // The shift is start minus end, so that the content follows the pointer: dragging from 2
        // to 5 passes -3.
        shiftLimits(limits, at(p0, a) - at(p1, a), shortNames[a]);
        setProperty(limitNames[a], rowValue(limits));
        tickDirty[a] = true;
    }
    computeScaleExponents();
    updateView();
    queueFunctionResample(*this);
}

void Axes::rotateDrag(double x0, double y0, double x1, double y1) {
    const std::vector<double> view = getDoubleVectorProperty("View");
    if (view.size() < 2) return;
    const double pw = plotBoxRect[2] > 0 ? plotBoxRect[2] : 1, ph = plotBoxRect[3] > 0 ? plotBoxRect[3] : 1;
    const auto next = gesture::rotatedView({view[0], view[1]}, x0, y0, x1, y1, pw, ph);
    setProperty("View", rowValue({next[0], next[1]}));
    for (bool& d : tickDirty) d = true;
    updateView();
}

// The modes are written after the vector, so they end as auto whatever writing the vector did to
// them.
void Axes::resetCameraModes() {
    GraphicsBase::setProperty("CameraUpVector", rowValue({0, 0, 1}));
    for (const char* m : {"CameraUpVectorMode", "CameraPositionMode", "CameraTargetMode"})
        GraphicsBase::setProperty(m, textValue("auto"));
}

// Gives the ruler's ends in window coordinates, the box1 end first; an unknown name gives an empty
// list.
std::vector<Point3> Axes::axisScreenSegment(const std::string& axisName) const {
    // The rulers run along the box edges through cornerP.
    const double xa = cornerP.x, ya = cornerP.y, za = cornerP.z;
    const double x0 = box0[0], x1 = box1[0], y0 = box0[1], y1 = box1[1], z0 = box0[2], z1 = box1[2];
    std::vector<Point3> ends;
    if (axisName == "x")
        ends = {{x1, ya, za}, {x0, ya, za}};
    else if (axisName == "y")
        ends = {{xa, y1, za}, {xa, y0, za}};
    else if (axisName == "z")
        ends = h1 ? std::vector<Point3>{{x1, y0, z1}, {x1, y0, z0}} : std::vector<Point3>{{x0, y1, z1}, {x0, y1, z0}};
    for (Point3& p : ends) p = scaledToScreen(p);
    return ends;
}

// Runs the first callback only, and only when it holds a cell; an empty list, a null entry or
// another type is ignored.
void Axes::commitOnPress() {
    if (callbacks.empty() || !callbacks[0] || callbacks[0]->type() != ZA_CELL) return;
    eval_call_back(*this, 0, false);
}

}  // namespace zelv::graph
