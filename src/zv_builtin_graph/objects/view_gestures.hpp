#pragma once
// The arithmetic of the mouse gestures on an axes: zooms about a point or the centre, the zoom-box
// choice, the pan-axis pick and the rotation with its clamps and snaps. Pure functions of limits,
// views and window points, so the axes and the window only feed them.
#include <array>
#include <optional>

namespace zelv::graph::gesture {

using Pair = std::array<double, 2>;

// Both bounds moved towards (factor > 1) or away from p: (v - p) / factor + p.
Pair scaledAbout(const Pair& limits, double p, double factor);

// One axis of a zoom about a point, after the raw bounds: a bound that is not finite takes the home
// bound (or, with no home limits, the current pair is kept); a span below 1e-4 (in decades on a
// logarithmic axis) keeps the current pair; reversed bounds swap and equal ones widen by 1; a zoom
// out stays within the home limits.
Pair settleZoom(const Pair& proposed, const Pair& current, const std::optional<Pair>& home, bool logAxis, double factor);

// Zoom about the centre of the limits.
Pair zoomedAboutCentre(const Pair& limits, double factor);

// The view after a rotation drag from (x0, y0) to (x1, y1) over a plot box of pw x ph pixels:
// half a box width turns the azimuth by 90 degrees, dragging down raises the elevation.
std::array<double, 2> rotatedView(const std::array<double, 2>& view, double x0, double y0, double x1, double y1,
                                  double pw, double ph);

// The window rectangle (x0, y0, x1, y1) a zoom-in drag from the anchor to the last point zooms to,
// in the 2-D view: a drag narrower than 10 pixels spans the box's width, one no taller than 9
// pixels its height. `box` is left, top, right, bottom. Empty for a click (both extents at most 9)
// or a drag outside the 2-D view: those zoom by 2 about the anchor.
std::optional<std::array<double, 4>> zoomBoxCorners(double ax, double ay, double lx, double ly,
                                                    const std::array<double, 4>& box, bool flatView);

// A press (px, py) near the ruler from (x0, y0) to (x1, y1): within 5 pixels of the line through
// them, or for an upright ruler within its y range and 5 pixels of its x.
bool nearRuler(double px, double py, double x0, double y0, double x1, double y1);

// View [0 90] within 1e-13 on both angles.
bool isFlatView(double az, double el);

}  // namespace zelv::graph::gesture
