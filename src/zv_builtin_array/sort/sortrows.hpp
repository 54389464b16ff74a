#pragma once
// sortrows and issortedrows: the builtins, their shared column-number parser and
// the typed row kernel that tables and the set operations reuse.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using row_inputs = std::vector<std::shared_ptr<const za_obj>>;
using row_outputs = std::vector<std::shared_ptr<za_obj>>;

void builtin_sortrows(row_inputs& in, row_outputs& out);
void builtin_issortedrows(row_inputs& in, row_outputs& out);
extern const char* const k_sortrows_help;
extern const char* const k_issortedrows_help;

// Reads the column-number argument in[1] (types 1-12, 26, 27) against the
// column count of in[0] into signed 1-based keys, dropping repeated magnitudes;
// false, keys untouched, when there is no such argument.
bool sortrows_column_list(const row_inputs& in, std::vector<long>& keys);

// Sorts the rows of a 2-D numeric, char, logical, string, datetime or duration
// value by keys (signed 1-based columns, checked by the caller) into out[0],
// and the 1-based source rows into out[1] when out has two entries.
void sortrows_typed(const std::shared_ptr<const za_obj>& a, const std::vector<long>& keys, int comparison_method,
                    int missing_placement, row_outputs& out);

// A cell of char vectors as a string array; a cell of scalars of one numeric,
// char or logical type as the array cell2mat joins them into.
std::shared_ptr<const za_obj> sortrows_cell_to_array(const std::shared_ptr<const za_obj>& cell);

// Tables and timetables: in[1] as variable numbers, names, 'RowNames' or the
// row dimension's name (key 0: the row labels); false without in[1].
bool sortrows_table_keys(const row_inputs& in, std::vector<long>& keys);

// Sorts the rows of a table or timetable by key variables (every column of a
// variable a key in the variable's direction), or by the row labels for the
// key list {0}, descending when labels_descend.
void sortrows_tabular(const std::shared_ptr<const za_obj>& t, const std::vector<long>& keys, bool labels_descend,
                      int comparison_method, int missing_placement, bool options_default, row_outputs& out);

}  // namespace zelv::internal
