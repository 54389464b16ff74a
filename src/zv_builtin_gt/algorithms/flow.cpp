// maxflow: Boost's Boykov-Kolmogorov, Edmonds-Karp or push-relabel flows on a residual network
// built from the graph; the flow graph and the two sides of a minimum cut.
#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>

#include <boost/graph/boykov_kolmogorov_max_flow.hpp>
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/edmonds_karp_max_flow.hpp>
#include <boost/graph/push_relabel_max_flow.hpp>
#include <boost/range/iterator_range.hpp>

#include <zelvara/zv_builtin_base/text.hpp>

#include "algorithms/results.hpp"
#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

namespace {

// The residual network in compressed rows: each node's arcs lie together in the order they were
// made (so the searches meet them as they would in an adjacency list filled arc by arc), and the
// arc properties are columns indexed by arc position, with no allocation per arc.
using flow_network = boost::compressed_sparse_row_graph<boost::directedS>;
using arc = boost::graph_traits<flow_network>::edge_descriptor;

// The vectors are parallel, with one slot per arc at the arc's position in net. build_network must
// have sized them before a map is taken. finite_total is the threshold that later tells an
// infinite flow from a finite one.
struct network {
    flow_network net;
    std::vector<double> capacity, residual;
    std::vector<arc> reverse;
    double finite_total = 0;

    // These maps are views holding an iterator into their vector, so resizing a vector invalidates
    // any map taken earlier. What an algorithm writes through residual_map is read back from the
    // same storage afterwards.
    auto capacity_map() { return boost::make_iterator_property_map(capacity.begin(), boost::get(boost::edge_index, net)); }
    auto residual_map() { return boost::make_iterator_property_map(residual.begin(), boost::get(boost::edge_index, net)); }
    auto reverse_map() { return boost::make_iterator_property_map(reverse.begin(), boost::get(boost::edge_index, net)); }
};

// One arc pair per ordered (directed) or unordered (undirected) node pair, weights summed in edge
// order; an infinite capacity becomes the total of the finite weights plus 1. The edges are
// sorted by their stored ends, so the edges of a pair are neighbours; the pairs come in that
// order, each making its forward arc and then its backward one.
template <class Graph>
void build_network(const Graph& g, network& n) {
    const bool directed = g.is_directed();
    const long m = g.edge_count();
    const auto count = static_cast<std::size_t>(g.node_count());
    struct pair_sum {
        std::size_t a, b;
        double w;
    };
    std::vector<pair_sum> pairs;
    pairs.reserve(static_cast<std::size_t>(m));
    // There is no increment here: the inner loop advances e over a run of edges with equal ends,
    // and it always consumes at least the edge it began with. This relies on parallel edges being
    // adjacent.
    for (long e = 0; e < m;) {
        const long a = g.edge_source(e), b = g.edge_target(e);
        double w = 0;
        for (; e < m && g.edge_source(e) == a && g.edge_target(e) == b; ++e) {
            const double x = g.edge(e).weight;
            // Only finite weights enter the total, but one infinite weight makes the sum of the
            // whole pair infinite. Weights of loops are counted too, which merely raises the
            // threshold.
            if (std::isfinite(x)) n.finite_total += x;
            w += x;
        }
        // A loop cannot carry flow from one node to another, so it gets no arcs.
        if (a != b) pairs.push_back({static_cast<std::size_t>(a), static_cast<std::size_t>(b), w});
    }
    // Arc 2p runs a -> b and arc 2p + 1 back; at[] is each arc's place in the rows.
    const std::size_t arcs = 2 * pairs.size();
    // A counting sort of arcs by source node. After the prefix sums start[v] is the first slot of
    // node v: the pairs (0,1) and (0,2) on three nodes give 0, 2, 3, 4.
    std::vector<std::size_t> start(count + 1, 0);
    for (const pair_sum& p : pairs) {
        ++start[p.a + 1];
        ++start[p.b + 1];
    }
    for (std::size_t v = 0; v < count; ++v) start[v + 1] += start[v];
    // fill is a moving copy of the row starts, giving the next free slot of each node; the last
    // entry of start is only the total and is left out.
    std::vector<std::size_t> at(arcs), fill(start.begin(), start.end() - 1);
    std::vector<std::pair<std::size_t, std::size_t>> ends(arcs);
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        // With the pairs (0,1) and (0,2), the first takes slots 0 and 2 and the second slots 1 and
        // 3. The ends then read (0,1), (0,2), (1,0), (2,0), grouped by source.
        const std::size_t f = fill[pairs[p].a]++, r = fill[pairs[p].b]++;
        at[2 * p] = f;
        at[2 * p + 1] = r;
        ends[f] = {pairs[p].a, pairs[p].b};
        ends[r] = {pairs[p].b, pairs[p].a};
    }
    // The edges_are_sorted constructor needs the ends grouped by ascending source, which the slot
    // assignment guarantees. It also keeps their positions, so an arc's edge_index equals its slot
    // in the property vectors.
    n.net = flow_network(boost::edges_are_sorted, ends.begin(), ends.end(), count);
    n.capacity.resize(arcs);
    n.residual.resize(arcs);
    n.reverse.resize(arcs);
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        const double c = std::isinf(pairs[p].w) ? n.finite_total + 1 : pairs[p].w;
        const std::size_t f = at[2 * p], r = at[2 * p + 1];
        n.capacity[f] = n.residual[f] = c;
        // A directed pair starts with no capacity backwards; that arc exists only so flow can be
        // cancelled. An undirected pair offers the full capacity both ways.
        n.capacity[r] = n.residual[r] = directed ? 0.0 : c;
        // An arc descriptor is made of its source node and its slot. Each arc of a pair must name
        // the other as its reverse, because the flow algorithms update both residuals together.
        n.reverse[f] = arc(pairs[p].b, r);
        n.reverse[r] = arc(pairs[p].a, f);
    }
}

