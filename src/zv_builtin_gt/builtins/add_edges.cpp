// addedge: a copy of a graph with new edges merged into its edge order and the nodes they name
// created.
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/table.hpp>

#include "model/arguments.hpp"
#include "model/edge_order.hpp"
#include "model/endpoints.hpp"
#include "model/property_rows.hpp"
#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

namespace {

// Copies a graph's schema and nodes, then fills the copy with the old edges and the new ones. An
// adder checks the new ends, weights and properties against the input graph, creates the missing
// nodes in the copy, and hands the new edges to merge_edges along with the input graph, which
// supplies the old ones. Two inputs take the edge table path, three or four the path of separate
// ends. A failed check throws before the copy becomes the output, and the input graph is not
// changed.
[[noreturn]] void fail(const char* id) { throw std::invalid_argument(dgettext("zelv_builtin", id)); }

// Holds the state of one call: weights_ and property_table_ are set while the inputs are checked
// and read by merge at the end, so an adder serves a single by_end_nodes or from_table call.
template <class Graph>
class edge_adder {
public:
    edge_adder(const Graph& g, Graph& h) : g_(g), h_(h) {
        weights_ = matrix<double>(1, 1);
        weights_.data()[0] = 1.0;
    }

    void by_end_nodes(const inputs& in) {
        const value& s = in[1];
        const value& t = in[2];
        if (!same_node_id_kind(*s, *t))
            fail("节点 ID 必须均为数值向量或均为节点名称 (指定为字符串数组或字符向量元胞数组)。");
        const bool by_name = !is_numeric_id(*s);
        matrix<double> ids_s, ids_t;
        matrix<std::string> names_s, names_t;
        std::vector<std::string> distinct;
        long largest = -1, ns = 0, nt = 0;
        if (by_name) {
            names_s = as_names(s);
            names_t = as_names(t);
            long count = 0;
            collect_endpoint_names(names_s, names_t, count, distinct);
            ns = names_s.size();
            nt = names_t.size();
        } else {
            ids_s = as_doubles(s);
            ids_t = as_doubles(t);
            check_numeric_endpoints(ids_s, ids_t, largest);
            ns = ids_s.size();
            nt = ids_t.size();
        }
        const long n = pair_count(ns, nt);
        // A fourth input that is a table brings properties while s and t bring the ends, so an
        // EndNodes variable would define them twice.
        if (in.size() == 4 && in[3]->type() == ZA_TABLE) {
            const table& props = in[3]->payload<table>();
            if (props.column(std::string("EndNodes")))
                fail("EndNodes 的定义重复。请使用两个输入或从 EdgeTable 中删除变量 EndNodes。");
            if (props.rows() != n) fail("要为新添加边赋予 EdgeTable 中属性，行数必须与 s，t 指定边数相同。");
            if (props.column(std::string("Weight"))) table_weights(props);
            else if (g_.is_weighted()) fail("向加权图形中添加边时必须指定权重。");
            if (!edge_table_matches_graph(props, g_)) fail("EdgeTable 中的表变量名称、顺序和大小必须与图匹配。");
            property_table_ = &props;
        } else if (in.size() == 4) {
            if (!is_double_or_single(*in[3])) fail("数据类型无效。权重必须为双精度或单精度值。");
            if (!g_.is_weighted()) fail("无法向未加权的图形中添加加权的边。");
            weights_ = as_doubles(in[3]);
            if (weights_.size() != n && weights_.size() != 1)
                fail("Weights 参数必须具有对应于每个指定边的元素，或者可以为标量。");
        } else if (g_.is_weighted()) {
            fail("向加权图形中添加边时必须指定权重。");
        }

        // Nodes come after the checks on weights and properties but before the positions, because
        // positions looks the names up in h_.
        if (by_name) {
            for (const std::string& name : distinct)
                if (h_.find_name(name) < 0) h_.add_node(name);
        } else {
            create_numbered_nodes(largest);
        }
        std::vector<long> ps, pt;
        if (ns > 0 && nt > 0) {
            ps = by_name ? positions(names_s) : id_positions(ids_s);
            pt = by_name ? positions(names_t) : id_positions(ids_t);
        }
        std::vector<node_id> a, b;
        if (!ps.empty() && !pt.empty()) {
            a.resize(static_cast<std::size_t>(n));
            b.resize(static_cast<std::size_t>(n));
            // An end given once serves all n edges. With s at position 0 and t at 1, 2 and 3, the
            // pairs are (0,1), (0,2) and (0,3) before stored_ends puts them in stored form.
            for (long k = 0; k < n; ++k)
                std::tie(a[static_cast<std::size_t>(k)], b[static_cast<std::size_t>(k)]) = stored_ends<Graph>(
                    ps[static_cast<std::size_t>(ns == 1 ? 0 : k)], pt[static_cast<std::size_t>(nt == 1 ? 0 : k)]);
        }
        merge(a, b, false);
    }

