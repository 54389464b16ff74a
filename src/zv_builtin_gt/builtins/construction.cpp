// graph and digraph: a graph from nothing, an adjacency matrix, source and target lists or an
// edge table, with node names, a node table or a node count.
#include <cmath>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/table.hpp>

#include "model/arguments.hpp"
#include "model/edge_order.hpp"
#include "model/endpoints.hpp"
#include "model/property_rows.hpp"
#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

namespace {

// Builds a graph or digraph from the inputs in one pass through a builder. The type and shape of
// the first input choose one of three forms: edge table, adjacency matrix or edge list. Each form
// records the node names or node table, creates the nodes, and then adds edges that refer to nodes
// by zero-based position, so nodes must exist first. A final step completes the lists of node and
// edge variables. Errors are thrown before the output is set.
[[noreturn]] void fail(const char* id) { throw std::invalid_argument(dgettext("zelv_builtin", id)); }

// Works for one build call: the names, node table and variable types gathered by one method are
// read by later ones, and create_nodes appends to node_types_, so it may run once per graph.
template <class Graph>
class builder {
public:
    explicit builder(Graph& g) : g_(g) {}

    void build(const inputs& in) {
        if (in.empty()) return finish();
        if (in[0]->type() == ZA_TABLE) {
            edge_table_form(in);
            return finish();
        }
        // A square matrix is read as an adjacency matrix, with the small sizes depending on what
        // follows: (1, 2) is an edge from node 1 to node 2, while a lone 3 is a 1x1 matrix, one
        // node with a self-loop of weight 3.
        const auto dims = internal::getDimVec(in[0]);
        if (is_double_or_single(*in[0]) && dims.size() == 2 && dims[0] == dims[1]) {
            // A scalar or an empty first input before a numeric one starts an edge list.
            if (in.size() >= 2 && dims[0] <= 1 && is_numeric_id(*in[1])) {
                edge_list_form(in);
            } else {
                adjacency_form(in);
            }
            return finish();
        }
        if (in.size() == 1) fail("数据类型无效。邻接矩阵必须为双精度值或单精度值的实数方阵。");
        // At least two inputs are present here, as the line above refuses a single one, so
        // edge_list_form can read in[1].
        edge_list_form(in);
        finish();
    }

private:
    // Every graph lists Name among its node variables and EndNodes and Weight among its edge
    // variables, in front where they were not given.
    void finish() {
        // This replaces the whole type list, so it must come before Name is added with its type.
        // edge_table_form has already set the list itself.
        if (!edge_table_) g_.node_var_types = node_types_;
        g_.add_node_variables(0, {"Name"}, {ZA_CELL});
        g_.add_edge_variables(0, {"EndNodes", "Weight"}, {ZA_CELL, ZA_DOUBLE});
    }

    // The node table's variables become the graph's node variables.
    void take_node_table(const value& t) {
        // Keeps the table for create_nodes, which reads its rows and records its variable types;
        // the names set here and those types follow the same column order.
        node_table_ = t;
        g_.node_var_names = t->payload<table>().col_names();
    }

    void take_names(const value& v) {
        names_ = name_texts(v);
        if (has_duplicate_names(names_)) fail("节点名称必须唯一。");
    }

