#pragma once
// Surfaces over grids: the surf family with its curtain and the contours under it, pcolor,
// ribbons, three-dimensional bars, waterfall curtains and surf2patch; the data they compute and
// the drawing of their objects.
#include <string>
#include <unordered_map>
#include <vector>

#include "builtins/graph_builtins.hpp"
#include "objects/property_map.hpp"
#include "objects/surface_object.hpp"

namespace zelv::graph {

class ContourObject;
class GraphicsBase;
class OpenglRender;
struct NameValueMap;

// The surf family, one body; the mode letters: 's' the surface builtin (no NextPlot rule, view
// kept), 'm' mesh defaults, 'c' a contour under the surface, 'z' the curtain of meshz.
void surfaceFamilyBody(inputs_t& in, outputs_t& out, const char* mode);
namespace surface_modes {
inline constexpr char surf[] = "";
inline constexpr char surface[] = "s";
inline constexpr char surfc[] = "sc";
inline constexpr char mesh[] = "m";
inline constexpr char meshc[] = "mc";
inline constexpr char meshz[] = "mz";
}  // namespace surface_modes

// The data list [X, Y, Z] or [X, Y, Z, C] into XData, YData, ZData, CData, FaceNormals and
// VertexNormals, in this order; with curtain the grids are widened by the meshz walls.
void buildSurfaceData(const std::vector<value_ptr>& data, NameValueMap& record, bool curtain);
// The walls of meshz: each grid two rows and columns wider on every side, dropping to the lowest
// finite height; nothing changes without a finite height.
void addMeshCurtain(GridRows& x, GridRows& y, GridRows& z);
// The colour grid widened alike, filled with the middle of its finite range.
void padCurtainColors(GridRows& c);
// Unit normals per cell ((m-1)(n-1) rows) and per point (m n rows), row-major, into the record.
void computeSurfaceNormals(const GridRows& x, const GridRows& y, const GridRows& z, NameValueMap& record);
// The caller's pairs against the data record: data-like sizes, the alpha and colour-mode rules,
// texturemap dropped with a warning, CData filled in under CDataMode "auto".
void validateSurfaceProperties(const NameValueMap& record, NameValueMap& pairs);

// The contour under a surface: its data, automatic levels and plane geometry.
void computeContourLevels(const NameValueMap& record, ContourObject& contour);
void buildSurfaceContours(ContourObject& contour);
// The "Surf" update handler: contours among the objects get their geometry again.
void updateSurfContours(const std::vector<GraphicsBase*>& objects,
                        const std::unordered_map<std::string, value_ptr>& changed);

void pcolorBody(inputs_t& in, outputs_t& out);
void ribbonBody(inputs_t& in, outputs_t& out);
// bar3 with horizontal false, bar3h with true.
void bar3Body(inputs_t& in, outputs_t& out, bool horizontal);
void waterfallBody(inputs_t& in, outputs_t& out);
void surf2patchBody(inputs_t& in, outputs_t& out);

// A surface object drawn with the renderer's surface drawer (nothing when it is hidden).
void drawSurfaceObjectOn(OpenglRender& render, GraphicsBase* object);
// A waterfall patch: the faces filled in order, then each edge from the last vertex to the first
// in the colour of the vertex it leaves.
void drawWaterfallOn(OpenglRender& render, GraphicsBase* object);

}  // namespace zelv::graph
