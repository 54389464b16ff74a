// Long polylines in three-dimensional axes, thinned to the points that move on screen.
#include <cmath>
#include <vector>

#include "objects/axes.hpp"
#include "objects/handle_registry.hpp"
#include "objects/matrix4.hpp"
#include "plot2d/plot_series.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

std::vector<std::size_t> keepMovingPoints(const std::vector<Point3>& window, double step) {
    std::vector<std::size_t> kept;
    const std::size_t n = window.size();
    if (n == 0) return kept;
    kept.reserve(n < 4096 ? n : 4096);
    const auto finite = [&](std::size_t i) { return std::isfinite(window[i].x) && std::isfinite(window[i].y); };
    std::size_t last = 0;
    kept.push_back(0);
    for (std::size_t i = 1; i < n; ++i) {
        // A break keeps the points on both of its sides, and the last point always stays.
        const bool edge = i + 1 == n || !finite(i) || !finite(i - 1) || !finite(i + 1);
        if (edge || std::abs(window[i].x - window[last].x) >= step || std::abs(window[i].y - window[last].y) >= step) {
            kept.push_back(i);
            last = i;
        }
    }
    return kept;
}

std::vector<Point3> screenReduced(OpenglRender& render, const GraphicsBase& line, const std::vector<Point3>& points) {
    const auto* axes = dynamic_cast<const Axes*>(HandleRegistry::instance().find(line.parent));
    if (!axes) return points;
    int viewport[4];
    axes->deviceViewport(viewport);
    // Only lines with many more points than the plot box has pixels along its edges.
    if (viewport[2] <= 0 || viewport[3] <= 0 || points.size() < 8 * static_cast<std::size_t>(viewport[2] + viewport[3]))
        return points;
    std::vector<Point3> drawn = points;
    render.toAxesCoordinates(drawn, false);
    // Both matrices are affine: window x and y are one matrix product away.
    const mat4::Mat m = mat4::multiply(axes->orthoMatrix(), axes->modelView);
    const double sx = viewport[2] / 2.0, sy = viewport[3] / 2.0;
    for (Point3& p : drawn) {
        const double x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        const double y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        p = {viewport[0] + sx * (x + 1), viewport[1] + sy * (y + 1), 0};
    }
    const std::vector<std::size_t> kept = keepMovingPoints(drawn, 2.0);
    std::vector<Point3> out;
    out.reserve(kept.size());
    for (std::size_t i : kept) out.push_back(points[i]);
    return out;
}

}  // namespace zelv::graph
