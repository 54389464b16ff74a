#pragma once
// Filled polygons kept two ways in step: coordinate data (one polygon per column of XData, YData
// and ZData) and faces over vertices; their colour list, alpha values and drawing styles.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "objects/draw_object.hpp"

namespace zelv::graph {

using MatrixRows = std::vector<std::vector<double>>;

class PatchObject : public DrawObject {
public:
    PatchObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);

    // Sets the geometry from XData and YData (with ZData) or, without both, from Faces and
    // Vertices; names are exact. Every check comes before the first change.
    void buildGeometry(const std::unordered_map<std::string, value_ptr>& properties);

    // Refused without geometry; the value is checked against the current geometry and colours,
    // then coordinate, face, vertex and colour data keep the other description in step.
    bool setProperty(const std::string& name, const value_ptr& value) override;
    // The geometry, then the later of CData and FaceVertexCData, then the other entries in
    // order. A refused map leaves the patch as it was.
    bool applyProperties(const NameValueMap& values) override;
    bool setProperties(const std::unordered_map<std::string, value_ptr>& values) override;
    // The colour-data range: always reported.
    bool queryRangeFirst(double* low, double* high) const override;
    // The alpha-data range under "scaled" and "direct"; nothing under other mappings or without
    // alpha data.
    bool queryRangeSecond(double* low, double* high) const override;

    DrawRecord lineStyleRecord() const override;
    StyleRecord markerStyle() const;
    LegendIcon legendIcon() const override;

    // Throws std::invalid_argument when the new value does not fit the current geometry or
    // colours; may replace the value (an unusable CData becomes empty).
    void validateProperty(const std::string& name, value_ptr& value) const;
    // Throws when the colour data fits neither the vertex nor the face count; false in skip mode
    // (a three-dimensional value whose third dimension is not 3 then becomes empty) or without data.
    static bool validateColorData(long vertices, long faces, value_ptr& value, bool lenient, bool skip);
    // Drops the rows whose elements are all NaN.
    static void removeAllNaNRows(MatrixRows& rows);

    void setLimits(double low, double high) {
        colorDataMin = low;
        colorDataMax = high;
    }
    // Rebuilds the colour list from CData while a colour property is "flat" or "interp"; a list
    // built from the same CData, vertices, colormap and colour limits is kept.
    void updateColors() const;
    // The colours as a value: the first row while legendColorPass is set, else every row (rows of
    // NaN colour data are dropped for good). `out` stays as it was without colours.
    void colorRowsValue(value_ptr& out) const;
    // One opacity per FaceVertexAlphaData element through AlphaDataMapping and the axes' Alphamap.
    std::vector<double> alphaValues() const;

    mutable MatrixRows colorRows;
    double colorDataMin = 0.0;
    double colorDataMax = 1.0;
    std::int64_t xDataRows = 0, xDataCols = 0;
    std::int64_t yDataRows = 0, yDataCols = 0;
    std::int64_t zDataRows = 0, zDataCols = 0;
    MatrixRows vertexRows;
    bool legendColorPass = false;
    bool geometryReady = false;

private:
    // What the colour list was last built from.
    struct ColourSource {
        value_ptr cdata, vertices, colormap;
        std::vector<double> limits;
        bool valid = false;
        bool operator==(const ColourSource& o) const {
            return valid && o.valid && cdata == o.cdata && vertices == o.vertices && colormap == o.colormap &&
                   limits == o.limits;
        }
    };
    mutable ColourSource colourSource_;
    bool setCoordinateData(const std::string& name, const value_ptr& value);
    void deriveColorData(const std::string& name, const value_ptr& value);
    void refreshVertexRows() { vertexRows = getMatrixProperty("Vertices"); }
    void applyPropertiesInOrder(const NameValueMap& values);
    // The colour rule of the styles: "none" stays text, "flat" and "interp" become colour rows.
    value_ptr styleColour(const value_ptr& stored) const;
};

}  // namespace zelv::graph
