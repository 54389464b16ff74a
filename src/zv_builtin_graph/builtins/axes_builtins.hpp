#pragma once
// Builtins that create, select and shape axes: axes and polaraxes, axis, the limit family, linked
// axes, aspect ratios, subplot and view; with the small argument readers they share.
#include <cstdint>
#include <string>
#include <vector>

#include "builtins/graph_builtins.hpp"

namespace zelv::graph {

// typeName: "Axes", "PolarAxes" or "UIAxes".
void createAxesObject(inputs_t& in, outputs_t& out, const char* typeName);
void axis(inputs_t& in, outputs_t& out);
// stem: "XLim", "YLim", "ZLim" or "CLim".
void axisLimitsBuiltin(inputs_t& in, outputs_t& out, const char* stem);
// The heat-map route of the limit family, for targets that are all heat maps.
void heatmapLimits(inputs_t& in, outputs_t& out, const std::vector<GraphicsBase*>& targets, bool several,
                   const std::string& stem);
// An n-by-1 cell of every target's value; the empty cell when a target lacks the property.
void collectPropertyColumn(const std::vector<GraphicsBase*>& targets, outputs_t& out, const std::string& name);
void linkaxes(inputs_t& in, outputs_t& out);
// ratio: "DataAspectRatio" or "PlotBoxAspectRatio".
void aspectRatioBuiltin(inputs_t& in, outputs_t& out, const char* ratio);
void subplot(inputs_t& in, outputs_t& out);
void view(inputs_t& in, outputs_t& out);

// The fixed arguments of the registered rows.
namespace axes_rows {
inline constexpr char axesType[] = "Axes";
inline constexpr char polarAxesType[] = "PolarAxes";
inline constexpr char xLim[] = "XLim";
inline constexpr char yLim[] = "YLim";
inline constexpr char zLim[] = "ZLim";
inline constexpr char cLim[] = "CLim";
inline constexpr char dataAspect[] = "DataAspectRatio";
inline constexpr char plotBoxAspect[] = "PlotBoxAspectRatio";
}  // namespace axes_rows

// Integer, floating and complex arrays (int8 to complex single).
bool isNumericClass(int type);
bool isComplexClass(int type);
// One figure update per distinct handle, in the order given.
void postDistinct(const std::vector<std::int32_t>& parents);
// Adds the handle unless it is there already.
void addDistinct(std::vector<std::int32_t>& list, std::int32_t handle);
// isAxesValue, but a handle value naming an object that is gone throws "图形句柄不存在。".
bool isLiveAxesValue(const value_ptr& value);
// Cartesian axes ("Axes" or "UIAxes", letter case ignored).
bool isCartesianType(const std::string& typeName);

}  // namespace zelv::graph
