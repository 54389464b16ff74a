// addnode: a copy of a graph with new nodes at the end, by count, by name or from a node table.
#include <algorithm>
#include <unordered_set>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/table.hpp>

#include "model/property_rows.hpp"
#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

namespace {

// Appends nodes to a full copy of a graph, edges included, since new nodes at the end leave the
// old positions as they are. The type of the second input picks the way: a table, a real number as
// a count, or names for the rest. The three ways share one pattern: check the whole input, reserve
// room, then add the nodes one by one. A failed check throws before the copy is returned.
[[noreturn]] void fail(const char* id) { throw std::invalid_argument(dgettext("zelv_builtin", id)); }

std::vector<std::string> new_names(const value& v) {
    try {
        return name_texts(v);
    } catch (const std::invalid_argument&) {
        fail("节点名称必须为字符串向量或字符向量元胞数组。");
    }
}

// Given names may repeat neither a node's name nor one another.
template <class Graph>
void check_unique(const Graph& h, const std::vector<std::string>& names) {
    // The views point into names, which must stay unchanged while seen is in use. The check has to
    // run before the names are added, or find_name would meet them in h.
    std::unordered_set<std::string_view> seen;
    seen.reserve(names.size());
    for (const auto& name : names)
        if (h.find_name(name) >= 0 || !seen.insert(name).second) fail("节点名称必须唯一。");
}

template <class Graph>
void add_count(Graph& h, const za_obj& count) {
    long n = -1;
    try {
        n = count.as_int();
    } catch (const std::invalid_argument&) {
        fail("要添加的节点数必须为实型非负整数。");
    }
    if (n < 0) fail("要添加的节点数必须为实型非负整数。");
    // k is read before the loop because the node count grows inside it: with 3 nodes and n = 2 the
    // names are made for positions 3 and 4.
    const long k = h.node_count();
    h.reserve_nodes(n);
    for (long i = 0; i < n; ++i) h.add_node(make_default_node_name(h, k + i));
}

template <class Graph>
void add_named(Graph& h, const value& names_value) {
    const std::vector<std::string> names = new_names(names_value);
    check_unique(h, names);
    h.reserve_nodes(static_cast<long>(names.size()));
    for (const auto& name : names) h.add_node(name);
}

template <class Graph>
void add_from_table(Graph& h, const table& t) {
    const value name_var = t.column(std::string("Name"));
    const auto& vars = h.node_var_names;
    // A table may leave out Name, which then counts as one missing variable. For a graph with Name
    // and Age, a table of Age alone gives 1 + 1 = 2 and passes.
    if (t.cols() + (name_var ? 0 : 1) != static_cast<long>(vars.size()))
        fail("所有垂直串联的表必须具有相同的变量名称。");
    // For each table column, its place among the graph's variables, so the column order may
    // differ; Name keeps -1 and is skipped below.
    std::vector<long> slots(static_cast<std::size_t>(t.cols()), -1);
    for (long i = 0; i < t.cols(); ++i) {
        if (t.column_name(i) == "Name") continue;
        const auto at = std::find(vars.begin(), vars.end(), t.column_name(i));
        if (at == vars.end()) fail("所有垂直串联的表必须具有相同的变量名称。");
        slots[static_cast<std::size_t>(i)] = at - vars.begin();
    }
    const long rows = t.rows();
    const long k = h.node_count();
    std::vector<std::string> names;
    if (name_var) {
        names = new_names(name_var);
        check_unique(h, names);
        // A Name variable without columns names no row.
        if (static_cast<long>(names.size()) < rows) fail("节点表中的 Name 变量只能包含一列。");
    } else {
        for (long j = 0; j < rows; ++j) names.push_back(make_default_node_name(h, k + j));
    }
    // Each variable keeps the type recorded for it and the row size of the nodes that hold it.
    for (long i = 0; i < t.cols(); ++i) {
        const long slot = slots[static_cast<std::size_t>(i)];
        if (slot < 0) continue;
        const value column = t.column(i);
        if (column->type() != h.node_var_types[static_cast<std::size_t>(slot)]) fail("节点表属性值类型必须相同。");
        // The first old node holding the variable sets the row size. A 4x3 column becomes 1x3 for
        // the comparison, so the held value must be 1x3. If no node holds the variable, any row
        // size is accepted.
        const za_obj* held = nullptr;
        for (long v = 0; v < k && !held; ++v) {
            const auto& props = h.node_props(v);
            if (auto it = props.find(vars[static_cast<std::size_t>(slot)]); it != props.end()) held = it->second.get();
        }
        if (!held) continue;
        std::vector<long> dims = internal::getDimVec(column);
        dims[0] = 1;
        // The empty owner makes a value that refers to held without owning it; the node's
        // properties keep it alive.
        if (internal::getDimVec(value(value(), held)) != dims) fail("节点表属性值大小必须相同。");
    }
    h.reserve_nodes(rows);
    for (long r = 0; r < rows; ++r) {
        const long v = h.add_node(names[static_cast<std::size_t>(r)]);
        for (long i = 0; i < t.cols(); ++i)
            if (slots[static_cast<std::size_t>(i)] >= 0) h.node_props(v)[t.column_name(i)] = variable_row(t.column(i), r);
    }
}

template <class Graph>
std::shared_ptr<za_obj> add_nodes(const Graph& g, const value& what) {
    auto h = std::make_unique<Graph>(g);
    if (what->type() == ZA_TABLE) add_from_table(*h, what->payload<table>());
    else if (is_real_numeric(what->type())) add_count(*h, *what);
    else add_named(*h, what);
    return graph_value(std::move(h));
}

}  // namespace

void builtin_addnode(inputs& in, outputs& out) {
    check_counts(in, out, 2, 2);
    out[0] = visit_graph(in[0], "只支持输入 Graph 对象。", [&](const auto& g) { return add_nodes(g, in[1]); });
}

}  // namespace zelv::graphtheory
