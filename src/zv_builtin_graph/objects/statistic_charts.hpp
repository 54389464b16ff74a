#pragma once
// Box charts (box statistics per group, coupled automatic colours, style records) and binned
// scatter plots (binning and data checks, ShowEmptyBins, the legend icon).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "objects/draw_object.hpp"

namespace zelv::graph {

struct NameValueMap;

struct BoxStatistics {
    double lowerWhisker = 0;
    double upperWhisker = 0;
    double median = 0;
    double lowerQuartile = 0;
    double upperQuartile = 0;
    double notchLower = 0;
    double notchUpper = 0;
    std::vector<double> outliers;
};

// The statistics of the finite values of one group (sorted once); NaN everywhere and no outliers
// when the group holds no finite value.
BoxStatistics boxStatisticsOf(std::span<const double> values);

class BoxChartObject : public DrawObject {
public:
    BoxChartObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);

    bool setProperty(const std::string& name, const value_ptr& value) override;
    // Checks and stores entry by entry; a name with "Color" or "Mode", or SeriesIndex, recolours.
    bool applyProperties(const NameValueMap& values) override;
    bool setProperties(const std::unordered_map<std::string, value_ptr>& values) override;
    LegendIcon legendIcon() const override;
    // The series colour into every colour whose mode is "auto".
    void applyAutoColor() override;

    void computeStatistics(const std::vector<std::vector<double>>& groups);
    DrawRecord boxStyle() const;
    DrawRecord whiskerStyle() const;
    DrawRecord medianStyle() const;
    DrawRecord outlierStyle() const;

    // XData keeps its element count and cannot change while YData is a matrix; YData keeps its
    // shape.
    void checkProperty(const std::string& name, const value_ptr& value) const;

    std::vector<double> boxPositions;
    std::vector<BoxStatistics> boxStatistics;
    bool checksEnabled = true;

private:
    bool applyAutoColors();
};

class BinscatterObject : public DrawObject {
public:
    BinscatterObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);

    bool setProperty(const std::string& name, const value_ptr& value) override;
    // Checks every entry and the agreement of XData and YData before anything is stored.
    bool applyProperties(const NameValueMap& values) override;
    bool setProperties(const std::unordered_map<std::string, value_ptr>& values) override;
    DrawRecord lineStyleRecord() const override;
    // A rectangle in the top colour of the parent's colormap.
    LegendIcon legendIcon() const override;

    static void checkProperty(const std::string& name, const value_ptr& value);

    // Off until the first map has been applied.
    bool checksEnabled = false;

private:
    bool storeShowEmptyBins(const std::string& name, const value_ptr& value);
};

}  // namespace zelv::graph
