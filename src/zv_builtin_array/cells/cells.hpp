#pragma once
// Cell builtins: the constructor, the internal builders of brace expressions, the conversions
// of cells to arrays and structs, and the name-value cell of a struct.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using cell_inputs = std::vector<std::shared_ptr<const za_obj>>;
using cell_outputs = std::vector<std::shared_ptr<za_obj>>;

// The four argument-count messages; a negative bound is no bound.
void check_cell_counts(const cell_inputs& in, const cell_outputs& out, std::size_t lo, long hi, long max_out = 1);

void builtin_cell(cell_inputs& in, cell_outputs& out);
void builtin_mkcell_1n(cell_inputs& in, cell_outputs& out);
// Stacks cell rows; copy gives the result new element values, otherwise the inputs' own ones.
void cell_vcat(cell_inputs& in, cell_outputs& out, bool copy);
void builtin_cell_vcat_copy(cell_inputs& in, cell_outputs& out);
void builtin_cell_vcat_non_copy(cell_inputs& in, cell_outputs& out);
void builtin_cell2mat(cell_inputs& in, cell_outputs& out);
void builtin_cell2struct(cell_inputs& in, cell_outputs& out);
void builtin_namedargs2cell(cell_inputs& in, cell_outputs& out);
void builtin_newline(cell_inputs& in, cell_outputs& out);

extern const char* const k_cell_help;
extern const char* const k_cell2mat_help;
extern const char* const k_cell2struct_help;
extern const char* const k_namedargs2cell_help;
extern const char* const k_newline_help;

}  // namespace zelv::internal
