// The graph storage: edges appended in bulk give the incidence lists that adding them one by
// one to an adjacency list gives, the Boost algorithms see the same graph through the adaptor,
// copies are independent, the name index follows the nodes, and the edge order sort.
#include <algorithm>
#include <random>
#include <vector>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/breadth_first_search.hpp>
#include <boost/graph/depth_first_search.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <boost/graph/reverse_graph.hpp>
#include <gtest/gtest.h>

#include "model/graph_adaptor.hpp"

#include "model/edge_order.hpp"
#include "model/graph_model.hpp"

namespace zelv::graphtheory {
namespace {

// Ends are zero-based node positions, while the node names made from them start at "1".
struct edge_case {
    long u, v;
};

// Self-loops, parallel edges, a node without edges (4) and an end that is the last node.
const std::vector<edge_case> k_edges = {{0, 1}, {0, 1}, {0, 5}, {1, 1}, {1, 2}, {2, 2}, {2, 0}, {3, 5}, {5, 3}, {5, 5}};
constexpr long k_nodes = 6;

// Builds k_nodes nodes and appends the edges in one call. Edge k gets weight 10 + k, the same rule
// as in one_by_one, so a weight identifies its edge when the two are compared.
template <class Graph>
Graph bulk_graph(const std::vector<edge_case>& edges) {
    Graph g;
    for (long v = 0; v < k_nodes; ++v) g.add_node(std::to_string(v + 1));
    std::size_t k = 0;
    // The callback fills in one edge's properties and returns its ends. It has no index parameter,
    // so the captured k counts the calls, and the edges must be asked for in order.
    g.append_edges(edges.size(), [&](EdgeProperties& p) {
        p.weight = 10.0 + static_cast<double>(k);
        const std::pair<long, long> ends{edges[k].u, edges[k].v};
        ++k;
        return ends;
    });
    return g;
}

// The adjacency list each kind of graph is checked against, its edges added one by one.
struct reference_edge {
    std::int64_t index = 0;
    double weight = 1.0;
};
// vecS for the edge lists keeps parallel edges and insertion order, which the comparisons rely on.
// bidirectionalS makes Boost store in-lists as well, so both directions of a directed graph can be
// checked.
template <class Graph>
using reference_storage = boost::adjacency_list<
    boost::vecS, boost::vecS,
    std::conditional_t<std::is_same_v<Graph, DirectGraph>, boost::bidirectionalS, boost::undirectedS>,
    boost::no_property, reference_edge, boost::no_property, boost::vecS>;

template <class Graph>
reference_storage<Graph> one_by_one(const std::vector<edge_case>& edges, long nodes = k_nodes) {
    reference_storage<Graph> s(static_cast<std::size_t>(nodes));
    for (std::size_t k = 0; k < edges.size(); ++k) {
        const reference_edge p{static_cast<std::int64_t>(k), 10.0 + static_cast<double>(k)};
        boost::add_edge(static_cast<std::size_t>(edges[k].u), static_cast<std::size_t>(edges[k].v), p, s);
    }
    return s;
}

// (far end, edge index) of every entry of a list, in list order.
template <class List>
std::vector<std::pair<std::size_t, std::int64_t>> reference_entries(const List& list) {
    std::vector<std::pair<std::size_t, std::int64_t>> out;
    for (const auto& e : list) out.emplace_back(e.get_target(), e.get_property().index);
    return out;
}
std::vector<std::pair<std::size_t, std::int64_t>> entries(const incidence_list& list) {
    std::vector<std::pair<std::size_t, std::int64_t>> out;
    for (const incidence_entry& e : list) out.emplace_back(e.other, e.edge);
    return out;
}

// Checks counts, then each edge's ends, index and weight, then each node's lists in order. The
// counts are asserted first because the loops index both graphs by them.
template <class Graph>
void expect_same_storage(const Graph& g, const reference_storage<Graph>& reference) {
    const auto& s = g.storage();
    ASSERT_EQ(static_cast<std::size_t>(g.edge_count()), reference.m_edges.size());
    ASSERT_EQ(static_cast<std::size_t>(g.node_count()), boost::num_vertices(reference));
    for (std::size_t k = 0; k < reference.m_edges.size(); ++k) {
        const long e = static_cast<long>(k);
        // Ends must stay as given for undirected graphs too: edge 6 was added as {2, 0}, so its
        // source is 2 and not the smaller end.
        EXPECT_EQ(g.edge_source(e), static_cast<long>(reference.m_edges[k].m_source)) << k;
        EXPECT_EQ(g.edge_target(e), static_cast<long>(reference.m_edges[k].m_target)) << k;
        EXPECT_EQ(g.edge(e).index, e);
        EXPECT_EQ(g.edge_weight(e), reference.m_edges[k].get_property().weight);
    }
    for (std::size_t v = 0; v < static_cast<std::size_t>(g.node_count()); ++v) {
        // An undirected edge is listed at both ends, and a self-loop twice at its node. Node 1 of
        // k_edges therefore has the undirected list (0,0), (0,1), (1,3), (1,3), (2,4) as (far end,
        // edge) pairs.
        EXPECT_EQ(entries(s.out_list(v)), reference_entries(reference.out_edge_list(v))) << "out-list of " << v;
        if constexpr (std::is_same_v<Graph, DirectGraph>) {
            EXPECT_EQ(entries(s.in_list(v)), reference_entries(boost::in_edge_list(reference, v))) << "in-list of " << v;
        }
    }
}

template <class Graph>
class Storage : public ::testing::Test {};
using graph_kinds = ::testing::Types<UndirectGraph, DirectGraph>;
// Runs every TYPED_TEST of this suite once per graph kind, with TypeParam as that kind.
TYPED_TEST_SUITE(Storage, graph_kinds);

TYPED_TEST(Storage, BulkAppendListsEdgesAsAddingThemOneByOne) {
    const TypeParam g = bulk_graph<TypeParam>(k_edges);
    expect_same_storage(g, one_by_one<TypeParam>(k_edges));
    // A second batch behind the first links only its own edges.
    TypeParam h = bulk_graph<TypeParam>(std::vector<edge_case>(k_edges.begin(), k_edges.begin() + 4));
    // Starts at 4 so that weights go on from the first batch: the first new edge gets weight 14
    // and must be given index 4.
    std::size_t k = 4;
    h.append_edges(k_edges.size() - 4, [&](EdgeProperties& p) {
        p.weight = 10.0 + static_cast<double>(k);
        const std::pair<long, long> ends{k_edges[k].u, k_edges[k].v};
        ++k;
        return ends;
    });
    expect_same_storage(h, one_by_one<TypeParam>(k_edges));
}

TYPED_TEST(Storage, CopiesAreIndependentAndShareRows) {
    TypeParam g = bulk_graph<TypeParam>(k_edges);
    g.node_var_names = {"Name", "Color"};
    g.node_var_types = {ZA_CELL, ZA_DOUBLE};
    const auto row = std::make_shared<const za_obj>(7.0);
    g.node_props(2)["Color"] = row;
    g.edge_props(3)["Tag"] = row;
    // dup returns an owning pointer to the base class. The cast to a reference throws if the copy
    // is not of the same graph kind.
    std::unique_ptr<extern_obj_base> copy(g.dup());
    auto& c = dynamic_cast<TypeParam&>(*copy);
    expect_same_storage(c, one_by_one<TypeParam>(k_edges));
    // Comparing addresses shows that the copy refers to the same row object and has not cloned its
    // value.
    EXPECT_EQ(c.node_props(2).find("Color")->second.get(), row.get());
    EXPECT_EQ(c.edge(3).props.find("Tag")->second.get(), row.get());
    EXPECT_EQ(c.node_var_names, g.node_var_names);

    c.add_node("extra");
    c.rename_node(0, "first");
    // Puts a new pointer in the copy's slot; the shared row itself is not changed, so the original
    // must still find the old one.
    c.node_props(2)["Color"] = std::make_shared<const za_obj>(8.0);
    std::size_t k = 0;
    // k is 0 here, so this adds a self-loop on node 0. It would show up in the original's list of
    // node 0 if the two graphs shared storage.
    c.append_edges(1, [&](EdgeProperties&) { return std::pair<long, long>{0, k++}; });
    EXPECT_EQ(g.node_count(), k_nodes);
    EXPECT_EQ(g.edge_count(), static_cast<long>(k_edges.size()));
    EXPECT_EQ(g.node_name(0), "1");
    EXPECT_EQ(g.node_props(2).find("Color")->second.get(), row.get());
    expect_same_storage(g, one_by_one<TypeParam>(k_edges));
}

TYPED_TEST(Storage, NameIndexFollowsAddedAndRenamedNodes) {
    TypeParam g;
    g.add_node("a");
    EXPECT_EQ(g.find_name("a"), 0);
    EXPECT_EQ(g.find_name("b"), -1);
    g.add_node("b");
    EXPECT_EQ(g.find_name("b"), 1);
    // Renaming has to drop the old key as well as add the new one, or "a" would still lead to node
    // 0.
    g.rename_node(0, "c");
    EXPECT_EQ(g.find_name("a"), -1);
    EXPECT_EQ(g.find_name("c"), 0);
    // Names are bytes: no folding, embedded zeros count.
    g.add_node(std::string("x\0y", 3));
    EXPECT_EQ(g.find_name("x"), -1);
    EXPECT_EQ(g.find_name(std::string("x\0y", 3)), 2);
    EXPECT_EQ(g.find_name("B"), -1);
    // The copy needs a name index of its own: it answers for "c" at once, and a name added to it
    // must stay unknown to the original.
    TypeParam copy(g);
    EXPECT_EQ(copy.find_name("c"), 0);
    copy.add_node("d");
    EXPECT_EQ(g.find_name("d"), -1);
}

// What a search or a shortest-path run sees of a graph: the order nodes are reached and edges
// examined, and the distances.
struct search_trace {
    std::vector<std::size_t> nodes;
    std::vector<std::int64_t> edges;
    bool operator==(const search_trace&) const = default;
};
// Boost passes visitors by value, so the trace is held by pointer and all copies write to the same
// one. Hooks not defined here come from Base.
template <class Base, class Index>
struct trace_visitor : Base {
    trace_visitor(search_trace* t, Index i) : trace(t), index(i) {}
    search_trace* trace;
    Index index;
    template <class V, class G>
    void discover_vertex(V v, const G&) const { trace->nodes.push_back(v); }
    // Records the edge's index and also its target, which for an undirected edge shows which end
    // the graph reports as the far one.
    template <class E, class G>
    void examine_edge(E e, const G& g) const {
        trace->edges.push_back(index(e, g));
        trace->nodes.push_back(target(e, g));
    }
};
// Appends four runs to one trace, a breadth-first and a depth-first search from node 0 and then
// from node 3. The breadth-first run covers only what its start reaches, while the depth-first run
// goes on to the remaining nodes. The index callable hides that the two graphs have different edge
// descriptors.
template <class G, class Index>
search_trace searches(const G& g, Index index) {
    search_trace t;
    const trace_visitor<boost::default_bfs_visitor, Index> bfs(&t, index);
    const trace_visitor<boost::default_dfs_visitor, Index> dfs(&t, index);
    for (std::size_t s : {std::size_t(0), std::size_t(3)}) {
        boost::breadth_first_search(g, s, boost::visitor(bfs));
        boost::depth_first_search(g, boost::visitor(dfs).root_vertex(s));
    }
    return t;
}

TYPED_TEST(Storage, BoostAlgorithmsSeeTheAdjacencyListsGraph) {
    const TypeParam g = bulk_graph<TypeParam>(k_edges);
    const auto reference = one_by_one<TypeParam>(k_edges);
    const auto ours = searches(g.storage(), [](edge_handle e, const auto&) { return std::int64_t(e.k); });
    const auto theirs = searches(reference, [](auto e, const auto& r) { return r[e].index; });
    EXPECT_EQ(ours, theirs);
    // Two empty traces would also be equal, so this makes sure that edges were examined at all.
    EXPECT_FALSE(ours.edges.empty());
    if constexpr (std::is_same_v<TypeParam, DirectGraph>) {
        // Against the edges' direction, through the in-lists.
        const auto back = searches(boost::make_reverse_graph(g.storage()),
                                   [](auto e, const auto&) { return std::int64_t(edge_index_of(e)); });
        const auto reversed = boost::make_reverse_graph(reference);
        // The reversed graph wraps each edge descriptor; the index is a property of the underlying
        // edge, so it is read from the reference graph through the wrapped descriptor.
        const auto reference_back = searches(reversed, [&](auto e, const auto&) {
            return reference[e.underlying_descx].index;
        });
        EXPECT_EQ(back, reference_back);
    }
    // Exact comparison of doubles works because both runs add the same whole-number weights. Node
    // 3 is at 12 + 18 = 30 when directed, over edges 2 and 8, but at 12 + 17 = 29 when undirected,
    // since edge 7 can then be walked backwards. Node 4 is out of reach and keeps Dijkstra's
    // initial maximum in both.
    std::vector<double> d(static_cast<std::size_t>(k_nodes)), dr(d.size());
    boost::dijkstra_shortest_paths(g.storage(), 0, boost::weight_map(edge_weights(g.storage())).distance_map(d.data()));
    boost::dijkstra_shortest_paths(reference, 0,
                                   boost::weight_map(boost::get(&reference_edge::weight, reference)).distance_map(dr.data()));
    EXPECT_EQ(d, dr);
}

// Covers a graph without nodes, nodes without edges through both forms of append_edges, and nodes
// added after the edges.
TYPED_TEST(Storage, EmptyGraphsAndNodesWithoutEdges) {
    TypeParam none;
    none.append_edges(0, [](EdgeProperties&) { return std::pair<long, long>{0, 0}; });
    expect_same_storage(none, one_by_one<TypeParam>({}, 0));
    TypeParam lone;
    for (int v = 0; v < 3; ++v) lone.add_node(std::to_string(v + 1));
    lone.append_edges({}, {}, {});
    expect_same_storage(lone, one_by_one<TypeParam>({}, 3));
    // Nodes added behind the edges have empty lists.
    TypeParam g = bulk_graph<TypeParam>(k_edges);
    g.add_node("7");
    g.add_node("8");
    // The reference has all eight nodes before its first edge, so the result must not depend on
    // whether nodes come before or after the edges.
    auto grown = one_by_one<TypeParam>(k_edges, k_nodes + 2);
    expect_same_storage(g, grown);
}

TYPED_TEST(Storage, MergedEdgesKeepTheGivenOrderOfEqualEnds) {
    // Equal ends with different weights, new ones behind existing ones of the same ends.
    TypeParam g;
    for (int v = 0; v < 4; ++v) g.add_node(std::to_string(v + 1));
    const std::vector<node_id> a = {2, 0, 2, 0, 1, 0}, b = {3, 1, 3, 1, 1, 1};
    matrix<double> w(1, 6);
    for (long k = 0; k < 6; ++k) w.data()[k] = 1.0 + static_cast<double>(k);
    // A null base graph means there are no earlier edges to merge with. Ends (0,1) stand at
    // positions 1, 3 and 5, giving weights 2, 4, 6; then (1,1) gives 5, and (2,3) gives 1, 3.
    merge_edges(g, static_cast<const TypeParam*>(nullptr), a, b, w, [](long, EdgeProperties&) {});
    const std::vector<double> first = {2, 4, 6, 5, 1, 3};
    for (long k = 0; k < 6; ++k) EXPECT_EQ(g.edge_weight(k), first[static_cast<std::size_t>(k)]) << k;
    TypeParam h;
    // Only the nodes are taken over here; the edges of g reach h through the merge below.
    h.copy_nodes(g);
    const std::vector<node_id> c = {0, 2}, d = {1, 3};
    matrix<double> v(1, 2);
    v.data()[0] = 7;
    v.data()[1] = 8;
    merge_edges(h, &g, c, d, v, [](long, EdgeProperties&) {});
    // Weight 7 joins the (0,1) edges behind 2, 4, 6, and weight 8 joins the (2,3) edges behind 1,
    // 3, so old edges come before new ones of equal ends.
    const std::vector<double> merged = {2, 4, 6, 7, 5, 1, 3, 8};
    ASSERT_EQ(h.edge_count(), 8);
    for (long k = 0; k < 8; ++k) EXPECT_EQ(h.edge_weight(k), merged[static_cast<std::size_t>(k)]) << k;
    std::vector<edge_case> ends;
    for (long k = 0; k < 8; ++k) ends.push_back({h.edge_source(k), h.edge_target(k)});
    // Checks the order by source and then target independently of the weights; equal neighbours
    // are allowed because of the parallel edges.
    for (std::size_t k = 1; k < ends.size(); ++k)
        EXPECT_LE(std::pair(ends[k - 1].u, ends[k - 1].v), std::pair(ends[k].u, ends[k].v));
}

// Compares sort_edges with std::stable_sort on (source, target) pairs for several sizes. Each
// output position must name the right original edge and carry that edge's ends and weight.
TEST(EdgeOrder, StableByBothEndsOnEitherPath) {
    // The fixed seed gives the same edges on every run, so a failure can be repeated.
    std::mt19937 random(7);
    struct sort_case {
        long nodes, edges;
        bool one_source;
    };
    // Few and many nodes per edge (the counting pass and the comparison sort), one source with a
    // long run of targets, many equal ends, and sources enough to go by way of groups: runs per
    // source of about 20 and 150 and one of 10000, and groups split by source bits below the top
    // ones.
    const sort_case cases[] = {{5, 40, false}, {1000, 3000, false}, {100000, 50, false}, {50, 200, true}, {3, 1, false}, {2, 300, false}, {1, 0, false}, {5000, 20000, false}, {2000, 40000, false}, {20, 3000, false}, {200000, 600000, false}, {300, 10000, true}};
    for (const sort_case& c : cases) {
        std::vector<node_id> a(static_cast<std::size_t>(c.edges)), b(a.size());
        for (std::size_t k = 0; k < a.size(); ++k) {
            // The single source is node 3, so a one_source case needs more than three nodes to
            // stay in range.
            a[k] = c.one_source ? 3 : static_cast<node_id>(random() % static_cast<unsigned>(c.nodes));
            b[k] = static_cast<node_id>(random() % static_cast<unsigned>(c.nodes));
        }
        std::vector<edge_id> expected(a.size());
        for (std::size_t k = 0; k < a.size(); ++k) expected[k] = static_cast<edge_id>(k);
        // expected starts as 0, 1, 2 and so on, and the sort is stable, so edges with equal ends
        // keep rising positions. With 2 nodes and 300 edges there are only four possible pairs,
        // which makes ties unavoidable.
        std::stable_sort(expected.begin(), expected.end(),
                         [&](edge_id x, edge_id y) { return std::pair{a[x], b[x]} < std::pair{a[y], b[y]}; });
        // Weights tell the positions apart, so a weight that leaves its edge shows.
        std::vector<double> w(a.size());
        for (std::size_t k = 0; k < w.size(); ++k) w[k] = 0.5 + static_cast<double>(k);
        const sorted_edges sorted = sort_edges(a.data(), b.data(), a.size(), c.nodes, w.data(), w.size(), true);
        ASSERT_EQ(sorted.k.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // sorted.k[i] is the position the edge had in the input, so ends and weight are looked
            // up there and not at i.
            EXPECT_EQ(sorted.k[i], expected[i]) << c.nodes << " nodes, position " << i;
            EXPECT_EQ(sorted.s[i], a[expected[i]]);
            EXPECT_EQ(sorted.t[i], b[expected[i]]);
            EXPECT_EQ(sorted.w[i], w[expected[i]]);
        }
    }
}

}  // namespace
}  // namespace zelv::graphtheory
