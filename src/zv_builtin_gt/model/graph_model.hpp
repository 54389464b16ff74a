#pragma once
// The graph objects behind graph and digraph values: nodes, edges and incidence lists in flat
// arrays (model/graph_adaptor.hpp shows them to the Boost algorithms), the node and edge table
// schemas beside them, and the tests and helpers every graph builtin shares.
//
// Every graph keeps its edge list sorted by (source, target) node position, an undirected edge
// stored with its smaller end first, parallel edges in the order they were given; each edge's
// index is its position. Graph values are never changed: a builtin that edits a graph builds a
// new object.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <libintl.h>

#include <boost/container/flat_map.hpp>

#include <zelvara/zv_core/block_memory.hpp>

#include <zelvara/zv_core/extern_obj_base.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "model/name_table.hpp"

namespace zelv::graphtheory {

using value = std::shared_ptr<const za_obj>;
using inputs = std::vector<value>;
using outputs = std::vector<std::shared_ptr<za_obj>>;

// A node's or an edge's row of each further table variable, by variable name. The values are
// shared between graphs and never changed in place. Most graphs hold no rows, so an empty map
// takes one pointer.
class property_map {
public:
    using map_type = boost::container::flat_map<std::string, std::shared_ptr<const za_obj>>;
    using const_iterator = map_type::const_iterator;

    property_map() = default;
    property_map(const property_map& other) : map_(other.map_ ? std::make_unique<map_type>(*other.map_) : nullptr) {}
    property_map(property_map&&) noexcept = default;
    property_map& operator=(const property_map& other) {
        if (this != &other) map_ = other.map_ ? std::make_unique<map_type>(*other.map_) : nullptr;
        return *this;
    }
    property_map& operator=(property_map&&) noexcept = default;

    bool empty() const { return !map_ || map_->empty(); }
    std::size_t size() const { return map_ ? map_->size() : 0; }
    const_iterator begin() const { return map_ ? map_->cbegin() : none().cbegin(); }
    const_iterator end() const { return map_ ? map_->cend() : none().cend(); }
    const_iterator find(const std::string& name) const { return map_ ? map_->find(name) : none().cend(); }
    std::shared_ptr<const za_obj>& operator[](const std::string& name) {
        if (!map_) map_ = std::make_unique<map_type>();
        return (*map_)[name];
    }
    void erase(const std::string& name) {
        if (map_) map_->erase(name);
    }

private:
    static const map_type& none() {
        static const map_type empty;
        return empty;
    }
    std::unique_ptr<map_type> map_;
};

struct VertexProperties {
    std::string name;
    property_map props;
};

// What append_edges hands its caller to fill for each new edge.
struct EdgeProperties {
    std::int64_t index = 0;
    double weight = 1.0;
    property_map props;
};

// A vector whose new elements are left uninitialised, for arrays that are filled right after.
// Large arrays lie in huge pages and reuse recently released blocks of their size (a graph built
// or edited in a loop neither faults its arrays in page by page nor gives them back each time).
template <class T>
struct default_init_allocator : internal::block_allocator<T> {
    template <class U>
    struct rebind {
        using other = default_init_allocator<U>;
    };
    using internal::block_allocator<T>::block_allocator;
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
template <class T>
using flat_array = std::vector<T, default_init_allocator<T>>;

// Node positions and edge indices as stored; a graph holds fewer than 2^32 - 1 of either.
using node_id = std::uint32_t;
using edge_id = std::uint32_t;

// One entry of a node's incidence list: the far end and the edge.
struct incidence_entry {
    node_id other;
    edge_id edge;
};

class incidence_list {
public:
    incidence_list(const incidence_entry* first, const incidence_entry* last) : first_(first), last_(last) {}
    const incidence_entry* begin() const { return first_; }
    const incidence_entry* end() const { return last_; }
    std::size_t size() const { return static_cast<std::size_t>(last_ - first_); }
    bool empty() const { return first_ == last_; }
    const incidence_entry& operator[](std::size_t i) const { return first_[i]; }

private:
    const incidence_entry* first_;
    const incidence_entry* last_;
};

// An edge as the graph algorithms see it: the end it was reached from, the other end and the
// index. Edges are the same when their indices are.
struct edge_handle {
    node_id s = 0, t = 0;
    edge_id k = 0;
    friend bool operator==(const edge_handle& x, const edge_handle& y) { return x.k == y.k; }
    friend bool operator!=(const edge_handle& x, const edge_handle& y) { return x.k != y.k; }
    friend bool operator<(const edge_handle& x, const edge_handle& y) { return x.k < y.k; }
};

// Nodes, the edges in edge order as separate arrays of ends, weights and rows, and each node's
// incidence list as a range of one compressed array, in edge order as adding the edges one by
// one would list them: an undirected edge is in the lists of both ends (a self-loop twice in its
// node's list), a directed edge in its source's out-list and its target's in-list. The lists are
// made on their first use, so that graphs only built and edited never pay for them; a graph read
// from several threads makes them once.
template <bool Directed>
class compressed_storage {
public:
    static constexpr bool directed = Directed;

