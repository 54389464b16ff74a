#pragma once
// ismissing: the handler, the per-type dispatch, the indicator matching and the table scans.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using missing_inputs = std::vector<std::shared_ptr<const za_obj>>;
using missing_outputs = std::vector<std::shared_ptr<za_obj>>;

void builtin_ismissing(missing_inputs& in, missing_outputs& out);
extern const char* const k_ismissing_help;

// Writes the mask of in[0] into out[0]. positional_count 1: the standard missing values;
// 2 or more: in[1] holds the indicators. rows_as_text: in[0] is a table variable (a char
// array is read one right-trimmed text per row; a nested table has no missing rows).
void ismissing_dispatch(missing_inputs& in, missing_outputs& out, bool tabular_output, long positional_count,
                        bool rows_as_text);

// out[0] := an all-false logical array of value's dims; nothing for a sparse value.
void make_false_logical_like(const std::shared_ptr<const za_obj>& value, missing_outputs& out);

// The indicator rules, one per data kind (in[0] data, in[1] indicators).
void match_numeric_indicators(missing_inputs& in, missing_outputs& out);
void match_char_indicators(missing_inputs& in, missing_outputs& out, bool rows_as_text);
void match_string_indicators(missing_inputs& in, missing_outputs& out, bool rows_as_text);
void match_cellstr_indicators(missing_inputs& in, missing_outputs& out, bool rows_as_text);
void match_categorical_indicators(missing_inputs& in, missing_outputs& out);
void match_time_indicators(missing_inputs& in, missing_outputs& out);
void match_sparse_indicators(missing_inputs& in, missing_outputs& out, bool tabular_output);

// Tables and timetables: one flag per row and variable.
void scan_tabular_standard(missing_inputs& in, missing_outputs& out, bool tabular_output, bool rows_as_text);
void scan_tabular_indicators(missing_inputs& in, missing_outputs& out, bool tabular_output, bool rows_as_text);
// The empty table or timetable of flags with in[0]'s rows and variable names.
std::shared_ptr<za_obj> tabular_flags_like(const za_obj& source);

}  // namespace zelv::internal
