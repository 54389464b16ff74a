#pragma once
// Node and edge table variables kept row by row: each node or edge holds its row of every
// further variable, and the node and edge tables are put back together column by column.
// Variables of every type are kept; arrays, strings and cells are cut and joined here, other
// types (datetime, categorical, struct, table, ...) through the indexing and concatenation
// builtins.
#include <string>
#include <vector>

#include <zelvara/zv_core/table.hpp>

#include "model/graph_model.hpp"

namespace zelv::graphtheory {

// Row r of a variable (its only row when it has one) as a value whose first dimension is 1;
// cell elements share their payloads.
value variable_row(const value& variable, long r);

// The column of a variable of type code type from one row per node or edge, in order; a null
// row leaves the type's initial or missing element. Its dimensions after the first are those of
// the first row given (n x 1 when none is).
value rows_to_column(int type, const std::vector<const za_obj*>& rows);

// The rows of a table's variables for one edge: every variable from the second on except
// "Weight" (an EdgeTable, whose first variable is EndNodes), or every variable except "EndNodes"
// and "Weight" (a property table beside separate end nodes).
void copy_edge_table_row(property_map& props, const table& t, long row);
void copy_property_table_row(property_map& props, const table& t, long row);

// EndNodes and Weight aside, the table holds exactly the graph's further edge variables, in the
// graph's order, with the recorded type codes and the size per row of the values its edges hold.
template <class Graph>
bool edge_table_matches_graph(const table& t, const Graph& g);

}  // namespace zelv::graphtheory
