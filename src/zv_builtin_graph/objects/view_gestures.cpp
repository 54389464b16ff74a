/*
 * Computes new axis limits and view angles from mouse gestures without keeping any state. A zoom
 * first scales the raw limits about a point, and settleZoom then turns that proposal into usable
 * limits or falls back to the current ones. The remaining functions handle rotation, the zoom
 * rectangle and hit tests on rulers.
 */
#include "objects/view_gestures.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zelv::graph::gesture {

// Limits [0 10] zoomed by 2 about 2 become [1 6]: the point keeps its relative place, a fifth of
// the way along.
Pair scaledAbout(const Pair& limits, double p, double factor) {
    return {(limits[0] - p) / factor + p, (limits[1] - p) / factor + p};
}

Pair settleZoom(const Pair& proposed, const Pair& current, const std::optional<Pair>& home, bool logAxis, double factor) {
    Pair r = proposed;
    for (int k = 0; k < 2; ++k) {
        if (std::isfinite(r[k])) continue;
        if (!home) return current;
        r[k] = (*home)[k];
    }
    const double span = logAxis ? std::log10(std::abs(r[1])) - std::log10(std::abs(r[0])) : r[1] - r[0];
    // Written as a negated comparison so that a NaN span, such as from two zero bounds on a
    // logarithmic axis, also keeps the current pair.
    if (!(std::abs(span) >= 1e-4)) return current;
    if (r[0] > r[1]) std::swap(r[0], r[1]);
    if (r[0] == r[1]) r[1] = r[0] + 1;
    if (factor < 1 && home) {
        const Pair& h = *home;
        r[0] = std::max(r[0], h[0]);
        r[1] = std::min(r[1], h[1]);
        // After clamping, a range lying wholly outside the home limits would be reversed, so the
        // home pair replaces it.
        if (r[0] > h[1] || r[1] < h[0]) r = h;
    }
    return r;
}

Pair zoomedAboutCentre(const Pair& limits, double factor) {
    return scaledAbout(limits, (limits[0] + limits[1]) * 0.5, factor);
}

std::array<double, 2> rotatedView(const std::array<double, 2>& view, double x0, double y0, double x1, double y1,
                                  double pw, double ph) {
    double az = view[0] + (x0 - x1) * 180.0 / pw;
    double el = view[1] + (y1 - y0) * 180.0 / ph;
    el = std::clamp(el, -90.0, 90.0);
    if (az > 180) az -= 360;
    if (az < -180) az += 360;
    const auto within = [](double v, double c) { return v > c - 1 && v < c + 1; };
    // Snapping is strict: 89.2 becomes 90, but exactly 89 stays.
    if (within(el, -90)) el = -90;
    if (within(el, 0)) el = 0;
    if (within(el, 90)) el = 90;
    // Both ends of the azimuth range describe the same view, so 180 is folded to -180.
    if (within(az, -180) || within(az, 180)) az = -180;
    if (within(az, 0)) az = 0;
    return {az, el};
}

std::optional<std::array<double, 4>> zoomBoxCorners(double ax, double ay, double lx, double ly,
                                                    const std::array<double, 4>& box, bool flatView) {
    const double dx = std::abs(ax - lx), dy = std::abs(ay - ly);
    if ((dx <= 9 && dy <= 9) || !flatView) return std::nullopt;
    if (dx > 9 && dy > 9) return std::array<double, 4>{ax, ay, lx, ly};
    // A drag from (100, 100) to (150, 105) keeps x from 100 to 150 and takes the top and bottom of
    // the box.
    if (dx > 9) return std::array<double, 4>{ax, box[1], lx, box[3]};
    return std::array<double, 4>{box[0], ay, box[2], ly};
}

bool nearRuler(double px, double py, double x0, double y0, double x1, double y1) {
    // The distance is measured vertically, not at right angles to the ruler, and x is not limited
    // to the ruler's ends.
    if (x0 != x1) return std::abs(py - (y0 + (px - x0) * (y1 - y0) / (x1 - x0))) <= 5;
    return std::min(y0, y1) <= py && py <= std::max(y0, y1) && std::abs(px - x0) <= 5;
}

bool isFlatView(double az, double el) { return std::abs(az) < 1e-13 && std::abs(el - 90) < 1e-13; }

}  // namespace zelv::graph::gesture
