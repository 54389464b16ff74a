#pragma once
// Histogram and bivariate histogram plot objects: their bin property checks, the bin properties
// that follow from assigned edges, the display-style switches, bin colours and drawing styles.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "objects/draw_object.hpp"

namespace zelv::graph {

struct NameValueMap;

// What a list of bin edges gives, found in one pass.
struct BinDerivation {
    // No edge below its predecessor (NaN edges pass).
    bool increasing = true;
    // Every step equals the first or is 0, and the first is positive.
    bool uniform = false;
    double width = 0;
    double numBins = 0;
    double first = 0;
    double last = 0;
};

// Needs at least two edges.
BinDerivation deriveBins(std::span<const double> edges);

// The bar or stair outline that the histogram builtins compute.
struct HistogramPrivateData : DrawPrivateData {
    std::vector<std::vector<double>> vertices;
    std::vector<std::vector<double>> faces;
};

class HistogramObject : public DrawObject {
public:
    HistogramObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);

    // BinEdges sets BinWidth, NumBins and BinLimits; Data makes BinCountsMode "auto";
    // DisplayStyle resets FaceColor and EdgeColor.
    bool setProperty(const std::string& name, const value_ptr& value) override;
    // Every entry is checked before the first is stored.
    bool applyProperties(const NameValueMap& values) override;
    bool setProperties(const std::unordered_map<std::string, value_ptr>& values) override;
    DrawRecord lineStyleRecord() const override;
    LegendIcon legendIcon() const override;

    bool polarUpdateFlag = true;

private:
    void checkEntry(const std::string& name, value_ptr& value, const NameValueMap& values);
    mutable DrawRecord cachedDrawStyle_;
    // The edges last checked by the map, so that storing them does not derive them again.
    value_ptr checkedEdges_;
    BinDerivation checkedBins_;
};

class Histogram2Object : public DrawObject {
public:
    Histogram2Object(std::int32_t parentHandle, const std::string& type, const std::string& kind);

    // Checks one value; edges set BinWidth, NumBins and the bin limits of their axis.
    bool setProperty(const std::string& name, const value_ptr& value) override;
    // BinCounts is refused beside the properties bins are computed from and applied last; a
    // refused entry leaves the object as it was before the map.
    bool applyProperties(const NameValueMap& values) override;
    bool setProperties(const std::unordered_map<std::string, value_ptr>& values) override;
    // The range of Values.
    bool queryRangeFirst(double* low, double* high) const override;
    DrawRecord lineStyleRecord() const override;
    LegendIcon legendIcon() const override;

    // One RGB row per element of Values through the parent's colormap.
    std::vector<std::array<double, 3>> binColors() const;

    value_ptr savedFaceColor;
    value_ptr savedFaceLighting;
    mutable std::vector<double> seriesColor;

private:
    void checkValue(const std::string& name, const value_ptr& value) const;
    void applyEdges(const std::string& name, const value_ptr& value);
};

}  // namespace zelv::graph
