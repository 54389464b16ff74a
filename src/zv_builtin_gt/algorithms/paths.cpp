// distances, nearest, shortestpath and shortestpathtree over the one single-source runner.
#include <algorithm>
#include <cmath>
#include <set>

#include <boost/graph/reverse_graph.hpp>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>

#include "algorithms/shortest_runner.hpp"
#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

namespace {

constexpr const char* k_graph_only = "只支持输入 Graph 对象。";
// The position of a name is the method number passed to settle_method and run_from, so these lists
// must stay in step with the method_ constants. The longer list adds its extra name at the end,
// leaving the shared numbers unchanged.
const std::vector<std::string> k_methods = {"auto", "unweighted", "positive", "mixed"};
const std::vector<std::string> k_path_methods = {"auto", "unweighted", "positive", "mixed", "acyclic"};
// The infinity shown to the caller. Inside a run a node that was not reached carries the separate
// value unreached, which is translated before output.
constexpr double inf = std::numeric_limits<double>::infinity();

bool is_text(const za_obj& v) { return internal::is_text_scalar(v); }

std::string text_of(const za_obj& v) { return v.as_string(); }

// Accepts one identifier or several, and fails with the caller's message when the argument is of
// no identifier kind.
template <class Graph>
std::vector<long> node_list(const Graph& g, const value& v, const char* message) {
    if (!is_node_identifier(*v)) fail(message);
    std::vector<long> nodes;
    node_ids_to_indices(g, v, nodes);
    return nodes;
}

std::vector<long> all_nodes(long n) {
    std::vector<long> v(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i;
    return v;
}

// Accepts the graph, optional sources, optional targets and an optional 'Method' pair. A missing
// list stands for all nodes, and the result has one row per source and one column per target.
template <class Graph>
void distances_impl(const Graph& g, inputs& in, outputs& out) {
    // Counts the leading arguments that are not options, the graph included.
    std::size_t positional = in.size();
    int method = method_auto;
    // Three inputs are ambiguous: graph, sources and targets, or graph and a 'Method' pair. A text
    // scalar that matches "method" is taken as the option name, even if a node is called that.
    if (in.size() == 3 && is_text(*in[1])) {
        unsigned long index = 0;
        if (internal::strings_input_match_prefix(text_of(*in[1]), {"method"}, index, false)) positional = 1;
    } else if (in.size() >= 4) {
        // With four or five inputs the last two must be the option pair, leaving 2 or 3 positional
        // ones.
        positional = in.size() - 2;
    }
    if (positional < in.size()) {
        internal::NameValueParser parser;
        parser.add_string_opt_option("Method", k_methods);
        auto options = parser.parse(in, static_cast<long>(positional));
        method = std::get<int>(options["Method"]);
    }
    const long n = g.node_count();
    // The method is settled once, before any run, so all rows are computed the same way.
    method = settle_method(g, g.storage(), std::vector<double>(static_cast<std::size_t>(n), 0.0), method,
                           "只有当所有边权重都为非负值时，Method 值才能为 'positive'。");
    constexpr const char* k_ids = "节点 ID 必须为数值向量或节点名称 (指定为字符串数组或字符向量元胞数组)。";
    const std::vector<long> sources = positional >= 2 ? node_list(g, in[1], k_ids) : all_nodes(n);
    const std::vector<long> targets = positional >= 3 ? node_list(g, in[2], k_ids) : all_nodes(n);
    const auto rows = static_cast<long>(sources.size()), cols = static_cast<long>(targets.size());
    std::vector<double> d(static_cast<std::size_t>(rows * cols));
    // Without targets there is nothing to read from a run, so none is made.
    if (cols > 0)
        for (long i = 0; i < rows; ++i) {
            // One run serves a whole row, since it yields the distances to all nodes; repeated
            // targets just read the same value again.
            const source_run r = run_from(g.storage(), static_cast<std::size_t>(sources[i]), method);
            for (long j = 0; j < cols; ++j) {
                const double x = r.dist[static_cast<std::size_t>(targets[j])];
                // Storage is column by column: with 2 rows, row 1 and column 2 land at 1 + 2 * 2 =
                // 5.
                d[static_cast<std::size_t>(i + j * rows)] = x == unreached ? inf : x;
            }
        }
    out[0] = doubles(rows, cols, d);
}

// Runs once from s, sorts all nodes by distance and keeps those within the radius. The node form
// of the result follows the source argument.
template <class Graph>
void nearest_impl(const Graph& g, inputs& in, outputs& out) {
    const long s = one_node(g, in[1], "必须指定一个源节点。");
    // NaN is refused explicitly because every comparison with it is false, which would silently
    // give an empty result.
    const std::optional<double> radius = in[2]->try_as_double();
    if (!radius || std::isnan(*radius)) fail("距离必须为实数标量。");
    int method = method_auto;
    bool incoming = false;
    if (in.size() > 3) {
        internal::NameValueParser parser;
        parser.add_string_opt_option("Method", k_methods);
        parser.add_string_opt_option("Direction", {"outgoing", "incoming"});
        auto options = parser.parse(in, 3);
        method = std::get<int>(options["Method"]);
        // For an undirected graph, incoming can therefore only be false below, which guarantees
        // that one of the two runs takes place.
        if (!g.is_directed() && !parser.is_default_value("Direction")) fail("只能为有向图指定 'Direction' 选项。");
        incoming = std::get<int>(options["Direction"]) == 1;
    }
    const long n = g.node_count();
    constexpr const char* k_positive = "只有当所有边权重都为非负值时，Method 值才能为 'positive'。";
    source_run r;
    // Must be decided at compile time, since the reversed view is instantiated only for the
    // directed class.
    if constexpr (std::is_same_v<Graph, DirectGraph>) {
        if (incoming) {
            // Distances to s are distances from s against the edges' direction.
            const auto reversed = boost::make_reverse_graph(g.storage());
            // The method is settled on the reversed view, the same graph the run then follows. The
            // view refers to g's storage and copies nothing.
            method = settle_method(g, reversed, start_marks(n, {s}), method, k_positive);
            r = run_from(reversed, static_cast<std::size_t>(s), method);
        }
    }
    if (!incoming) {
        method = settle_method(g, g.storage(), start_marks(n, {s}), method, k_positive);
        r = run_from(g.storage(), static_cast<std::size_t>(s), method);
    }
    std::vector<long> order = all_nodes(n);
    // The stable sort keeps nodes at equal distance in ascending number, because the list starts
    // out ascending.
    std::stable_sort(order.begin(), order.end(), [&](long a, long b) {
        return r.dist[static_cast<std::size_t>(a)] < r.dist[static_cast<std::size_t>(b)];
    });
    std::vector<long> kept;
    std::vector<double> dist;
    for (long v : order) {
        const double x = r.dist[static_cast<std::size_t>(v)];
        // The unreached test is separate because an infinite radius would otherwise admit such
        // nodes. The radius itself is inclusive: a node at distance 5 is kept for radius 5.
        if (v == s || x == unreached || !(x <= *radius)) continue;
        kept.push_back(v);
        dist.push_back(x);
    }
    const auto k = static_cast<long>(kept.size());
    if (is_numeric_id(*in[1])) {
        std::vector<double> ids;
        for (long v : kept) ids.push_back(v + 1.0);
        out[0] = double_column(ids);
    } else if (in[1]->type() == ZA_STRING) {
        matrix<std::string> names(k, 1);
        for (long i = 0; i < k; ++i) names.data()[i] = g.node_name(kept[static_cast<std::size_t>(i)]);
        internal::StringMatrix2ZaObj(names, ZA_STRING, out[0]);
    } else {
        std::vector<std::shared_ptr<za_obj>> names;
        for (long v : kept) names.push_back(char_row(g.node_name(v)));
        out[0] = cells(k, 1, names);
    }
    if (out.size() > 1) out[1] = double_column(dist);
}

// The method of a trailing 'Method', value pair of shortestpath.
int path_method_option(const inputs& in) {
    // Fewer than five inputs means no option pair; the entry point has already refused exactly
    // four.
    if (in.size() < 5) return method_auto;
    // The option name has to match exactly here, whereas its value may be shortened to a prefix.
    if (!is_text(*in[3]) || text_of(*in[3]) != "Method") fail("参数名称必须为 'Method'。");
    unsigned long index = 0;
    if (!internal::strings_input_match_prefix(in[4]->as_string(), k_path_methods, index, false))
        fail("Method 值必须为 'auto'、'unweighted'、'positive' 或 'mixed'。");
    return static_cast<int>(index);
}

// The nodes and edges from the start to v along a run, in path order (v reached).
void walk(const source_run& r, long v, std::vector<long>& nodes, std::vector<long>& edges) {
    // Both lists are cleared first so that callers can reuse the same buffers from one path to the
    // next.
    nodes.clear();
    edges.clear();
    long x = v;
    // A negative predecessor marks the start of the run. With pred[3] = 1, pred[1] = 0 and pred[0]
    // = -1, the walk from 3 collects 3, 1, 0 and is then reversed. There is always one edge fewer
    // than nodes, and the start alone gives one node and no edges.
    while (r.pred[static_cast<std::size_t>(x)] >= 0) {
        nodes.push_back(x);
        edges.push_back(r.edge[static_cast<std::size_t>(x)]);
        x = r.pred[static_cast<std::size_t>(x)];
    }
    nodes.push_back(x);
    std::reverse(nodes.begin(), nodes.end());
    std::reverse(edges.begin(), edges.end());
}

std::vector<double> one_based(const std::vector<long>& v) {
    std::vector<double> out;
    out.reserve(v.size());
    for (long x : v) out.push_back(x + 1.0);
    return out;
}

// One run from the source, then a walk back from the target. The method is settled before the run,
// and the one actually used also decides how the length is reported.
template <class Graph>
void shortestpath_impl(const Graph& g, inputs& in, outputs& out) {
    constexpr const char* k_ids = "源节点和一个目标节点必须为数值向量或节点名称。";
    if (!is_node_identifier(*in[1]) || !is_node_identifier(*in[2])) fail(k_ids);
    std::vector<long> s, t;
    node_ids_to_indices(g, in[1], s);
    node_ids_to_indices(g, in[2], t);
    if (s.size() != 1 || t.size() != 1) fail("只能指定一个源节点和一个目标节点。");
    const int method = settle_method(g, g.storage(), start_marks(g.node_count(), s), path_method_option(in),
                                     "图形边权重必须为非负值。");
    const source_run r = run_from(g.storage(), static_cast<std::size_t>(s[0]), method);
    const double dt = r.dist[static_cast<std::size_t>(t[0])];
    // An unreachable target gives empty results and an infinite length. It must be caught before
    // walk, which assumes that its node was reached.
    if (dt == unreached) {
        out[0] = doubles(0, 0, {});
        if (out.size() > 1) out[1] = std::make_shared<za_obj>(inf);
        if (out.size() > 2) out[2] = doubles(0, 0, {});
        return;
    }
    std::vector<long> nodes, edges;
    walk(r, t[0], nodes, edges);
    // Names are returned only if both ends were given as text scalars; any other combination gives
    // numbers.
    out[0] = is_text(*in[1]) && is_text(*in[2]) ? name_cell_row(g, nodes) : double_row(one_based(nodes));
    // For an unweighted run the length is the number of edges on the path; otherwise it is the
    // distance found by the run.
    if (out.size() > 1)
        out[1] = std::make_shared<za_obj>(method == method_unweighted ? static_cast<double>(edges.size()) : dt);
    if (out.size() > 2) out[2] = double_row(one_based(edges));
}

// Handles one source with many targets, or many sources with one target. The paths are first
// gathered as pairs, and the chosen output form then only decides how they are written.
template <class Graph>
void shortestpathtree_impl(const Graph& g, inputs& in, outputs& out) {
    if (!is_node_identifier(*in[1])) fail("源节点 ID 必须是数值节点索引或节点名称。");
    std::vector<long> sources, targets;
    node_ids_to_indices(g, in[1], sources);
    std::size_t option_start = 2;
    const long n = g.node_count();
    // Options come in pairs, so the parity of the input count tells whether a target is present:
    // graph, source, name and value make four, and a target makes five.
    if (in.size() % 2 == 1) {
        if (!is_node_identifier(*in[2])) fail("目标节点 ID 必须是数值节点索引或节点名称。");
        node_ids_to_indices(g, in[2], targets);
        option_start = 3;
    } else {
        targets = all_nodes(n);
    }
    // With several nodes on both sides there would be no single root. Since omitted targets mean
    // all nodes, several sources without a target also fail on a graph of two or more nodes.
    if (sources.size() >= 2 && targets.size() >= 2) fail("源节点或目标节点必须为标量。");
    internal::NameValueParser parser;
    parser.add_string_opt_option("OutputForm", {"tree", "cell", "vector"});
    parser.add_string_opt_option("Method", k_path_methods);
    auto options = parser.parse(in, static_cast<long>(option_start));
    const int form = std::get<int>(options["OutputForm"]);
    const int method = settle_method(g, g.storage(), start_marks(n, sources), std::get<int>(options["Method"]),
                                     "图形边权重必须为非负值。");

    // One pair per element of the longer list: (run, target) with the run from its source.
    struct pair_run {
        // Holds a shared run, because with a single source all pairs read the same one.
        long source, target;
        std::shared_ptr<const source_run> run;
    };
    std::vector<pair_run> pairs;
    if (!sources.empty() && !targets.empty()) {
        if (sources.size() == 1) {
            // One run covers all targets of a single source. Several sources need a run each, all
            // read at the one target.
            auto r = std::make_shared<const source_run>(run_from(g.storage(), static_cast<std::size_t>(sources[0]), method));
            for (long t : targets) pairs.push_back({sources[0], t, r});
        } else {
            for (long s : sources)
                pairs.push_back(
                    {s, targets[0], std::make_shared<const source_run>(run_from(g.storage(), static_cast<std::size_t>(s), method))});
        }
    }
    // Tells which end the paths have in common: the target when there are several sources,
    // otherwise the source. The vector form depends on it.
    const bool towards_target = sources.size() >= 2;
    auto distance = [](const pair_run& p) {
        const double x = p.run->dist[static_cast<std::size_t>(p.target)];
        return x == unreached ? inf : x;
    };

    // One distance per pair in the order of the longer list, infinite where the target was not
    // reached.
    std::vector<double> D;
    for (const auto& p : pairs) D.push_back(distance(p));
    std::vector<long> nodes, edges;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (form == 0) {
        // The tree is directed even for an undirected g, as its edges follow the paths from source
        // to target. It keeps all nodes of g, so node numbers agree.
        auto tree = new_graph<DirectGraph>();
        tree->copy_schema(g);
        for (long v = 0; v < n; ++v) {
            tree->add_node(g.node_name(v));
            tree->node_props(v) = g.node_props(v);
        }
        std::set<std::pair<long, long>> seen;
        std::vector<std::pair<std::pair<long, long>, long>> steps;
        std::vector<bool> used(static_cast<std::size_t>(g.edge_count()), false);
        for (const auto& p : pairs) {
            // Unreached targets must not be passed to walk, and a source that is its own target
            // adds no edge.
            if (distance(p) == inf || p.source == p.target) continue;
            walk(*p.run, p.target, nodes, edges);
            for (std::size_t i = 0; i < edges.size(); ++i) {
                const std::pair<long, long> ends{nodes[i], nodes[i + 1]};
                // Paths overlap, so a step between the same two nodes is taken only once. The
                // first edge seen for it wins, and only that edge is flagged in used.
                if (!seen.insert(ends).second) continue;
                steps.push_back({ends, edges[i]});
                used[static_cast<std::size_t>(edges[i])] = true;
            }
        }
        // Edges kept in node order, as every graph keeps them.
        std::sort(steps.begin(), steps.end());
        std::size_t next = 0;
        tree->append_edges(steps.size(), [&](EdgeProperties& e) {
            const auto& step = steps[next++];
            e.weight = g.edge(step.second).weight;
            e.props = g.edge(step.second).props;
            return step.first;
        });
        out[0] = graph_value(std::move(tree));
        // The mask is indexed by the edges of g, not by those of the tree, and has one row per
        // edge of g.
        if (out.size() > 2) {
            std::vector<bool> mask = used;
            auto m = std::make_unique<matrix<bool>>(g.edge_count(), 1);
            for (std::size_t i = 0; i < mask.size(); ++i) m->data()[i] = mask[i];
            // release gives up the unique_ptr's ownership, so the matrix is from here on the
            // za_obj's to manage.
            out[2] = std::make_shared<za_obj>(static_cast<int>(ZA_LOGICAL), m.release());
        }
    } else if (form == 2) {
        // Nodes that lie on no path keep NaN in both vectors.
        std::vector<double> tr(static_cast<std::size_t>(n), nan), e(static_cast<std::size_t>(n), nan);
        for (const auto& p : pairs) {
            if (distance(p) == inf || p.source == p.target) continue;
            walk(*p.run, p.target, nodes, edges);
            for (std::size_t i = 0; i < edges.size(); ++i) {
                // For the path 0, 1, 3 from a common source, each node stores its predecessor:
                // node 1 gets 1 and node 3 gets 2. Towards a common target each node stores its
                // successor instead: node 0 gets 2 and node 1 gets 4.
                const auto at = static_cast<std::size_t>(towards_target ? nodes[i] : nodes[i + 1]);
                tr[at] = (towards_target ? nodes[i + 1] : nodes[i]) + 1.0;
                e[at] = edges[i] + 1.0;
            }
        }
        // The common end has no neighbour to point to and is marked with 0, which no one-based
        // number uses. Without pairs there is no common end, and indexing the lists could read
        // past an empty one.
        if (!pairs.empty()) {
            const auto end = static_cast<std::size_t>(towards_target ? targets[0] : sources[0]);
            tr[end] = 0;
            e[end] = 0;
        }
        out[0] = double_row(tr);
        if (out.size() > 2) out[2] = double_row(e);
    } else {
        std::vector<std::shared_ptr<za_obj>> P, Q;
        for (const auto& p : pairs) {
            // An unreached target still takes a cell, holding an empty matrix, so the cells stay
            // aligned with the distances.
            if (distance(p) == inf) {
                P.push_back(doubles(0, 0, {}));
                Q.push_back(doubles(0, 0, {}));
                continue;
            }
            walk(*p.run, p.target, nodes, edges);
            P.push_back(double_row(one_based(nodes)));
            Q.push_back(double_row(one_based(edges)));
        }
        out[0] = cells(static_cast<long>(P.size()), 1, P);
        if (out.size() > 2) out[2] = cells(static_cast<long>(Q.size()), 1, Q);
    }
    // Written for all three forms, since the distances do not depend on how the paths are shown.
    if (out.size() > 1) out[1] = double_row(D);
}

}  // namespace

void builtin_distances(inputs& in, outputs& out) {
    check_counts(in, out, 1, 5);
    visit_graph(in[0], k_graph_only, [&](const auto& g) { distances_impl(g, in, out); });
}

void builtin_nearest(inputs& in, outputs& out) {
    check_counts(in, out, 3, static_cast<std::size_t>(-1), 1, 2);
    visit_graph(in[0], k_graph_only, [&](const auto& g) { nearest_impl(g, in, out); });
}

void builtin_shortestpath(inputs& in, outputs& out) {
    check_counts(in, out, 3, 5, 1, 3);
    // Four inputs would be an option name without a value; path_method_option relies on this case
    // being gone.
    if (in.size() == 4) fail("参数名称必须为 'Method'。");
    visit_graph(in[0], k_graph_only, [&](const auto& g) { shortestpath_impl(g, in, out); });
}

// At least graph and source are required. The upper count is left open, as the trailing option
// pairs are judged by the parser.
void builtin_shortestpathtree(inputs& in, outputs& out) {
    check_counts(in, out, 2, static_cast<std::size_t>(-1), 1, 3);
    visit_graph(in[0], k_graph_only, [&](const auto& g) { shortestpathtree_impl(g, in, out); });
}

}  // namespace zelv::graphtheory
