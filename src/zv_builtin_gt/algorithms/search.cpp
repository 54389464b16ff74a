// bfsearch and dfsearch: one event recorder for both searches, and the node, edge or table
// outputs built from its log once the search has ended.
#include <cmath>
#include <queue>

#include <boost/graph/breadth_first_search.hpp>
#include <boost/graph/depth_first_search.hpp>

#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/table.hpp>

#include "algorithms/results.hpp"
#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

namespace {

// Runs a breadth-first or depth-first walk from one node and returns the events the caller asked
// for. The arguments become a search_request, which decides both what is logged and the shape of
// the result. Each search then shares one colour vector between the walk and its recorder, so an
// edge must be recorded before the walk recolours its far end. When the walk is over, the log is
// turned into a node list, an edge list with optional indices, or a four-column table.
enum event_kind { discovernode, startnode, finishnode, edgetonew, edgetodiscovered, edgetofinished };
// The first six words stand in event_kind order, so a matched position doubles as a kind;
// positions 6 and 7 are handled apart by read_search_arguments. Reordering either list alone would
// mislabel events.
const std::vector<std::string> event_words = {"discovernode",     "startnode",      "finishnode", "edgetonew",
                                              "edgetodiscovered", "edgetofinished", "allevents",  "restart"};

// Node fields are 0-based node positions, edge_index is 1-based; NaN where a field does not apply.
struct search_event {
    int kind;
    double node, source, target, edge_index;
};

struct search_request {
    // Indexed by event_kind.
    bool flags[6] = {};
    bool restart = false;
    // More than one kind is flagged, so rows need the kind beside them.
    bool table = false;
    // Exactly one kind is flagged and it is an edge kind; with table also false, the result is a
    // node list.
    bool edges = false;
    // Some edge kind is flagged.
    bool edge_events = false;
};

using color_vector = std::vector<boost::default_color_type>;

// Records the flagged events of either search; the color of an edge's far end, read before the
// search changes it, tells the edge kind.
class event_recorder {
public:
    // Keeps pointers only, so the log, the request and the colours must outlive the recorder, and
    // the colours must be the very vector the search writes.
    event_recorder(std::vector<search_event>& log, const search_request& request, const color_vector& color)
        : log_(&log), request_(&request), color_(&color) {}

