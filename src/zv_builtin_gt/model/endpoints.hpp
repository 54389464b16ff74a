#pragma once
// Checks of the end-node arrays of new edges, before any node or edge is made. Numeric IDs come
// as double arrays, names as string arrays.
#include <cmath>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>

#include "model/graph_model.hpp"

namespace zelv::graphtheory {

// A node ID of new edges: a finite whole number from 1 below 2^63 (every double from 2^52 on is
// whole; from 2^63 on it no longer fits a node position).
inline bool is_valid_new_node_id(double x) {
    // In range first, so that the conversion is defined; NaN fails the first test.
    return x >= 1 && x < 9223372036854775808.0 && static_cast<double>(static_cast<long>(x)) == x;
}

// Raises largest to the largest ID of the array (EndNodes); an invalid element throws.
void check_numeric_node_ids(const matrix<double>& ids, long& largest);
// The same for a source and a target array, whose element counts must agree or one be 1; the
// whole source array is checked before the target.
void check_numeric_endpoints(const matrix<double>& s, const matrix<double>& t, long& largest);
// The distinct names of a source and a target array in the order s(0), t(0), s(1), t(1), ...
// of their first appearance (a one-element side pairs with every element of the other),
// appended to names; count becomes their number. With ps and pt, each element of s and t also
// gets the position of its name among the distinct names.
void collect_endpoint_names(const matrix<std::string>& s, const matrix<std::string>& t, long& count,
                            std::vector<std::string>& names, std::vector<long>* ps = nullptr,
                            std::vector<long>* pt = nullptr);

// The number of new edges of a source and a target array.
inline long pair_count(long ns, long nt) { return ns == 1 ? nt : ns; }

}  // namespace zelv::graphtheory
