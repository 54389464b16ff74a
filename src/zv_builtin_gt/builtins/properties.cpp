// setedgeprop and setnodeprop: a copy of a graph with rows of edge or node variables set, the
// weights of edges or the names of nodes changed. Every pair is checked before anything is
// stored.
#include <zelvara/zv_builtin_base/shape.hpp>

#include "model/arguments.hpp"
#include "model/graph_model.hpp"
#include "model/node_lookup.hpp"
#include "model/property_rows.hpp"
#include "model/rebuild.hpp"
#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

namespace {

// The message text itself is the translation key. Since this never returns, a function such as
// edge_pairs_start can end on it without a return value.
[[noreturn]] void fail(const char* id) { throw std::invalid_argument(dgettext("zelv_builtin", id)); }

// The property name of a pair: a string scalar or a char row (the empty char array as well).
std::string property_name(const value& v) {
    const auto dims = internal::getDimVec(v);
    const bool text = (v->type() == ZA_STRING && element_count(v) == 1) ||
                      (v->type() == ZA_CHAR && (element_count(v) == 0 || (dims.size() == 2 && dims[0] == 1)));
    if (!text) fail("指定的属性名和属性值应以键值对形式输入。");
    // An empty char array gives the empty name directly, without going through as_string.
    return element_count(v) == 0 && v->type() == ZA_CHAR ? std::string() : v->as_string();
}

// A row of a variable already held: the type and the size of one row must stay.
bool same_row_shape(const za_obj& stored, const value& stored_ptr, int type, const std::vector<long>& dims) {
    if (stored.type() != type) return false;
    std::vector<long> have = internal::getDimVec(stored_ptr);
    if (have.empty() || have.size() != dims.size()) return false;
    for (std::size_t i = 1; i < dims.size(); ++i)
        if (have[i] != dims[i]) return false;
    return have[0] == 1;
}

// One pair after its checks.
struct property_pair {
    std::string name;
    value values;
    // The first dimension of values. One row is shared by all selected items.
    long rows;
};

// The pairs from first on, checked against a graph holding the variable rows rows_of(i, name)
// (null where none) of items 0 .. count-1, selected of them chosen; names and types are the
// graph's variables with their recorded types.
template <class RowsOf, class Special>
std::vector<property_pair> check_pairs(const inputs& in, std::size_t first, std::size_t selected, long count,
                                       const std::vector<std::string>& names, std::vector<std::int32_t>& types,
                                       const char* rows_message, RowsOf&& rows_of, Special&& special,
                                       std::vector<std::string>& new_names, std::vector<std::int32_t>& new_types) {
    // Only types, which belongs to the caller's copy of the graph, may change here; rows are
    // written later by the caller. new_names and new_types grow in step, one entry per pair, and
    // so line up with the returned pairs.
    std::vector<property_pair> pairs;
    for (std::size_t i = first; i + 1 < in.size(); i += 2) {
        property_pair p{property_name(in[i]), in[i + 1], 0};
        // Recorded before special is asked, so Weight and Name also reach the caller's list of
        // variables.
        new_names.push_back(p.name);
        new_types.push_back(static_cast<std::int32_t>(p.values->type()));
        std::vector<long> dims = internal::getDimVec(p.values);
        p.rows = dims.empty() ? 1 : dims[0];
        // With 3 items selected, a value of 3 rows or 1 row passes and one of 2 rows is refused.
        if (p.rows != static_cast<long>(selected) && p.rows != 1) fail(rows_message);
        // special returns true when it has checked the pair in full, which skips the comparison
        // with stored rows; it throws on a bad value and returns false for ordinary variables.
        if (!special(p, dims)) {
            const auto at = std::find(names.begin(), names.end(), p.name);
            if (at != names.end()) {
                const int type = p.values->type();
                bool held = false;
                // The scan covers every item of the graph, not just the selected ones, so that a
                // variable keeps one type and row shape throughout.
                for (long k = 0; k < count; ++k)
                    if (const value* row = rows_of(k, p.name)) {
                        held = true;
                        if (!same_row_shape(**row, *row, type, dims)) fail("修改已知属性时，值大小和类型需保持一致。");
                    }
                // A variable that no item holds a row of takes the type of its first rows.
                const auto slot = static_cast<std::size_t>(at - names.begin());
                if (!held && slot < types.size()) types[slot] = static_cast<std::int32_t>(type);
            }
        }
        pairs.push_back(std::move(p));
    }
    return pairs;
}

// A name given in several pairs is recorded with the type of its last pair, whose rows stay.
void last_types(const std::vector<std::string>& names, std::vector<std::int32_t>& types) {
    // The inner loop runs to the end without stopping, so the last duplicate wins: names x, y, x
    // with types 1, 2, 3 end as 3, 2, 3.
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            if (names[j] == names[i]) types[i] = types[j];
}

// The pairs' position after the edge selection: node pairs when the second and third inputs
// are of one kind, else edge indices.
std::size_t edge_pairs_start(const inputs& in) {
    // The test for one kind comes first, so two numeric inputs are read as source and target
    // nodes. In (G, 4, 'Weight', 2) the kinds differ and the first is numeric, so the pairs start
    // at 2; in (G, 'a', 'b', 'Weight', 2) they start at 3.
    if (same_node_id_kind(*in[1], *in[2])) return 3;
    if (is_numeric_id(*in[1])) return 2;
    fail("边索引必须为正整数。");
}

template <class Graph>
std::shared_ptr<za_obj> set_edge_properties(const Graph& g, const inputs& in, std::size_t first) {
    auto h = copy_graph(g);
    // Parallel lists: edges[j] is an edge to change and rows[j] the row of a many-row value that
    // it takes.
    std::vector<long> edges, rows;
    if (first == 2) {
        edge_ids_to_indices(*h, in[1], edges);
        for (std::size_t j = 0; j < edges.size(); ++j) rows.push_back(static_cast<long>(j));
    } else {
        std::vector<long> s, t;
        node_ids_to_indices(*h, in[1], s);
        node_ids_to_indices(*h, in[2], t);
        if (s.size() != t.size() && s.size() != 1 && t.size() != 1)
            fail("源节点和目标节点的元素数目必须相同，除非一个节点为标量。");
        // The size test above lets a scalar stand beside an empty list; without this check n would
        // be 1 and the loop would read element 0 of the empty one.
        if (s.empty() || t.empty()) fail("源节点和目标节点不能为空。");
        const std::size_t n = std::max(s.size(), t.size());
        for (std::size_t i = 0; i < n; ++i) {
            // A single node is paired with each node of the other list: source 1 with targets 2
            // and 3 gives the pairs 1-2 and 1-3.
            const long u = s[s.size() == 1 ? 0 : i], v = t[t.size() == 1 ? 0 : i];
            const std::vector<long> found = edges_between(*h, u, v);
            if (found.empty()) {
                std::string text = dgettext("zelv_builtin", "节点 %1$d 和节点 %2$d 之间不存在边。");
                // Both marks are four characters long and are searched for by text, so a
                // translation may put them in either order. The positions are 0-based, hence the +
                // 1 for the user's numbering.
                for (const auto& [mark, number] : {std::pair{"%1$d", u + 1}, std::pair{"%2$d", v + 1}})
                    if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, 4, std::to_string(number));
                throw std::invalid_argument(text);
            }
            for (long k : found) {
                edges.push_back(k);
                rows.push_back(static_cast<long>(i));
            }
        }
    }
    std::vector<std::string> names;
    std::vector<std::int32_t> types;
    const auto pairs = check_pairs(
        in, first, edges.size(), h->edge_count(), h->edge_var_names, h->edge_var_types,
        "输入属性值行数需和边索引数相等。",
        [&](long k, const std::string& name) -> const value* {
            const auto at = h->edge(k).props.find(name);
            return at == h->edge(k).props.end() ? nullptr : &at->second;
        },
        [](const property_pair& p, const std::vector<long>& dims) {
            if (p.name == "EndNodes") fail("不允许修改 EndNodes 属性值。");
            // The weight is stored on the edge itself and not among its props, so it has its own
            // checks and returns true.
            if (p.name != "Weight") return false;
            if (!is_double_or_single(*p.values)) fail("图形边权重必须为双精度或单精度的实数非稀疏值。");
            // The row count has been checked by now, so a column holds either one weight or one
            // per selected edge.
            if (dims.size() != 2 || dims[1] != 1) fail("图形边权重必须为列向量。");
            return true;
        },
        names, types);
    for (const property_pair& p : pairs) {
        if (p.name == "Weight") {
            const matrix<double> w = as_doubles(p.values);
            for (std::size_t j = 0; j < edges.size(); ++j)
                h->set_edge_weight(edges[j], w.data()[w.size() == 1 ? 0 : rows[j]]);
            // Set even if the copied graph was unweighted, since its edges now carry given
            // weights.
            h->set_weighted(true);
            continue;
        }
        for (std::size_t j = 0; j < edges.size(); ++j)
            h->edge_props(edges[j])[p.name] = variable_row(p.values, p.rows == 1 ? 0 : rows[j]);
    }
    // Must come before the variables are added, so that a name given twice is recorded with the
    // type of the rows that stayed.
    last_types(names, types);
    h->add_edge_variables(h->edge_var_names.size(), names, types);
    return graph_value(std::move(h));
}