    std::vector<VertexProperties> nodes;
    flat_array<node_id> sources, targets;
    flat_array<double> weights;
    // Empty while no edge holds a row, else one map per edge.
    std::vector<property_map> rows;

    compressed_storage() = default;
    compressed_storage(const compressed_storage& other)
        : nodes(other.nodes), sources(other.sources), targets(other.targets), weights(other.weights), rows(other.rows) {}
    compressed_storage& operator=(const compressed_storage&) = delete;

    std::size_t node_count() const { return nodes.size(); }
    std::size_t edge_count() const { return sources.size(); }
    // Every list of an undirected graph; out-lists of a directed one.
    incidence_list out_list(std::size_t u) const {
        ensure_linked();
        return {out_entries_.data() + out_start_[u], out_entries_.data() + out_start_[u + 1]};
    }
    // Directed graphs only.
    incidence_list in_list(std::size_t v) const {
        ensure_linked();
        return {in_entries_.data() + in_start_[v], in_entries_.data() + in_start_[v + 1]};
    }
    // The lists are made anew after nodes or edges change.
    void changed() { linked_.store(false, std::memory_order_relaxed); }

private:
    void ensure_linked() const {
        if (linked_.load(std::memory_order_acquire)) return;
        const std::lock_guard<std::mutex> lock(linking_);
        if (linked_.load(std::memory_order_relaxed)) return;
        link();
        linked_.store(true, std::memory_order_release);
    }
    void link() const;

    mutable std::vector<std::size_t> out_start_, in_start_;
    mutable flat_array<incidence_entry> out_entries_, in_entries_;
    mutable std::atomic<bool> linked_{false};
    mutable std::mutex linking_;
};

using UndirectStorage = compressed_storage<false>;
using DirectStorage = compressed_storage<true>;

// An edge's view of its weight and rows.
struct edge_view {
    std::int64_t index;
    double weight;
    const property_map& props;
};

// The native-object id of every graph, taken from the plug-in manager when the library loads.
extern const std::int32_t graph_class_id;

class GraphBase : public extern_obj_base {
public:
    // The node table's variables in table order ("Name" among them) and their type codes; the
    // edge table's likewise ("EndNodes" and "Weight" among them, "Weight" also when unweighted).
    std::vector<std::string> node_var_names;
    std::vector<std::string> edge_var_names;
    std::vector<std::int32_t> node_var_types;
    std::vector<std::int32_t> edge_var_types;

    std::string to_string() const override;
    std::string classname() const override;
    virtual bool is_directed() const = 0;
    virtual long node_count() const = 0;
    virtual long edge_count() const = 0;

    bool is_weighted() const { return weighted_; }
    void set_weighted(bool weighted) { weighted_ = weighted; }
    // Inserts each name not yet listed at pos (which then moves on) with its type code; a name
    // already listed is passed over.
    void add_node_variables(std::size_t pos, const std::vector<std::string>& names,
                            const std::vector<std::int32_t>& types);
    void add_edge_variables(std::size_t pos, const std::vector<std::string>& names,
                            const std::vector<std::int32_t>& types);
    // The variables of the edge table: "Weight" counts only while the graph is weighted.
    long edge_table_width() const;
    // The schemas and the weighted flag of another graph.
    void copy_schema(const GraphBase& other);

protected:
    GraphBase() = default;
    GraphBase(const GraphBase&) = default;
    GraphBase& operator=(const GraphBase&) = default;

private:
    bool weighted_ = false;
};

// What the two graph kinds share, over their storage type. Node names change only through
// add_node and rename_node, which keep the name index.
template <class Storage>
class BasicGraph : public GraphBase {
public:
    using storage_type = Storage;
    using edge_descriptor = edge_handle;

