#pragma once
// Concatenation engine: result type, layout and fill steps behind [a b], [a; b], cat and
// blkdiag. A layout step plans where every operand lands; a fill step builds the result.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using value_list = std::vector<std::shared_ptr<const za_obj>>;
using output_list = std::vector<std::shared_ptr<za_obj>>;

// Zero-based (row offset, column offset) of an operand's element (0, 0) in the result; page k
// of an operand always lands on page k of the result.
using placement = std::pair<long, long>;

// The plan of one concatenation. placed may be longer than offsets: tables keep their empty
// operands without a block, and an all-empty struct or datetime list places its first input.
struct concat_layout {
    value_list placed;
    std::vector<placement> offsets;
    long rows = 0;
    long cols = 0;
    std::vector<long> dims;
};

enum class concat_axis { vertical, horizontal };

// Type code of the result of joining inputs in order, or 0 with message set (translated).
// Removes the empty dense inputs that a struct result absorbs.
int concat_result_type(value_list& inputs, std::string& message);
int concat_class_precedence(int type);
int concat_numeric_pair_type(int a, int b);

// The drivers: exactly one output; column_join (vertical only) makes empty operands after a
// placed one match the result's column count, as table variables must.
void concat_vertical(value_list& inputs, output_list& outputs, bool column_join);
void concat_horizontal(value_list& inputs, output_list& outputs, bool column_join);
void vertcat_values(value_list& inputs, output_list& outputs);
void horzcat_values(value_list& inputs, output_list& outputs);

// Layout step for result type `type` along `axis`, ending with the conversions that make every
// placed operand a value the fill step of that type can copy.
void concat_layout_pass(const value_list& inputs, int type, concat_axis axis, bool column_join,
                        concat_layout& layout);

// Fill steps: build the result of the layout and move it into outputs[0].
void concat_fill_dense(int type, const concat_layout& layout, output_list& outputs);
void concat_fill_cell(const concat_layout& layout, output_list& outputs, bool zero_fill);
void concat_fill_struct(const concat_layout& layout, output_list& outputs);
void concat_fill_string(const concat_layout& layout, output_list& outputs, bool zero_fill);

// Sparse result of code 26-30 with the operands at their placements; null for another code.
std::shared_ptr<za_obj> concat_sparse(int type, long rows, long cols, const std::vector<placement>& offsets,
                                      const value_list& operands);

// Double and single operands replaced by char arrays: truncated, negatives and NaN 0, above 127 127.
void convert_float_inputs_to_char(value_list& operands);
// Operands that are not string arrays converted by the builtin string.
void operands_to_string(value_list& operands);

// Time types: operand conversions and fills (time_concat.cpp).
void concat_convert_time_operands(int type, value_list& operands, const std::string& zone,
                                  const std::string& format);
void concat_merge_datetime_zone(const za_obj& value, std::string& zone, std::string& format);
void concat_fill_time(int type, const concat_layout& layout, output_list& outputs);

// Table and timetable results (table_concat.cpp).
// Timetables with datetime row times must all have a zone or all have none.
void concat_merge_row_time_zone(const za_obj& value, std::string& zone);
void concat_fill_table(int type, concat_axis axis, const concat_layout& layout, output_list& outputs);

// Builtins of this family.
void horzcat(value_list& inputs, output_list& outputs);
void vertcat(value_list& inputs, output_list& outputs);
void cat(value_list& inputs, output_list& outputs);
void blkdiag(value_list& inputs, output_list& outputs);
void circshift(value_list& inputs, output_list& outputs);
void colon(value_list& inputs, output_list& outputs);

extern const char* const k_horzcat_help;
extern const char* const k_vertcat_help;
extern const char* const k_cat_help;
extern const char* const k_blkdiag_help;
extern const char* const k_circshift_help;
extern const char* const k_colon_help;

}  // namespace zelv::internal