template <class Graph>
std::shared_ptr<za_obj> set_node_properties(const Graph& g, const inputs& in) {
    auto h = copy_graph(g);
    std::vector<long> nodes;
    node_ids_to_indices(*h, in[1], nodes);
    std::vector<std::string> names, new_names;
    std::vector<std::int32_t> types;
    // The name lists made during checking, in pair order. The storing loop below walks the pairs
    // in the same order and takes the next list at each Name pair, so both loops must keep that
    // order.
    std::vector<std::vector<std::string>> renames;
    const auto pairs = check_pairs(
        in, 2, nodes.size(), h->node_count(), h->node_var_names, h->node_var_types,
        "输入属性值行数需和节点索引数相等。",
        [&](long v, const std::string& name) -> const value* {
            const auto at = h->node_props(v).find(name);
            return at == h->node_props(v).end() ? nullptr : &at->second;
        },
        [&](const property_pair& p, const std::vector<long>&) {
            if (p.name != "Name") return false;
            std::vector<std::string> texts = name_texts(p.values);
            // One name is not spread over several nodes: the count must equal the number of
            // selected nodes, even though check_pairs lets a single row through.
            if (texts.size() != nodes.size() || has_duplicate_names(texts)) fail("不允许指定重复的节点名称。");
            for (const std::string& text : texts)
                if (h->find_name(text) >= 0) throw std::invalid_argument(string_format("指定节点名称 '%s' 已存在。", text));
            renames.push_back(std::move(texts));
            return true;
        },
        names, types);
    std::size_t rename = 0;
    for (const property_pair& p : pairs) {
        if (p.name == "Name") {
            const std::vector<std::string>& texts = renames[rename++];
            for (std::size_t j = 0; j < nodes.size(); ++j) h->rename_node(nodes[j], texts[j]);
            continue;
        }
        // Nodes need no separate row list: the j-th selected node takes row j, or row 0 of a
        // one-row value.
        for (std::size_t j = 0; j < nodes.size(); ++j)
            h->node_props(nodes[j])[p.name] = variable_row(p.values, p.rows == 1 ? 0 : static_cast<long>(j));
    }
    last_types(names, types);
    h->add_node_variables(h->node_var_names.size(), names, types);
    return graph_value(std::move(h));
}

}  // namespace

void builtin_setedgeprop(inputs& in, outputs& out) {
    check_counts(in, out, 4, in.size());
    const std::size_t first = edge_pairs_start(in);
    // Counted from where the pairs start: 4 inputs fit edge indices with one pair, while a node
    // selection needs 5.
    if ((in.size() - first) % 2 != 0) fail("参数数目错误。属性名后需要输入对应的属性值参数。");
    out[0] = visit_graph(in[0], "只支持输入 Graph 对象。", [&](const auto& g) { return set_edge_properties(g, in, first); });
}

void builtin_setnodeprop(inputs& in, outputs& out) {
    check_counts(in, out, 4, in.size());
    visit_graph(in[0], "只支持输入 Graph 对象。", [&](const auto& g) {
        // The graph and the node selection take two inputs, so whole pairs leave the total even.
        // Both checks sit inside the visitor and thus run only once in[0] has been taken as a
        // graph.
        if (in.size() % 2 != 0) fail("参数数目错误。属性名后需要输入对应的属性值参数。");
        if (!is_node_identifier(*in[1])) fail("节点 ID 必须是数值节点索引或节点名称。");
        out[0] = set_node_properties(g, in);
    });
}

}  // namespace zelv::graphtheory