    BasicGraph();
    BasicGraph(const BasicGraph& other);
    BasicGraph& operator=(const BasicGraph& other);

    long node_count() const override { return static_cast<long>(storage_->node_count()); }
    long edge_count() const override { return static_cast<long>(storage_->edge_count()); }

    const Storage& storage() const { return *storage_; }

    const std::string& node_name(long v) const { return storage_->nodes[static_cast<std::size_t>(v)].name; }
    const property_map& node_props(long v) const { return storage_->nodes[static_cast<std::size_t>(v)].props; }
    property_map& node_props(long v) { return storage_->nodes[static_cast<std::size_t>(v)].props; }
    // Position of the node of that name (exact bytes), -1 when none bears it. Constant time: the
    // index of names is built on the first lookup and kept up to date from then on.
    long find_name(std::string_view name) const;
    // find_name of each name, in order.
    void find_names(const std::vector<std::string_view>& names, std::vector<long>& out) const;
    long add_node(std::string name);
    void rename_node(long v, std::string name);
    // Room for count more nodes; a count the machine's memory cannot hold fails as out of memory.
    void reserve_nodes(long count);
    // The nodes of another graph (names and rows shared), appended; no edges.
    void copy_nodes(const BasicGraph& other);

    // The edges in order: end nodes as stored, weight and rows.
    long edge_source(long k) const { return static_cast<long>(storage_->sources[static_cast<std::size_t>(k)]); }
    long edge_target(long k) const { return static_cast<long>(storage_->targets[static_cast<std::size_t>(k)]); }
    double edge_weight(long k) const { return storage_->weights[static_cast<std::size_t>(k)]; }
    const property_map& edge_props(long k) const {
        return storage_->rows.empty() ? no_rows() : storage_->rows[static_cast<std::size_t>(k)];
    }
    bool has_edge_rows() const { return !storage_->rows.empty(); }
    edge_view edge(long k) const { return {k, edge_weight(k), edge_props(k)}; }
    void set_edge_weight(long k, double w) { storage_->weights[static_cast<std::size_t>(k)] = w; }
    property_map& edge_props(long k) {
        if (storage_->rows.empty()) storage_->rows.resize(storage_->edge_count());
        return storage_->rows[static_cast<std::size_t>(k)];
    }
    // Appends count edges in order: next(properties), called once per edge, gives the next
    // edge's ends (as stored: the smaller first when undirected) and sets its weight and rows.
    template <class Next>
    void append_edges(std::size_t count, Next&& next);
    // Appends the edges whose ends and weights are given in order (rows: empty, or one per edge).
    void append_edges(flat_array<node_id> sources, flat_array<node_id> targets, flat_array<double> weights,
                      std::vector<property_map> rows = {});

private:
    static const property_map& no_rows() {
        static const property_map none;
        return none;
    }
    const name_table& name_index() const;
    // Room for count more edges, or out of memory.
    void reserve_edges(std::size_t count);

