// allcycles and allpaths: one depth-first enumeration of paths on an explicit stack, each
// path using an edge at most once and a node at most once, de-duplicated by edge set.
#include <limits>
#include <set>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_main/control_request.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include "algorithms/results.hpp"
#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

namespace {

// Bounds on what gets recorded. The defaults set no practical upper bound and admit single-edge
// paths, so a call without options enumerates everything.
struct limits {
    int max_count = std::numeric_limits<int>::max();
    int max_length = std::numeric_limits<int>::max();
    int min_length = 1;
};

// The argument at index first is where the name-value options begin. Each option is registered
// with the field's default, so one that is left out keeps it. A max_count of 0 is accepted and
// gives an empty result, while both lengths must be at least 1. A minimum above the maximum is not
// rejected; no path can then satisfy both.
limits parse_limits(const inputs& in, std::size_t first, const char* count_name, const char* max_name,
                    const char* min_name) {
    limits l;
    if (in.size() <= first) return l;
    internal::NameValueParser parser;
    parser.add_integer_option(count_name, l.max_count);
    parser.add_integer_option(max_name, l.max_length);
    parser.add_integer_option(min_name, l.min_length);
    auto options = parser.parse(in, static_cast<long>(first));
    l.max_count = std::get<int>(options[count_name]);
    l.max_length = std::get<int>(options[max_name]);
    l.min_length = std::get<int>(options[min_name]);
    if (l.max_count < 0) throw std::invalid_argument(string_format("%s 应为 非负。", count_name));
    if (l.max_length < 1) throw std::invalid_argument(string_format("%s 应为 正值。", max_name));
    if (l.min_length < 1) throw std::invalid_argument(string_format("%s 应为 正值。", min_name));
    return l;
}

// A Ctrl-C raised while the enumeration runs: the request stays raised for the stop checks
// further up, and the statement ends as for any interrupt.
void leave_if_interrupted() {
    // Without this export there is nothing to poll, and the enumeration simply cannot be
    // interrupted here. A null answer below also counts as no interrupt.
    if (!has_export_function("get_sigint")) return;
    const void* answer = F2KQuery("get_sigint", nullptr);
    if (answer && *static_cast<const unsigned char*>(answer) != 0) throw control_request{control_request::interrupt};
}

// One traversed edge, zero-based, with from and to in the direction of travel; on an undirected
// edge that may be the reverse of the stored ends.
struct step {
    long from, to, edge;
};

// The two members grow together: a path is appended only when its sorted edge list was new to
// edge_sets. One object can serve several enumerate calls, which is how allcycles drops a cycle
// met again from another of its nodes.
struct recorded {
    std::vector<std::vector<step>> paths;
    std::set<std::vector<long>> edge_sets;
};

// The paths from start (marked) that end at their first arrival at target, in depth-first
// order of the incidence lists, appended to out unless their edge set is known already.
template <class Graph>
void enumerate(const Graph& g, long start, long target, const limits& l, std::vector<char>& node_mark,
               std::vector<char>& edge_mark, recorded& out) {
    const auto& st = g.storage();
    struct frame {
        std::size_t node, next;
    };
    // The stack always holds one frame more than path has steps, because the root frame for start
    // was entered by no edge. Each frame remembers the next incidence entry to try, so the search
    // resumes where it left off after a branch is abandoned.
    std::vector<frame> stack{{static_cast<std::size_t>(start), 0}};
    std::vector<step> path;
    std::size_t polls = 0;
    // Undoes one descent: unmarks the edge and node that led into the top frame, then drops the
    // frame. The root has no step to undo, so the caller's mark on start survives.
    auto leave = [&] {
        if (stack.size() > 1) {
            const step& last = path.back();
            edge_mark[static_cast<std::size_t>(last.edge)] = 0;
            node_mark[static_cast<std::size_t>(last.to)] = 0;
            path.pop_back();
        }
        stack.pop_back();
    };
    while (!stack.empty()) {
        // Polls once every 4096 turns, since a query on each turn would dominate the short loop
        // body.
        if ((++polls & 0xfff) == 0) leave_if_interrupted();
        // Tested before any edge is tried, so a limit of 0 records nothing. The frames are unwound
        // rather than just dropped because edge_mark belongs to the caller and has to come back
        // cleared.
        if (out.paths.size() >= static_cast<std::size_t>(l.max_count)) {
            while (!stack.empty()) leave();
            return;
        }
        // This reference is valid only until the push onto stack at the end of the turn, which may
        // reallocate; f must not be used after that.
        frame& f = stack.back();
        const auto& entries = st.out_list(f.node);
        // The length test here only cuts the depth; the exact bound is checked on arrival. With a
        // max_length of 2, a frame two steps deep still scans its entries, but an arrival from it
        // has length 3 and is refused, and a frame three steps deep is left at once.
        if (f.next >= entries.size() || path.size() > static_cast<std::size_t>(l.max_length)) {
            leave();
            continue;
        }
        // The position advances before the tests below, so each continue moves on to the next
        // entry instead of retrying this one.
        const auto& entry = entries[f.next++];
        const long w = static_cast<long>(entry.other);
        const long e = static_cast<long>(entry.edge);
        // Needed for undirected graphs, where an edge can be met from both ends: going 0 to 1 and
        // back over the same edge is no cycle, while returning over a parallel edge is.
        if (edge_mark[static_cast<std::size_t>(e)]) continue;
        // The target is tested before the node marks because in a cycle search it is the marked
        // start itself. No frame is pushed for it, so no path runs on through the target, and a
        // loop on the start gives a cycle of length 1.
        if (w == target) {
            path.push_back({static_cast<long>(f.node), w, e});
            const auto length = path.size();
            if (length >= static_cast<std::size_t>(l.min_length) && length <= static_cast<std::size_t>(l.max_length)) {
                std::vector<long> edges;
                edges.reserve(length);
                for (const step& s : path) edges.push_back(s.edge);
                // Sorting makes the key independent of starting node and direction: edges walked
                // as 4, 2, 7 or as 2, 7, 4 both become 2, 4, 7. The recorded path keeps the order
                // in which it was first walked.
                std::sort(edges.begin(), edges.end());
                if (out.edge_sets.insert(std::move(edges)).second) out.paths.push_back(path);
            }
            // The arrival step had no frame of its own, so it is removed here by hand to keep path
            // one shorter than the stack.
            path.pop_back();
            continue;
        }
        if (node_mark[static_cast<std::size_t>(w)]) continue;
        edge_mark[static_cast<std::size_t>(e)] = 1;
        node_mark[static_cast<std::size_t>(w)] = 1;
        path.push_back({static_cast<long>(f.node), w, e});
        stack.push_back({static_cast<std::size_t>(w), 0});
    }
}

// Cells of node sequences (closed: without the arrival at the start again) and of edge rows.
template <class Graph>
void write_paths(const Graph& g, const recorded& r, bool closed, int form, outputs& out) {
    const auto k = static_cast<long>(r.paths.size());
    std::vector<std::shared_ptr<za_obj>> nodes, edges;
    for (const auto& path : r.paths) {
        // For steps 0 to 1, 1 to 2 and 2 to 0, a closed path gives the nodes 1, 2, 3 after the
        // shift to one-based numbers. An open path of two steps also gives three nodes, since its
        // final arrival is added below.
        std::vector<long> seq;
        std::vector<double> ids;
        for (const step& s : path) {
            seq.push_back(s.from);
            ids.push_back(s.edge + 1.0);
        }
        // The path cannot be empty here, because enumerate records one only after pushing its
        // arrival step.
        if (!closed) seq.push_back(path.back().to);
        if (form == ZA_DOUBLE) {
            std::vector<double> v;
            for (long x : seq) v.push_back(x + 1.0);
            nodes.push_back(double_row(v));
        } else if (form == ZA_STRING) {
            std::vector<std::string> names;
            for (long x : seq) names.push_back(g.node_name(x));
            nodes.push_back(std::make_shared<za_obj>(names, 1, static_cast<long>(names.size())));
        } else {
            nodes.push_back(name_cell_row(g, seq));
        }
        if (out.size() > 1) edges.push_back(double_row(ids));
    }
    out[0] = cells(k, 1, nodes);
    if (out.size() > 1) out[1] = cells(k, 1, edges);
}

// Starts are tried in ascending order, so a cycle is first met from its lowest-numbered node and
// is written beginning there. Later meetings from its other nodes fail the edge-set test.
template <class Graph>
void allcycles_impl(const Graph& g, const limits& l, outputs& out) {
    const auto n = static_cast<std::size_t>(g.node_count());
    recorded r;
    std::vector<char> node_mark(n), edge_mark(static_cast<std::size_t>(g.edge_count()));
    for (std::size_t s = 0; s < n && r.paths.size() < static_cast<std::size_t>(l.max_count); ++s) {
        // The previous start is still marked, as enumerate never clears its root. The edge marks
        // need no reset, because every descent has been undone by the time enumerate returns.
        std::fill(node_mark.begin(), node_mark.end(), 0);
        node_mark[s] = 1;
        enumerate(g, static_cast<long>(s), static_cast<long>(s), l, node_mark, edge_mark, r);
    }
    write_paths(g, r, true, ZA_CELL, out);
}

// Source and target may be the same node; the search then returns the cycles through it, written
// with that node at both ends.
template <class Graph>
void allpaths_impl(const Graph& g, const inputs& in, const limits& l, outputs& out) {
    if (!is_node_identifier(*in[1]) || !is_node_identifier(*in[2])) fail("节点 ID 必须是数值节点索引或节点名称。");
    std::vector<long> s, t;
    node_ids_to_indices(g, in[1], s);
    node_ids_to_indices(g, in[2], t);
    if (s.size() != 1 || t.size() != 1) fail("必须指定一个源节点和一个目标节点。");
    recorded r;
    std::vector<char> node_mark(static_cast<std::size_t>(g.node_count())), edge_mark(static_cast<std::size_t>(g.edge_count()));
    // enumerate expects its start to be marked already; without this, paths could pass through the
    // source a second time.
    node_mark[static_cast<std::size_t>(s[0])] = 1;
    enumerate(g, s[0], t[0], l, node_mark, edge_mark, r);
    // The form of the node output follows the source argument alone: numbers, strings, or cells of
    // names.
    const int form = is_numeric_id(*in[1]) ? ZA_DOUBLE : in[1]->type() == ZA_STRING ? ZA_STRING : ZA_CELL;
    write_paths(g, r, false, form, out);
}

}  // namespace

// The largest size_t value leaves the number of inputs open, so that option parsing judges the
// trailing arguments. Options begin right after the graph.
void builtin_allcycles(inputs& in, outputs& out) {
    check_counts(in, out, 1, static_cast<std::size_t>(-1), 1, 2);
    visit_graph(in[0], "只支持输入 Graph 对象。", [&](const auto& g) {
        allcycles_impl(g, parse_limits(in, 1, "MaxNumCycles", "MaxCycleLength", "MinCycleLength"), out);
    });
}

// Options begin at index 3, after graph, source and target.
void builtin_allpaths(inputs& in, outputs& out) {
    check_counts(in, out, 3, static_cast<std::size_t>(-1), 1, 2);
    visit_graph(in[0], "只支持输入 Graph 对象。", [&](const auto& g) {
        allpaths_impl(g, in, parse_limits(in, 3, "MaxNumPaths", "MaxPathLength", "MinPathLength"), out);
    });
}

}  // namespace zelv::graphtheory