    void node(int kind, std::size_t v) const {
        if (request_->flags[kind]) log_->push_back({kind, static_cast<double>(v), nan_, nan_, nan_});
    }
    // The edge record is read only for an event that is logged: most searches log nodes alone.
    void edge(std::size_t u, std::size_t v, std::size_t k) const {
        if (!request_->edge_events) return;
        const auto c = (*color_)[v];
        // White means not yet seen, gray seen but unfinished, black finished. A self-loop is
        // examined while its node is gray, so it counts as edgetodiscovered.
        const int kind = c == boost::white_color ? edgetonew : c == boost::gray_color ? edgetodiscovered : edgetofinished;
        if (request_->flags[kind])
            log_->push_back({kind, nan_, static_cast<double>(u), static_cast<double>(v),
                             static_cast<double>(k) + 1});
    }

private:
    static constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
    std::vector<search_event>* log_;
    const search_request* request_;
    const color_vector* color_;
};

// The visitor either Boost search drives.
struct boost_visitor : boost::default_bfs_visitor, boost::default_dfs_visitor {
    // Boost takes visitors by value; every copy reaches the same recorder through this pointer.
    const event_recorder* r;
    explicit boost_visitor(const event_recorder& recorder) : r(&recorder) {}
    template <class V, class G>
    void discover_vertex(V v, const G&) const { r->node(discovernode, v); }
    template <class V, class G>
    void finish_vertex(V v, const G&) const { r->node(finishnode, v); }
    template <class E, class G>
    void examine_edge(E e, const G& g) const {
        // Boost calls examine_edge before it tests or changes the colour of the target, which is
        // the moment the recorder relies on.
        r->edge(source(e, g), target(e, g), edge_index_of(e));
    }
    // The empty members from here on hide the base versions. Names that both bases declare, such
    // as tree_edge, would otherwise be ambiguous when Boost calls them.
    template <class V, class G>
    void initialize_vertex(V, const G&) const {}
    template <class V, class G>
    void start_vertex(V, const G&) const {}
    template <class V, class G>
    void examine_vertex(V, const G&) const {}
    template <class E, class G>
    void tree_edge(E, const G&) const {}
    template <class E, class G>
    void non_tree_edge(E, const G&) const {}
    template <class E, class G>
    void gray_target(E, const G&) const {}
    template <class E, class G>
    void black_target(E, const G&) const {}
    template <class E, class G>
    void back_edge(E, const G&) const {}
    template <class E, class G>
    void forward_or_cross_edge(E, const G&) const {}
    template <class E, class G>
    void finish_edge(E, const G&) const {}
};

// Turns the inputs after the graph into a request. With two inputs only discovernode is flagged;
// the restart value is the fifth input, or the fourth when the third is the restart word alone.
search_request read_search_arguments(const inputs& in, const outputs& out) {
    check_counts(in, out, 2, 5, 1, 2);
    graph_is_directed(in[0], dgettext("zelv_builtin", "只支持输入 Graph 对象。"));
    if (!is_node_identifier(*in[1])) fail("节点 ID 必须是数值节点索引或节点名称。");
    search_request r;
    if (in.size() == 2) {
        r.flags[discovernode] = true;
    } else {
        std::vector<std::string> words;
        try {
            // Whatever the conversion throws is replaced by the message of this builtin.
            internal::as_string_vector(words, in[2], false);
        } catch (const std::exception&) {
            fail("事件参数必须为字符串向量、字符向量或字符向量元胞数组。");
        }
        const value* restart_value = in.size() == 5 ? &in[4] : nullptr;
        for (const std::string& w : words) {
            unsigned long k = 0;
            // On a match k is the position in event_words, for example 1 for startnode.
            if (!internal::strings_input_match_prefix(w, event_words, k, false))
                throw std::invalid_argument(string_format("事件 '%s' 无法识别。", w));
            // The restart word is accepted in place of events only when it stands alone and a
            // value follows; the search then logs discovernode as in the two-input call.
            if (k == 7) {
                if (words.size() == 1 && in.size() == 4) {
                    r.flags[discovernode] = true;
                    restart_value = &in[3];
                } else if (words.size() == 1 && in.size() == 3) {
                    fail("没有为 'Restart' 参数提供任何值。");
                } else {
                    throw std::invalid_argument(string_format("事件 '%s' 无法识别。", w));
                }
            } else if (k == 6) {
                for (bool& f : r.flags) f = true;
            } else {
                r.flags[k] = true;
            }
        }
        if (restart_value) {
            const auto tf = (*restart_value)->try_as_bool();
            if (!tf) fail("'Restart' 值必须为 true 或 false。");
            r.restart = *tf;
        }
    }
    int count = 0;
    // Counts distinct kinds, since a repeated word sets the same flag again: edgetonew given twice
    // yields 1 and no table.
    for (bool f : r.flags) count += f;
    r.table = count > 1;
    r.edge_events = r.flags[edgetonew] || r.flags[edgetodiscovered] || r.flags[edgetofinished];
    r.edges = count == 1 && r.edge_events;
    if (out.size() > 1 && !r.edges)
        fail("仅当事件参数为 'edgetonew'、'edgetodiscovered' 或 'edgetofinished' 时，才支持第二个输出。");
    return r;
}

// Node fields as the start node was given: numbers, a string array or a cell of char rows.
template <class Graph>
std::shared_ptr<za_obj> node_values(const Graph& g, const std::vector<double>& fields, long rows, long cols,
                                    int form) {
    if (form == ZA_DOUBLE) {
        std::vector<double> ids(fields.size());
        // Positions become 1-based, so 4 is shown as 5, and NaN stays NaN.
        for (std::size_t i = 0; i < fields.size(); ++i) ids[i] = std::isnan(fields[i]) ? fields[i] : fields[i] + 1;
        return doubles(rows, cols, ids);
    }
    // NaN is tested first because converting it to long is undefined; such a field becomes empty
    // text.
    auto name = [&](double f) { return std::isnan(f) ? std::string() : g.node_name(static_cast<long>(f)); };
    if (form == ZA_STRING) {
        std::vector<std::string> texts;
        for (double f : fields) texts.push_back(name(f));
        return std::make_shared<za_obj>(texts, rows, cols);
    }
    std::vector<std::shared_ptr<za_obj>> names;
    for (double f : fields) names.push_back(char_row(name(f)));
    return cells(rows, cols, names);
}

// Copies the log into one vector per field, then shapes them. For a table all three vectors are
// filled, because r.table switches on every want flag.
template <class Graph>
void search_outputs(const Graph& g, const std::vector<search_event>& log, const search_request& r, int form,
                    outputs& out) {
    const long n = static_cast<long>(log.size());
    // Only the fields some output shows.
    const bool want_nodes = r.table || !r.edges, want_edges = r.table || r.edges;
    const bool want_index = r.table || (r.edges && out.size() > 1);
    std::vector<double> nodes(want_nodes ? log.size() : 0), ends(want_edges ? 2 * log.size() : 0),
        index(want_index ? log.size() : 0);
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (want_nodes) nodes[i] = log[i].node;
        if (want_edges) {
            // Column-major n x 2: sources fill the first column, targets the second. With 3
            // events, event 1 puts its source at 1 and its target at 4.
            ends[i] = log[i].source;
            ends[i + log.size()] = log[i].target;
        }
        if (want_index) index[i] = log[i].edge_index;
    }
    if (!r.table) {
        out[0] = r.edges ? node_values(g, ends, n, 2, form) : node_values(g, nodes, n, 1, form);
        if (out.size() > 1) out[1] = double_column(index);
        return;
    }
    auto kinds = std::make_unique<categorical>(n, 1L, false, &event_words, 0);
    // Codes count from 1 in event_words, so edgetonew, kind 3, gets code 4.
    for (long i = 0; i < n; ++i) kinds->codes_.data()[i] = log[static_cast<std::size_t>(i)].kind + 1;
    auto t = std::make_unique<table>(n, 4L, false);
    t->set_column(0L, std::make_shared<za_obj>(static_cast<int>(ZA_CATEGORICAL), kinds.release()));
    t->set_column(1L, node_values(g, nodes, n, 1, form));
    t->set_column(2L, node_values(g, ends, n, 2, form));
    t->set_column(3L, double_column(index));
    t->col_names({"Event", "Node", "Edge", "EdgeIndex"});
    out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), t.release());
}

