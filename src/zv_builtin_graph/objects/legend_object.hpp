#pragma once
// The legend of one axes: one entry per listed series with its icon and label, the names of
// unnamed series, the grid layout and the box and cell geometry the draw handler replays.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "objects/draw_object.hpp"
#include "objects/text_object.hpp"
#include "objects/axes.hpp"
#include "text/text_measure.hpp"

namespace zelv::graph {

struct LegendEntry {
    std::int32_t handle = -1;
    std::string typeName;
    LegendIcon icon;
    std::string label;
    bool shown = true;
    // Per icon part, the points to draw (device pixels, y up); "line" points pair into segments.
    std::vector<std::vector<Point3>> partPoints;
    std::unordered_map<int, Point3> markerPoints;
    TextRecord labelRecord;
    std::unordered_map<int, double> radiusX, radiusY;
};

struct ObjVisibleInfo : DrawPrivateData {
    std::int64_t childCount = 0;
    std::int64_t shownCount = 0;
    std::vector<LegendEntry> entries;
    // Box corners (x, y, z) four times.
    std::vector<double> boxCorners;
    std::int32_t axesHandle = -1;
};

// The points of one icon part inside an entry's cell: x the left edge of the icon column, yc the
// current row centre (moved by stacked rectangles), W the column width, H the label height.
struct IconCell {
    double x = 0, yc = 0, W = 0, H = 0;
    int parts = 0;
};
using IconPartRule = void (*)(IconCell& cell, LegendEntry& entry, int k);
// The geometry rule of a part kind ("line", "marker", "rectangle", "ellipse"), letter case
// ignored; null for any other kind.
IconPartRule iconPartRule(const std::string& kind);
// Fills partPoints, markerPoints and the radii of the entry from its icon; returns the row centre
// the last part used (yc itself without parts).
double placeIcon(LegendEntry& entry, double x, double yc, double W, double H);

// Fragments of the text between matches of the pattern; a match at 0 splits nothing, the rest
// after the last match is kept even when empty.
std::vector<std::string> splitByPattern(const std::string& text, const std::string& pattern);

class LegendObject : public DrawObject {
public:
    // Registers under the axes' parent and records itself in the axes' Legend property; -1 for
    // the axes means the current axes of the current figure.
    LegendObject(std::int32_t parentHandle, std::int32_t axes);

    // Direction reverses the entries when it changes; NumColumns must be an integer; Position
    // makes Location "none"; String names the shown series.
    bool setProperty(const std::string& name, const value_ptr& value) override;
    // Throws unless the value is one finite integer.
    static void checkNumColumns(const value_ptr& value);
    // The box: faces in Color, edges in EdgeColor with LineWidth.
    DrawRecord lineStyleRecord() const override;
    void layoutExtent(double& width, double& height) const override {
        width = widthPx;
        height = heightPx;
    }

    ObjVisibleInfo* info() const { return dynamic_cast<ObjVisibleInfo*>(privateData.get()); }
    void collectEntries();
    void syncEntries();
    void refreshNames();
    void applyStrings();
    GraphFont textFont();
    void layout(double& width, double& height);
    void prepareDrawing();

    std::int32_t axesHandle = -1;
    bool singleLabel = false;
    // Labels drawn from formula images, one per name in name order.
    bool useImages = false;
    std::vector<FormulaImage> labelImages;
    std::string stringMode = "auto";
    bool anyManualName = false;
    bool namesChanged = false;
    double iconWidthPx = 0, gapPx = 0, widthPx = 0, heightPx = 0;
    double rowHeight = 0, firstRowHeight = 0;
    int rows = 0, columns = 0;
    // Label widths in cell visiting order, and the width of each column (its widest label).
    std::vector<double> cellTextWidths;
    std::vector<double> columnTextWidths;

    // Overridable measuring and pixel ratio (0 takes the screen's).
    std::function<TextExtent(const std::string&, const GraphFont&)> measure;
    double pixelRatio = 0;

private:
    double ratio() const;
    TextExtent measureLabel(const std::string& text, const GraphFont& font) const;
    void renderLabelImages(const std::vector<std::string>& names, const GraphFont& font);
    bool imagesInUse() const { return useImages && !labelImages.empty(); }
};

class OpenglRender;
// Lays the legend out and draws it: box, then per shown entry its icon parts and its label.
void drawLegendOn(OpenglRender& render, GraphicsBase* object);
// Draws the records the last layout and placement prepared, as they are.
void replayLegend(OpenglRender& render, LegendObject& legend);
void drawLegend(GraphicsBase* object);

}  // namespace zelv::graph
