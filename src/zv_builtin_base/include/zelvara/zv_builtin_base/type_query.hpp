#pragma once
// Class names and type codes, the floating class of a group of arguments, text and struct
// tests, and the real-range predicates that choose evaluation paths.
#include <memory>
#include <string>
#include <vector>

namespace zelv {
class za_obj;
class structure;
}  // namespace zelv

namespace zelv::internal {

// Type code of a class name ("double" -> 9), 0 for a name outside the table.
int type_id(const char* name);
int type_id(const std::string& name);

// Reads a trailing class-name argument without removing it.
bool get_input_type(std::vector<std::shared_ptr<const za_obj>>& args, int& type);
// Floating class (9-12) in which args[start, end) combine.
int get_numeric_out_type(std::vector<std::shared_ptr<const za_obj>>& args, long start, long end);

// A string scalar, or a char array that is empty or a single row (the option-name shapes).
bool is_text_scalar(const za_obj& value);

bool isCharArrayOrStringArrayOrCharCellArray(const std::shared_ptr<const za_obj>& value);
bool has_identical_fieldnames(const structure& a, const structure& b);

// True when every element (stored values for sparse) of a double or single value passes;
// NaN passes, any other type answers false.
bool is_real_non_negative(const za_obj& value);
bool is_real_ge_one_abs(const za_obj& value);
bool is_real_lt_one(const za_obj& value);
bool is_real_le_one_in_abs(const za_obj& value);
bool is_real_lt_one_in_abs(const za_obj& value);
bool is_real_le_one_ge_zero(const za_obj& value);
bool is_real_lt_one_gt_zero(const za_obj& value);

}  // namespace zelv::internal
