#pragma once
// The pie chart: an axes-like container that derives its wedges (order, folding into "Others",
// names, labels, proportions, angles) from its properties and draws them in an inner axes it owns,
// with a legend it owns.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "objects/axes.hpp"
#include "objects/matrix4.hpp"

namespace zelv::graph {

class LegendObject;

class PieChartObject : public Axis {
public:
    // Takes the first free handle of 1001..10000 (-1001..-10000 under a negative parent); throws
    // when none is free. An unregistered parent leaves the chart unregistered with no properties.
    PieChartObject(std::int32_t parentHandle, const std::string& type);
    // Destroys the inner axes (after its children) and the legend.
    ~PieChartObject() override;

    // Checks and converts the value, forwards what the inner axes, its title or the legend
    // show, stores it, applies the mode rule and recomputes the wedges; a refused value throws
    // std::invalid_argument and changes nothing.
    bool setProperty(const std::string& name, const value_ptr& value) override;
    // Positions are set on the chart and forwarded to the inner axes in one map.
    bool applyProperties(const NameValueMap& values) override;
    bool setProperties(const std::unordered_map<std::string, value_ptr>& values) override;
    void refresh() override;
    void updateView() override;
    void relayout() override;
    void updatePixelRect() override;
    std::vector<double> normalizedInsets() override;
    void setViewportSize(std::int32_t width, std::int32_t height) override;
    // Schema defaults with NumDisplayWedges Inf; ColorOrder stays empty.
    void restoreDefaults() override;

    static std::int32_t nextFreeHandle(bool ui);
    // Checks wedge names against the data count and replaces them by a 1-by-n string array.
    static void normalizeNames(value_ptr& names, long dataCount);
    void updateWedges(bool reorder, bool relabel, bool reshape);

    // Takes ownership; null is ignored.
    void setInnerAxes(Axes* axes);
    void styleTitle();
    void layoutLegend();
    void syncPositions();

    std::vector<Point3> explodeOffsets;
    std::vector<double> wedgeAngles;
    std::vector<Point3> labelAnchors;
    std::vector<int> displayOrder;
    Axes* innerAxes = nullptr;
    LegendObject* legend = nullptr;
    std::int32_t outerPixelBox[4] = {0, 0, 0, 0};
    std::int32_t innerPixelBox[4] = {0, 0, 0, 0};
    bool fixedInnerBox = false;
    std::int32_t fixedBox[4] = {0, 0, 0, 0};
    mat4::Mat modelView = mat4::identity();
    mat4::Mat projection = mat4::identity();
    // Where the legend sits: device pixels, y counted down from the top of the viewport.
    LayoutPair legendAnchor;
    // Overridable pixel ratio (0 takes the screen's).
    double pixelRatio = 0;

private:
    double ratio() const;
    void makeLegend();
    std::string typeName_;
};

// 100 * fraction with three significant digits, trailing zeros removed: 1/6 gives "16.7".
std::string formatPercent(double fraction);

}  // namespace zelv::graph
