/*
 * Gives compressed_storage the traits, iterators and free functions that Boost algorithms look up,
 * without copying the graph. An algorithm gets vertices as plain positions, walks out_edges or
 * in_edges through the incidence lists, and receives edge handles by value that carry both ends
 * and the edge's position k. That position is what weight_map reads, so a weight is found
 * whichever end the edge is seen from, and also through a reverse_graph. The iterators and the
 * weight map hold raw pointers into the storage, so the graph must outlive them and stay unchanged
 * while they are in use.
 */
#pragma once
// The graph storage as a Boost graph: vertex and edge lists, incidence (and for a directed
// graph bidirectional) traversal, the identity vertex index and a weight map, so that the Boost
// algorithms run on the compressed lists directly. Out-edges of u are its incidence list in
// order, each edge seen from u; an undirected self-loop comes twice, as in an adjacency list.
#include <cstddef>
#include <limits>
#include <utility>

#include <boost/graph/graph_traits.hpp>
#include <boost/graph/properties.hpp>
#include <boost/graph/reverse_graph.hpp>
#include <boost/iterator/counting_iterator.hpp>
#include <boost/iterator/iterator_facade.hpp>
#include <boost/property_map/property_map.hpp>

#include "model/graph_model.hpp"

namespace zelv::graphtheory {

// The edges of an incidence list, seen from node `from` (out-lists) or towards it (in-lists).
template <bool In>
class incident_edge_iterator
    : public boost::iterator_facade<incident_edge_iterator<In>, edge_handle, boost::random_access_traversal_tag,
                                    edge_handle> {
public:
    incident_edge_iterator() = default;
    incident_edge_iterator(const incidence_entry* at, node_id from) : at_(at), from_(from) {}

private:
    friend class boost::iterator_core_access;
    // The handle is built on the spot and oriented by the walk. An undirected edge 7 stored as (2,
    // 5) reads {5, 2, 7} from node 5's out-list, so its target is the node being reached; an
    // in-list puts the far end first instead.
    edge_handle dereference() const {
        if constexpr (In) return {at_->other, from_, at_->edge};
        return {from_, at_->other, at_->edge};
    }
    // Only the entry pointer is compared, so iterators are comparable just within one list, where
    // from_ is the same.
    bool equal(const incident_edge_iterator& o) const { return at_ == o.at_; }
    void increment() { ++at_; }
    void decrement() { --at_; }
    void advance(std::ptrdiff_t n) { at_ += n; }
    // iterator_facade defines last - first as first.distance_to(last), hence the other iterator
    // minus this one.
    std::ptrdiff_t distance_to(const incident_edge_iterator& o) const { return o.at_ - at_; }

    const incidence_entry* at_ = nullptr;
    node_id from_ = 0;
};

// Every edge in edge order, as stored.
template <bool Directed>
class all_edge_iterator
    : public boost::iterator_facade<all_edge_iterator<Directed>, edge_handle, boost::random_access_traversal_tag,
                                    edge_handle> {
public:
    all_edge_iterator() = default;
    all_edge_iterator(const compressed_storage<Directed>* g, std::size_t k) : g_(g), k_(k) {}

private:
    friend class boost::iterator_core_access;
    edge_handle dereference() const { return {g_->sources[k_], g_->targets[k_], static_cast<edge_id>(k_)}; }
    // The graph pointer is not compared; both iterators must come from the same graph.
    bool equal(const all_edge_iterator& o) const { return k_ == o.k_; }
    void increment() { ++k_; }
    void decrement() { --k_; }
    // The sum is formed in signed arithmetic so that a negative n steps backwards.
    void advance(std::ptrdiff_t n) { k_ = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(k_) + n); }
    std::ptrdiff_t distance_to(const all_edge_iterator& o) const {
        return static_cast<std::ptrdiff_t>(o.k_) - static_cast<std::ptrdiff_t>(k_);
    }

    const compressed_storage<Directed>* g_ = nullptr;
    std::size_t k_ = 0;
};

// Boost picks algorithm variants and checks requirements by converting this tag to the one it
// needs, so the tag derives from every traversal kind offered here. The undirected one leaves out
// bidirectional_graph_tag because in_edges exists for directed storage only.
struct undirected_traversal : boost::incidence_graph_tag,
                              boost::adjacency_graph_tag,
                              boost::vertex_list_graph_tag,
                              boost::edge_list_graph_tag {};
struct directed_traversal : boost::bidirectional_graph_tag,
                            boost::adjacency_graph_tag,
                            boost::vertex_list_graph_tag,
                            boost::edge_list_graph_tag {};

// The edge weights, read by edge.
struct weight_map {
    using key_type = edge_handle;
    using value_type = double;
    using reference = double;
    using category = boost::readable_property_map_tag;
    // Borrowed from the storage's weights; a reallocation of that array leaves it dangling.
    const double* w = nullptr;
};

inline std::size_t edge_index_of(const edge_handle& e) { return e.k; }
template <class E>
std::size_t edge_index_of(const boost::detail::reverse_graph_edge_descriptor<E>& e) {
    // A reversed edge wraps the original descriptor. Unwrapping it leads to the same k and so to
    // the same weight, and the call recurses if the wrapped edge is itself reversed.
    return edge_index_of(e.underlying_descx);
}
template <class E>
double get(const weight_map& m, const E& e) {
    return m.w[edge_index_of(e)];
}

