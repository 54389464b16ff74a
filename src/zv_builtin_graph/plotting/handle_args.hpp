#pragma once
// Graphics objects given as arguments (handle structs, cells of them, numeric handle lists), walks
// over the object tree, and the small conversions that builtins, objects and drawers share.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::graph {

class GraphicsBase;
using value_ptr = std::shared_ptr<const za_obj>;

// A struct whose SelfID names a registered object that is not being deleted (inside a deletion
// callback, objects under deletion count too).
bool isHandleStruct(const za_obj& value);
// A handle struct, or a cell with at least one row and column of handle structs only.
bool isHandleValue(const value_ptr& value);
// 0: an alive object whose class (byClass) or type matches the name, letter case ignored; 1: no
// match or no handle value; 2: a cell that is not 1-by-1. Throws "图形句柄不存在。" for a handle
// that is gone or being deleted.
int isHandleOfType(const value_ptr& value, std::string_view name, bool byClass);
// A figure or app figure; a cell of several handles throws "图窗输入必须为有效的标量图窗。".
bool isFigureValue(const value_ptr& value);
// Any axes-like object (class "Axis"), charts that are axes included.
bool isAxesValue(const value_ptr& value);
// Axes of type "Axes" or "UIAxes".
bool isCartesianAxesValue(const value_ptr& value);
// A numeric list of registered handles; throws "输入参数必须是有效的图形句柄。" otherwise.
bool handlesFromArgument(const za_obj& value, std::vector<std::int32_t>& handles);
// The object or one of its ancestors carries the deleting mark.
bool isBeingDeleted(std::int32_t handle);
// Deletes the object's children (nothing for null).
void clearObjectChildren(GraphicsBase* object);

// A length between "points", "pixels", "inches", "centimeters" and "normalized" (relative to
// reference pixels) at ppi pixels per inch; 0 for any other unit or a density that is not above 0.
double unitsToPoints(std::string_view from, std::string_view to, double x, double ppi, double reference);
// A string scalar or character row as it is; a string array or a cell of texts one per line.
std::string valueToText(const value_ptr& value);
// 15 significant digits, fixed or with an exponent as the default stream format chooses.
std::string formatNumber(double x);
// The smallest and largest finite element (with positiveOnly, of those above 0); an empty list
// leaves low and high as they are, a list with nothing that counts gives +Inf and -Inf.
void dataRange(const std::vector<double>& values, double& low, double& high, bool positiveOnly);
// An n-by-1 cell of character rows from the string array `texts` (when set) or else from `list`.
void makeCellValue(value_ptr& out, const value_ptr& texts, const std::vector<std::string>& list);
// A new value for every element of the cell, in element order.
std::vector<value_ptr> cellElements(const value_ptr& cell);
// Sizes as property checks compare them: every vector (and a scalar) as [1 n].
std::vector<long> normalizedDims(const value_ptr& array);
// A tick label ending in an exponent group "^{...}".
bool isExponentLabel(const std::string& text);

}  // namespace zelv::graph
