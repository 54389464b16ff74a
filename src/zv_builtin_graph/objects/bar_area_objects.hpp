#pragma once
// Bar and area series: their data checks, the properties shared across the series made by one
// call, their automatic face colour, drawing style and legend icon.
#include <cstdint>
#include <string>
#include <vector>

#include "objects/draw_object.hpp"

namespace zelv::graph {

struct NameValueMap;

// The bar layout of a series, filled by the bar builtins' layout step.
struct BarPrivateData : DrawPrivateData {
    std::vector<std::vector<double>> bars;
    // The category spacing of the last layout, and per drawn bar its four corners along x and y.
    double spacing = 1;
    std::vector<std::vector<double>> xCorners, yCorners;
    // The data point of each drawn bar, for its colour row.
    std::vector<std::size_t> points;
};

class BarObject : public DrawObject {
public:
    BarObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);
    // BarLayout, BarWidth, Horizontal, BaseValue and ShowBaseLine go to every member of the group.
    bool setProperty(const std::string& name, const value_ptr& value) override;
    // Checks XData, YData, CData and BaseValue against the data the map leaves; nothing is stored
    // unless every entry passes.
    bool applyProperties(const NameValueMap& values) override;
    bool setProperties(const std::unordered_map<std::string, value_ptr>& values) override;
    // The range of a one-row CData of bar values.
    bool queryRangeFirst(double* low, double* high) const override;
    DrawRecord lineStyleRecord() const override;
    LegendIcon legendIcon() const override;
    // FaceColor from the parent's colour order while FaceColorMode is "auto"; the mode stays.
    void applyAutoColor() override;

    // The series made by one call, this one included, by handle.
    std::vector<std::int32_t> seriesGroup;
};

class AreaObject : public DrawObject {
public:
    AreaObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);
    bool setProperty(const std::string& name, const value_ptr& value) override;
    // Every entry is checked before the first is stored; SeriesIndex or FaceColorMode recolour.
    bool applyProperties(const NameValueMap& values) override;
    bool setProperties(const std::unordered_map<std::string, value_ptr>& values) override;
    DrawRecord lineStyleRecord() const override;
    LegendIcon legendIcon() const override;
    void applyAutoColor() override;

    // XData only while none is stored; YData keeps its element count; BaseValue is a number.
    void checkProperty(const std::string& name, const value_ptr& value) const;

    std::vector<std::int32_t> seriesGroup;
    bool checksEnabled = true;
};

}  // namespace zelv::graph
