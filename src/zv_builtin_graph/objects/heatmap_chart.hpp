#pragma once
// The heatmap chart: an axes-like container that shows a matrix as coloured cells with row and
// column labels, a colour bar and a missing-data entry. One category model (data, display data,
// labels, limits) is kept consistent by its setter; the displayed matrix and the cell colours are
// derived from it in two steps.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "objects/axes.hpp"

namespace zelv::graph {

class HeatmapChartObject : public Axis {
public:
    // Takes the first free handle of 1001..10000 (-1001..-10000 under a negative parent); throws
    // when none is free. An unregistered parent leaves the chart unregistered with no properties.
    HeatmapChartObject(std::int32_t parentHandle, const std::string& type);

    // Checks and converts the value, keeps the categories, limits and labels consistent, then
    // stores it; a refused value throws std::invalid_argument and changes nothing.
    bool setProperty(const std::string& name, const value_ptr& value) override;
    // ColorData first, then the rest in the caller's order; ends the unchecked phase.
    bool applyProperties(const NameValueMap& values) override;
    bool setProperties(const std::unordered_map<std::string, value_ptr>& values) override;
    // The displayed matrix, then the layout.
    void refresh() override;
    void relayout() override;
    std::vector<double> normalizedInsets() override;
    void updatePixelRect() override;
    // Schema defaults again; the limit modes and the chart state stay.
    void restoreDefaults() override;

    // The labels of a numeric value as a 1-by-n string array, storage order.
    static value_ptr cellTexts(const value_ptr& values);
    static void checkUniqueValues(const std::vector<std::string>& values);
    // The checks and conversions of one value against its reference (ColorData for XData and
    // YData, the display data for labels and limits; null for none).
    static void applyDataProperties(const std::string& name, value_ptr& value, const value_ptr& reference);
    static std::int32_t findFreeHandle(bool ui);

    void rebuildColorDisplayData();
    void updateCellColors();
    std::vector<double> labelInsetPixels();
    void measureLabelBlocks();
    void syncPositions();
    void prepareColorbar();
    TextExtent maxTextExtent(const std::vector<std::string>& lines) const;
    void convertPositionUnits(std::vector<double>& position, const std::string& from, const std::string& to) const;

    double leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;
    double titleHeight = 0, xLabelHeight = 0, yLabelHeight = 0;
    std::vector<std::vector<double>> cellColors;
    std::vector<double> cellValues;
    int colorbarExponent = 0;
    std::vector<std::vector<double>> colorbarQuadColors;
    std::vector<Point3> colorbarVertices;
    std::vector<Point3> colorbarOutline;
    std::vector<std::string> colorbarTickLabels;
    std::vector<std::vector<double>> colorbarTickLines;
    std::vector<std::vector<double>> colorbarTickLabelPositions;
    bool hasMissingData = false;
    std::vector<Point3> missingDataSwatch;
    std::vector<double> missingDataLabelPosition;
    bool warnNegativeData = true;
    std::string xLimitsMode = "auto", yLimitsMode = "auto", colorLimitsMode = "auto";
    bool skipDataChecks = false;
    bool xLabelsRotated = false;
    bool logAllNegative = false;
    // [x y width height] in pixels of the whole chart and of the cell area.
    std::int32_t outerPixelBox[4] = {0, 0, 0, 0};
    std::int32_t innerPixelBox[4] = {0, 0, 0, 0};
    // An inner box a grid layout assigned; used while fixedInnerBox is set.
    bool fixedInnerBox = false;
    std::int32_t fixedBox[4] = {0, 0, 0, 0};
    // Overridable text measuring and pixel ratio (0 takes the screen's).
    TextExtent (*measure)(const std::string&, const GraphFont&) = nullptr;
    double pixelRatio = 0;

private:
    double ratio() const;
    TextExtent measureWith(const std::string& text, const GraphFont& font) const;
    // XDisplayData or YDisplayData: limits repaired or followed, labels carried with categories.
    void applyDisplayData(const std::string& name, value_ptr& value, int axis);
    // Within one relayout the labels are measured once: the insets are kept until it ends.
    bool inRelayout_ = false;
    std::vector<double> relayoutInsets_;
};

// Tick values and labels of a colour bar over two limits; appends nothing unless `limits` holds
// two values. Logarithmic bars get ln(t) (or -ln|t| for negated data) as tick values.
void colorbarTicks(std::vector<double>& ticks, std::vector<std::string>& labels, const std::vector<double>& limits,
                   bool logScale, bool negativeLog);

}  // namespace zelv::graph