    void adjacency_form(const inputs& in) {
        if (in.size() > 2) fail("输入参数过多。");
        if (in.size() == 2) {
            const value& x = in[1];
            if (x->type() == ZA_TABLE) take_node_table(x);
            else if (x->type() == ZA_STRING || x->is_cell_of_char_vector()) take_names(x);
            else fail("通过邻接矩阵构造图时，第二个参数只能指定为节点名称数组 nodenames 或节点信息表 NodeTable。");
        }
        g_.set_weighted(true);
        const matrix<double> a = as_doubles(in[0]);
        const long n = a.cols();
        // A node table must match the matrix size exactly, whereas a name list may be longer: with
        // 5 names and a 3x3 matrix, create_nodes(3) uses the first three.
        if (node_table_ && node_table_->payload<table>().rows() != n)
            fail("节点表中的行数必须与邻接矩阵的大小相匹配。");
        if (!node_table_ && !names_.empty() && static_cast<long>(names_.size()) < n)
            throw std::invalid_argument(string_format("指定的节点名称数不足。请至少指定 %d 个节点。", n));
        constexpr bool directed = std::is_same_v<Graph, DirectGraph>;
        // Rows then columns (for an undirected graph the upper triangle): the edge order.
        std::vector<long> u, v;
        std::vector<double> w;
        for (long i = 0; i < n; ++i) {
            // An undirected graph starts at the diagonal, so that a symmetric pair gives one edge.
            // For the matrix 0 2 / 2 0 it yields (0,1) with weight 2; a directed graph yields
            // (0,1) and (1,0).
            for (long j = directed ? 0 : i; j < n; ++j) {
                const double x = a(i, j);
                if constexpr (!directed) {
                    const double y = a(j, i);
                    // NaN is not zero and equals nothing.
                    if ((x != 0 || y != 0) && !(x == y)) fail("邻接矩阵必须是对称的。");
                }
                // Zero means no edge, so an edge of weight 0 cannot be given in this form. In a
                // directed graph a NaN entry does become an edge, since NaN != 0 holds.
                if (x != 0) {
                    u.push_back(i);
                    v.push_back(j);
                    w.push_back(x);
                }
            }
        }
        create_nodes(n);
        std::size_t k = 0;
        // The edges were gathered in edge order, so they are appended directly without
        // merge_edges; k steps through u, v and w together, one edge per call.
        g_.append_edges(u.size(), [&](EdgeProperties& p) {
            p.weight = w[k];
            const std::pair<long, long> ends{u[k], v[k]};
            ++k;
            return ends;
        });
    }

    // Nodes from the node table, the names or numbered 1, 2, ... up to count.
    void create_nodes(long count) {
        // With a node table, count is ignored and the number of rows decides. Without one, names_
        // must be empty or hold at least count names, as it is indexed up to count - 1; the
        // callers see to that.
        if (!node_table_) {
            g_.reserve_nodes(count);
            for (long j = 0; j < count; ++j)
                g_.add_node(names_.empty() ? std::to_string(j + 1) : names_[static_cast<std::size_t>(j)]);
            return;
        }
        const table& t = node_table_->payload<table>();
        const value name_var = t.column(std::string("Name"));
        std::vector<std::string> names;
        if (name_var) {
            if (name_var->type() != ZA_STRING && !name_var->is_cell_of_char_vector())
                fail("节点名称必须为字符串向量或字符向量元胞数组。");
            const auto dims = internal::getDimVec(name_var);
            if (dims.size() != 2 || dims[1] != 1) fail("节点表中的 Name 变量只能包含一列。");
            names = name_texts(name_var);
            if (has_duplicate_names(names)) fail("节点名称必须唯一。");
        }
        // Name is included here to keep the types in step with the variable names, though its
        // values go to add_node and not into the node's properties.
        for (long i = 0; i < t.cols(); ++i) node_types_.push_back(t.column(i)->type());
        const long rows = t.rows();
        g_.reserve_nodes(rows);
        for (long j = 0; j < rows; ++j) {
            const long v = g_.add_node(name_var ? names[static_cast<std::size_t>(j)] : std::to_string(j + 1));
            for (long i = 0; i < t.cols(); ++i) {
                const std::string& var = t.column_name(i);
                if (var != "Name") g_.node_props(v)[var] = variable_row(t.column(i), j);
            }
        }
    }

    void edge_list_form(const inputs& in) {
        const value& s = in[0];
        const value& t = in[1];
        if (!same_node_id_kind(*s, *t))
            fail("节点 ID 必须均为数值向量或均为节点名称 (指定为字符串向量、字符向量或字符向量元胞数组)。");
        matrix<double> weights(1, 1);
        weights.data()[0] = 1.0;
        long num = -1;
        if (in.size() >= 3) {
            if (!is_double_or_single(*in[2])) fail("图形边权重必须为双精度或单精度的实数非稀疏值。");
            matrix<double> w = as_doubles(in[2]);
            // Empty weights leave the graph unweighted with the default of 1, which lets a caller
            // skip them and still give a fourth input.
            if (w.size() > 0) {
                weights = std::move(w);
                g_.set_weighted(true);
            }
        }
        // The fourth input is a node table, names or a count, so these exclude one another; num
        // stays -1 when no count was given.
        if (in.size() == 4) {
            const value& x = in[3];
            if (x->type() == ZA_TABLE) take_node_table(x);
            else if (x->type() == ZA_STRING || x->is_cell_of_char_vector()) take_names(x);
            else num = node_count_argument(*x);
        }
        read_edge_list(s, t, weights, num);
    }

