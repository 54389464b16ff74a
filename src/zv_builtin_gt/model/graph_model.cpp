#include "model/graph_model.hpp"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/plugin_manager.hpp>

namespace zelv::graphtheory {

const std::int32_t graph_class_id = zelv::global::plugin_mgr().next_cxx_obj_id("__builtin_domain");

namespace {

// Replaces the first occurrence of placeholder in text by what.
std::string fill(std::string text, std::string_view placeholder, const std::string& what) {
    const auto at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), what);
    return text;
}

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

long GraphBase::edge_table_width() const {
    const long n = static_cast<long>(edge_var_names.size());
    return weighted_ ? n : n - 1;
}

void GraphBase::copy_schema(const GraphBase& other) {
    node_var_names = other.node_var_names;
    edge_var_names = other.edge_var_names;
    node_var_types = other.node_var_types;
    edge_var_types = other.edge_var_types;
    weighted_ = other.weighted_;
}

template <class Storage>
BasicGraph<Storage>::BasicGraph() : storage_(std::make_shared<Storage>()) {}

template <class Storage>
BasicGraph<Storage>::BasicGraph(const BasicGraph& other) : GraphBase(other), storage_(std::make_shared<Storage>()) {
    copy_contents(other);
}

template <class Storage>
BasicGraph<Storage>& BasicGraph<Storage>::operator=(const BasicGraph& other) {
    if (this == &other) return *this;
    auto old = std::move(storage_);
    storage_ = std::make_shared<Storage>();
    names_.reset();
    try {
        copy_contents(other);
    } catch (...) {
        storage_ = std::move(old);
        names_.reset();
        throw;
    }
    copy_schema(other);
    return *this;
}

template <class Storage>
void BasicGraph<Storage>::copy_contents(const BasicGraph& other) {
    copy_nodes(other);
    long k = 0;
    append_edges(static_cast<std::size_t>(other.edge_count()), [&](EdgeProperties& p) {
        p = other.edge(k);
        const std::pair<long, long> ends{other.edge_source(k), other.edge_target(k)};
        ++k;
        return ends;
    });
}

template <class Storage>
long BasicGraph<Storage>::find_name(const std::string& name) const {
    auto text_of = [this](long v) -> const std::string& { return node_name(v); };
    if (!names_) {
        auto index = std::make_unique<name_table>();
        const long n = node_count();
        index->reserve(static_cast<std::size_t>(n));
        // The first node of a name wins, should two share it.
        for (long v = 0; v < n; ++v) index->insert(node_name(v), v, text_of);
        names_ = std::move(index);
    }
    return names_->find(name, text_of);
}

template <class Storage>
long BasicGraph<Storage>::add_node(std::string name) {
    const auto v = boost::add_vertex(*storage_);
    (*storage_)[v].name = std::move(name);
    if (names_)
        names_->insert((*storage_)[v].name, static_cast<long>(v), [this](long w) -> const std::string& { return node_name(w); });
    return static_cast<long>(v);
}

template <class Storage>
void BasicGraph<Storage>::rename_node(long v, std::string name) {
    (*storage_)[static_cast<std::size_t>(v)].name = std::move(name);
    names_.reset();
}

template <class Storage>
void BasicGraph<Storage>::reserve_nodes(long count) {
    if (count <= 0) return;
    // Incidence lists and the node's record, per node.
    constexpr std::uint64_t per_node = sizeof(VertexProperties) + 2 * sizeof(std::vector<long>);
    const auto n = static_cast<std::uint64_t>(count) + static_cast<std::uint64_t>(node_count());
    if (n > (std::uint64_t(1) << 48) / per_node) throw internal::oversized_request();
    if (internal::beyond_physical_memory(n * per_node)) throw internal::insufficient_memory(n * per_node);
    storage_->m_vertices.reserve(n);
}

template <class Storage>
void BasicGraph<Storage>::copy_nodes(const BasicGraph& other) {
    const long n = other.node_count();
    reserve_nodes(n);
    for (long v = 0; v < n; ++v) {
        const long w = add_node(other.node_name(v));
        node_props(w) = other.node_props(v);
    }
}

