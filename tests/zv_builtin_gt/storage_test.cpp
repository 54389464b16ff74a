// The graph storage: edges appended in bulk give the incidence lists that adding them one by
// one gives, copies are independent, the name index follows the nodes, and the edge order sort.
#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "model/edge_order.hpp"
#include "model/graph_model.hpp"

namespace zelv::graphtheory {
namespace {

struct edge_case {
    long u, v;
};

// Self-loops, parallel edges, a node without edges (4) and an end that is the last node.
const std::vector<edge_case> k_edges = {{0, 1}, {0, 1}, {0, 5}, {1, 1}, {1, 2}, {2, 2}, {2, 0}, {3, 5}, {5, 3}, {5, 5}};
constexpr long k_nodes = 6;

template <class Graph>
Graph bulk_graph(const std::vector<edge_case>& edges) {
    Graph g;
    for (long v = 0; v < k_nodes; ++v) g.add_node(std::to_string(v + 1));
    std::size_t k = 0;
    g.append_edges(edges.size(), [&](EdgeProperties& p) {
        p.weight = 10.0 + static_cast<double>(k);
        const std::pair<long, long> ends{edges[k].u, edges[k].v};
        ++k;
        return ends;
    });
    return g;
}

template <class Storage>
Storage one_by_one(const std::vector<edge_case>& edges) {
    Storage s(k_nodes);
    for (std::size_t k = 0; k < edges.size(); ++k) {
        EdgeProperties p;
        p.index = static_cast<std::int64_t>(k);
        p.weight = 10.0 + static_cast<double>(k);
        boost::add_edge(static_cast<std::size_t>(edges[k].u), static_cast<std::size_t>(edges[k].v), p, s);
    }
    return s;
}

// (far end, edge index) of every entry of a list, in list order.
template <class List>
std::vector<std::pair<std::size_t, std::int64_t>> entries(const List& list) {
    std::vector<std::pair<std::size_t, std::int64_t>> out;
    for (const auto& e : list) out.emplace_back(e.get_target(), e.get_property().index);
    return out;
}

template <class Graph>
void expect_same_storage(const Graph& g, const typename Graph::storage_type& reference) {
    const auto& s = g.storage();
    ASSERT_EQ(s.m_edges.size(), reference.m_edges.size());
    for (std::size_t k = 0; k < s.m_edges.size(); ++k) {
        EXPECT_EQ(s.m_edges[k].m_source, reference.m_edges[k].m_source) << k;
        EXPECT_EQ(s.m_edges[k].m_target, reference.m_edges[k].m_target) << k;
        EXPECT_EQ(s.m_edges[k].get_property().index, static_cast<std::int64_t>(k));
        EXPECT_EQ(s.m_edges[k].get_property().weight, reference.m_edges[k].get_property().weight);
    }
    for (std::size_t v = 0; v < static_cast<std::size_t>(k_nodes); ++v) {
        EXPECT_EQ(entries(s.out_edge_list(v)), entries(reference.out_edge_list(v))) << "out-list of " << v;
        if constexpr (std::is_same_v<Graph, DirectGraph>) {
            EXPECT_EQ(entries(boost::in_edge_list(s, v)), entries(boost::in_edge_list(reference, v))) << "in-list of " << v;
        }
    }
}

template <class Graph>
class Storage : public ::testing::Test {};
using graph_kinds = ::testing::Types<UndirectGraph, DirectGraph>;
TYPED_TEST_SUITE(Storage, graph_kinds);

TYPED_TEST(Storage, BulkAppendListsEdgesAsAddingThemOneByOne) {
    const TypeParam g = bulk_graph<TypeParam>(k_edges);
    expect_same_storage(g, one_by_one<typename TypeParam::storage_type>(k_edges));
    // A second batch behind the first links only its own edges.
    TypeParam h = bulk_graph<TypeParam>(std::vector<edge_case>(k_edges.begin(), k_edges.begin() + 4));
    std::size_t k = 4;
    h.append_edges(k_edges.size() - 4, [&](EdgeProperties& p) {
        p.weight = 10.0 + static_cast<double>(k);
        const std::pair<long, long> ends{k_edges[k].u, k_edges[k].v};
        ++k;
        return ends;
    });
    expect_same_storage(h, one_by_one<typename TypeParam::storage_type>(k_edges));
}

TYPED_TEST(Storage, CopiesAreIndependentAndShareRows) {
    TypeParam g = bulk_graph<TypeParam>(k_edges);
    g.node_var_names = {"Name", "Color"};
    g.node_var_types = {ZA_CELL, ZA_DOUBLE};
    const auto row = std::make_shared<const za_obj>(7.0);
    g.node_props(2)["Color"] = row;
    g.edge(3).props["Tag"] = row;
    std::unique_ptr<extern_obj_base> copy(g.dup());
    auto& c = dynamic_cast<TypeParam&>(*copy);
    expect_same_storage(c, one_by_one<typename TypeParam::storage_type>(k_edges));
    EXPECT_EQ(c.node_props(2).find("Color")->second.get(), row.get());
    EXPECT_EQ(c.edge(3).props.find("Tag")->second.get(), row.get());
    EXPECT_EQ(c.node_var_names, g.node_var_names);

    c.add_node("extra");
    c.rename_node(0, "first");
    c.node_props(2)["Color"] = std::make_shared<const za_obj>(8.0);
    std::size_t k = 0;
    c.append_edges(1, [&](EdgeProperties&) { return std::pair<long, long>{0, k++}; });
    EXPECT_EQ(g.node_count(), k_nodes);
    EXPECT_EQ(g.edge_count(), static_cast<long>(k_edges.size()));
    EXPECT_EQ(g.node_name(0), "1");
    EXPECT_EQ(g.node_props(2).find("Color")->second.get(), row.get());
    expect_same_storage(g, one_by_one<typename TypeParam::storage_type>(k_edges));
}

TYPED_TEST(Storage, NameIndexFollowsAddedAndRenamedNodes) {
    TypeParam g;
    g.add_node("a");
    EXPECT_EQ(g.find_name("a"), 0);
    EXPECT_EQ(g.find_name("b"), -1);
    g.add_node("b");
    EXPECT_EQ(g.find_name("b"), 1);
    g.rename_node(0, "c");
    EXPECT_EQ(g.find_name("a"), -1);
    EXPECT_EQ(g.find_name("c"), 0);
    // Names are bytes: no folding, embedded zeros count.
    g.add_node(std::string("x\0y", 3));
    EXPECT_EQ(g.find_name("x"), -1);
    EXPECT_EQ(g.find_name(std::string("x\0y", 3)), 2);
    EXPECT_EQ(g.find_name("B"), -1);
    TypeParam copy(g);
    EXPECT_EQ(copy.find_name("c"), 0);
    copy.add_node("d");
    EXPECT_EQ(g.find_name("d"), -1);
}

TEST(EdgeOrder, StableByBothEndsOnEitherPath) {
    std::mt19937 random(7);
    struct sort_case {
        long nodes, edges;
        bool one_source;
    };
    // Few and many nodes per edge (the counting pass and the comparison sort), and one source
    // with a long run of targets.
    const sort_case cases[] = {{5, 40, false}, {1000, 3000, false}, {100000, 50, false}, {50, 200, true}, {3, 1, false}};
    for (const sort_case& c : cases) {
        std::vector<long> a(static_cast<std::size_t>(c.edges)), b(a.size());
        for (std::size_t k = 0; k < a.size(); ++k) {
            a[k] = c.one_source ? 3 : static_cast<long>(random() % static_cast<unsigned>(c.nodes));
            b[k] = static_cast<long>(random() % static_cast<unsigned>(c.nodes));
        }
        std::vector<long> expected(a.size());
        for (std::size_t k = 0; k < a.size(); ++k) expected[k] = static_cast<long>(k);
        std::stable_sort(expected.begin(), expected.end(), [&](long x, long y) {
            return std::pair{a[static_cast<std::size_t>(x)], b[static_cast<std::size_t>(x)]} <
                   std::pair{a[static_cast<std::size_t>(y)], b[static_cast<std::size_t>(y)]};
        });
        const auto keys = stable_key_order(a, b, c.nodes);
        ASSERT_EQ(keys.size(), expected.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(keys[i].k, expected[i]) << c.nodes << " nodes, position " << i;
            EXPECT_EQ(keys[i].a, a[static_cast<std::size_t>(expected[i])]);
            EXPECT_EQ(keys[i].b, b[static_cast<std::size_t>(expected[i])]);
        }
    }
}

}  // namespace
}  // namespace zelv::graphtheory
