// minspantree: Prim on a heap ('dense') or Boost's Kruskal ('sparse'), a tree from the root or
// a forest of every component.
#include <algorithm>
#include <cmath>
#include <queue>
#include <vector>

#include <boost/graph/connected_components.hpp>
#include <boost/graph/filtered_graph.hpp>
#include <boost/graph/kruskal_min_spanning_tree.hpp>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>

#include "algorithms/results.hpp"
#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

namespace {

constexpr double k_unset = std::numeric_limits<double>::max();
constexpr double k_nan = std::numeric_limits<double>::quiet_NaN();

// The chosen edge of G that attaches each node, -1 for none; parent -1 marks a root, -2 a node
// outside every tree.
struct spanning {
    std::vector<long> edge, parent;
};

// The open nodes by (key, node), smallest first, four children a slot; each node's slot is kept,
// so a lowered key moves its node up in place instead of adding a second entry.
class open_heap {
public:
    open_heap(const std::vector<double>& key, std::size_t n) : key_(&key), slot_(n, none) {}
    bool empty() const { return nodes_.empty(); }
    void push_or_lower(std::size_t v) {
        if (slot_[v] == none) {
            slot_[v] = nodes_.size();
            nodes_.push_back(v);
        }
        up(slot_[v]);
    }
    std::size_t pop() {
        const std::size_t top = nodes_.front();
        slot_[top] = none;
        const std::size_t last = nodes_.back();
        nodes_.pop_back();
        if (!nodes_.empty()) {
            nodes_[0] = last;
            slot_[last] = 0;
            down(0);
        }
        return top;
    }

private:
    static constexpr std::size_t none = static_cast<std::size_t>(-1);
    bool before(std::size_t a, std::size_t b) const {
        const double x = (*key_)[a], y = (*key_)[b];
        return x < y || (x == y && a < b);
    }
    void place(std::size_t i, std::size_t v) {
        nodes_[i] = v;
        slot_[v] = i;
    }
    void up(std::size_t i) {
        const std::size_t v = nodes_[i];
        while (i > 0) {
            const std::size_t parent = (i - 1) / 4;
            if (!before(v, nodes_[parent])) break;
            place(i, nodes_[parent]);
            i = parent;
        }
        place(i, v);
    }
    void down(std::size_t i) {
        const std::size_t v = nodes_[i], size = nodes_.size();
        for (;;) {
            const std::size_t first = 4 * i + 1;
            if (first >= size) break;
            std::size_t best = first;
            for (std::size_t c = first + 1; c < std::min(first + 4, size); ++c)
                if (before(nodes_[c], nodes_[best])) best = c;
            if (!before(nodes_[best], v)) break;
            place(i, nodes_[best]);
            i = best;
        }
        place(i, v);
    }
    const std::vector<double>* key_;
    std::vector<std::size_t> slot_, nodes_;
};

// Prim from root over the nodes not yet finished. Among the edges joining a finished node to v
// the lightest wins, ties to the lowest edge index; weights that are NaN, Inf or the largest
// finite double never join. The next node is the open one of smallest (key, node).
// The heap is empty before and after, and is shared by the trees of a forest.
void grow_prim_tree(const UndirectGraph& g, std::size_t root, std::vector<double>& key, std::vector<char>& state,
                    open_heap& heap, spanning& s) {
    key[root] = 0;
    s.parent[root] = -1;
    state[root] = 1;
    heap.push_or_lower(root);
    const auto& st = g.storage();
    while (!heap.empty()) {
        const std::size_t u = heap.pop();
        state[u] = 2;
        for (const auto& entry : st.out_list(u)) {
            const std::size_t v = entry.other;
            if (state[v] == 2) continue;
            const double w = g.edge_weight(entry.edge);
            if (!(w < k_unset) || !(w < key[v])) continue;
            key[v] = w;
            s.parent[v] = static_cast<long>(u);
            s.edge[v] = static_cast<long>(entry.edge);
            state[v] = 1;
            heap.push_or_lower(v);
        }
    }
}

struct not_nan {
    const UndirectStorage* g = nullptr;
    template <class Edge>
    bool operator()(const Edge& e) const {
        return !std::isnan(g->weights[edge_index_of(e)]);
    }
};

}  // namespace