// Picks the form in which nodes are returned; an identifier that is neither numeric nor a string
// array, such as a char row, gives a cell.
int node_form(const za_obj& s) {
    if (is_numeric_id(s)) return ZA_DOUBLE;
    return s.type() == ZA_STRING ? ZA_STRING : ZA_CELL;
}

template <class Graph>
void breadth_first(const Graph& g, const inputs& in, outputs& out, const search_request& r) {
    const auto s = static_cast<std::size_t>(one_node(g, in[1], "开始节点必须指定一个节点。"));
    const auto& st = g.storage();
    color_vector color(static_cast<std::size_t>(g.node_count()), boost::white_color);
    std::vector<search_event> log;
    // A node event comes at most once per node and kind.
    if (!r.edge_events) log.reserve(static_cast<std::size_t>(g.node_count()));
    const event_recorder rec(log, r, color);
    // Logged by hand, ahead of the discovernode event that Boost's visit reports for the same
    // node.
    rec.node(startnode, s);
    auto cmap = boost::make_iterator_property_map(color.begin(), boost::get(boost::vertex_index, st));
    boost::queue<std::size_t> fifo;
    // The visit does not reset colours, so they must start white; afterwards the white nodes are
    // exactly those not reached from s.
    boost::breadth_first_visit(st, s, fifo, boost_visitor(rec), cmap);
    if (r.restart) {
        // Later searches take the smallest pending node first.
        std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> pending;
        // Each node still white starts a search of its own, in ascending order. Colours carry
        // over, so edges into earlier searches are logged as edgetofinished.
        for (std::size_t i = 0; i < color.size(); ++i) {
            if (color[i] != boost::white_color) continue;
            rec.node(startnode, i);
            rec.node(discovernode, i);
            color[i] = boost::gray_color;
            pending.push(i);
            while (!pending.empty()) {
                // If node 2 leads to 7 and 4, and 4 leads to 5, all still white, the nodes leave
                // in the order 2, 4, 5, 7.
                const std::size_t u = pending.top();
                pending.pop();
                for (const auto& e : st.out_list(u)) {
                    const std::size_t v = e.other;
                    // Must precede the recolouring below: of two parallel edges to a white node,
                    // the first is edgetonew and the second edgetodiscovered.
                    rec.edge(u, v, e.edge);
                    if (color[v] == boost::white_color) {
                        // Colouring on push, not on pop, keeps a node from being queued twice.
                        color[v] = boost::gray_color;
                        pending.push(v);
                        rec.node(discovernode, v);
                    }
                }
                color[u] = boost::black_color;
                rec.node(finishnode, u);
            }
        }
    }
    search_outputs(g, log, r, node_form(*in[1]), out);
}

