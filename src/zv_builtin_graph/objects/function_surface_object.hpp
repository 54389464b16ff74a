#pragma once
// Surfaces given by functions: z = f(x, y) and the parametric x(u, v), y(u, v), z(u, v). The
// objects keep their functions, ranges and mesh density; fsurf and fmesh sample them into XData,
// YData and ZData, and the painter draws from the per-vertex lists below.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "objects/draw_object.hpp"

namespace zelv::graph {

// One contour segment under a function surface: the level and its points as x, y, z triples.
struct SurfaceContourLine {
    double level = 0;
    std::vector<double> points;
};

using VertexColors = std::vector<std::array<double, 3>>;

// What both kinds share: contour segments, the colour and alpha lists, the colour-data range and
// the legend icon.
class FunctionSurfaceBase : public DrawObject {
public:
    FunctionSurfaceBase(std::int32_t parentHandle, const std::string& type, const std::string& kind);

    // One entry per ZData element, rows one after the other; a text FaceColor (EdgeColor) maps
    // ZData through the parent axes' colormap, a triple repeats. Empty without ZData or when
    // the mapping yields nothing.
    VertexColors faceVertexColors() const;
    VertexColors edgeVertexColors() const;
    // FaceAlpha once per ZData element.
    std::vector<double> faceVertexAlpha() const;
    // At most one colour each: MarkerEdgeColor "auto" follows a triple EdgeColor, else black.
    VertexColors markerEdgeColors() const;
    VertexColors markerFaceColors() const;
    // The finite ZData values; +Inf and -Inf without any. Always true.
    bool queryRangeFirst(double* low, double* high) const override;
    // Fourteen rectangles coloured from the lowest to the highest ZData value; no styles
    // without ZData.
    LegendIcon legendIcon() const override;

    std::vector<SurfaceContourLine> contourLines;
    // The MeshDensity 1 warning is printed once per setting of the value.
    bool warnMeshDensity = true;

protected:
    // The range and mesh-density checks shared by both kinds, for the kind's two range names.
    void checkCommon(const std::string& name, const value_ptr& value, const char* firstRange,
                     const char* secondRange);
};

class FunctionSurfaceObject : public FunctionSurfaceBase {
public:
    FunctionSurfaceObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);
    // Function sets DisplayName from the function's text; XRange, YRange and MeshDensity are
    // checked. A refused value throws std::invalid_argument and changes nothing.
    bool setProperty(const std::string& name, const value_ptr& value) override;
};

class ParameterizedFunctionSurfaceObject : public FunctionSurfaceBase {
public:
    ParameterizedFunctionSurfaceObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);
    // XFunction, YFunction and ZFunction set DisplayName "[x,y,z]" from their texts; URange,
    // VRange and MeshDensity are checked.
    bool setProperty(const std::string& name, const value_ptr& value) override;

    std::string functionTexts[3];
};

// The display text of a function of two variables: a handle's body after its parameter list
// (its whole text without one), a number in "%f" without trailing zeros, else empty. A handle
// of no or more than two parameters throws "输入必须为含 2 个变量的函数。".
std::string surfaceFunctionText(const za_obj& value);

}  // namespace zelv::graph
