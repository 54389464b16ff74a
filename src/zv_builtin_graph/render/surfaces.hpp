#pragma once
// Surfaces and function surfaces: one grid pass sends the cells, then the row and column
// segments, then the markers.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "render/opengl_render.hpp"

namespace zelv::graph {

using GridRows = std::vector<std::vector<double>>;
using ColourRows = std::vector<std::array<double, 3>>;

// One texture made from colour data; a valid record deletes its texture when it goes.
struct TextureRep {
    std::uint32_t textureId = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t textureWidth = 0;
    std::int32_t textureHeight = 0;
    double sMax = 0;
    double tMax = 0;
    bool valid = false;
    DrawTarget* target = nullptr;
    TextureRep() = default;
    TextureRep(const TextureRep&) = delete;
    TextureRep& operator=(const TextureRep&) = delete;
    ~TextureRep();
};

// The texels of an r-by-c-by-3 or -by-4 double array in a texture of power-of-two sides, row k
// of the image in texture row k; texels beyond the image are black. False for any other value.
struct TextureImage {
    int rows = 0, cols = 0, channels = 0;
    int textureWidth = 0, textureHeight = 0;
    std::vector<float> texels;
};
bool textureImage(const value_ptr& cdata, int maxSide, TextureImage& image);

// What the surface drawer reads of a surface object. The grid rows are spread over the Z grid
// by the caller; the per-vertex lists are indexed i*n + j.
struct SurfaceDrawData {
    std::int32_t handle = -1;  // owner of the cached texture map
    GridRows x, y, z;
    GridRows vertexNormals, faceNormals;
    value_ptr faceColor, faceAlpha, edgeColor, edgeAlpha;
    std::string faceLighting = "flat", edgeLighting = "none", backFaceLighting = "reverselit";
    double ambientStrength = 0.3, diffuseStrength = 0.6, specularStrength = 0.9, specularExponent = 10,
           specularColorReflectance = 1;
    bool clipping = true;
    value_ptr cdata;
    std::string lineStyle = "-";
    double lineWidth = 1;
    std::string meshStyle = "both";
    std::string marker = "none";
    double markerSize = 6;
    ColourRows faceColors, edgeColors;
    std::vector<double> faceAlphas, edgeAlphas;
    ColourRows markerEdgeColors, markerFaceColors;
    int lights = 0;  // active lights of the parent axes
};
void drawSurface(OpenglRender& render, const SurfaceDrawData& surface);

// What the function-surface drawer reads: the samples as rows, the object's colour lists and
// the parent axes' colormap.
struct FunctionSurfaceDrawData {
    GridRows x, y, z;
    value_ptr faceColor, faceAlpha, edgeColor;
    double meshDensity = 35;
    std::string lineStyle = "-";
    double lineWidth = 1;
    std::string marker = "none";
    double markerSize = 6;
    value_ptr colormap;
    ColourRows faceColors, edgeColors;
    std::vector<double> faceAlphas;
    ColourRows markerEdgeColors, markerFaceColors;
};
// False, drawing nothing, when MeshDensity rounds to 1 (the caller warns).
bool drawFunctionSurface(OpenglRender& render, const FunctionSurfaceDrawData& surface);

// Samples per axis of a function surface: MeshDensity truncated, at least 3 and at most 60.
int meshSampleCount(double meshDensity);
// A colormap given by a name other than the banded ones ("lines", "prism", "flag", "white",
// "colorcube").
bool smoothColormap(const value_ptr& colormap);

// Rows of logarithmic axes in drawing units (a zero becomes -308 or 308 when zeroAsTiny is set,
// else NaN); rows of linear axes are left alone.
void logScaleGrid(const OpenglRender& render, GridRows& x, GridRows& y, GridRows& z, bool zeroAsTiny);

// The normal a vertex gets: normalised, and facing the camera position under backFaceMode 1
// (flipped) or 2 (zeroed); empty for an empty normal.
std::vector<double> emitNormal(int backFaceMode, const std::vector<double>& normal, const std::vector<double>& camera);

}  // namespace zelv::graph
