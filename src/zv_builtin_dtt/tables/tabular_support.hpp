#pragma once
// Shared routines of the table builtins: argument counts, the element-type dispatch, the column
// cut of arrays, the row cut of variables and typed preallocated variables.
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace zelv::internal::tables {

using value = std::shared_ptr<const za_obj>;
using inputs = std::vector<value>;
using outputs = std::vector<std::shared_ptr<za_obj>>;

// Input counts first, then outputs: too few, too many inputs; no, too many outputs.
void check_counts(const inputs& in, const outputs& out, std::size_t min_in, std::size_t max_in);
// The slot offered when the caller asked for no output.
bool no_output_requested(const outputs& out);
void require_table(const value& v);

// Calls f.template operator()<T>() with the element type of a dense array code (strings
// included); false for others.
template <class F>
bool with_dense_element(int code, F&& f) {
    if (code == ZA_STRING) {
        f.template operator()<std::string>();
        return true;
    }
    return zelv::with_dense_element_type(code, f);
}

template <class F>
bool with_sparse_element(int code, F&& f) {
    return zelv::with_sparse_element_type(code, f);
}

// The n columns of an m x n array as m x 1 values of its type; cell and struct elements shared.
std::vector<value> split_columns(const za_obj& a);

// The first (or last) n rows of a variable; a nested table is cut the same way. who names the
// builtin in the unsupported-type message.
value cut_rows(const value& v, long n, bool last, const char* who);
std::shared_ptr<za_obj> cut_table_rows(const table& t, long n, bool last, const char* who);

// A rows x 1 variable of a type name, filled with the type's initial value.
value make_typed_variable(const std::string& type, long rows);
// The preallocated table or timetable of 'Size' and 'VariableTypes', into out[0].
void build_sized_table(const value& size, const std::vector<std::string>& types, outputs& out);
void build_sized_timetable(const value& size, const std::vector<std::string>& types, outputs& out);

// A builtin of another library, looked up on first use and kept.
BuiltinFunction horzcat_builtin();
BuiltinFunction vertcat_builtin();
BuiltinFunction mat2cell_builtin();

}  // namespace zelv::internal::tables
