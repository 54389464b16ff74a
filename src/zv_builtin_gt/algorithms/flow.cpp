// maxflow: Boost's Boykov-Kolmogorov, Edmonds-Karp or push-relabel flows on a residual network
// built from the graph; the flow graph and the two sides of a minimum cut.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <queue>

#include <boost/graph/boykov_kolmogorov_max_flow.hpp>
#include <boost/graph/edmonds_karp_max_flow.hpp>
#include <boost/graph/push_relabel_max_flow.hpp>

#include <zelvara/zv_builtin_base/text.hpp>

#include "algorithms/results.hpp"
#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

namespace {

using network_traits = boost::adjacency_list_traits<boost::vecS, boost::vecS, boost::directedS>;
using arc = network_traits::edge_descriptor;
using flow_network = boost::adjacency_list<
    boost::vecS, boost::vecS, boost::directedS,
    boost::property<boost::vertex_color_t, boost::default_color_type,
                    boost::property<boost::vertex_distance_t, long, boost::property<boost::vertex_predecessor_t, arc>>>,
    boost::property<boost::edge_capacity_t, double,
                    boost::property<boost::edge_residual_capacity_t, double, boost::property<boost::edge_reverse_t, arc>>>>;

struct network {
    flow_network net;
    double finite_total = 0;
};

// One arc pair per ordered (directed) or unordered (undirected) node pair, weights summed; an
// infinite capacity becomes the total of the finite weights plus 1.
template <class Graph>
void build_network(const Graph& g, network& n) {
    const bool directed = g.is_directed();
    std::map<std::pair<long, long>, double> pairs;
    for (long e = 0; e < g.edge_count(); ++e) {
        const double w = g.edge(e).weight;
        if (std::isfinite(w)) n.finite_total += w;
        long a = g.edge_source(e), b = g.edge_target(e);
        if (a == b) continue;
        if (!directed && a > b) std::swap(a, b);
        pairs[{a, b}] += w;
    }
    n.net = flow_network(static_cast<std::size_t>(g.node_count()));
    auto capacity = boost::get(boost::edge_capacity, n.net);
    auto residual = boost::get(boost::edge_residual_capacity, n.net);
    auto reverse = boost::get(boost::edge_reverse, n.net);
    for (const auto& [ends, w] : pairs) {
        const double c = std::isinf(w) ? n.finite_total + 1 : w;
        const arc forward = boost::add_edge(ends.first, ends.second, n.net).first;
        const arc back = boost::add_edge(ends.second, ends.first, n.net).first;
        capacity[forward] = residual[forward] = c;
        capacity[back] = residual[back] = directed ? 0.0 : c;
        reverse[forward] = back;
        reverse[back] = forward;
    }
}

std::shared_ptr<za_obj> node_column(const std::vector<long>& nodes, int type,
                                    const std::function<std::string(long)>& name) {
    if (type == ZA_DOUBLE) {
        std::vector<double> ids;
        for (long v : nodes) ids.push_back(v + 1.0);
        return double_column(ids);
    }
    const auto k = static_cast<long>(nodes.size());
    if (type == ZA_STRING) {
        matrix<std::string> names(k, 1);
        for (long i = 0; i < k; ++i) names.data()[i] = name(nodes[static_cast<std::size_t>(i)]);
        std::shared_ptr<za_obj> out;
        internal::StringMatrix2ZaObj(names, ZA_STRING, out);
        return out;
    }
    std::vector<std::shared_ptr<za_obj>> names;
    for (long v : nodes) names.push_back(char_row(name(v)));
    return cells(k, 1, names);
}

template <class Graph>
void maxflow_impl(const Graph& g, inputs& in, outputs& out) {
    const long count = g.node_count();
    constexpr const char* k_node = "节点 ID 必须为不大于图中的节点数(%d)的正整数标量。";
    if (!is_node_identifier(*in[1]) || !is_node_identifier(*in[2]))
        throw std::invalid_argument(string_format(k_node, count));
    std::vector<long> s, t;
    node_ids_to_indices(g, in[1], s);
    node_ids_to_indices(g, in[2], t);
    if (s.size() != 1 || t.size() != 1) throw std::invalid_argument(string_format(k_node, count));
    if (s[0] == t[0]) fail("源节点和目标节点不能相同。");
    int algorithm = 0;
    if (in.size() == 4) {
        if (!g.is_directed()) fail("仅在 G 为有向图时可指定 algorithm 参数。");
        unsigned long index = 0;
        bool found = false;
        try {
            found = internal::strings_input_match_prefix(in[3]->as_string(), {"searchtrees", "augmentpath", "pushrelabel"},
                                                         index, false);
        } catch (const std::exception&) {
            found = false;
        }
        if (!found) fail("选项必须为 'searchtrees'、'augmentpath' 或 'pushrelabel'。");
        algorithm = static_cast<int>(index);
    }
    if (algorithm != 0) {
        // These two need the arc pairs of u->v and v->u apart: no two-cycle of nonzero weights.
        for (long e = 0; e < g.edge_count(); ++e) {
            const long u = g.edge_source(e), v = g.edge_target(e);
            if (u == v || g.edge(e).weight == 0) continue;
            for (long k : edges_between(g, v, u))
                if (!(g.edge(k).weight == 0)) fail("输入图具有两个非零权重的双循环。");
        }
    }
    for (long e = 0; e < g.edge_count(); ++e) {
        const double w = g.edge(e).weight;
        if (w < 0) fail("图的边权重必须为非负值。");
        if (std::isnan(w)) fail("图的边权重不能包含 NaN。");
    }

    network n;
    build_network(g, n);
    const auto src = static_cast<std::size_t>(s[0]), dst = static_cast<std::size_t>(t[0]);
    double flow = 0;
    if (algorithm == 0)
        flow = boost::boykov_kolmogorov_max_flow(n.net, src, dst);
    else if (algorithm == 1)
        flow = boost::edmonds_karp_max_flow(n.net, src, dst);
    else
        flow = boost::push_relabel_max_flow(n.net, src, dst);
    const bool infinite = flow > n.finite_total;
    out[0] = std::make_shared<za_obj>(infinite ? std::numeric_limits<double>::infinity() : flow);

    auto capacity = boost::get(boost::edge_capacity, n.net);
    auto residual = boost::get(boost::edge_residual_capacity, n.net);
    if (out.size() > 1) {
        auto gf = new_graph<DirectGraph>();
        gf->set_weighted(true);
        gf->add_node_variables(0, {"Name"}, {ZA_CELL});
        gf->add_edge_variables(0, {"EndNodes", "Weight"}, {ZA_CELL, ZA_DOUBLE});
        gf->reserve_nodes(count);
        for (long v = 0; v < count; ++v) gf->add_node(g.node_name(v));
        struct carried {
            std::size_t u, v;
            double flow;
        };
        std::vector<carried> arcs;
        for (std::size_t u = 0; u < static_cast<std::size_t>(count); ++u)
            for (const arc& a : boost::make_iterator_range(boost::out_edges(u, n.net))) {
                const double f = capacity[a] - residual[a];
                if (!(f > 0)) continue;
                // Only an arc of infinite weight carries more than all finite weights together.
                arcs.push_back({u, boost::target(a, n.net), f > n.finite_total ? std::numeric_limits<double>::infinity() : f});
            }
        std::stable_sort(arcs.begin(), arcs.end(),
                         [](const carried& a, const carried& b) { return std::tie(a.u, a.v) < std::tie(b.u, b.v); });
        std::size_t next = 0;
        gf->append_edges(arcs.size(), [&](EdgeProperties& p) {
            const carried& c = arcs[next++];
            p.weight = c.flow;
            return std::pair<long, long>{static_cast<long>(c.u), static_cast<long>(c.v)};
        });
        out[1] = graph_value(std::move(gf));
    }
    if (out.size() > 2) {
        std::vector<bool> marked(static_cast<std::size_t>(count), false);
        std::queue<std::size_t> q;
        marked[src] = true;
        q.push(src);
        while (!q.empty()) {
            const std::size_t u = q.front();
            q.pop();
            for (const arc& a : boost::make_iterator_range(boost::out_edges(u, n.net))) {
                const std::size_t v = boost::target(a, n.net);
                if (residual[a] > 0 && !marked[v]) {
                    marked[v] = true;
                    q.push(v);
                }
            }
        }
        std::vector<long> cs, ct;
        for (long v = 0; v < count; ++v) (marked[static_cast<std::size_t>(v)] ? cs : ct).push_back(v);
        const int ts = in[1]->type(), tt = in[2]->type();
        const int type = is_numeric_id(*in[1]) || is_numeric_id(*in[2]) ? ZA_DOUBLE
                         : ts == ZA_STRING || tt == ZA_STRING               ? ZA_STRING
                                                                            : ZA_CELL;
        auto name = [&](long v) { return g.node_name(v); };
        out[2] = node_column(cs, type, name);
        if (out.size() > 3) out[3] = node_column(ct, type, name);
    }
}

}  // namespace

void builtin_maxflow(inputs& in, outputs& out) {
    check_counts(in, out, 3, 4, 1, 4);
    visit_graph(in[0], "只支持输入 Graph 对象。", [&](const auto& g) { maxflow_impl(g, in, out); });
}

}  // namespace zelv::graphtheory