// Same contract as breadth_first, but Boost's visit also serves the restarts, so both phases log
// events in the same way.
template <class Graph>
void depth_first(const Graph& g, const inputs& in, outputs& out, const search_request& r) {
    const auto s = static_cast<std::size_t>(one_node(g, in[1], "开始节点必须指定一个节点。"));
    const auto& st = g.storage();
    color_vector color(static_cast<std::size_t>(g.node_count()), boost::white_color);
    std::vector<search_event> log;
    // A node event comes at most once per node and kind.
    if (!r.edge_events) log.reserve(static_cast<std::size_t>(g.node_count()));
    const event_recorder rec(log, r, color);
    auto cmap = boost::make_iterator_property_map(color.begin(), boost::get(boost::vertex_index, st));
    // Boost's visit keeps its own stack, so a deep graph does not exhaust the call stack.
    auto visit = [&](std::size_t u) {
        rec.node(startnode, u);
        boost::depth_first_visit(st, u, boost_visitor(rec), cmap);
    };
    // With restart and s at 0 this visit is left to the loop below, which begins at node 0 and
    // finds it white.
    if (!r.restart || s != 0) visit(s);
    if (r.restart)
        for (std::size_t i = 0; i < color.size(); ++i)
            if (color[i] == boost::white_color) visit(i);
    search_outputs(g, log, r, node_form(*in[1]), out);
}

}  // namespace

// Arguments are read in full before the graph is visited, so a rejected call fails without
// searching. The generic lambda lets breadth_first work on the concrete graph type.
void builtin_bfsearch(inputs& in, outputs& out) {
    const search_request r = read_search_arguments(in, out);
    visit_graph(in[0], "只支持输入 Graph 对象。", [&](const auto& g) { breadth_first(g, in, out, r); });
}

// Takes the same arguments and gives the same output shapes as builtin_bfsearch; only the walk
// differs.
void builtin_dfsearch(inputs& in, outputs& out) {
    const search_request r = read_search_arguments(in, out);
    visit_graph(in[0], "只支持输入 Graph 对象。", [&](const auto& g) { depth_first(g, in, out, r); });
}

}  // namespace zelv::graphtheory
