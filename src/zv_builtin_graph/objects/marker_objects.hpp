#pragma once
// Marker plot objects: scatter series with jitter, bubble charts, bubble legends and arrow fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "objects/draw_object.hpp"
#include "objects/scatter_jitter.hpp"

namespace zelv::graph {

struct NameValueMap;

// The normalised alpha of each point, refilled by the scatter record while AlphaDataMode is not
// "auto".
struct ScatterPrivateData : DrawPrivateData {
    std::vector<double> alphas;
};

class ScatterObject : public DrawObject {
public:
    ScatterObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);

    // Tracks the jitter changes, stores the value, then updates the jitter when one changed.
    bool setProperty(const std::string& name, const value_ptr& value) override;
    // Checks the map as a whole (coordinates replaced together may take a new common length),
    // then applies it entry by entry; a refused map changes nothing.
    bool applyProperties(const NameValueMap& values) override;
    // Colour data range of a one-row CData of per-point values.
    bool queryRangeFirst(double* low, double* high) const override;
    // Alpha data range of two or more AlphaData values.
    bool queryRangeSecond(double* low, double* high) const override;
    // Marker sizes, colours and alphas in one pass over the points.
    DrawRecord lineStyleRecord() const override;
    // One "marker" part with the middle point's colour and alpha.
    LegendIcon legendIcon() const override;
    // CData from the colour order while CDataMode is "auto".
    void applyAutoColor() override;
    // After a map naming SeriesIndex or CDataMode.
    void applySeriesCData();

    // Recomputes offsets, positions, the point count and the data limits.
    void updateJitter();
    const std::vector<double>& positions(int axis) const { return jitter[axis].positions; }
    const std::vector<double>& alphaList() const;

    marker::JitterAxis jitter[3];
    std::size_t pointCount = 0;
    bool sparsePointRule = true;
    bool keepJitterOnce = false;
    bool threeDimensional = false;

private:
    void computeJitterOffsets(int densityAxes);
    void computeDensityJitter(int mode);
    void randomJitter();
    // Density on one axis, reusing its base when nothing it depends on changed.
    void densityAxis(int axis, const char* reference, int mode);
    std::vector<double> data_[3];
};

class BubbleChartObject : public DrawObject {
public:
    BubbleChartObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);

    bool setProperty(const std::string& name, const value_ptr& value) override;
    // Once after creation (plainApply) the entries are stored as they are; otherwise the map is
    // checked as a whole before anything is stored.
    bool applyProperties(const NameValueMap& values) override;
    bool queryRangeFirst(double* low, double* high) const override;
    DrawRecord lineStyleRecord() const override;
    LegendIcon legendIcon() const override;
    void applyAutoColor() override;

    void updateSizeDataRange();
    std::pair<double, double> sizeDataRange() const { return ranges[3]; }
    // One RGB row per bubble, or a single row for all.
    value_ptr bubbleColors() const;
    // The AlphaData of the bubbles, clamped or rescaled by AlphaDataMapping.
    std::vector<double> alphaList() const;

    bool plainApply = false;
    bool cartesian = true;
    bool threeDimensional = false;

private:
    // Refuses the value unless it suits the state `current` reads.
    template <class Lookup>
    void checkEntry(const std::string& name, const value_ptr& value, const Lookup& current) const;
};

class BubbleLegendObject : public DrawObject {
public:
    BubbleLegendObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);
    bool setProperty(const std::string& name, const value_ptr& value) override;
    DrawRecord lineStyleRecord() const override;
    // The measured box (width, height) in device pixels.
    void layoutExtent(double& width, double& height) const override;

    double boxSize[2] = {0.1, 0.1};
    bool limitLabelsSet = false;
    // The axes whose bubble charts the legend describes.
    std::int32_t axesHandle = -1;
};

class QuiverObject : public DrawObject {
public:
    QuiverObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);
    bool setProperty(const std::string& name, const value_ptr& value) override;
    // A map giving a new UData is checked against the grid it makes with the other entries.
    bool applyProperties(const NameValueMap& values) override;
    DrawRecord lineStyleRecord() const override;
    LegendIcon legendIcon() const override;
    void applyAutoColor() override;
    bool applySeriesStyle();
    // Refuses a coordinate or component that does not fit the stored grid.
    void checkDataSize(const std::string& name, const value_ptr& value) const;

    // Tail, head and the two head-side points, X, Y and Z each, filled by the drawing step.
    value_ptr geometry[12];
    bool threeDimensional = false;

private:
    bool checkOnSet_ = true;
};

}  // namespace zelv::graph
