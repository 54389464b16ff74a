#pragma once
// Result values shared by the graph algorithms: double rows and columns, cells of node names,
// the one node a node argument designates.
#include <string>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "model/graph_adaptor.hpp"
#include "model/graph_model.hpp"
#include "model/node_lookup.hpp"

namespace zelv::graphtheory {

[[noreturn]] inline void fail(const char* id) { throw std::invalid_argument(dgettext("zelv_builtin", id)); }

// A rows x cols double array holding values in column-major order.
inline std::shared_ptr<za_obj> doubles(long rows, long cols, const std::vector<double>& values) {
    auto m = std::make_unique<matrix<double>>(rows, cols);
    std::copy(values.begin(), values.end(), m->data());
    return std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), m.release());
}
inline std::shared_ptr<za_obj> double_row(const std::vector<double>& values) {
    return doubles(1, static_cast<long>(values.size()), values);
}
inline std::shared_ptr<za_obj> double_column(const std::vector<double>& values) {
    return doubles(static_cast<long>(values.size()), 1, values);
}

// A rows x cols cell of elements in column-major order.
inline std::shared_ptr<za_obj> cells(long rows, long cols, const std::vector<std::shared_ptr<za_obj>>& elements) {
    auto c = std::make_unique<cell_array>(cell_array::for_overwrite, std::vector<long>{rows, cols});
    for (std::size_t i = 0; i < elements.size(); ++i) c->data()[static_cast<long>(i)] = elements[i];
    return std::make_shared<za_obj>(static_cast<int>(ZA_CELL), c.release());
}

// A 1 x k cell of the names of the nodes, as char rows.
template <class Graph>
std::shared_ptr<za_obj> name_cell_row(const Graph& g, const std::vector<long>& nodes) {
    std::vector<std::shared_ptr<za_obj>> names;
    names.reserve(nodes.size());
    for (long v : nodes) names.push_back(char_row(g.node_name(v)));
    return cells(1, static_cast<long>(names.size()), names);
}

// The one node a node argument designates; message when it designates none or several.
template <class Graph>
long one_node(const Graph& g, const value& id, const char* message) {
    if (!is_node_identifier(*id)) fail("节点 ID 必须是数值节点索引或节点名称。");
    std::vector<long> found;
    node_ids_to_indices(g, id, found);
    if (found.size() != 1) fail(message);
    return found[0];
}

}  // namespace zelv::graphtheory
