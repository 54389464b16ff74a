#pragma once
// The gridded surface: heights over x and y coordinates, coloured from its colour data; the
// checks that keep XData, YData, ZData, CData and the alpha settings consistent, and the
// per-point lists (grid rows, colours, opacities) its painter draws from.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "objects/draw_object.hpp"

namespace zelv::graph {

struct NameValueMap;

class SurfaceObject : public DrawObject {
public:
    SurfaceObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);

    // Checks the value against the stored data, then stores it; a refused value throws
    // std::invalid_argument and changes nothing. FaceColor "texturemap" warns and keeps the
    // stored colour.
    bool setProperty(const std::string& name, const value_ptr& value) override;
    // The data group (XData, YData and ZData together, CData given or following ZData while
    // CDataMode is "auto") checked against itself, then the alpha group, then every other entry
    // in order through setProperty.
    bool applyProperties(const NameValueMap& values) override;
    bool setProperties(const std::unordered_map<std::string, value_ptr>& values) override;
    // The finite CData values (first page of true colour); +Inf, -Inf without any.
    bool queryRangeFirst(double* low, double* high) const override;
    // AlphaData's range under "scaled" and "direct" (a single value a gives a-1, a+1); false
    // under "none" or without alpha data.
    bool queryRangeSecond(double* low, double* high) const override;
    DrawRecord lineStyleRecord() const override;
    // A rectangle in the colours of the grid's middle point; no parts without edge or face colours.
    LegendIcon legendIcon() const override;

    // Set by a creator that has checked its data: the next applyProperties stores everything.
    bool skipChecksOnce = false;

private:
    void storeDataGroup(NameValueMap& batch, std::vector<std::string>& done);
    void applyAlphaGroup(const NameValueMap& call, NameValueMap& batch, std::vector<std::string>& done);
};

using PointColors = std::vector<std::array<double, 3>>;
using GridRows = std::vector<std::vector<double>>;

// Appends one row of x, y and z values per row of Z (vector X repeated down the rows, vector Y
// across the columns). Grids that do not fit Z append nothing.
void mergeVertexRows(const value_ptr& x, const value_ptr& y, const value_ptr& z, GridRows& xRows, GridRows& yRows,
                     GridRows& zRows);

// One entry per grid point in row order (point (i, j) of an m-by-n ZData at i*n + j), or empty
// for nothing to draw; colour data that does not cover the grid gives empty mapped lists.
PointColors surfaceMappedColors(const SurfaceObject& surface);
PointColors surfaceEdgeColors(const SurfaceObject& surface);
PointColors surfaceMarkerEdgeColors(const SurfaceObject& surface);
PointColors surfaceFaceColors(const SurfaceObject& surface);
PointColors surfaceMarkerFaceColors(const SurfaceObject& surface);
std::vector<double> surfaceFaceAlphas(const SurfaceObject& surface);
std::vector<double> surfaceEdgeAlphas(const SurfaceObject& surface);

}  // namespace zelv::graph
