// Automatic positions of the axes of a figure's subplot grid, and canvas-size changes.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/units.hpp"
#include "objects/value_text.hpp"

namespace zelv::graph {

// Cells are counted row by row. With 3 columns, {2, 6} gives row 0, column 1 and row 1, column 2,
// hence {0, 1, 1, 2}: the smallest block around the cells, even if some inside it are not listed.
// No cells, or no columns to divide by, gives the top-left cell.
std::array<int, 4> gridCellBlock(const std::vector<int>& cells, int columns) {
    if (cells.empty() || columns <= 0) return {0, 0, 0, 0};
    std::array<int, 4> block{};
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const int row = (cells[k] - 1) / columns, column = (cells[k] - 1) % columns;
        if (k == 0) {
            block = {row, column, row, column};
            continue;
        }
        block[0] = std::min(block[0], row);
        block[1] = std::min(block[1], column);
        block[2] = std::max(block[2], row);
        block[3] = std::max(block[3], column);
    }
    return block;
}

namespace {

// True when the object or any ancestor is marked. An object that is its own parent ends the climb,
// which would otherwise never stop there.
bool deleting(const GraphicsBase* object) {
    HandleRegistry& registry = HandleRegistry::instance();
    for (const GraphicsBase* o = object; o; o = registry.find(o->parent)) {
        if (o->beingDeleted) return true;
        if (o->parent == o->handle) break;
    }
    return false;
}

}  // namespace

