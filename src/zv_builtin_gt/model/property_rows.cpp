/*
 * Cuts table variables into one-row values for single nodes or edges and joins such rows back into
 * columns. Dense arrays, strings and cells are copied element by element with column-major
 * strides, and categorical rows are joined by renumbering their codes. Other types are cut and
 * joined by the "block" and "vertcat" builtins, whose looked-up functions are kept in atomics
 * shared by all threads. The first row that has the wanted type sets the shape of the whole
 * column. A comparison of a table with a graph's recorded edge variables uses the same per-row
 * sizes.
 */
#include "model/property_rows.hpp"

#include <algorithm>
#include <atomic>
#include <unordered_map>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace zelv::graphtheory {

namespace {

// Arrays, strings and cells, which are cut and joined here.
bool is_plain_code(int code) { return is_dense(code) || code == ZA_STRING || code == ZA_CELL; }

// Calls f with the C++ element type of the code and returns whether there was one; variable_row
// relies on false to fall through to the builtins. Cells are not handled here, so callers branch
// on ZA_CELL first.
template <class F>
bool with_plain_element(int code, F&& f) {
    if (code == ZA_STRING) {
        f.template operator()<std::string>();
        return true;
    }
    return with_dense_element_type(code, f);
}

// Threads that arrive together may each do the lookup and store their result, so no lock is
// needed. A null result is not remembered as final: the next call looks the name up again.
BuiltinFunction cached(const char* name, std::atomic<BuiltinFunction>& slot) {
    BuiltinFunction f = slot.load(std::memory_order_acquire);
    if (!f) {
        f = lookup_builtin_function(name);
        slot.store(f, std::memory_order_release);
    }
    return f;
}

BuiltinFunction block_builtin() {
    static std::atomic<BuiltinFunction> slot{nullptr};
    return cached("block", slot);
}

BuiltinFunction vertcat_builtin() {
    static std::atomic<BuiltinFunction> slot{nullptr};
    return cached("vertcat", slot);
}

// The subscripts (row, :, :, ...) of one row of a value of ndims dimensions.
inputs row_subscripts(value target, double row, std::size_t ndims) {
    inputs in{std::move(target), std::make_shared<za_obj>(row)};
    const value colon = std::make_shared<za_obj>(":", ZA_CHAR);
    // Starts at 1 because the row number already covers the first dimension: three dimensions give
    // (row, :, :).
    for (std::size_t k = 1; k < ndims; ++k) in.push_back(colon);
    return in;
}

value reference(inputs in) {
    outputs out(1);
    block_builtin()(in, out);
    return out[0];
}

value vertcat(inputs rows) {
    outputs out(1);
    vertcat_builtin()(rows, out);
    return out[0];
}

// One row of the value's type that holds its missing or initial elements: row 2 of the row
// grown to three rows.
value missing_row(const value& row) {
    const std::size_t ndims = internal::getDimVec(row).size();
    // A separate handle marked copy-on-write before it is assigned into, since the caller goes on
    // using row as one of the parts to join.
    auto grown = std::make_shared<za_obj>(*row);
    grown->copy_on_write(true);
    inputs assign = row_subscripts(grown, 3, ndims);
    assign.push_back(row);
    // No output is requested: the assignment takes effect in grown itself, which the next step
    // reads from.
    outputs none;
    block_builtin()(assign, none);
    return reference(row_subscripts(grown, 2, ndims));
}

// An n x 1 column of a type of which no row is known.
value empty_column(int type, long n) {
    if (type == ZA_TABLE) return std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), new table(n, 0, false));
    // Sparse columns are converted from a full column of zeros; if the conversion yields nothing,
    // the default value below is tried.
    if (is_sparse(type)) {
        const value zeros = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), new matrix<double>(n, 1));
        if (auto v = internal::matrix_numeric_cast(zeros, type)) return v;
    }
    const char* name = type == ZA_CATEGORICAL ? "categorical" : type_str(type);
    // The type is checked as well as the pointer, so a default of another type is not passed off
    // as the column. The fallback is then a cell column, which still has n rows.
    if (auto v = za_obj::make_default_value(name, {n, 1}); v && v->type() == type) return v;
    return std::make_shared<za_obj>(static_cast<int>(ZA_CELL), new cell_array(n, 1));
}

// Row r must lie within the first dimension; it is not checked here. Elements of one row stand a
// whole column apart: in a 3 x 2 variable, row 1 is read from offsets 1 and 4.
template <class T>
value plain_row(const za_obj& v, long r) {
    using payload = std::conditional_t<std::is_same_v<T, cell_array>, cell_array, matrix<T>>;
    const auto& src = v.payload<payload>();
    std::vector<long> dims = src.dim_vec();
    // The old row count is the stride through the source, so it is saved before the first
    // dimension becomes 1.
    const long rows = dims[0];
    dims[0] = 1;
    auto dst = std::make_unique<payload>(dims);
    if constexpr (std::is_same_v<T, cell_array>) {
        const auto m = src.data().contiguous();
        const long k = dst->size();
        // Assigns through the element pointers, so the new cell keeps its own element objects and
        // does not take over those of the source.
        for (long j = 0; j < k; ++j) *dst->data()[j] = *m.data()[r + j * rows];
    } else {
        const matrix<T> m = src.contiguous();
        const long k = dst->size();
        for (long j = 0; j < k; ++j) dst->data()[j] = m.data()[r + j * rows];
    }
    return std::make_shared<za_obj>(v.type(), dst.release());
}