    static long node_count_argument(const za_obj& x) {
        double d = -1;
        try {
            d = x.as_double();
        } catch (const std::invalid_argument&) {
            fail("节点数必须为实型非负整数。");
        }
        // Infinity equals its own truncation, so it needs the separate finite test; 2.5 fails
        // because it truncates to 2. The range test below comes before the cast, as converting a
        // double too large for long is undefined.
        if (!std::isfinite(d) || d != std::trunc(d) || d < 0) fail("节点数必须为实型非负整数。");
        // Counts past 2^62 nodes cannot be held; the node reservation reports them.
        return d >= 4.611686018427388e18 ? (1L << 62) : static_cast<long>(d);
    }

    void read_edge_list(const value& s, const value& t, const matrix<double>& weights, long num) {
        const bool by_name = !is_numeric_id(*s);
        if (by_name && num >= 0) fail("在将边指定为节点名称时，不支持节点数作为参数。");
        long needed = -1;
        matrix<double> ids_s, ids_t;
        matrix<std::string> names_s, names_t;
        long ns = 0, nt = 0;
        // Names that make the nodes themselves, in order of first appearance: their positions
        // are the node positions.
        bool nodes_from_ends = false;
        std::vector<long> ps, pt;
        // Stored ends of the new edges; numeric ends of equal counts are made while checked.
        std::vector<node_id> a, b;
        bool converted = false;
        if (by_name) {
            names_s = as_names(s);
            names_t = as_names(t);
            std::vector<std::string> found;
            // With neither a node table nor names given, the ends supply the nodes. Their
            // positions are then collected in the same pass, which spares the lookups in
            // name_positions.
            nodes_from_ends = !node_table_ && names_.empty();
            collect_endpoint_names(names_s, names_t, needed, found, nodes_from_ends ? &ps : nullptr,
                                   nodes_from_ends ? &pt : nullptr);
            if (nodes_from_ends) names_ = std::move(found);
            ns = names_s.size();
            nt = names_t.size();
        } else {
            ids_s = as_doubles(s);
            ids_t = as_doubles(t);
            ns = ids_s.size();
            nt = ids_t.size();
            // Equal counts are checked and converted together. If convert_pairs returns false,
            // needed is unchanged and a and b may be partly filled; the ordinary check then goes
            // over the IDs again, and a and b are not used as they are.
            if (ns == nt) converted = convert_pairs(ids_s, ids_t, a, b, needed);
            if (!converted) check_numeric_endpoints(ids_s, ids_t, needed);
        }
        if (num >= 0 && num < needed)
            throw std::invalid_argument(string_format("指定的节点数太小。请至少指定 %d 个节点。", needed));
        // Stays -1 if nothing but the edges tells how many nodes there are.
        long count = num;
        if (node_table_) {
            const table& nt_table = node_table_->payload<table>();
            if (nt_table.rows() < needed)
                throw std::invalid_argument(string_format("节点表中的行数太小。请至少指定 %d 个节点。", needed));
            if (by_name && !nt_table.column(std::string("Name"))) fail("节点表必须包含 Name 变量。");
            count = nt_table.rows();
        } else if (!names_.empty()) {
            count = static_cast<long>(names_.size());
            if (count < needed)
                throw std::invalid_argument(string_format("指定的节点名称数不足。请至少指定 %d 个节点。", needed));
        }
        // The larger number wins: with IDs up to 5 and no count, max(5, -1) makes 5 nodes; with a
        // count of 8, nodes 6 to 8 have no edges.
        create_nodes(std::max(needed, count));
        // An empty side means no edges, but the nodes made above remain.
        if (ns == 0 || nt == 0) return;

        if (by_name && !nodes_from_ends) {
            // This must follow create_nodes, because the names are looked up in the graph; one
            // that is not there is an error.
            ps = name_positions(names_s);
            pt = name_positions(names_t);
        }
        const long n = pair_count(ns, nt);
        if (weights.size() != 1 && weights.size() != n) fail("权重必须具有与边列表相同数量的元素或者为标量。");
        // Node positions: 1-based IDs checked to be whole and from 1 on, or the names' positions.
        auto source = [&](long k) {
            const long i = ns == 1 ? 0 : k;
            return by_name ? ps[static_cast<std::size_t>(i)] : static_cast<long>(ids_s.data()[i]) - 1;
        };
        auto target = [&](long k) {
            const long i = nt == 1 ? 0 : k;
            return by_name ? pt[static_cast<std::size_t>(i)] : static_cast<long>(ids_t.data()[i]) - 1;
        };
        // A finished conversion implies ns == nt, so a and b already hold all the pairs. Otherwise
        // source and target repeat an end given once: source 1 with targets 2 and 3 gives (0,1)
        // and (0,2).
        if (!converted) {
            a.resize(static_cast<std::size_t>(n));
            b.resize(static_cast<std::size_t>(n));
            for (long k = 0; k < n; ++k)
                std::tie(a[static_cast<std::size_t>(k)], b[static_cast<std::size_t>(k)]) =
                    stored_ends<Graph>(source(k), target(k));
        }
        // The null graph means there are no earlier edges to merge with, and this form has no edge
        // properties to copy.
        merge_edges(g_, static_cast<const Graph*>(nullptr), a, b, weights, no_new_rows{});
    }

