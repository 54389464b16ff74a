/*
 * Turns node and edge arguments into 0-based positions and finds edges by index or by their two
 * ends. Numeric arguments go through one element-typed loop that checks each ID against a limit
 * before shifting it down by one, while texts go through the graph's own name search. The
 * converters append to the caller's vector and throw at the first ID or name that does not fit, so
 * entries appended before the throw stay in it. The single-key lookup reports a miss as -1 instead
 * of throwing.
 */
#include "model/node_lookup.hpp"

#include <algorithm>
#include <cmath>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/matrix.hpp>

namespace zelv::graphtheory {

namespace {

[[noreturn]] void bad_numeric_id(long n) {
    throw std::invalid_argument(string_format("数值节点 ID 必须为不大于图中的节点数(%d)的正整数。", n));
}

[[noreturn]] void bad_edge_id(long m) {
    throw std::invalid_argument(string_format("边索引 ID 必须为不大于图中的边数(%d)的正整数。", m));
}

template <class T>
bool valid_id(T x, long n) {
    // Fractions, NaN and infinities are refused before the range test, so 2.5 fails even in a
    // graph of ten nodes.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(x) || x != std::trunc(x)) return false;
        return x >= 1 && x <= static_cast<T>(n);
    } else if constexpr (std::is_signed_v<T>) {
        return x >= 1 && static_cast<long>(x) <= n;
    } else {
        // Compared as unsigned: a uint64 of 2^63 turned into a signed long would be negative and
        // slip under n.
        return x != 0 && static_cast<unsigned long>(x) <= static_cast<unsigned long>(n);
    }
}

// Appends the IDs less one, so ID 1 becomes position 0. The handler passed as fail has to throw,
// because the loop would otherwise go on and append the refused ID.
template <class T>
void numeric_ids(const za_obj& v, long n, std::vector<long>& indices, void (*fail)(long)) {
    const matrix<T> m = v.payload<matrix<T>>().contiguous();
    const T* p = m.data();
    const long count = m.size();
    indices.reserve(indices.size() + static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i) {
        if (!valid_id(p[i], n)) fail(n);
        indices.push_back(static_cast<long>(p[i]) - 1);
    }
}

template <class Graph>
void named_id(const Graph& g, const std::string& name, std::vector<long>& indices) {
    const long v = g.find_name(name);
    if (v < 0) throw std::invalid_argument(string_format("图形未包含名为 '%s' 的节点。", name));
    indices.push_back(v);
}

}  // namespace

template <class Graph>
long find_node(const NodeKey& key, const Graph& g) {
    if (const auto* name = std::get_if<std::string>(&key)) return g.find_name(*name);
    const std::int64_t i = std::get<std::int64_t>(key);
    return i >= 0 && i < g.node_count() ? static_cast<long>(i) : -1;
}

template <class Graph>
void node_ids_to_indices(const Graph& g, const value& nodes, std::vector<long>& indices) {
    const za_obj& v = *nodes;
    const int code = v.type();
    if (is_real_numeric(code)) {
        // The element type is picked from the type code at run time, and the empty second callback
        // makes other codes do nothing.
        visit_dense<is_real_numeric>(code, [&]<class T>() { numeric_ids<T>(v, g.node_count(), indices, bad_numeric_id); }, [] {});
        return;
    }
    switch (code) {
    case ZA_CHAR: named_id(g, v.as_string(), indices); return;
    case ZA_STRING: {
        const matrix<std::string> m = v.payload<matrix<std::string>>().contiguous();
        indices.reserve(indices.size() + static_cast<std::size_t>(m.size()));
        for (long i = 0; i < m.size(); ++i) named_id(g, m.data()[i], indices);
        return;
    }
    case ZA_CELL: {
        const auto m = v.payload<cell_array>().data().contiguous();
        indices.reserve(indices.size() + static_cast<std::size_t>(m.size()));
        for (long i = 0; i < m.size(); ++i) named_id(g, m.data()[i]->as_string(), indices);
        return;
    }
    default: return;
    }
}

template <class Graph>
void edge_ids_to_indices(const Graph& g, const value& ids, std::vector<long>& indices) {
    visit_dense<is_real_numeric>(
        ids->type(), [&]<class T>() { numeric_ids<T>(*ids, g.edge_count(), indices, bad_edge_id); }, [] {});
}

template <class Graph>
indexed_edge edge_by_index(const Graph& g, long k) {
    if (k < 0 || k >= g.edge_count())
        throw std::invalid_argument(dgettext("zelv_builtin", "边索引必须为不大于图中的边数的正整数。"));
    return {g.edge_source(k), g.edge_target(k), g.edge(k)};
}

// Scans only the out list of a, which must be a valid position since it is not checked here.
template <class Graph>
std::vector<long> edges_between(const Graph& g, long a, long b) {
    std::vector<long> found;
    for (const incidence_entry& entry : g.storage().out_list(static_cast<std::size_t>(a)))
        if (static_cast<long>(entry.other) == b) found.push_back(static_cast<long>(entry.edge));
    // An undirected self-loop stands twice in its node's list.
    std::sort(found.begin(), found.end());
    // Only neighbouring duplicates are dropped, hence the sort before it: a self-loop with index 4
    // gives {4, 4} and then {4}.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// The template bodies are visible only in this source file, so a further graph type needs its own
// line below to link.
#define ZV_GT_LOOKUP(G)                                                              \
    template long find_node<G>(const NodeKey&, const G&);                            \
    template void node_ids_to_indices<G>(const G&, const value&, std::vector<long>&); \
    template void edge_ids_to_indices<G>(const G&, const value&, std::vector<long>&); \
    template indexed_edge edge_by_index<G>(const G&, long);                          \
    template std::vector<long> edges_between<G>(const G&, long, long);
ZV_GT_LOOKUP(UndirectGraph)
ZV_GT_LOOKUP(DirectGraph)
#undef ZV_GT_LOOKUP

}  // namespace zelv::graphtheory
