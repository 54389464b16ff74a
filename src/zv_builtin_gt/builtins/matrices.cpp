// adjacency, incidence and laplacian: sparse matrices of a graph, each made from the sorted edge
// list in one pass straight into compressed columns.
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/sparse_overwrite.hpp>

#include "model/arguments.hpp"
#include "model/graph_model.hpp"
#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

namespace {

constexpr const char* k_graph_only = "只支持输入 Graph 对象。";

[[noreturn]] void fail(const char* id) { throw std::invalid_argument(dgettext("zelv_builtin", id)); }

// A sparse double value of the given column counts: fill(jc, ir, pr) writes the column starts
// jc[0..cols] and every entry.
template <class Fill>
std::shared_ptr<za_obj> sparse_value(long rows, long cols, long nnz, Fill&& fill) {
    std::unique_ptr<sparse_matrix<double>> owned;
    {
        internal::sparse_columns_for_overwrite unwritten;
        owned.reset(new sparse_matrix<double>(rows, cols, nnz));
    }
    long* jc = owned->jc();
    fill(jc, owned->ir(), owned->pr());
    long* jce = owned->jce();
    for (long j = 0; j < cols; ++j) jce[j] = jc[j + 1];
    return std::make_shared<za_obj>(static_cast<int>(ZA_SPARSE_DOUBLE), owned.release());
}

// Column j of an unweighted adjacency matrix comes from one list of node j: its in-edge list
// (directed) or its incidence list. Both hold their edges in edge order, so the other ends come in
// ascending order, parallel edges (and an undirected self-loop's two entries) next to each
// other.
template <class Graph>
incidence_list column_list(const Graph& g, long j) {
    const auto v = static_cast<std::size_t>(j);
    if constexpr (std::is_same_v<Graph, DirectGraph>) return g.storage().in_list(v);
    else return g.storage().out_list(v);
}

// The matrix of ones at each joined pair, column j from node j's list, repeats once.
template <class Graph>
std::shared_ptr<za_obj> adjacency_of(const Graph& g) {
    const long n = g.node_count();
    auto column = [&](long j, auto&& put) {
        long previous = -1;
        for (const auto& entry : column_list(g, j)) {
            const auto other = static_cast<long>(entry.other);
            if (other != previous) put(other);
            previous = other;
        }
    };
    long nnz = 0;
    for (long j = 0; j < n; ++j) column(j, [&](long) { ++nnz; });
    return sparse_value(n, n, nnz, [&](long* jc, long* ir, double* pr) {
        long at = 0;
        for (long j = 0; j < n; ++j) {
            jc[j] = at;
            column(j, [&](long row) {
                ir[at] = row;
                pr[at++] = 1.0;
            });
        }
        jc[n] = at;
    });
}

// Parallel edges stand next to each other in edge order.
template <class Graph>
bool same_as_previous(const Graph& g, long k) {
    return k > 0 && g.edge_source(k) == g.edge_source(k - 1) && g.edge_target(k) == g.edge_target(k - 1);
}

// The matrix of the edges' values value(k) of a graph without parallel edges, from the sorted
// edge list: reading the edges in order, every column receives its rows in ascending order, so
// a counting pass and a filling pass make the compressed columns.
template <class Graph, class Value>
std::shared_ptr<za_obj> weighted_adjacency(const Graph& g, Value&& value) {
    constexpr bool directed = std::is_same_v<Graph, DirectGraph>;
    const long n = g.node_count();
    const long m = g.edge_count();
    std::vector<long> start(static_cast<std::size_t>(n) + 1, 0);
    for (long k = 0; k < m; ++k) {
        if (same_as_previous(g, k)) fail("只有简单图才支持加权邻接矩阵。");
        if (value(k) == 0) continue;
        const long s = g.edge_source(k), t = g.edge_target(k);
        ++start[static_cast<std::size_t>(t) + 1];
        if (!directed && s != t) ++start[static_cast<std::size_t>(s) + 1];
    }
    for (long j = 0; j < n; ++j) start[static_cast<std::size_t>(j) + 1] += start[static_cast<std::size_t>(j)];
    const long nnz = start[static_cast<std::size_t>(n)];
    return sparse_value(n, n, nnz, [&](long* jc, long* ir, double* pr) {
        std::copy(start.begin(), start.end(), jc);
        for (long k = 0; k < m; ++k) {
            const double x = value(k);
            if (x == 0) continue;
            const long s = g.edge_source(k), t = g.edge_target(k);
            long at = start[static_cast<std::size_t>(t)]++;
            ir[at] = s;
            pr[at] = x;
            if (!directed && s != t) {
                at = start[static_cast<std::size_t>(s)]++;
                ir[at] = t;
                pr[at] = x;
            }
        }
    });
}

template <class Graph>
std::shared_ptr<za_obj> adjacency_matrix(const Graph& g, const inputs& in) {
    if (in.size() == 1) return adjacency_of(g);
    const za_obj& x = *in[1];
    const char* m1 = "第二个输入必须为 'weighted' 或长度等于边数的双精度或逻辑边权重向量。";
    bool text = false;
    switch (x.type()) {
    case ZA_STRING:
        if (element_count(in[1]) != 1) fail(m1);
        text = true;
        break;
    case ZA_CHAR: {
        const auto dims = internal::getDimVec(in[1]);
        if (element_count(in[1]) != 0 && (dims.size() != 2 || dims[0] != 1)) fail(m1);
        text = true;
        break;
    }
    case ZA_DOUBLE:
    case ZA_SINGLE:
    case ZA_LOGICAL: break;
    default: fail(m1);
    }
    matrix<double> weights;
    if (text) {
        if (x.as_string() != "weighted") fail("第二个输入必须为 'weighted' 或长度等于边数的双精度边权重向量。");
    } else {
        weights = as_doubles(in[1]);
        if (weights.size() != g.edge_count()) fail("边权重必须为长度等于边数的双精度或逻辑向量。");
    }
    if (text) return weighted_adjacency(g, [&](long k) { return g.edge(k).weight; });
    const double* w = weights.data();
    return weighted_adjacency(g, [w](long k) { return w[k]; });
}

// Column k holds edge k: -1 at its source (undirected: its smaller end, stored first) and +1 at
// its target.
template <class Graph>
std::shared_ptr<za_obj> incidence_matrix(const Graph& g) {
    const long n = g.node_count();
    const long m = g.edge_count();
    // A self-loop found while the columns are written drops the unfinished matrix.
    return sparse_value(n, m, 2 * m, [&](long* jc, long* ir, double* pr) {
        for (long k = 0; k < m; ++k) {
            const long s = g.edge_source(k), t = g.edge_target(k);
            if (s == t) fail("没有为具有自环的图定义图的关联矩阵。");
            jc[k] = 2 * k;
            const bool ascending = s < t;
            ir[2 * k] = ascending ? s : t;
            pr[2 * k] = ascending ? -1.0 : 1.0;
            ir[2 * k + 1] = ascending ? t : s;
            pr[2 * k + 1] = ascending ? 1.0 : -1.0;
        }
        jc[m] = 2 * m;
    });
}

// Degrees on the diagonal, -1 for each edge, column by column from the incidence lists: a
// node's list holds its edges in edge order, so the other ends come in ascending order (a
// self-loop as the node itself, parallel edges as repeats).
std::shared_ptr<za_obj> laplacian_matrix(const UndirectGraph& g) {
    const long n = g.node_count();
    const auto& storage = g.storage();
    long nnz = 0;
    for (long j = 0; j < n; ++j) {
        const auto d = static_cast<long>(storage.out_list(static_cast<std::size_t>(j)).size());
        nnz += d + (d > 0);
    }
    // A self-loop or a parallel edge found while the columns are written drops the unfinished
    // matrix.
    return sparse_value(n, n, nnz, [&](long* jc, long* ir, double* pr) {
        long at = 0;
        for (long j = 0; j < n; ++j) {
            jc[j] = at;
            const incidence_list list = storage.out_list(static_cast<std::size_t>(j));
            const auto degree = static_cast<double>(list.size());
            bool diagonal = list.empty();
            long previous = -1;
            for (const auto& entry : list) {
                const auto other = static_cast<long>(entry.other);
                if (other == j || other == previous) fail("图不能具有自环或重边。");
                previous = other;
                if (!diagonal && other > j) {
                    ir[at] = j;
                    pr[at++] = degree;
                    diagonal = true;
                }
                ir[at] = other;
                pr[at++] = -1.0;
            }
            if (!diagonal) {
                ir[at] = j;
                pr[at++] = degree;
            }
        }
        jc[n] = at;
    });
}

}  // namespace

void builtin_adjacency(inputs& in, outputs& out) {
    check_counts(in, out, 1, 2);
    out[0] = visit_graph(in[0], k_graph_only, [&](const auto& g) { return adjacency_matrix(g, in); });
}

void builtin_incidence(inputs& in, outputs& out) {
    check_counts(in, out, 1, 1);
    out[0] = visit_graph(in[0], k_graph_only, [&](const auto& g) { return incidence_matrix(g); });
}

void builtin_laplacian(inputs& in, outputs& out) {
    check_counts(in, out, 1, 1);
    const GraphBase* g = graph_in(*in[0]);
    if (!g) fail(k_graph_only);
    if (g->is_directed()) fail("输入图形必须为无向图。");
    out[0] = laplacian_matrix(static_cast<const UndirectGraph&>(*g));
}

}  // namespace zelv::graphtheory