    std::shared_ptr<Storage> storage_;
    mutable std::unique_ptr<name_table> names_;
};

class UndirectGraph final : public BasicGraph<UndirectStorage> {
public:
    UndirectGraph() = default;
    UndirectGraph(const UndirectGraph&) = default;
    UndirectGraph& operator=(const UndirectGraph&) = default;
    extern_obj_base* dup() const override { return new UndirectGraph(*this); }
    bool is_directed() const override { return false; }
};

class DirectGraph final : public BasicGraph<DirectStorage> {
public:
    DirectGraph() = default;
    DirectGraph(const DirectGraph&) = default;
    DirectGraph& operator=(const DirectGraph&) = default;
    extern_obj_base* dup() const override { return new DirectGraph(*this); }
    bool is_directed() const override { return true; }
};

template <class Storage>
template <class Next>
void BasicGraph<Storage>::append_edges(std::size_t count, Next&& next) {
    Storage& st = *storage_;
    const std::size_t first = st.edge_count();
    reserve_edges(count);
    bool rows = !st.rows.empty();
    try {
        for (std::size_t p = 0; p < count; ++p) {
            EdgeProperties properties;
            properties.index = static_cast<std::int64_t>(first + p);
            const std::pair<long, long> e = next(properties);
            st.sources.push_back(static_cast<node_id>(e.first));
            st.targets.push_back(static_cast<node_id>(e.second));
            st.weights.push_back(properties.weight);
            // Rows are kept from the first edge that holds any.
            if (!rows && !properties.props.empty()) {
                st.rows.resize(first + p);
                rows = true;
            }
            if (rows) st.rows.push_back(std::move(properties.props));
        }
        st.changed();
    } catch (...) {
        st.sources.resize(first);
        st.targets.resize(first);
        st.weights.resize(first);
        if (st.rows.size() > first) st.rows.resize(first);
        throw;
    }
}

extern template class BasicGraph<UndirectStorage>;
extern template class BasicGraph<DirectStorage>;

// The graph a value holds, or null when it holds none.
const GraphBase* graph_in(const za_obj& v);
// Whether the value's graph is directed; a value that holds no graph throws message.
bool graph_is_directed(const value& v, const std::string& message);

// f(const UndirectGraph&) or f(const DirectGraph&) with the value's graph; a value that holds
// no graph throws the translated message_id.
template <class F>
decltype(auto) visit_graph(const value& v, const char* message_id, F&& f);

// A new value holding the graph, which it takes over.
std::shared_ptr<za_obj> graph_value(std::unique_ptr<GraphBase> graph);
// A new graph of the same kind as the pattern's.
template <class Graph>
std::unique_ptr<Graph> new_graph() {
    auto g = std::make_unique<Graph>();
    g->type_id_ = graph_class_id;
    return g;
}

// Argument tests shared by the builtins.
bool is_double_or_single(const za_obj& v);
// Integers, double or single (codes 1 to 10).
bool is_numeric_id(const za_obj& v);
// A string array, a cell of char vectors or a char vector.
bool is_name_form(const za_obj& v);
// Numeric or a name form.
bool is_node_identifier(const za_obj& v);
bool same_node_id_kind(const za_obj& a, const za_obj& b);
// Type code of a node list returned for two node-ID arguments.
std::int32_t common_variable_type(std::int32_t a, std::int32_t b);
bool has_duplicate_names(const std::vector<std::string>& names);

// "Node" followed by i + 1; a node of the graph that already bears it throws.
template <class Graph>
std::string make_default_node_name(const Graph& g, long i);

// The texts of a name form (a char array as one text).
std::vector<std::string> name_texts(const value& v);
// A char row vector holding the text (0x0 when it is empty).
std::shared_ptr<za_obj> char_row(const std::string& text);

// Shared messages.
[[noreturn]] void count_error(const char* id);
// The translated message with its one placeholder ("%d" or "%s") filled.
std::string string_format(const char* id, long n);
std::string string_format(const char* id, const std::string& text);
// Argument and result counts: too few or too many inputs, then outputs.
void check_counts(const inputs& in, const outputs& out, std::size_t min_in, std::size_t max_in,
                  std::size_t min_out = 1, std::size_t max_out = 1);

template <class F>
decltype(auto) visit_graph(const value& v, const char* message_id, F&& f) {
    const GraphBase* g = graph_in(*v);
    if (!g) throw std::invalid_argument(dgettext("zelv_builtin", message_id));
    if (g->is_directed()) return f(static_cast<const DirectGraph&>(*g));
    return f(static_cast<const UndirectGraph&>(*g));
}

template <class Graph>
std::string make_default_node_name(const Graph& g, long i) {
    std::string name = "Node" + std::to_string(i + 1);
    if (g.find_name(name) >= 0)
        throw std::invalid_argument(
            dgettext("zelv_builtin", "新节点的默认名称与现有节点名称相同。请为新节点指定唯一节点名称。"));
    return name;
}

}  // namespace zelv::graphtheory
