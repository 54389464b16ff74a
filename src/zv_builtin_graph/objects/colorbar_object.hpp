#pragma once
// The colour bar of one axes: a child of the axes' figure that shows the axes' colormap as a
// strip with ticks, tick labels and a label text; its scale, its size and its drawing geometry.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>

#include "objects/axes.hpp"
#include "objects/draw_object.hpp"

namespace zelv::graph {

class Axis;
class OpenglRender;
class TextObject;

// "horizontal", "vertical" or "manual" for a Location; empty for any other text.
std::string colorBarOrientation(const std::string& location);

// The stops that fill a strip (positions 0..1); flat stops come from a colour matrix, each row
// filling its own interval.
struct ColorStops {
    std::vector<ColorStop> stops;
    bool flat = false;
    bool cyclic = false;
    bool colorCube = false;
};

class ColorBarObject : public DrawObject {
public:
    // parentHandle is the figure (or container) of the axes; the type key is "Colorbar".
    ColorBarObject(std::int32_t parentHandle, const std::string& type, const std::string& role);

    // Throws unless the value holds two finite increasing numbers.
    static void checkLimits(const std::string& name, const value_ptr& value);
    // Limits must be two finite increasing numbers; Position makes the Location "manual" first.
    bool setProperty(const std::string& name, const value_ptr& value) override;
    // The label goes with the bar.
    void deleteChildren() override;
    // The thickness an outside bar takes beside the plot box, in both values; 0 for the others.
    void layoutExtent(double& width, double& height) const override;
    // The side an outside bar stands on ("up", "down", "right", "left", "none"; empty for an
    // unknown Location) and its thickness (-1 where the axes keep no room for it).
    void layout(std::string& side, double& thickness) const;

    std::vector<double> color() const { return getDoubleVectorProperty("Color"); }
    double lineWidth() const { return getDoubleProperty("LineWidth"); }
    // The colour limits from the axes again (automatic mode), stored in Limits, then the size.
    void updateLimits();

    // The data range of the strip.
    std::vector<double> colorLimits;
    TextObject* label = nullptr;
    // The axes the bar describes.
    std::int32_t hostAxes = -1;
    bool hasLabel = true;
    // Width and height in device pixels, ticks and labels included.
    double barSize[2] = {63, 473};

    // Drawing geometry in device pixels (y up), from the last layout.
    std::vector<Point3> stripVertices;
    std::vector<std::array<double, 3>> stripColors;
    std::vector<Point3> outline;
    std::vector<Point3> tickSegments;
    std::vector<Point3> tickLabelAnchors;
    std::vector<double> ticks;
    std::vector<std::string> tickLabels;
};

// The limits a bar shows in automatic mode: with scaled colour data the axes' CLim (the limits in
// effect with `effective`), else [1, rows + 1] for a colour matrix of that many rows, else [0, 255].
std::vector<double> colorLimitRule(const Axis& axes, bool effective);
// Ticks and their labels within [lo, hi].
void colorBarTicks(const std::vector<double>& limits, std::vector<double>& ticks, std::vector<std::string>& labels);
// Stops from the axes' Colormap: a named map's anchors (empty for an unknown name) or two stops
// per row of a colour matrix.
ColorStops colorBarStops(const value_ptr& colormap);
// Stops over the colour range moved onto the bar's manual limits.
std::vector<ColorStop> remapColorStops(const std::vector<ColorStop>& stops, bool flat, double llo, double lhi,
                                       double clo, double chi);
// Width and height of a bar in device pixels: the largest tick label width (vertical) or height
// (horizontal), the label text's height (0 for none), the plot box size and the pixel ratio.
std::array<double, 2> colorBarSize(const std::string& orientation, double maxLabelWidth, double maxLabelHeight,
                                   double labelHeight, double plotWidth, double plotHeight, double ratio);
// Limits and barSize of the bar from its axes.
void updateColorBarLimits(ColorBarObject& bar, Axis& axes);
// Limits, ticks, labels and stops (the scale), then the strip, outline, ticks, anchors, Position
// and the label's Position.
void layoutColorBar(ColorBarObject& bar, Axis& axes);
// After a change of the bar or its label: the limits from the axes again.
void refreshColorBarLimits(const std::vector<GraphicsBase*>& objects,
                           const std::unordered_map<std::string, value_ptr>& changed);

}  // namespace zelv::graph
