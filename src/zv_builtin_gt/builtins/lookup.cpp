// findnode, findedge and edgecount: nodes by ID or name, edges by index or end nodes.
#include <cmath>
#include <deque>
#include <string_view>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "model/graph_model.hpp"
#include "model/node_lookup.hpp"
#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

namespace {

constexpr const char* k_graph_only = "只支持输入 Graph 对象。";

[[noreturn]] void fail(const char* id) { throw std::invalid_argument(dgettext("zelv_builtin", id)); }

// Packs the values into an n-by-1 double matrix; an empty vector gives a 0-by-1 result.
std::shared_ptr<za_obj> column(const std::vector<double>& values) {
    auto m = std::make_unique<matrix<double>>(static_cast<long>(values.size()), 1);
    std::copy(values.begin(), values.end(), m->data());
    return std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), m.release());
}

// A node ID of findnode: a whole number from 1 on, however large.
template <class T>
bool positive_whole(T x) {
    // The finiteness test is needed because infinity equals its own truncation and is at least 1.
    // Integer types need only a sign or zero test.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(x) && x == std::trunc(x) && x >= 1;
    else if constexpr (std::is_signed_v<T>) return x > 0;
    else return x != 0;
}

// The text of a char row or a scalar string; spare keeps a copy of a text not stored in one piece.
std::string_view text_view(const za_obj& v, std::deque<std::string>& spare) {
    // The view returned points into v or into spare, so both must outlive it.
    if (v.type() == ZA_CHAR && v.has_payload()) {
        const auto& m = v.payload<matrix<char>>();
        if (m.is_empty()) return {};
        // A view needs its characters side by side, which holds for a row with column stride 1.
        // With a single column the stride does not matter.
        if (m.ndims() == 2 && m.rows() == 1 && (m.col_stride() == 1 || m.cols() == 1))
            return {m.data(), static_cast<std::size_t>(m.cols())};
    }
    // A deque leaves its elements in place when it grows at the end, so earlier views stay valid.
    // A vector could move its strings and leave those views dangling.
    return spare.emplace_back(v.as_string());
}

// Gives one result per ID, in input order. The caller must have checked that ids is a node
// identifier, because whatever is not numeric, char or string is read as a cell array here.
template <class Graph>
std::vector<double> lookup_node_ids(const Graph& g, const za_obj& ids) {
    std::vector<double> out;
    const int code = ids.type();
    if (is_real_numeric(code)) {
        visit_dense<is_real_numeric>(
            code,
            [&]<class T>() {
                const matrix<T> m = ids.payload<matrix<T>>().contiguous();
                const double n = static_cast<double>(g.node_count());
                out.reserve(static_cast<std::size_t>(m.size()));
                for (long i = 0; i < m.size(); ++i) {
                    const T x = m.data()[i];
                    // One bad value fails the whole call, whereas a valid number that is merely
                    // too large gives 0 below.
                    if (!positive_whole(x)) fail("数值节点 ID 必须为正整数。");
                    // A number above the node count means no such node. With 5 nodes, the IDs 2
                    // and 9 give 2 and 0. Comparing as doubles works alike for each numeric type
                    // T.
                    out.push_back(static_cast<double>(x) > n ? 0.0 : static_cast<double>(x));
                }
            },
            [] {});
        return out;
    }
    // Names are looked up where they are stored; the few that are not stored in one piece are
    // copied into spare.
    std::vector<std::string_view> names;
    std::deque<std::string> spare;
    // texts and cells are declared outside the branches because names holds views into their
    // storage, which must live until find_names has run.
    matrix<std::string> texts;
    matrix<std::shared_ptr<za_obj>> cells;
    if (code == ZA_CHAR) {
        names.push_back(text_view(ids, spare));
    } else if (code == ZA_STRING) {
        texts = ids.payload<matrix<std::string>>().contiguous();
        // Each string becomes a view into texts, with no text copied.
        names.assign(texts.data(), texts.data() + texts.size());
    } else {
        cells = ids.payload<cell_array>().data().contiguous();
        names.reserve(static_cast<std::size_t>(cells.size()));
        for (long i = 0; i < cells.size(); ++i) names.push_back(text_view(*cells.data()[i], spare));
    }
    std::vector<long> found;
    g.find_names(names, found);
    out.reserve(found.size());
    // Indices count from 0 inside the graph, so 1 is added for the caller.
    for (const long v : found) out.push_back(static_cast<double>(v + 1));
    return out;
}

