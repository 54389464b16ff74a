#include "model/graph_tables.hpp"

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/table.hpp>

#include "model/property_rows.hpp"

namespace zelv::graphtheory {

namespace {

template <class Graph>
value name_column(const Graph& g) {
    const long n = g.node_count();
    auto cells = std::make_unique<cell_array>(cell_array::for_overwrite, std::vector<long>{n, 1});
    for (long v = 0; v < n; ++v) cells->data()[v] = char_row(g.node_name(v));
    return std::make_shared<za_obj>(static_cast<int>(ZA_CELL), cells.release());
}

// A handle's count lies just before its value, in the same block.
void prefetch_count(const za_obj* v) {
    const char* p = reinterpret_cast<const char*>(v);
    __builtin_prefetch(p - 16, 1);
    __builtin_prefetch(p, 1);
}

// Every cell naming a node holds the same handle, made once per node that ends an edge: the
// cells copy it on their first change, as they do any shared element. Taking a handle touches
// its count, far from the last one taken, so the handles a few edges ahead are fetched early.
template <class Graph>
value end_nodes_column(const Graph& g) {
    const long m = g.edge_count();
    const auto& st = g.storage();
    std::vector<std::shared_ptr<za_obj>> made(st.node_count());
    for (const auto* ends : {&st.sources, &st.targets})
        for (const node_id v : *ends)
            if (!made[v]) made[v] = char_row(g.node_name(v));
    auto cells = std::make_unique<cell_array>(cell_array::for_overwrite, std::vector<long>{m, 2});
    std::shared_ptr<za_obj>* e = cells->data().data();
    constexpr long ahead = 16;
    for (long k = 0; k < m; ++k) {
        if (k + ahead < m) {
            prefetch_count(made[st.sources[static_cast<std::size_t>(k + ahead)]].get());
            prefetch_count(made[st.targets[static_cast<std::size_t>(k + ahead)]].get());
        }
        e[k] = made[st.sources[static_cast<std::size_t>(k)]];
        e[k + m] = made[st.targets[static_cast<std::size_t>(k)]];
    }
    return std::make_shared<za_obj>(static_cast<int>(ZA_CELL), cells.release());
}

template <class Graph>
value weight_column(const Graph& g) {
    const auto& w = g.storage().weights;
    auto column = std::make_unique<matrix<double>>(matrix<double>::for_overwrite({static_cast<long>(w.size()), 1}));
    std::copy(w.begin(), w.end(), column->data());
    return std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), column.release());
}

const za_obj* row_of(const property_map& props, const std::string& name) {
    const auto it = props.find(name);
    return it == props.end() ? nullptr : it->second.get();
}

value make_table(long rows, const std::vector<std::string>& names, const std::vector<value>& columns) {
    auto t = std::make_unique<table>(rows, static_cast<long>(names.size()), false);
    t->col_names(names);
    for (std::size_t i = 0; i < columns.size(); ++i) t->set_column(static_cast<long>(i), columns[i]);
    return std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), t.release());
}

}  // namespace

template <class Graph>
value make_node_table(const Graph& g) {
    const long n = g.node_count();
    std::vector<value> columns;
    for (std::size_t i = 0; i < g.node_var_names.size(); ++i) {
        const std::string& name = g.node_var_names[i];
        if (name == "Name") {
            columns.push_back(name_column(g));
            continue;
        }
        std::vector<const za_obj*> rows(static_cast<std::size_t>(n));
        for (long v = 0; v < n; ++v) rows[static_cast<std::size_t>(v)] = row_of(g.node_props(v), name);
        columns.push_back(rows_to_column(g.node_var_types[i], rows));
    }
    return make_table(n, g.node_var_names, columns);
}

template <class Graph>
value make_edge_table(const Graph& g) {
    const long m = g.edge_count();
    std::vector<std::string> names;
    std::vector<value> columns;
    bool weight_left_out = false;
    for (std::size_t i = 0; i < g.edge_var_names.size(); ++i) {
        const std::string& name = g.edge_var_names[i];
        if (name == "Weight" && !weight_left_out && !g.is_weighted()) {
            weight_left_out = true;
            continue;
        }
        names.push_back(name);
        if (name == "EndNodes") {
            columns.push_back(end_nodes_column(g));
        } else if (name == "Weight") {
            columns.push_back(weight_column(g));
        } else {
            std::vector<const za_obj*> rows(static_cast<std::size_t>(m));
            for (long k = 0; k < m; ++k) rows[static_cast<std::size_t>(k)] = row_of(g.edge_props(k), name);
            columns.push_back(rows_to_column(g.edge_var_types[i], rows));
        }
    }
    return make_table(m, names, columns);
}

template value make_node_table<UndirectGraph>(const UndirectGraph&);
template value make_node_table<DirectGraph>(const DirectGraph&);
template value make_edge_table<UndirectGraph>(const UndirectGraph&);
template value make_edge_table<DirectGraph>(const DirectGraph&);

}  // namespace zelv::graphtheory
