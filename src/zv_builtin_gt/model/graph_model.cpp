/*
 * Holds the non-inline parts of the graph object: its table schema and display text, the node and
 * edge storage with its incidence lists, the name lookup, and the helpers that recognise and wrap
 * graph values. Nodes and edges are kept in arrays indexed by position; link derives the incidence
 * lists from the edge arrays, and name_index derives a name table from the nodes on first use.
 * Both are caches, so edits must keep them in step: add_node extends the name table, while
 * renaming or assigning drops it. Values enter through graph_in and leave through graph_value,
 * which agree on graph_class_id.
 */
#include "model/graph_model.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <unordered_set>

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/compact_value.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/plugin_manager.hpp>

namespace zelv::graphtheory {

// Taken from the plugin manager during static initialisation, so other static initialisers must
// not rely on it. graph_value stamps it on objects and graph_in compares against it.
const std::int32_t graph_class_id = zelv::global::plugin_mgr().next_cxx_obj_id("__builtin_domain");

namespace {

// Replaces the first occurrence of placeholder in text by what.
std::string fill(std::string text, std::string_view placeholder, const std::string& what) {
    const auto at = text.find(placeholder);
    // A translated text without the placeholder comes back unchanged.
    if (at != std::string::npos) text.replace(at, placeholder.size(), what);
    return text;
}

// Inserts the new names as a block at pos and skips those already there, which do not advance pos.
// Adding {X, Size, Y} at 1 to {Name, Size} gives {Name, X, Y, Size}. Types go in at the same place
// to stay parallel to the names, so add_types needs an element for each name in add.
void insert_variables(std::vector<std::string>& names, std::vector<std::int32_t>& types, std::size_t pos,
                      const std::vector<std::string>& add, const std::vector<std::int32_t>& add_types) {
    for (std::size_t i = 0; i < add.size(); ++i) {
        if (std::find(names.begin(), names.end(), add[i]) != names.end()) continue;
        pos = std::min(pos, names.size());
        names.insert(names.begin() + static_cast<long>(pos), add[i]);
        types.insert(types.begin() + static_cast<long>(std::min(pos, types.size())), add_types[i]);
        ++pos;
    }
}

}  // namespace

std::string GraphBase::to_string() const {
    std::string text = dgettext("zelv_builtin", is_directed() ? "有向图\n" : "无向图\n");
    std::string edges = dgettext("zelv_builtin", "\t Edges: [%1$d × %2$d table]\n");
    edges = fill(fill(edges, "%1$d", std::to_string(edge_count())), "%2$d", std::to_string(edge_table_width()));
    std::string nodes = dgettext("zelv_builtin", "\t Nodes: [%1$d × %2$d table]\n");
    nodes = fill(fill(nodes, "%1$d", std::to_string(node_count())), "%2$d", std::to_string(node_var_names.size()));
    return text + edges + nodes;
}

std::string GraphBase::classname() const { return "Graph"; }

void GraphBase::add_node_variables(std::size_t pos, const std::vector<std::string>& names,
                                   const std::vector<std::int32_t>& types) {
    insert_variables(node_var_names, node_var_types, pos, names, types);
}

void GraphBase::add_edge_variables(std::size_t pos, const std::vector<std::string>& names,
                                   const std::vector<std::int32_t>& types) {
    insert_variables(edge_var_names, edge_var_types, pos, names, types);
}

// An unweighted graph shows one column fewer than edge_var_names has entries: two names give 2
// when weighted and 1 when not.
long GraphBase::edge_table_width() const {
    const long n = static_cast<long>(edge_var_names.size());
    return weighted_ ? n : n - 1;
}

// Copies the column description and the weighted flag only; nodes and edges are left to the
// caller.
void GraphBase::copy_schema(const GraphBase& other) {
    node_var_names = other.node_var_names;
    edge_var_names = other.edge_var_names;
    node_var_types = other.node_var_types;
    edge_var_types = other.edge_var_types;
    weighted_ = other.weighted_;
}

namespace {

// Counting sort of the edges into lists: the entries of list key(p) in edge order, each with
// the far end other(p), from one counting pass and one filling pass.
template <class Key, class Other>
void fill_lists(std::size_t lists, std::size_t count, std::vector<std::size_t>& start,
                flat_array<incidence_entry>& entries, Key&& key, Other&& other) {
    start.assign(lists + 1, 0);
    // Counting at key + 1 lets the running sum turn counts into starts, with list x at start[x] to
    // start[x + 1]. Keys 1, 0, 1 in two lists count to {0, 1, 2} and sum to {0, 1, 3}: list 0
    // holds edge 1, list 1 holds edges 0 and 2.
    for (std::size_t p = 0; p < count; ++p) ++start[key(p) + 1];
    for (std::size_t x = 0; x < lists; ++x) start[x + 1] += start[x];
    entries.resize(start[lists]);
    // Write cursors, one per list, are a copy because start must keep the list bounds.
    std::vector<std::size_t> at(start.begin(), start.end() - 1);
    for (std::size_t p = 0; p < count; ++p) entries[at[key(p)]++] = {other(p), static_cast<edge_id>(p)};
}

}  // namespace

// Rebuilds the lists in full from sources and targets, whose values must all be below node_count()
// since they index the start array. Directed storage gets separate out- and in-lists of m entries
// each; undirected storage uses the out arrays alone, with 2m entries. Every path leaves each list
// in edge order, so the shortcuts change the cost and not the result.
template <bool Directed>
void compressed_storage<Directed>::link() const {
    const std::size_t n = node_count();
    const std::size_t m = edge_count();
    const node_id* s = sources.data();
    const node_id* t = targets.data();
    bool by_source = true;
    // Equal neighbours pass, so parallel edges and runs of one source count as sorted.
    for (std::size_t p = 1; p < m && by_source; ++p) by_source = s[p - 1] <= s[p];
    if constexpr (Directed) {
        // Sorted by source, the out-lists are the edges in order.
        if (by_source) {
            out_start_.assign(n + 1, 0);
            for (std::size_t p = 0; p < m; ++p) ++out_start_[s[p] + 1];
            for (std::size_t x = 0; x < n; ++x) out_start_[x + 1] += out_start_[x];
            out_entries_.resize(m);
            for (std::size_t p = 0; p < m; ++p) out_entries_[p] = {t[p], static_cast<edge_id>(p)};
        } else {
            fill_lists(n, m, out_start_, out_entries_, [&](std::size_t p) { return s[p]; },
                       [&](std::size_t p) { return t[p]; });
        }
        // Order by source says nothing of the targets across sources, so the in-lists always take
        // the counting sort.
        fill_lists(n, m, in_start_, in_entries_, [&](std::size_t p) { return t[p]; },
                   [&](std::size_t p) { return s[p]; });
        return;
    }
    // Each edge enters its source's list, then its target's (a self-loop twice).
    bool smaller_first = by_source;
    for (std::size_t p = 0; p < m && smaller_first; ++p) smaller_first = s[p] <= t[p];
    if (!smaller_first) {
        out_start_.assign(n + 1, 0);
        // With arbitrary order, one pass must place both ends of an edge together to keep each
        // list in edge order.
        for (std::size_t p = 0; p < m; ++p) {
            ++out_start_[s[p] + 1];
            ++out_start_[t[p] + 1];
        }
        for (std::size_t x = 0; x < n; ++x) out_start_[x + 1] += out_start_[x];
        out_entries_.resize(2 * m);
        std::vector<std::size_t> at(out_start_.begin(), out_start_.end() - 1);
        for (std::size_t p = 0; p < m; ++p) {
            const auto e = static_cast<edge_id>(p);
            out_entries_[at[s[p]]++] = {t[p], e};
            out_entries_[at[t[p]]++] = {s[p], e};
        }
        return;
    }
    // Sorted by source with the smaller end first, node x's list is the edges reaching it from
    // smaller sources (all earlier in edge order), then its own run of edges as a source.
    std::vector<std::size_t> at(n + 1, 0);
    for (std::size_t p = 0; p < m; ++p) {
        ++at[s[p] + 1];
        ++at[t[p] + 1];
    }
    for (std::size_t x = 0; x < n; ++x) at[x + 1] += at[x];
    // Saved before the passes below advance at, which then serves as write cursors.
    out_start_ = at;
    out_entries_.resize(2 * m);
    incidence_entry* entries = out_entries_.data();
    // Self-loops wait for the second pass, where they keep their place in the node's own run. For
    // edges (0,1), (0,2), (1,1), (1,2), node 1 has slots 2 to 5: this pass puts edge 0 in slot 2,
    // the next puts edge 2 in slots 3 and 4 and edge 3 in slot 5.
    for (std::size_t p = 0; p < m; ++p)
        if (s[p] != t[p]) entries[at[t[p]]++] = {s[p], static_cast<edge_id>(p)};
    for (std::size_t p = 0; p < m; ++p) {
        const auto e = static_cast<edge_id>(p);
        entries[at[s[p]]++] = {t[p], e};
        if (s[p] == t[p]) entries[at[s[p]]++] = {s[p], e};
    }
}

template class compressed_storage<false>;
template class compressed_storage<true>;

template <class Storage>
BasicGraph<Storage>::BasicGraph() : storage_(std::make_shared<Storage>()) {}

// The storage is duplicated, so later edits of either graph do not reach the other. The name table
// is not copied; the new graph builds its own on first lookup.
template <class Storage>
BasicGraph<Storage>::BasicGraph(const BasicGraph& other)
    : GraphBase(other), storage_(std::make_shared<Storage>(*other.storage_)) {}

template <class Storage>
BasicGraph<Storage>& BasicGraph<Storage>::operator=(const BasicGraph& other) {
    if (this == &other) return *this;
    storage_ = std::make_shared<Storage>(*other.storage_);
    // The table describes the old nodes and would give positions that no longer match.
    names_.reset();
    copy_schema(other);
    return *this;
}

// Builds the table on the first lookup. It works with node positions and fetches the texts through
// the callback, so a name must not change while the table is kept.
template <class Storage>
const name_table& BasicGraph<Storage>::name_index() const {
    if (!names_) {
        auto index = std::make_unique<name_table>();
        const long n = node_count();
        index->reserve(static_cast<std::size_t>(n));
        // The first node of a name wins, should two share it.
        for (long v = 0; v < n; ++v)
            index->insert(node_name(v), v, [this](long w) -> const std::string& { return node_name(w); });
        names_ = std::move(index);
    }
    return *names_;
}

template <class Storage>
long BasicGraph<Storage>::find_name(std::string_view name) const {
    return name_index().find(name, [this](long v) -> const std::string& { return node_name(v); });
}

// Results are stored by the index i that comes with each one, so out matches names whatever order
// they are reported in.
template <class Storage>
void BasicGraph<Storage>::find_names(const std::vector<std::string_view>& names, std::vector<long>& out) const {
    out.resize(names.size());
    name_index().find_each(
        names.size(), [&](std::size_t i) { return names[i]; },
        [this](long v) -> const std::string& { return node_name(v); }, [&](std::size_t i, long v) { out[i] = v; });
}

template <class Storage>
long BasicGraph<Storage>::add_node(std::string name) {
    // Refused before anything is changed. The last node accepted gets position max - 2, so the two
    // largest node_id values are never used as positions.
    if (storage_->node_count() >= std::numeric_limits<node_id>::max() - 1) throw internal::oversized_request();
    storage_->nodes.push_back({std::move(name), {}});
    storage_->changed();
    const long v = node_count() - 1;
    // An existing table is extended rather than rebuilt; without one, the next lookup builds it
    // with this node included.
    if (names_) names_->insert(node_name(v), v, [this](long w) -> const std::string& { return node_name(w); });
    return v;
}

template <class Storage>
void BasicGraph<Storage>::rename_node(long v, std::string name) {
    storage_->nodes[static_cast<std::size_t>(v)].name = std::move(name);
    // The table has the node filed under its old text, so it is dropped and rebuilt at the next
    // lookup.
    names_.reset();
}

template <class Storage>
void BasicGraph<Storage>::reserve_nodes(long count) {
    if (count <= 0) return;
    // The node's record and its list starts, per node.
    constexpr std::uint64_t per_node = sizeof(VertexProperties) + 2 * sizeof(std::size_t);
    // Added in 64 bits, so the sum cannot wrap before it is compared with the range of node_id.
    const auto n = static_cast<std::uint64_t>(count) + static_cast<std::uint64_t>(node_count());
    if (n >= std::numeric_limits<node_id>::max() - 1) throw internal::oversized_request();
    // Tested before reserving, so a request too large for the machine ends in a clear error
    // instead of a huge allocation.
    if (internal::beyond_physical_memory(n * per_node)) throw internal::insufficient_memory(n * per_node);
    storage_->nodes.reserve(n);
}

// count is in addition to the edges present. Only the three plain arrays are reserved, not the
// property rows.
template <class Storage>
void BasicGraph<Storage>::reserve_edges(std::size_t count) {
    Storage& st = *storage_;
    const auto m = static_cast<std::uint64_t>(count) + st.edge_count();
    if (m >= std::numeric_limits<edge_id>::max() - 1) throw internal::oversized_request();
    st.sources.reserve(m);
    st.targets.reserve(m);
    st.weights.reserve(m);
}

// Appends behind any nodes already here, which is why the properties go to the position w returned
// by add_node and not to v.
template <class Storage>
void BasicGraph<Storage>::copy_nodes(const BasicGraph& other) {
    const long n = other.node_count();
    reserve_nodes(n);
    for (long v = 0; v < n; ++v) {
        const long w = add_node(other.node_name(v));
        node_props(w) = other.node_props(v);
    }
}

// An edgeless graph takes the arrays over whole, without copying; otherwise the edges are added
// one at a time behind the existing ones. The order is kept as given in both cases. The arrays
// must have equal length, and rows is either empty or has one entry per edge.
template <class Storage>
void BasicGraph<Storage>::append_edges(flat_array<node_id> sources, flat_array<node_id> targets,
                                       flat_array<double> weights, std::vector<property_map> rows) {
    Storage& st = *storage_;
    if (st.edge_count() == 0) {
        if (sources.size() >= std::numeric_limits<edge_id>::max() - 1) throw internal::oversized_request();
        st.sources = std::move(sources);
        st.targets = std::move(targets);
        st.weights = std::move(weights);
        st.rows = std::move(rows);
        st.changed();
        return;
    }
    std::size_t k = 0;
    // The callable keeps its own place in k, so it must be called once per edge. The ends are read
    // before k moves on.
    append_edges(sources.size(), [&](EdgeProperties& p) {
        p.weight = weights[k];
        if (!rows.empty()) p.props = std::move(rows[k]);
        const std::pair<long, long> ends{sources[k], targets[k]};
        ++k;
        return ends;
    });
}

// The member bodies are in this source, so another storage type would need its own line here to
// link.
template class BasicGraph<UndirectStorage>;
template class BasicGraph<DirectStorage>;

// The tests run from cheap to specific: the payload is read only for an extern value, and the cast
// is tried only for our class id. Anything else gives null. The pointer is borrowed from v and
// valid only as long as v holds the object.
const GraphBase* graph_in(const za_obj& v) {
    if (v.type() != ZA_EXTERN || !v.has_payload()) return nullptr;
    const auto& object = v.payload<extern_obj_base>();
    if (object.type_id_ != graph_class_id) return nullptr;
    return dynamic_cast<const GraphBase*>(&object);
}

bool graph_is_directed(const value& v, const std::string& message) {
    const GraphBase* g = v ? graph_in(*v) : nullptr;
    if (!g) throw std::invalid_argument(message);
    return g->is_directed();
}

std::shared_ptr<za_obj> graph_value(std::unique_ptr<GraphBase> graph) {
    // Without this id, graph_in would not recognise the value. The release below then hands the
    // object to the za_obj.
    graph->type_id_ = graph_class_id;
    return std::make_shared<za_obj>(static_cast<const extern_obj_base*>(graph.release()));
}

bool is_double_or_single(const za_obj& v) { return v.type() == ZA_DOUBLE || v.type() == ZA_SINGLE; }

bool is_numeric_id(const za_obj& v) { return is_real_numeric(v.type()); }

bool is_name_form(const za_obj& v) {
    return v.type() == ZA_STRING || v.is_cell_of_char_vector() || v.is_char_vector();
}

bool is_node_identifier(const za_obj& v) { return is_numeric_id(v) || is_name_form(v); }

// Different numeric types match each other, as do the three name forms; two values that are
// neither do not match.
bool same_node_id_kind(const za_obj& a, const za_obj& b) {
    return (is_numeric_id(a) && is_numeric_id(b)) || (is_name_form(a) && is_name_form(b));
}

// The order of the tests decides mixed cases: ZA_SINGLE with ZA_STRING gives ZA_DOUBLE, ZA_STRING
// with ZA_CELL gives ZA_STRING. The first test also relies on the numeric order of the type codes.
std::int32_t common_variable_type(std::int32_t a, std::int32_t b) {
    if (a <= ZA_SINGLE || b <= ZA_SINGLE) return ZA_DOUBLE;
    if (a == ZA_STRING || b == ZA_STRING) return ZA_STRING;
    return ZA_CELL;
}

// The set holds views into names, so no text is copied. Two empty names count as duplicates.
bool has_duplicate_names(const std::vector<std::string>& names) {
    std::unordered_set<std::string_view> seen;
    seen.reserve(names.size());
    for (const auto& n : names)
        if (!seen.insert(n).second) return true;
    return false;
}

std::vector<std::string> name_texts(const value& v) {
    std::vector<std::string> out;
    internal::as_string_vector(out, v, true);
    return out;
}

std::shared_ptr<za_obj> char_row(const std::string& text) {
    if (text.empty()) return std::make_shared<za_obj>("", ZA_CHAR);
    return make_char_row(text);
}

void count_error(const char* id) { internal::msg::core_arg_error(id); }

// id is translated first and filled afterwards, so it must be the untranslated message with its %d
// still in place.
std::string string_format(const char* id, long n) {
    return fill(dgettext("zelv_builtin", id), "%d", std::to_string(n));
}

std::string string_format(const char* id, const std::string& text) {
    return fill(dgettext("zelv_builtin", id), "%s", text);
}

// The bounds are inclusive, so equal minimum and maximum demand an exact count. Inputs are tested
// before outputs.
void check_counts(const inputs& in, const outputs& out, std::size_t min_in, std::size_t max_in, std::size_t min_out,
                  std::size_t max_out) {
    if (in.size() < min_in) count_error("输入参数过少。");
    if (in.size() > max_in) count_error("输入参数过多。");
    if (out.size() < min_out) count_error("输出参数过少。");
    if (out.size() > max_out) count_error("输出参数过多。");
}

}  // namespace zelv::graphtheory
