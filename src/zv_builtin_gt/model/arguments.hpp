#pragma once
// Conversions of end-node, weight and name arguments shared by the building builtins.
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>

#include "model/graph_model.hpp"

namespace zelv::graphtheory {

// A numeric value as a contiguous double array.
matrix<double> as_doubles(const value& v);
// A name form (string array, cell of char vectors, char array: one text per row) as a
// contiguous string array of its shape.
matrix<std::string> as_names(const value& v);
// The number of elements of a value.
long element_count(const value& v);
// The 0-based positions of node IDs already checked to be whole and from 1 on.
std::vector<long> id_positions(const matrix<double>& ids);

}  // namespace zelv::graphtheory