// The reverse of plain_row: element j of row i goes to i + j * n, so with n = 3 a row 1 of width 2
// fills offsets 1 and 4. dims[0] must equal the number of rows.
template <class T>
value plain_column(int type, const std::vector<const za_obj*>& rows, const std::vector<long>& dims) {
    using payload = std::conditional_t<std::is_same_v<T, cell_array>, cell_array, matrix<T>>;
    const long n = dims[0];
    auto dst = std::make_unique<payload>(dims);
    // The number of elements per row over all further dimensions; an empty column has no row to
    // divide by.
    const long width = n == 0 ? 0 : dst->size() / n;
    for (long i = 0; i < n; ++i) {
        const za_obj* row = rows[static_cast<std::size_t>(i)];
        // Skipped rows keep the elements that the new payload was constructed with.
        if (!row || row->type() != type) continue;
        if constexpr (std::is_same_v<T, cell_array>) {
            const auto m = row->payload<cell_array>().data().contiguous();
            // A row narrower than the first leaves the rest of its elements initial, and a wider
            // one is cut off, so no write leaves the column.
            const long k = std::min(width, m.size());
            for (long j = 0; j < k; ++j) *dst->data()[i + j * n] = *m.data()[j];
        } else {
            const matrix<T> m = row->payload<matrix<T>>().contiguous();
            const long k = std::min(width, m.size());
            for (long j = 0; j < k; ++j) dst->data()[i + j * n] = m.data()[j];
        }
    }
    return std::make_shared<za_obj>(type, dst.release());
}

// Categorical rows joined over the union of their categories, in order of first appearance; a
// missing row is undefined.
value categorical_column(const std::vector<const za_obj*>& rows, const za_obj& first) {
    const auto& model = first.payload<categorical>();
    std::vector<long> dims = model.dim_vec();
    const long n = static_cast<long>(rows.size());
    dims[0] = n;
    std::vector<std::string> names;
    std::unordered_map<std::string, long> codes;
    // Codes start at 1 because 0 stands for undefined. Rows with categories {a, b} and {b, c} give
    // the names a, b, c, and the second row's codes 1 and 2 become 2 and 3.
    auto code_of = [&](const std::string& name) {
        const auto [it, added] = codes.emplace(name, static_cast<long>(names.size()) + 1);
        if (added) names.push_back(name);
        return it->second;
    };
    // Per row, the result's code of each of its codes.
    std::vector<std::vector<long>> remap(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i] || rows[i]->type() != ZA_CATEGORICAL) continue;
        const auto& c = rows[i]->payload<categorical>();
        // Entry 0 stays 0, so undefined elements remain undefined; the names are read from index 1
        // on. Rows passed over above keep an empty map, which marks them as missing in the copying
        // loop.
        remap[i].assign(c.category_names_.size(), 0);
        for (std::size_t k = 1; k < c.category_names_.size(); ++k) remap[i][k] = code_of(c.category_names_[k]);
    }
    // Ordinal and protected are taken from the first row alone.
    const int flags = (model.is_ordinal_ ? categorical::ORDINAL : 0) | (model.is_protected_ ? categorical::PROTECTED : 0);
    auto out = std::make_unique<categorical>(dims, true, &names, flags);
    const long width = n == 0 ? 0 : out->codes_.size() / n;
    for (long i = 0; i < n; ++i) {
        const auto& map = remap[static_cast<std::size_t>(i)];
        if (map.empty()) continue;
        const matrix<long> m = rows[static_cast<std::size_t>(i)]->payload<categorical>().codes_.contiguous();
        const long k = std::min(width, m.size());
        for (long j = 0; j < k; ++j) {
            const long c = m.data()[j];
            // A code outside the row's own categories becomes undefined instead of indexing past
            // the map.
            out->codes_.data()[i + j * n] = c > 0 && c < static_cast<long>(map.size()) ? map[static_cast<std::size_t>(c)] : 0;
        }
    }
    return std::make_shared<za_obj>(static_cast<int>(ZA_CATEGORICAL), out.release());
}

bool is_reserved(const std::string& name) { return name == "EndNodes" || name == "Weight"; }

}  // namespace

