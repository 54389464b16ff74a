/*
 * Builds a Boost adjacency list from a graph value on first request and hands the same list back
 * on later ones. The Storage type asked for also picks the graph class the value is cast to, so a
 * caller must ask for the kind the value holds. Nodes and edges keep their order, and thus their
 * numbers, in the copy.
 */
#pragma once
// The Boost adjacency lists the graph builtins are timed against, and a copy of a graph value's
// nodes and edges into one (made once per graph and kept).
#include <map>
#include <memory>

#include <boost/graph/adjacency_list.hpp>

#include <zelvara/zv_core/za_obj.hpp>

#include "model/graph_model.hpp"

namespace bench_gt {

using zelv::graphtheory::EdgeProperties;
using zelv::graphtheory::VertexProperties;
using UndirectStorage = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, VertexProperties,
                                              EdgeProperties, boost::no_property, boost::vecS>;
using DirectStorage = boost::adjacency_list<boost::vecS, boost::vecS, boost::bidirectionalS, VertexProperties,
                                            EdgeProperties, boost::no_property, boost::vecS>;

template <class Storage>
const Storage& adjacency_of(const std::shared_ptr<const zelv::za_obj>& value) {
    using Graph = std::conditional_t<std::is_same_v<Storage, DirectStorage>, zelv::graphtheory::DirectGraph,
                                     zelv::graphtheory::UndirectGraph>;
    // Keyed by address, so a value must stay alive while its list is in use; the lists themselves
    // last until the program ends.
    static std::map<const zelv::za_obj*, std::unique_ptr<Storage>> made;
    auto& s = made[value.get()];
    if (!s) {
        const auto& g = static_cast<const Graph&>(*zelv::graphtheory::graph_in(*value));
        s = std::make_unique<Storage>(static_cast<std::size_t>(g.node_count()));
        for (long v = 0; v < g.node_count(); ++v) (*s)[static_cast<std::size_t>(v)].name = g.node_name(v);
        s->m_edges.reserve(static_cast<std::size_t>(g.edge_count()));
        for (long k = 0; k < g.edge_count(); ++k) {
            EdgeProperties p;
            p.index = k;
            p.weight = g.edge_weight(k);
            boost::add_edge(static_cast<std::size_t>(g.edge_source(k)), static_cast<std::size_t>(g.edge_target(k)), p, *s);
        }
    }
    return *s;
}

}  // namespace bench_gt