void builtin_minspantree(inputs& in, outputs& out) {
    check_counts(in, out, 1, static_cast<std::size_t>(-1), 1, 2);
    constexpr const char* k_undirected = "输入图形必须为无向图。";
    if (graph_is_directed(in[0], dgettext("zelv_builtin", k_undirected))) fail(k_undirected);
    const auto& g = static_cast<const UndirectGraph&>(*graph_in(*in[0]));
    bool sparse = false, forest = false;
    std::size_t root = 0;
    if (in.size() >= 2) {
        internal::NameValueParser parser;
        parser.add_string_opt_option("Method", {"dense", "sparse"});
        parser.add_string_opt_option("Type", {"tree", "forest"});
        parser.add_generic_object_option("Root", std::make_shared<const za_obj>(1.0));
        auto options = parser.parse(in, 1);
        sparse = std::get<int>(options["Method"]) == 1;
        forest = std::get<int>(options["Type"]) == 1;
        if (!parser.is_default_value("Root")) {
            const auto id = std::get<std::shared_ptr<const za_obj>>(options["Root"]);
            if (!is_node_identifier(*id)) fail("Root 值必须为有效的节点 ID 或节点名称。");
            std::vector<long> found;
            node_ids_to_indices(g, id, found);
            if (found.size() != 1) fail("Root 值必须为标量。");
            root = static_cast<std::size_t>(found[0]);
        }
    }
    const auto n = static_cast<std::size_t>(g.node_count());
    spanning s{std::vector<long>(n, -1), std::vector<long>(n, -2)};
    std::vector<long> chosen;
    if (n > 0 && !sparse) {
        std::vector<double> key(n, k_unset);
        std::vector<char> state(n, 0);
        open_heap heap(key, n);
        grow_prim_tree(g, root, key, state, heap, s);
        if (forest)
            for (std::size_t i = 0; i < n; ++i)
                if (state[i] == 0) grow_prim_tree(g, i, key, state, heap, s);
        for (long e : s.edge)
            if (e >= 0) chosen.push_back(e);
    } else if (n > 0) {
        std::vector<int> component(n);
        boost::connected_components(g.storage(), component.data());
        // NaN weights have no order: such edges are left out.
        const boost::filtered_graph<UndirectStorage, not_nan> usable(g.storage(), not_nan{&g.storage()});
        std::vector<boost::graph_traits<UndirectStorage>::edge_descriptor> accepted;
        boost::kruskal_minimum_spanning_tree(usable, std::back_inserter(accepted),
                                             boost::weight_map(edge_weights(g.storage()))
                                                 .vertex_index_map(boost::get(boost::vertex_index, g.storage())));
        std::vector<std::vector<std::pair<std::size_t, long>>> around(n);
        std::vector<std::size_t> starts{root};
        for (const auto& e : accepted) {
            const auto a = source(e, g.storage()), b = target(e, g.storage());
            if (!forest && component[a] != component[root]) continue;
            const long k = static_cast<long>(edge_index_of(e));
            chosen.push_back(k);
            around[a].push_back({b, k});
            around[b].push_back({a, k});
            starts.push_back(a);
        }
        // Parents by a breadth-first sweep from the root, then from each first unreached source.
        std::vector<bool> seen(n, false);
        for (std::size_t r : starts) {
            if (seen[r]) continue;
            seen[r] = true;
            s.parent[r] = -1;
            std::queue<std::size_t> q;
            q.push(r);
            while (!q.empty()) {
                const std::size_t u = q.front();
                q.pop();
                for (const auto& [v, k] : around[u])
                    if (!seen[v]) {
                        seen[v] = true;
                        s.parent[v] = static_cast<long>(u);
                        q.push(v);
                    }
            }
        }
        if (forest)
            for (std::size_t i = 0; i < n; ++i)
                if (s.parent[i] == -2) s.parent[i] = -1;
    }

    auto tree = new_graph<UndirectGraph>();
    tree->copy_schema(g);
    tree->copy_nodes(g);
    // Edges kept in the order every graph keeps them.
    std::sort(chosen.begin(), chosen.end());
    std::size_t next = 0;
    tree->append_edges(chosen.size(), [&](EdgeProperties& p) {
        const long k = chosen[next++];
        p.weight = g.edge(k).weight;
        p.props = g.edge(k).props;
        return std::pair<long, long>{g.edge_source(k), g.edge_target(k)};
    });
    out[0] = graph_value(std::move(tree));
    if (out.size() > 1) {
        std::vector<double> pred(n);
        for (std::size_t i = 0; i < n; ++i)
            pred[i] = s.parent[i] == -1 ? 0.0 : s.parent[i] == -2 ? k_nan : s.parent[i] + 1.0;
        out[1] = double_row(pred);
    }
}

}  // namespace zelv::graphtheory
