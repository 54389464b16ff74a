#pragma once
// Shapes and readings of property values shared by the marker plot objects.
#include <string>
#include <vector>

#include "objects/graphics_base.hpp"

namespace zelv::graph {
class Axis;
}

namespace zelv::graph::marker {

// Elements of a numeric, char, logical or string array; 0 for anything else.
long countOf(const value_ptr& v);
// An array of one of those classes without elements.
bool isEmptyValue(const value_ptr& v);
// Two dimensions, one row or one column, at least one element.
bool isVectorValue(const value_ptr& v);
bool isRowVector(const value_ptr& v);
bool isNumericValue(const value_ptr& v);
// A char row, an empty char array or a string scalar.
bool isTextValue(const value_ptr& v);
// The text of such a value compared with `word` ignoring case.
bool textIs(const value_ptr& v, const char* word);
std::vector<long> dimsOf(const value_ptr& v);
// The elements as doubles in column order; rows of a two-dimensional value.
std::vector<double> numbersIn(const value_ptr& v);
std::vector<std::vector<double>> rowsIn(const value_ptr& v);
// A real double matrix of the rows (all of one length).
value_ptr matrixValue(const std::vector<std::vector<double>>& rows);
value_ptr scalarValue(double v);
// SeriesIndex truncated to an int: text, NaN and -Inf read as the smallest int.
int seriesIndexOf(const GraphicsBase& object);
const Axis* parentAxisOf(const GraphicsBase& object);
// The colour-order row of `index` (the first for 0); black when there is none.
std::vector<double> seriesColour(const GraphicsBase& object, int index);

}  // namespace zelv::graph::marker