    // The stored ends of the edges (x[k], y[k]) in one pass, largest raised to the largest ID;
    // false, with nothing raised, at the first ID that is no valid node ID.
    static bool convert_pairs(const matrix<double>& xs, const matrix<double>& ys, std::vector<node_id>& a,
                              std::vector<node_id>& b, long& largest) {
        const std::size_t n = static_cast<std::size_t>(xs.size());
        const double* x = xs.data();
        const double* y = ys.data();
        a.resize(n);
        b.resize(n);
        // Kept apart from largest so that an early return leaves the caller's value alone. The
        // pair (1, 3) raises top to 3 and is stored from positions 0 and 2.
        long top = largest;
        for (std::size_t k = 0; k < n; ++k) {
            // Both values are tested before the cast to long, which would be undefined for NaN or
            // a value out of range.
            if (!is_valid_new_node_id(x[k]) || !is_valid_new_node_id(y[k])) return false;
            const long u = static_cast<long>(x[k]), v = static_cast<long>(y[k]);
            top = std::max(top, std::max(u, v));
            const auto ends = stored_ends<Graph>(u - 1, v - 1);
            a[k] = static_cast<node_id>(ends.first);
            b[k] = static_cast<node_id>(ends.second);
        }
        largest = top;
        return true;
    }

    std::vector<long> name_positions(const matrix<std::string>& names) const {
        std::vector<long> out(static_cast<std::size_t>(names.size()));
        for (long i = 0; i < names.size(); ++i) {
            const long v = g_.find_name(names.data()[i]);
            if (v < 0) fail("边列表包含节点名称参数中不存在的名称。");
            out[static_cast<std::size_t>(i)] = v;
        }
        return out;
    }

    void edge_table_form(const inputs& in) {
        edge_table_ = true;
        const table& t = in[0]->payload<table>();
        if (t.cols() < 1 || t.column_name(0) != "EndNodes") fail("EdgeTable 中的第一个变量必须为 EndNodes。");
        const value end_nodes = t.column(0);
        const auto dims = internal::getDimVec(end_nodes);
        const bool numeric = is_numeric_id(*end_nodes);
        const bool by_name = end_nodes->type() == ZA_STRING || end_nodes->is_cell_of_char_vector();
        if ((!numeric && !by_name) || dims.size() != 2 || dims[1] != 2)
            fail("表中的第一个变量必须是 2 列数值数组或节点名称的 2 列数组(元胞或字符串)。");
        const bool with_node_table = in.size() == 2;
        if (with_node_table) {
            if (in[1]->type() != ZA_TABLE) fail("输入为 table 时，第二个参数只能是 NodeTable。");
            take_node_table(in[1]);
            // The 0 has no effect, since the node table's rows set the number of nodes. Whether
            // the edges fit those nodes is tested in read_edge_table.
            create_nodes(0);
        }
        matrix<double> ids;
        matrix<std::string> names;
        if (numeric) {
            ids = as_doubles(end_nodes);
            // Starting at 0 makes a table without rows produce a graph without nodes.
            long largest = 0;
            for (long i = 0; i < ids.size(); ++i) {
                if (!is_valid_new_node_id(ids.data()[i])) fail("源节点和目标节点必须为由正整数节点索引组成的数值数组。");
                largest = std::max(largest, static_cast<long>(ids.data()[i]));
            }
            if (!with_node_table) create_nodes(largest);
        } else {
            names = as_names(end_nodes);
            // Row by row, the source before the target.
            const long rows = names.rows();
            if (!with_node_table) {
                for (long r = 0; r < rows; ++r)
                    for (long c = 0; c < 2; ++c) {
                        const std::string& name = names.data()[r + c * rows];
                        // The lookup sees names added moments ago, so a repeated name makes one
                        // node: rows (B,A) and (A,C) give B, A, C.
                        if (g_.find_name(name) < 0) g_.add_node(name);
                    }
            }
        }
        std::vector<std::int32_t> types;
        for (long i = 0; i < t.cols(); ++i) {
            const std::string& name = t.column_name(i);
            // EndNodes and Weight get fixed types whatever the table holds, so numeric ends are
            // still listed as a cell and single weights as double. Other variables keep their own
            // type.
            types.push_back(name == "EndNodes" ? ZA_CELL : name == "Weight" ? ZA_DOUBLE : t.column(i)->type());
        }
        g_.edge_var_names = t.col_names();
        g_.edge_var_types = types;
        // Set here because finish leaves the list alone for edge tables; create_nodes has filled
        // node_types_ by now if there is a node table.
        g_.node_var_types = node_types_;
        read_edge_table(t, ids, names, numeric);
    }