    void from_table(const inputs& in) {
        if (in[1]->type() != ZA_TABLE) fail("输入两个参数时，第二个参数必须为指示边信息的 EdgeTable。");
        const table& t = in[1]->payload<table>();
        if (!t.column(std::string("EndNodes")) || t.column_name(0) != "EndNodes")
            fail("表中的第一个变量必须为 EndNodes。");
        const value end_nodes = t.column(0);
        const auto dims = internal::getDimVec(end_nodes);
        const bool numeric = is_numeric_id(*end_nodes);
        if ((!numeric && end_nodes->type() != ZA_STRING && !end_nodes->is_cell_of_char_vector()) ||
            dims.size() != 2 || dims[1] != 2)
            fail("表中的第一个变量必须是 2 列数值数组或节点名称的 2 列数组(元胞或字符串)。");
        if (t.column(std::string("Weight"))) table_weights(t);
        else if (g_.is_weighted()) fail("向加权图形中添加边时必须指定权重。");
        if (!edge_table_matches_graph(t, g_)) fail("EdgeTable 中的表变量名称、顺序和大小必须与图匹配。");
        property_table_ = &t;

        const long n = t.rows();
        std::vector<node_id> a(static_cast<std::size_t>(n)), b(static_cast<std::size_t>(n));
        if (numeric) {
            const matrix<double> ids = as_doubles(end_nodes);
            long largest = -1;
            check_numeric_node_ids(ids, largest);
            create_numbered_nodes(largest);
            const std::vector<long> p = id_positions(ids);
            // The two columns lie one after the other, so row k has its source at k and its target
            // at k + n. Rows (1,2), (2,3), (3,4) are held as 1 2 3 2 3 4, and k = 1 reads entries
            // 1 and 4, the IDs 2 and 3.
            for (long k = 0; k < n; ++k)
                std::tie(a[static_cast<std::size_t>(k)], b[static_cast<std::size_t>(k)]) =
                    stored_ends<Graph>(p[static_cast<std::size_t>(k)], p[static_cast<std::size_t>(k + n)]);
        } else {
            const matrix<std::string> names = as_names(end_nodes);
            // Row by row, the source before the target.
            for (long k = 0; k < n; ++k)
                for (long c = 0; c < 2; ++c)
                    if (h_.find_name(names.data()[k + c * n]) < 0) h_.add_node(names.data()[k + c * n]);
            for (long k = 0; k < n; ++k)
                std::tie(a[static_cast<std::size_t>(k)], b[static_cast<std::size_t>(k)]) =
                    stored_ends<Graph>(h_.find_name(names.data()[k]), h_.find_name(names.data()[k + n]));
        }
        merge(a, b, true);
    }

private:
    // The Weight variable of a table of new edges.
    void table_weights(const table& t) {
        const value w = t.column(std::string("Weight"));
        if (!is_double_or_single(*w)) fail("图形边权重必须为双精度或单精度的实数非稀疏值。");
        const auto dims = internal::getDimVec(w);
        if (dims.size() != 2 || dims[1] != 1) fail("表变量 Weight 只能为列向量。");
        if (!g_.is_weighted()) fail("无法向未加权的图形中添加加权的边。");
        weights_ = as_doubles(w);
    }

    // Nodes up to the ID largest, named "Node" and their ID.
    void create_numbered_nodes(long largest) {
        // i is a zero-based position, one below the ID. With 3 nodes and largest 5 the loop takes
        // 3 and 4, adding IDs 4 and 5; if largest is no more than k it adds nothing.
        const long k = h_.node_count();
        h_.reserve_nodes(largest - k);
        for (long i = k; i < largest; ++i) h_.add_node(make_default_node_name(h_, i));
    }

    std::vector<long> positions(const matrix<std::string>& names) const {
        std::vector<long> out(static_cast<std::size_t>(names.size()));
        for (long i = 0; i < names.size(); ++i) out[static_cast<std::size_t>(i)] = h_.find_name(names.data()[i]);
        return out;
    }

    // edge_table tells two layouts apart: a full edge table starts with EndNodes, a property table
    // has no such variable. k is the new edge's row in the table.
    void merge(const std::vector<node_id>& a, const std::vector<node_id>& b, bool edge_table) {
        merge_edges(h_, &g_, a, b, weights_, [&](long k, EdgeProperties& p) {
            if (!property_table_) return;
            if (edge_table) copy_edge_table_row(p.props, *property_table_, k);
            else copy_property_table_row(p.props, *property_table_, k);
        });
    }

    const Graph& g_;
    Graph& h_;
    // A single 1 unless the inputs give weights; a weighted graph demands them on both paths.
    matrix<double> weights_;
    // Points into a table owned by the inputs, which must outlive merge; null when the new edges
    // bring no table.
    const table* property_table_ = nullptr;
};

template <class Graph>
std::shared_ptr<za_obj> add_edges(const Graph& g, const inputs& in) {
    auto h = new_graph<Graph>();
    h->copy_schema(g);
    h->copy_nodes(g);
    edge_adder<Graph> adder(g, *h);
    if (in.size() == 2) adder.from_table(in);
    else adder.by_end_nodes(in);
    return graph_value(std::move(h));
}

}  // namespace

void builtin_addedge(inputs& in, outputs& out) {
    check_counts(in, out, 2, 4);
    out[0] = visit_graph(in[0], "只支持输入 Graph 对象。", [&](const auto& g) { return add_edges(g, in); });
}

}  // namespace zelv::graphtheory