template <bool D>
weight_map edge_weights(const compressed_storage<D>& g) {
    return {g.weights.data()};
}
template <class G, class R>
weight_map edge_weights(const boost::reverse_graph<G, R>& g) {
    // m_g is the graph that the reversed view refers to; its weights serve unchanged because k
    // does not depend on direction.
    return edge_weights(g.m_g);
}

}  // namespace zelv::graphtheory

namespace boost {

template <bool D>
struct graph_traits<zelv::graphtheory::compressed_storage<D>> {
    using vertex_descriptor = std::size_t;
    using edge_descriptor = zelv::graphtheory::edge_handle;
    using directed_category = std::conditional_t<D, bidirectional_tag, undirected_tag>;
    using edge_parallel_category = allow_parallel_edge_tag;
    using traversal_category =
        std::conditional_t<D, zelv::graphtheory::directed_traversal, zelv::graphtheory::undirected_traversal>;
    using out_edge_iterator = zelv::graphtheory::incident_edge_iterator<false>;
    using in_edge_iterator = zelv::graphtheory::incident_edge_iterator<true>;
    using vertex_iterator = counting_iterator<std::size_t>;
    using edge_iterator = zelv::graphtheory::all_edge_iterator<D>;
    using adjacency_iterator =
        typename adjacency_iterator_generator<zelv::graphtheory::compressed_storage<D>, vertex_descriptor,
                                              out_edge_iterator>::type;
    using degree_size_type = std::size_t;
    using vertices_size_type = std::size_t;
    using edges_size_type = std::size_t;
    // Vertices are 0 to node_count() - 1, so the largest size_t cannot be one of them.
    static vertex_descriptor null_vertex() { return std::numeric_limits<std::size_t>::max(); }
};

// Code that deduces a const graph type finds the same traits here.
template <bool D>
struct graph_traits<const zelv::graphtheory::compressed_storage<D>>
    : graph_traits<zelv::graphtheory::compressed_storage<D>> {};

template <bool D>
struct property_map<zelv::graphtheory::compressed_storage<D>, vertex_index_t> {
    using type = typed_identity_property_map<std::size_t>;
    using const_type = type;
};

// A vertex is its own index, so no index array is needed. Algorithms size their per-vertex arrays
// by num_vertices and rely on positions running from 0 without gaps.
template <bool D>
typed_identity_property_map<std::size_t> get(vertex_index_t, const zelv::graphtheory::compressed_storage<D>&) {
    return {};
}

}  // namespace boost

namespace zelv::graphtheory {

// Returns the source as the handle was oriented, not as stored: for an edge from out_edges(u, g)
// it is u, in an undirected graph too.
template <bool D>
std::size_t source(const edge_handle& e, const compressed_storage<D>&) {
    return e.s;
}
template <bool D>
std::size_t target(const edge_handle& e, const compressed_storage<D>&) {
    return e.t;
}
template <bool D>
std::pair<incident_edge_iterator<false>, incident_edge_iterator<false>> out_edges(std::size_t u,
                                                                                  const compressed_storage<D>& g) {
    const incidence_list l = g.out_list(u);
    return {{l.begin(), static_cast<node_id>(u)}, {l.end(), static_cast<node_id>(u)}};
}
template <bool D>
std::size_t out_degree(std::size_t u, const compressed_storage<D>& g) {
    return g.out_list(u).size();
}
// Takes directed storage only, so asking for in-edges of an undirected graph fails at compile
// time.
inline std::pair<incident_edge_iterator<true>, incident_edge_iterator<true>> in_edges(std::size_t v,
                                                                                     const compressed_storage<true>& g) {
    const incidence_list l = g.in_list(v);
    return {{l.begin(), static_cast<node_id>(v)}, {l.end(), static_cast<node_id>(v)}};
}
inline std::size_t in_degree(std::size_t v, const compressed_storage<true>& g) { return g.in_list(v).size(); }
// A self-loop adds 2 in both kinds: directed, once in each list; undirected, twice in the single
// list.
template <bool D>
std::size_t degree(std::size_t u, const compressed_storage<D>& g) {
    if constexpr (D) return g.out_list(u).size() + g.in_list(u).size();
    return g.out_list(u).size();
}
// Neighbours are the targets of the out-edges, so parallel edges repeat a neighbour. The iterators
// keep the address of g.
template <bool D>
auto adjacent_vertices(std::size_t u, const compressed_storage<D>& g) {
    using adjacency = typename boost::graph_traits<compressed_storage<D>>::adjacency_iterator;
    const auto [first, last] = out_edges(u, g);
    return std::pair{adjacency(first, &g), adjacency(last, &g)};
}
template <bool D>
std::pair<boost::counting_iterator<std::size_t>, boost::counting_iterator<std::size_t>> vertices(
    const compressed_storage<D>& g) {
    return {boost::counting_iterator<std::size_t>(0), boost::counting_iterator<std::size_t>(g.node_count())};
}
template <bool D>
std::size_t num_vertices(const compressed_storage<D>& g) {
    return g.node_count();
}
// Each edge comes once here, whereas in an undirected graph the out-lists together show it twice.
template <bool D>
std::pair<all_edge_iterator<D>, all_edge_iterator<D>> edges(const compressed_storage<D>& g) {
    return {{&g, 0}, {&g, g.edge_count()}};
}
template <bool D>
std::size_t num_edges(const compressed_storage<D>& g) {
    return g.edge_count();
}

}  // namespace zelv::graphtheory