    void read_edge_table(const table& t, const matrix<double>& ids, const matrix<std::string>& names, bool numeric) {
        matrix<double> weights(1, 1);
        weights.data()[0] = 1.0;
        if (const value w = t.column(std::string("Weight"))) {
            if (!is_double_or_single(*w)) fail("图形边权重必须为双精度或单精度的实数非稀疏值。");
            const auto dims = internal::getDimVec(w);
            if (dims.size() != 2 || dims[1] != 1) fail("权重必须为所含条目数与图形中边数相等的列向量。");
            weights = as_doubles(w);
            g_.set_weighted(true);
        }
        const long n = t.rows();
        const long nodes = g_.node_count();
        std::vector<node_id> a(static_cast<std::size_t>(n)), b(static_cast<std::size_t>(n));
        for (long k = 0; k < n; ++k) {
            long u = 0, v = 0;
            if (numeric) {
                // IDs are one-based and stored column after column, so with n = 3 row 0 takes its
                // source from entry 0 and its target from entry 3.
                u = static_cast<long>(ids.data()[k]) - 1;
                v = static_cast<long>(ids.data()[k + n]) - 1;
            } else {
                u = g_.find_name(names.data()[k]);
                v = g_.find_name(names.data()[k + n]);
            }
            // A name that was not found gives a negative position, and an ID beyond the node table
            // one that is too large: with 3 nodes, ID 4 becomes position 3 and is refused.
            if (u < 0 || v < 0 || u >= nodes || v >= nodes) fail("边列表包含节点列表中不存在的节点。");
            std::tie(a[static_cast<std::size_t>(k)], b[static_cast<std::size_t>(k)]) = stored_ends<Graph>(u, v);
        }
        // k is the row in t, so each new edge takes the properties of its own row.
        merge_edges(g_, static_cast<const Graph*>(nullptr), a, b, weights,
                    [&](long k, EdgeProperties& p) { copy_edge_table_row(p.props, t, k); });
    }

    Graph& g_;
    // Holds the node table for as long as the builder needs it; empty when none was given.
    value node_table_;
    // Given names, or those found in the edge list; create_nodes uses them when there is no node
    // table.
    std::vector<std::string> names_;
    std::vector<std::int32_t> node_types_;
    bool edge_table_ = false;
};

template <class Graph>
void construct(inputs& in, outputs& out) {
    // The counts are checked before any work, so the builder sees four inputs at most and out[0]
    // exists.
    if (in.size() > 4) count_error("输入参数过多。");
    if (out.empty()) count_error("输出参数过少。");
    if (out.size() > 1) count_error("输出参数过多。");
    auto g = new_graph<Graph>();
    builder<Graph>(*g).build(in);
    out[0] = graph_value(std::move(g));
}

}  // namespace

// The template argument decides direction at compile time: here the matrix must be symmetric and
// its upper triangle is read, while digraph reads the whole matrix.
void builtin_graph(inputs& in, outputs& out) { construct<UndirectGraph>(in, out); }
void builtin_digraph(inputs& in, outputs& out) { construct<DirectGraph>(in, out); }

}  // namespace zelv::graphtheory
