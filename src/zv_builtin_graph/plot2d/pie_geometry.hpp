#pragma once
// The wedges of pie and pie3 as numbers: fractions of the unit circle from the top,
// counter-clockwise, their outlines, explode offsets, label texts, anchors and alignments.
#include <string>
#include <vector>

#include "objects/axes.hpp"

namespace zelv::graph {

struct PieWedge {
    long position = 0;  // 0-based place in X; the colour value is position + 1
    double fraction = 0;
    double startAngle = 0, endAngle = 0;
    double bisector = 0;  // the label angle
    std::vector<double> x, y;
    std::string label;
    double labelRadius = 1.1;
    Point3 labelPosition;  // the label's initial Position
    Point3 anchor;         // where drawing places the label (z marks a pie3 label's side)
    std::string horizontalAlignment = "center", verticalAlignment = "middle";
};

struct PieLayout {
    std::vector<PieWedge> wedges;
    bool negativesIgnored = false;
};

// One printf conversion of f, F, e, E, g or G (flags, width, precision), "%%" aside.
bool isLabelFormat(const std::string& text);

// Checks the explode and label counts and that X has a non-negative element, then lays out the
// wedges. `labels` holds one text per element of X, or one format when `formatFlag` is set.
PieLayout pieLayout(const std::vector<double>& X, const std::vector<double>& explode,
                    const std::vector<std::string>& labels, bool formatFlag, bool threeD);

// The drawn place of a pie label: 2-D anchors scaled by (sx, sy), 3-D ones lifted (front) or
// lowered (rear) by half the first line's height in inches.
Point3 pieLabelPlace(const Point3& anchor, double sx, double sy, double lineHeightPixels);

}  // namespace zelv::graph