template <class Storage>
void BasicGraph<Storage>::link_edges(std::size_t first, const std::vector<std::pair<std::size_t, std::size_t>>& ends) {
    Storage& g = *storage_;
    auto& edges = g.m_edges;
    constexpr bool directed = std::is_same_v<Storage, DirectStorage>;
    const std::size_t n = static_cast<std::size_t>(node_count());
    const std::size_t count = ends.size();
    // The new entries of every node's lists, grouped by node in edge order (one counting pass):
    // out-entries first, then for a directed graph the in-entries.
    const std::size_t lists = directed ? 2 * n : n;
    std::vector<std::size_t> start(lists + 1, 0);
    for (const auto& [u, v] : ends) {
        ++start[u + 1];
        ++start[(directed ? n : 0) + v + 1];
    }
    for (std::size_t x = 0; x < lists; ++x) start[x + 1] += start[x];
    // Each entry keeps the far end, so that the lists are filled without going back to the edges.
    struct entry {
        std::size_t edge, other;
    };
    std::vector<entry> entries(2 * count);
    std::vector<std::size_t> at(start.begin(), start.end() - 1);
    for (std::size_t p = 0; p < count; ++p) {
        const auto [u, v] = ends[p];
        entries[at[u]++] = {first + p, v};
        entries[at[(directed ? n : 0) + v]++] = {first + p, u};
    }
    auto list_of = [&](std::size_t x) -> auto& {
        if constexpr (directed) {
            if (x >= n) return boost::in_edge_list(g, x - n);
        }
        return g.out_edge_list(x);
    };
    // Room first, so that no entry is made unless all can be.
    for (std::size_t x = 0; x < lists; ++x)
        if (start[x + 1] > start[x]) list_of(x).reserve(list_of(x).size() + start[x + 1] - start[x]);
    using stored_edge = typename Storage::StoredEdge;
    for (std::size_t x = 0; x < lists; ++x) {
        if (start[x + 1] == start[x]) continue;
        auto& list = list_of(x);
        for (std::size_t i = start[x]; i < start[x + 1]; ++i)
            list.push_back(stored_edge(entries[i].other, edges.begin() + static_cast<long>(entries[i].edge), &edges));
    }
}

template class BasicGraph<UndirectStorage>;
template class BasicGraph<DirectStorage>;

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
    graph->type_id_ = graph_class_id;
    return std::make_shared<za_obj>(static_cast<const extern_obj_base*>(graph.release()));
}

bool is_double_or_single(const za_obj& v) { return v.type() == ZA_DOUBLE || v.type() == ZA_SINGLE; }

bool is_numeric_id(const za_obj& v) { return is_real_numeric(v.type()); }

bool is_name_form(const za_obj& v) {
    return v.type() == ZA_STRING || v.is_cell_of_char_vector() || v.is_char_vector();
}

bool is_node_identifier(const za_obj& v) { return is_numeric_id(v) || is_name_form(v); }

bool same_node_id_kind(const za_obj& a, const za_obj& b) {
    return (is_numeric_id(a) && is_numeric_id(b)) || (is_name_form(a) && is_name_form(b));
}

std::int32_t common_variable_type(std::int32_t a, std::int32_t b) {
    if (a <= ZA_SINGLE || b <= ZA_SINGLE) return ZA_DOUBLE;
    if (a == ZA_STRING || b == ZA_STRING) return ZA_STRING;
    return ZA_CELL;
}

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
    return std::make_shared<za_obj>(text.data(), 1L, static_cast<long>(text.size()));
}

void count_error(const char* id) { internal::msg::core_arg_error(id); }

std::string string_format(const char* id, long n) {
    return fill(dgettext("zelv_builtin", id), "%d", std::to_string(n));
}

std::string string_format(const char* id, const std::string& text) {
    return fill(dgettext("zelv_builtin", id), "%s", text);
}

void check_counts(const inputs& in, const outputs& out, std::size_t min_in, std::size_t max_in, std::size_t min_out,
                  std::size_t max_out) {
    if (in.size() < min_in) count_error("输入参数过少。");
    if (in.size() > max_in) count_error("输入参数过多。");
    if (out.size() < min_out) count_error("输出参数过少。");
    if (out.size() > max_out) count_error("输出参数过多。");
}

}  // namespace zelv::graphtheory
