#pragma once
// The bivariate histogram builtin, its recomputation of bins and counts per axis, and the bin-count
// step builtins morebins and fewerbins shared by the univariate and the bivariate histogram.
#include <string>
#include <unordered_map>
#include <vector>

#include "builtins/graph_builtins.hpp"

namespace zelv::graph {

class GraphicsBase;
class Histogram2Object;
struct NameValueMap;

void histogram2Body(inputs_t& in, outputs_t& out);
// The data, bin count or edges and the pairs in one map; throws before anything is made.
void parseHistogram2Arguments(const inputs_t& in, NameValueMap& map);

// Bins of each axis again by the last of its bin properties among `order`, then counts and
// Values.
void updateHistogram2InOrder(Histogram2Object& histogram, const std::vector<std::string>& order);
// The type's recomputation after a set.
void updateHistogram2(const std::vector<GraphicsBase*>& objects,
                      const std::unordered_map<std::string, value_ptr>& changed);

void morebinsBody(inputs_t& in, outputs_t& out);
void fewerbinsBody(inputs_t& in, outputs_t& out);

}  // namespace zelv::graph