value variable_row(const value& variable, long r) {
    const int code = variable->type();
    const std::vector<long> dims = internal::getDimVec(variable);
    // A handle of its own: the caller's value may be changed in place later, its payload not.
    if (dims[0] == 1) return std::make_shared<const za_obj>(*variable);
    // Tested before the element dispatch, which has no case for cells.
    if (code == ZA_CELL) return plain_row<cell_array>(*variable, r);
    value out;
    if (with_plain_element(code, [&]<class T>() { out = plain_row<T>(*variable, r); })) return out;
    // The builtin counts rows from 1, so position r becomes r + 1.
    return reference(row_subscripts(variable, static_cast<double>(r + 1), dims.size()));
}

value rows_to_column(int type, const std::vector<const za_obj*>& rows) {
    const long n = static_cast<long>(rows.size());
    const za_obj* first = nullptr;
    // Finds the model for the column's shape; null rows and rows of another type are passed over
    // here and treated as missing later.
    for (const za_obj* row : rows)
        if (row && row->type() == type) {
            first = row;
            break;
        }
    if (is_plain_code(type)) {
        std::vector<long> dims{n, 1};
        if (first) {
            // A shared pointer with an empty owner: it gives access to the row without owning it,
            // so the row is not deleted when the pointer goes. It must not outlive this call.
            dims = internal::getDimVec(std::shared_ptr<const za_obj>(std::shared_ptr<const za_obj>(), first));
            dims[0] = n;
        }
        if (type == ZA_CELL) return plain_column<cell_array>(type, rows, dims);
        value out;
        with_plain_element(type, [&]<class T>() { out = plain_column<T>(type, rows, dims); });
        return out;
    }
    if (!first) return empty_column(type, n);
    if (type == ZA_CATEGORICAL) return categorical_column(rows, *first);
    // Handles of their own: a builtin may hand back one of its inputs as its result.
    auto handle = [](const za_obj* row) { return std::make_shared<const za_obj>(*row); };
    const value model = handle(first);
    // The single row is already the whole column, so no builtin is called.
    if (n == 1) return model;
    value missing;
    inputs parts;
    parts.reserve(rows.size());
    for (const za_obj* row : rows) {
        if (row && row->type() == type) {
            parts.push_back(handle(row));
        } else {
            // Built at the first gap and reused for the later ones, so a column without gaps never
            // pays for the two builtin calls.
            if (!missing) missing = missing_row(model);
            parts.push_back(missing);
        }
    }
    return vertcat(std::move(parts));
}

void copy_edge_table_row(property_map& props, const table& t, long row) {
    for (long i = 1; i < t.cols(); ++i) {
        const std::string& name = t.column_name(i);
        if (name == "Weight") continue;
        // Replaces a value already held under the name, while properties the table does not
        // mention stay as they are.
        props[name] = variable_row(t.column(i), row);
    }
}

void copy_property_table_row(property_map& props, const table& t, long row) {
    for (long i = 0; i < t.cols(); ++i) {
        const std::string& name = t.column_name(i);
        if (is_reserved(name)) continue;
        props[name] = variable_row(t.column(i), row);
    }
}

// Walks the table's names with i and the graph's with j, skipping reserved names on both sides.
// Against the graph variables A, B, a table with EndNodes, A, Weight, B matches, while B, A fails
// at its first variable.
template <class Graph>
bool edge_table_matches_graph(const table& t, const Graph& g) {
    const std::vector<std::string>& names = t.col_names();
    const auto& vars = g.edge_var_names;
    const auto& types = g.edge_var_types;
    std::size_t i = 0, j = 0;
    while (i < names.size()) {
        if (is_reserved(names[i])) {
            ++i;
            continue;
        }
        while (j < vars.size() && is_reserved(vars[j])) ++j;
        if (j == vars.size() || names[i] != vars[j]) return false;
        const value column = t.column(static_cast<long>(i));
        if (column->type() != types[j]) return false;
        std::vector<long> dims = internal::getDimVec(column);
        // Makes the column comparable with a single held row: a 5 x 3 column is compared as 1 x 3.
        dims[0] = 1;
        // The size per row of the first edge that holds the variable.
        const za_obj* held = nullptr;
        for (long k = 0; k < g.edge_count() && !held; ++k) {
            const auto& props = g.edge(k).props;
            if (auto it = props.find(vars[j]); it != props.end()) held = it->second.get();
        }
        // Without an edge that holds the variable there is no size to compare with, so the answer
        // is false; this includes a graph without edges.
        if (!held) return false;
        if (internal::getDimVec(std::shared_ptr<const za_obj>(std::shared_ptr<const za_obj>(), held)) != dims)
            return false;
        ++i;
        ++j;
    }
    // Graph variables left over after the table's last one mean that the table lacks them.
    for (; j < vars.size(); ++j)
        if (!is_reserved(vars[j])) return false;
    return true;
}

template bool edge_table_matches_graph<UndirectGraph>(const table&, const UndirectGraph&);
template bool edge_table_matches_graph<DirectGraph>(const table&, const DirectGraph&);

}  // namespace zelv::graphtheory