// Axes placed by hand are left alone. All automatic axes of the same grid share one set of margins
// and one cell size, so that subplots stay aligned when the labels of one of them grow.
void layoutPositions(Figure* figure, Axis* axes) {
    if (!figure || !axes || deleting(figure) || !axes->autoLayout) return;
    const int rows = std::max(1, figure->gridRows()), columns = std::max(1, figure->gridColumns());
    HandleRegistry& registry = HandleRegistry::instance();
    // The requesting axes must stay first: insets[0] is taken as its own below, and its insets set
    // the gaps.
    std::vector<Axis*> group{axes};
    for (std::int32_t h : figure->children) {
        auto* other = dynamic_cast<Axis*>(registry.find(h));
        if (!other || other == axes || other->beingDeleted || other->className != "Axis") continue;
        if (other->gridSpan.empty() || other->gridRow != figure->gridRows() || other->gridColumn != figure->gridColumns())
            continue;
        if (other->autoLayout) group.push_back(other);
    }
    if (figure->canvasWidth <= 0 || figure->canvasHeight <= 0) return;
    // The margins below are fractions of the whole canvas, the window's bars included; the axes
    // are placed in the drawing area below the bars. Insets come as fractions of that area and
    // go back to it at the end.
    const double canvasHeight = figure->canvasHeight, areaHeight = figure->drawingHeight();
    // With a canvas of 706 and an area of 636 this is about 0.901, so a bottom inset of 0.1 of the
    // area is 0.09 of the canvas. Widths need no such step, since the bars take only height.
    const double toCanvas = areaHeight / canvasHeight;
    std::vector<std::vector<double>> insets;
    for (Axis* member : group) {
        std::vector<double> J = member->normalizedInsets();
        J[1] *= toCanvas;
        J[3] *= toCanvas;
        insets.push_back(std::move(J));
    }
    const std::vector<double>& I = insets[0];

    double margin[4] = {0.131, 0.147, 0.095, 0.167};  // left, bottom, right, top
    bool raised[4] = {false, false, false, false};
    // The rows above the drawing area; without a window, those the window will have.
    const double bars = (figure->window ? canvasHeight - areaHeight : double(figure->newWindowBars())) / canvasHeight;
    constexpr double eps = 2.220446049250313e-16;
    for (std::size_t k = 0; k < group.size(); ++k) {
        const std::array<int, 4> b = gridCellBlock(group[k]->gridSpan, columns);
        const std::vector<double>& J = insets[k];
        // An axes can widen only the margins of the grid edges it touches, and the largest demand
        // wins. The eps test keeps rounding noise from counting as a raise.
        const auto raise = [&](int side, bool atEdge, double value) {
            if (atEdge && value - margin[side] >= eps) {
                margin[side] = value;
                raised[side] = true;
            }
        };
        raise(0, b[1] == 0, J[0]);
        raise(1, b[2] == rows - 1, J[1]);
        raise(2, b[3] == columns - 1, J[2]);
        // The top margin is measured from the top of the canvas, so the bars are added to the
        // inset: 0.1 plus bars of 0.099 exceeds 0.167 and raises it to 0.199.
        raise(3, b[0] == 0, J[3] + bars);
    }
    // Done after the loop so that the extra space is added once per side, however many axes raised
    // it.
    for (int s = 0; s < 4; ++s)
        if (raised[s]) margin[s] += 0.02;
    // Left, bottom, width and height of the grid; with the default margins the width is 1 - 0.131
    // - 0.095 = 0.774.
    const double R[4] = {margin[0], margin[1], 1 - margin[0] - margin[2], 1 - margin[1] - margin[3]};
    // The limits keep the rectangle on the canvas and its size positive even when the labels need
    // more room than there is.
    const double Rc[4] = {std::clamp(R[0], 0.131, 0.895), std::clamp(R[1], 0.147, 0.823), std::max(R[2], 0.01),
                          std::max(R[3], 0.01)};
    const std::vector<double> reference = {double(figure->canvasWidth), areaHeight};
    const auto store = [&](Axis* member, const char* name, std::vector<double> rect) {
        // Back from canvas fractions to fractions of the drawing area, which is what the reference
        // size describes.
        rect[1] /= toCanvas;
        rect[3] /= toCanvas;
        member->setProperty(name, rowValue(convertPosition(rect, reference, "normalized", axes->getStringProperty("Units"))));
        // Placed by the layout, not by hand.
        member->autoLayout = true;
    };

    const std::array<int, 4> own = gridCellBlock(axes->gridSpan, columns);
    // An axes that covers the whole grid needs no gaps and takes the full rectangle; the other
    // members are not moved.
    if (own[0] == 0 && own[1] == 0 && own[2] == rows - 1 && own[3] == columns - 1) {
        store(axes, "Position", {Rc[0], Rc[1], Rc[2], Rc[3]});
        store(axes, "OuterPosition", {Rc[0] - I[0], Rc[1] - I[1], Rc[2] + I[0] + I[2], Rc[3] + I[1] + I[3]});
        return;
    }
    // Every column gap holds the left and right insets, every row gap the top and bottom ones.
    const double columnGap = I[0] + I[2], rowGap = I[3] + I[1];
    double lc = (columns - 1) * I[0], rc = (columns - 1) * I[2];
    double tr = (rows - 1) * I[3], br = (rows - 1) * I[1];
    // Gaps may use at most 40% of the width: a sum of 0.5 in a width of 0.774 is scaled by 0.3096
    // / 0.5 = 0.619. With one column the sum is 0 and, for a positive width, nothing is divided by
    // it.
    const double sx = lc + rc < 0.4 * R[2] ? 1 : 0.4 * R[2] / (lc + rc);
    const double sy = tr + br < 0.4 * R[3] ? 1 : 0.4 * R[3] / (tr + br);
    lc *= sx;
    rc *= sx;
    tr *= sy;
    br *= sy;
    // Neighbouring cells are a further 4% of a cell apart. Two columns in 0.774 with gaps of 0.1
    // give 0.674 / 2.04 = 0.3304.
    const double cw = (R[2] - lc - rc) / (columns + 0.04 * (columns - 1));
    const double ch = (R[3] - tr - br) / (rows + 0.04 * (rows - 1));
    for (std::size_t k = 0; k < group.size(); ++k) {
        const std::array<int, 4> b = gridCellBlock(group[k]->gridSpan, columns);
        const int r0 = b[0], c0 = b[1], r1 = b[2], c1 = b[3];
        // Starts from the top-left cell. As y is the lower edge, the steps down follow the bottom
        // row r1, while the steps right follow the left column c0. In the example above, column 1
        // starts at 0.131 + 0.1 + 1.04 * 0.3304 = 0.5746 and ends at 0.905, the right margin.
        double P[4] = {Rc[0], Rc[1] + Rc[3] - ch, cw, ch};
        if (c0 > 0) P[0] += sx * (c0 * columnGap) + 1.04 * c0 * cw;
        if (r1 > 0) P[1] -= sy * (r1 * rowGap) + 1.04 * r1 * ch;
        const int n = c1 - c0 + 1, m = r1 - r0 + 1;
        // A span also takes in the gaps between its cells, so two of two columns give 0.1 + 2.04 *
        // 0.3304 = 0.774, the full width.
        if (n > 1) P[2] = sx * ((n - 1) * columnGap) + n * cw + 0.04 * (n - 1) * cw;
        if (m > 1) P[3] = sy * ((m - 1) * rowGap) + m * ch + 0.04 * (m - 1) * ch;
        const std::vector<double>& J = k == 0 ? I : insets[k];
        store(group[k], "Position", {P[0], P[1], P[2], P[3]});
        store(group[k], "OuterPosition",
              {P[0] - sx * J[0], P[1] - sy * J[1], P[2] + sx * (J[0] + J[2]), P[3] + sy * (J[1] + J[3])});
    }
}

// In an app figure whose AutoResizeChildren is not "on", only axes with normalized units follow
// the canvas. The viewport size is set before relayout, which is to work with the new size.
void Figure::relayoutAxes() {
    const bool resize = !isUi() || equalsIgnoringCase(getStringProperty("AutoResizeChildren"), "on");
    HandleRegistry& registry = HandleRegistry::instance();
    for (std::int32_t h : std::vector<std::int32_t>(children)) {
        auto* axes = dynamic_cast<Axis*>(registry.find(h));
        if (!axes || axes->className != "Axis") continue;
        if (!equalsIgnoringCase(axes->getStringProperty("Units"), "normalized") && !resize) continue;
        axes->setViewportSize(canvasWidth, drawingHeight());
        axes->relayout();
    }
}

}  // namespace zelv::graph
