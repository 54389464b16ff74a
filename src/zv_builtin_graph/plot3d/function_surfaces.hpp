#pragma once
// fsurf and fmesh: their argument readers and grammar, the function surfaces they make, the
// sampling of those surfaces on a grid, their contour lines and their draw handler.
#include <cstddef>
#include <vector>

#include "builtins/graph_builtins.hpp"
#include "plotting/name_value.hpp"

namespace zelv::graph {

class Axis;
class FunctionSurfaceBase;
class GraphicsBase;
class OpenglRender;

// The arguments of one fsurf or fmesh call.
struct SurfaceFunctionArgs {
    // Slot 0: f, or funx of the parametric form; 1: funy; 2: funz.
    value_ptr functions[3];
    int parameterCounts[3] = {-1, -1, -1};
    // A numeric (or cell) first argument: one surface per element.
    std::vector<value_ptr> constants;
    // False for an empty first argument: no surface is made.
    bool hasData = true;
    std::vector<std::vector<double>> ranges;
    NameValueMap nameValues;
    // The LineSpec's entries and then the Name-Value pairs, set on every surface in order.
    NameValueMap properties;
    bool isMesh = false;
    bool explicitForm = true;
};

// A function handle of one or two parameters (or a named function) into `slot`; numbers or a
// cell of real scalars into constants. Throws std::invalid_argument otherwise.
void readSurfaceFunction(const value_ptr& arg, SurfaceFunctionArgs& args, int slot = 0);
// [a b] adds one range, [a b c d] two; `position` is the argument's 1-based place.
void readSurfaceRange(const value_ptr& arg, std::vector<std::vector<double>>& ranges, std::size_t position);
// The LineSpec's entries into properties; its colour goes to FaceColor, to EdgeColor for a mesh.
void readSurfaceLineSpec(const value_ptr& arg, SurfaceFunctionArgs& args, std::size_t position);
// first: 1 when in[0] is an axes, else 0.
void parseFunctionSurfaceArgs(const inputs_t& in, SurfaceFunctionArgs& args, std::size_t first);

void functionSurfaceBody(inputs_t& in, outputs_t& out, bool mesh);

// Samples per axis for a MeshDensity: the value truncated, within 3 to 60.
int surfaceSamplesPerAxis(double meshDensity);
// Samples each function surface of the list on its grid and stores XData, YData, ZData and,
// with ShowContours on, its contour lines ("Fsurf" objects).
void updateFunctionSurfaces(const std::vector<GraphicsBase*>& objects,
                            const std::unordered_map<std::string, value_ptr>& changed);
// Ten levels from the lowest to the highest finite height, cut on every cell of the sampled
// grid and laid flat at the lowest height. No data leaves the list as it was.
void computeSurfaceContours(FunctionSurfaceBase& surface);
void drawFunctionSurfaceOn(OpenglRender& render, GraphicsBase* object);

}  // namespace zelv::graph
