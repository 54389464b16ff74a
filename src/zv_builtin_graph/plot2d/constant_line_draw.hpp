#pragma once
// Drawing of xline and yline: the line over its axes' current limits and, before it, its label
// lines. Nothing is kept between paints.
#include <string>
#include <vector>

#include "objects/text_font.hpp"
#include "objects/text_object.hpp"

namespace zelv::graph {

class GraphicsBase;
class OpenglRender;

// How the label lines of one constant line are placed; alignments compare ignoring case.
struct ConstantLineLabelStyle {
    int interceptAxis = 0;  // 0 a vertical line (xline), 1 a horizontal one (yline)
    std::string horizontal = "right";
    std::string vertical = "top";
    bool aligned = true;  // along the line; read for vertical lines only
    int lineCount = 1;
};

// The data point of the label anchor: the line's value on its own axis, and the upper or lower
// end or the middle of `limits` (the other axis' current limits) by the alignment.
void constantLineLabelAnchor(const ConstantLineLabelStyle& style, double value, const std::vector<double>& limits,
                             double& x, double& y);
// The record of one label line of extent `e`, the anchor at window pixel (px, py), after label
// lines of `lineOffset` pixels: rotation, anchor (boxOrigin), text box (boxRect) and texture
// box (textRect, power-of-two sizes).
TextRecord constantLineLabelRecord(const ConstantLineLabelStyle& style, double px, double py, const TextExtent& e,
                                   int lineOffset);
// Labels, then the line, on the surface; nothing for a hidden object or one whose parent is not
// a cartesian axes.
void drawConstantLineOn(OpenglRender& render, GraphicsBase* object);

}  // namespace zelv::graph