// Builds a column of one-based numbers, a string column, or a column of cells with char rows,
// depending on type. The name function is called only for the two text forms.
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
    // The kind of identifier is checked before conversion and the number of nodes after it, both
    // with the same message, as an acceptable identifier may still denote several nodes or none.
    if (!is_node_identifier(*in[1]) || !is_node_identifier(*in[2]))
        throw std::invalid_argument(string_format(k_node, count));
    std::vector<long> s, t;
    node_ids_to_indices(g, in[1], s);
    node_ids_to_indices(g, in[2], t);
    if (s.size() != 1 || t.size() != 1) throw std::invalid_argument(string_format(k_node, count));
    if (s[0] == t[0]) fail("源节点和目标节点不能相同。");
    // The number is the position in the list of names below: 0 for searchtrees, which is also the
    // default, 1 for augmentpath and 2 for pushrelabel.
    int algorithm = 0;
    if (in.size() == 4) {
        if (!g.is_directed()) fail("仅在 G 为有向图时可指定 algorithm 参数。");
        unsigned long index = 0;
        bool found = false;
        // A fourth argument that cannot be read as text throws here; it is reported with the same
        // message as an unknown name.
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
            // Loops and zero weights cannot make a conflicting pair, so they are passed over; a
            // zero-weight edge in the opposite direction is tolerated as well.
            if (u == v || g.edge(e).weight == 0) continue;
            for (long k : edges_between(g, v, u))
                if (!(g.edge(k).weight == 0)) fail("输入图具有两个非零权重的双循环。");
        }
    }
    // Runs before the network is built, since the sums there assume non-negative weights. NaN
    // needs its own test because it compares false with 0.
    for (long e = 0; e < g.edge_count(); ++e) {
        const double w = g.edge(e).weight;
        if (w < 0) fail("图的边权重必须为非负值。");
        if (std::isnan(w)) fail("图的边权重不能包含 NaN。");
    }

    network n;
    build_network(g, n);
    const auto src = static_cast<std::size_t>(s[0]), dst = static_cast<std::size_t>(t[0]);
    double flow = 0;
    const auto index = boost::get(boost::vertex_index, n.net);
    const auto nodes = static_cast<std::size_t>(count);
    std::vector<boost::default_color_type> color(nodes);
    std::vector<arc> pred(nodes);
    auto color_map = boost::make_iterator_property_map(color.begin(), index);
    auto pred_map = boost::make_iterator_property_map(pred.begin(), index);
    // The three algorithms differ in the work maps they need, but each leaves the final residual
    // capacities in n.residual. Everything after this point depends only on flow and those
    // residuals.
    if (algorithm == 0) {
        std::vector<long> distance(nodes);
        flow = boost::boykov_kolmogorov_max_flow(n.net, n.capacity_map(), n.residual_map(), n.reverse_map(), pred_map,
                                                 color_map, boost::make_iterator_property_map(distance.begin(), index),
                                                 index, src, dst);
    } else if (algorithm == 1) {
        flow = boost::edmonds_karp_max_flow(n.net, src, dst, n.capacity_map(), n.residual_map(), n.reverse_map(),
                                            color_map, pred_map);
    } else {
        flow = boost::push_relabel_max_flow(n.net, src, dst, n.capacity_map(), n.residual_map(), n.reverse_map(), index);
    }
    // Two infinite edges in series give a finite total of 0 and a capacity of 1 each; the computed
    // flow of 1 exceeds 0 and is reported as Inf.
    const bool infinite = flow > n.finite_total;
    out[0] = std::make_shared<za_obj>(infinite ? std::numeric_limits<double>::infinity() : flow);

    auto capacity = n.capacity_map();
    auto residual = n.residual_map();
    if (out.size() > 1) {
        auto gf = new_graph<DirectGraph>();
        gf->set_weighted(true);
        gf->add_node_variables(0, {"Name"}, {ZA_CELL});
        gf->add_edge_variables(0, {"EndNodes", "Weight"}, {ZA_CELL, ZA_DOUBLE});
        gf->reserve_nodes(count);
        // Every node is added, even one without flow, so node numbers in the flow graph equal
        // those of g.
        for (long v = 0; v < count; ++v) gf->add_node(g.node_name(v));
        struct carried {
            std::size_t u, v;
            double flow;
        };
        std::vector<carried> arcs;
        for (std::size_t u = 0; u < static_cast<std::size_t>(count); ++u)
            for (const arc& a : boost::make_iterator_range(boost::out_edges(u, n.net))) {
                // Flow pushed along an arc lowers its own residual and raises that of its reverse.
                // The difference is therefore positive only in the direction of net flow, and each
                // pair contributes at most one edge.
                const double f = capacity[a] - residual[a];
                if (!(f > 0)) continue;
                // Only an arc of infinite weight carries more than all finite weights together.
                arcs.push_back({u, boost::target(a, n.net), f > n.finite_total ? std::numeric_limits<double>::infinity() : f});
            }
        // Edges are handed over by source, then target, the order in which a graph keeps them.
        std::stable_sort(arcs.begin(), arcs.end(),
                         [](const carried& a, const carried& b) { return std::tie(a.u, a.v) < std::tie(b.u, b.v); });
        std::size_t next = 0;
        // The callback hands out one arc per call through next, so it must be called exactly once
        // for each edge, in sequence.
        gf->append_edges(arcs.size(), [&](EdgeProperties& p) {
            const carried& c = arcs[next++];
            p.weight = c.flow;
            return std::pair<long, long>{static_cast<long>(c.u), static_cast<long>(c.v)};
        });
        out[1] = graph_value(std::move(gf));
    }
    // The source side of the cut is whatever can still be reached over arcs with residual capacity
    // left. In a maximum flow the target is not among those nodes, otherwise more flow could be
    // sent.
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
                // The mark is set on entry to the queue, so a node is queued once even if several
                // arcs lead to it.
                if (residual[a] > 0 && !marked[v]) {
                    marked[v] = true;
                    q.push(v);
                }
            }
        }
        std::vector<long> cs, ct;
        // Walking the nodes by number makes both sides ascending, and each node lands on exactly
        // one of them.
        for (long v = 0; v < count; ++v) (marked[static_cast<std::size_t>(v)] ? cs : ct).push_back(v);
        const int ts = in[1]->type(), tt = in[2]->type();
        // Both identifiers count: one numeric argument is enough for numbers, otherwise one string
        // argument is enough for strings, and cells remain for the rest.
        const int type = is_numeric_id(*in[1]) || is_numeric_id(*in[2]) ? ZA_DOUBLE
                         : ts == ZA_STRING || tt == ZA_STRING               ? ZA_STRING
                                                                            : ZA_CELL;
        auto name = [&](long v) { return g.node_name(v); };
        out[2] = node_column(cs, type, name);
        if (out.size() > 3) out[3] = node_column(ct, type, name);
    }
}

}  // namespace

// The fourth input is the algorithm name. The outputs are flow value, flow graph, source side and
// target side, with the later ones built only on request.
void builtin_maxflow(inputs& in, outputs& out) {
    check_counts(in, out, 3, 4, 1, 4);
    visit_graph(in[0], "只支持输入 Graph 对象。", [&](const auto& g) { maxflow_impl(g, in, out); });
}

}  // namespace zelv::graphtheory