// The node lists of two node arguments, whose lengths must agree or one be 1.
template <class Graph>
std::pair<std::vector<long>, std::vector<long>> node_pairs(const Graph& g, const value& s, const value& t) {
    // Both lists are converted in full before their lengths are compared. A one-element list is
    // returned as it is, and callers repeat its element while walking the longer list.
    std::vector<long> a, b;
    node_ids_to_indices(g, s, a);
    node_ids_to_indices(g, t, b);
    if (a.size() != 1 && b.size() != 1 && a.size() != b.size())
        fail("源节点和目标节点的元素数目必须相同，除非一个节点为标量。");
    return {std::move(a), std::move(b)};
}

}  // namespace

void builtin_findnode(inputs& in, outputs& out) {
    check_counts(in, out, 2, 2);
    out[0] = visit_graph(in[0], k_graph_only, [&](const auto& g) {
        if (!is_node_identifier(*in[1])) fail("节点 ID 必须是数值节点索引或节点名称。");
        return column(lookup_node_ids(g, *in[1]));
    });
}

void builtin_edgecount(inputs& in, outputs& out) {
    check_counts(in, out, 3, 3);
    out[0] = visit_graph(in[0], k_graph_only, [&](const auto& g) {
        // Mixed kinds, such as numbers against names, are turned away before any lookup.
        if (!same_node_id_kind(*in[1], *in[2]))
            fail("节点 ID 必须均为数值向量或均为节点名称 (指定为字符串数组或字符向量元胞数组)。");
        const auto [a, b] = node_pairs(g, in[1], in[2]);
        std::vector<double> counts;
        // With an empty side there are no pairs and the result is an empty column. Without this
        // test an empty list against a single node would give n = 1 and an out-of-range read.
        if (!a.empty() && !b.empty()) {
            const std::size_t n = std::max(a.size(), b.size());
            counts.reserve(n);
            // Gives one count per pair, so parallel edges add up. For a = {0} and b = {1, 2}, with
            // two edges from 0 to 1 and none from 0 to 2, counts is {2, 0}.
            for (std::size_t i = 0; i < n; ++i)
                counts.push_back(static_cast<double>(
                    edges_between(g, a[a.size() == 1 ? 0 : i], b[b.size() == 1 ? 0 : i]).size()));
        }
        return column(counts);
    });
}

void builtin_findedge(inputs& in, outputs& out) {
    check_counts(in, out, 1, 3, 1, 2);
    const bool two = out.size() == 2;
    // Only the form with two node arguments makes sense with a single output; the other two forms
    // return end nodes, which need both columns.
    if (!two && in.size() != 3) fail("必须对此语法使用两个输出。");
    visit_graph(in[0], k_graph_only, [&](const auto& g) {
        // The meaning of the columns depends on the form: source and target nodes for one or two
        // inputs, edge number and pair number for three.
        std::vector<double> first, second;
        if (in.size() == 1) {
            for (long k = 0; k < g.edge_count(); ++k) {
                first.push_back(static_cast<double>(g.edge_source(k) + 1));
                second.push_back(static_cast<double>(g.edge_target(k) + 1));
            }
        } else if (in.size() == 2) {
            if (!is_real_numeric(in[1]->type())) fail("边索引必须为数值。");
            std::vector<long> indices;
            edge_ids_to_indices(g, in[1], indices);
            for (long k : indices) {
                const indexed_edge e = edge_by_index(g, k);
                first.push_back(static_cast<double>(e.source + 1));
                second.push_back(static_cast<double>(e.target + 1));
            }
        } else {
            if (!same_node_id_kind(*in[1], *in[2])) fail("节点 ID 必须均为数值或均为节点名称");
            // Tested before node_pairs, so an empty argument gives empty columns whatever the
            // length of the other. In builtin_edgecount an empty list against several nodes
            // reaches the length check and fails.
            if (!internal::is_empty(*in[1]) && !internal::is_empty(*in[2])) {
                const auto [a, b] = node_pairs(g, in[1], in[2]);
                const std::size_t n = std::max(a.size(), b.size());
                for (std::size_t p = 0; p < n; ++p) {
                    const auto found = edges_between(g, a[a.size() == 1 ? 0 : p], b[b.size() == 1 ? 0 : p]);
                    // A pair without an edge still gets a row, with 0 in both columns.
                    if (found.empty()) {
                        first.push_back(0);
                        second.push_back(0);
                    }
                    // Each parallel edge gets its own row, and p + 1 tells which pair it belongs
                    // to. If the first pair has edges 3 and 4 and the second has none, first is
                    // {4, 5, 0} and second is {1, 1, 0}.
                    for (long e : found) {
                        first.push_back(static_cast<double>(e + 1));
                        second.push_back(static_cast<double>(p + 1));
                    }
                }
            }
        }
        out[0] = column(first);
        if (two) out[1] = column(second);
    });
}

}  // namespace zelv::graphtheory
