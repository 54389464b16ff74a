#include "model/graph_tables.hpp"

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/table.hpp>

#include "model/property_rows.hpp"

#include <omp.h>

#include <cstdint>

namespace zelv::graphtheory {

namespace {

template <class Graph>
value name_column(const Graph& g) {
    const long n = g.node_count();
    auto cells = std::make_unique<cell_array>(cell_array::for_overwrite, std::vector<long>{n, 1});
    for (long v = 0; v < n; ++v) cells->data()[v] = char_row(g.node_name(v));
    return std::make_shared<za_obj>(static_cast<int>(ZA_CELL), cells.release());
}

// Columns of end nodes from this many edges on are copied by a team of at most k_copy_team.
constexpr std::size_t k_copy_team_from = std::size_t(1) << 16;
constexpr int k_copy_team = 8;

// A handle's count lies just before its value, in the same block.
void prefetch_count(const za_obj* v) {
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(v);
    __builtin_prefetch(reinterpret_cast<const void*>(at - 16), 1);
    __builtin_prefetch(v, 1);
}

// Every cell naming a node holds the same handle, made once per node that ends an edge, in
// node order (the sources' handles then lie one after another): the cells copy it on their
// first change, as they do any shared element. Taking a handle writes its count, far from the
// last one taken for the targets, so the handles some edges ahead are fetched early, their
// slots in made before them.
template <class Graph>
value end_nodes_column(const Graph& g) {
    const std::size_t m = static_cast<std::size_t>(g.edge_count());
    const auto& st = g.storage();
    const std::size_t n = st.node_count();
    std::vector<unsigned char> ends_an_edge(n, 0);
    for (const auto* ends : {&st.sources, &st.targets})
        for (const node_id v : *ends) ends_an_edge[v] = 1;
    std::vector<std::shared_ptr<za_obj>> made(n);
    for (std::size_t v = 0; v < n; ++v)
        if (ends_an_edge[v]) made[v] = char_row(g.node_name(static_cast<long>(v)));
    auto cells = std::make_unique<cell_array>(cell_array::for_overwrite, std::vector<long>{static_cast<long>(m), 2});
    std::shared_ptr<za_obj>* e = cells->data().data();
    const node_id* const ends[] = {st.sources.data(), st.targets.data()};
    // Each thread takes a stretch of both columns.
    const int team = m >= k_copy_team_from && !omp_in_parallel() ? std::min(omp_get_max_threads(), k_copy_team) : 1;
#pragma omp parallel num_threads(team)
    {
        const std::size_t threads = static_cast<std::size_t>(omp_get_num_threads());
        const std::size_t at = static_cast<std::size_t>(omp_get_thread_num());
        const std::size_t first = m * at / threads, last = m * (at + 1) / threads;
        constexpr std::size_t ahead = 16;
        for (std::size_t c = 0; c < 2; ++c) {
            const node_id* const v = ends[c];
            std::shared_ptr<za_obj>* const column = e + c * m;
            for (std::size_t k = first; k < last; ++k) {
                if (k + 2 * ahead < last) __builtin_prefetch(&made[v[k + 2 * ahead]]);
                if (k + ahead < last) prefetch_count(made[v[k + ahead]].get());
                column[k] = made[v[k]];
            }
        }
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
