#pragma once
// Shared routines of the table builtins: argument counts, the element-type dispatch, the column
// cut of arrays, the row cut of variables and typed preallocated variables.
#include <complex>
#include <memory>
#include <string>
#include <vector>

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

// Calls f.template operator()<T>() with the element type of a dense array code; false for others.
template <class F>
bool with_dense_element(int code, F&& f) {
    switch (code) {
        case ZA_INT8: f.template operator()<signed char>(); return true;
        case ZA_INT16: f.template operator()<short>(); return true;
        case ZA_INT32: f.template operator()<int>(); return true;
        case ZA_INT64: f.template operator()<long>(); return true;
        case ZA_UINT8: f.template operator()<unsigned char>(); return true;
        case ZA_UINT16: f.template operator()<unsigned short>(); return true;
        case ZA_UINT32: f.template operator()<unsigned int>(); return true;
        case ZA_UINT64: f.template operator()<unsigned long>(); return true;
        case ZA_DOUBLE: f.template operator()<double>(); return true;
        case ZA_SINGLE: f.template operator()<float>(); return true;
        case ZA_COMPLEX_DOUBLE: f.template operator()<std::complex<double>>(); return true;
        case ZA_COMPLEX_SINGLE: f.template operator()<std::complex<float>>(); return true;
        case ZA_CHAR: f.template operator()<char>(); return true;
        case ZA_LOGICAL: f.template operator()<bool>(); return true;
        case ZA_STRING: f.template operator()<std::string>(); return true;
        default: return false;
    }
}

template <class F>
bool with_sparse_element(int code, F&& f) {
    switch (code) {
        case ZA_SPARSE_DOUBLE: f.template operator()<double>(); return true;
        case ZA_SPARSE_SINGLE: f.template operator()<float>(); return true;
        case ZA_SPARSE_COMPLEX_DOUBLE: f.template operator()<std::complex<double>>(); return true;
        case ZA_SPARSE_COMPLEX_SINGLE: f.template operator()<std::complex<float>>(); return true;
        case ZA_SPARSE_LOGICAL: f.template operator()<bool>(); return true;
        default: return false;
    }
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
