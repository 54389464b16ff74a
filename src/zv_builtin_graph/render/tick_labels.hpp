#pragma once
// Placement of tick labels and exponent labels in window space.
#include <string>
#include <vector>

namespace zelv::graph {

// Alignment of all labels of an axis: h 0 left, 1 centre, 2 right; v 0 top, 1 middle, 2 bottom.
struct LabelAlignment {
    int h = 1;
    int v = 1;
};
// From the window points of the axis at the first tick (ax, ay) and of that tick's label anchor.
LabelAlignment tickLabelAlignment(double ax, double ay, double lx, double ly);

// A w x h label whose anchor projects to (x, y): the aligned text box's lower-left corner and its
// whole-pixel size, the texture size, and, for the box turned about the anchor, the lower-left
// corner of its bounding box, where a surface puts a turned text.
struct PlacedLabel {
    double x = 0, y = 0;
    int width = 0, height = 0;
    int texWidth = 1, texHeight = 1;
    double cornerX = 0, cornerY = 0;
};
PlacedLabel placeTickLabel(double x, double y, double w, double h, LabelAlignment align, double rotation);

// Labels of a logarithmic axis written as powers ("10^{3}") are drawn with raised exponents.
bool labelsAreScripted(bool logScale, const std::vector<std::string>& labels);
// "x10^{n}", n negated when the power is negative.
std::string exponentLabel(int exponent, bool positive);

}  // namespace zelv::graph
