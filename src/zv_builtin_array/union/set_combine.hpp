#pragma once
// union and setxor: the builtins, the class two operands are combined in, and the
// typed kernels behind them. The kernels compare no values: union hands both
// operands joined to unique, setxor composes intersect, setdiff and a sort.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using set_inputs = std::vector<std::shared_ptr<const za_obj>>;
using set_outputs = std::vector<std::shared_ptr<za_obj>>;
using set_options = std::map<std::string, int>;

void builtin_union(set_inputs& in, set_outputs& out);
extern const char* const k_union_help;
void builtin_setxor(set_inputs& in, set_outputs& out);
extern const char* const k_setxor_help;

// The type code two operands are combined in; 0 for a pair that is not supported.
int set_operation_result_type(const za_obj& a, const za_obj& b);

// A char or cell operand as a string array; any other operand is left as it is.
void text_operand_as_string_mat(std::shared_ptr<const za_obj>& operand);

// Both operands of a text kernel as string arrays; a partner that is not text is refused.
void text_pair_as_string_mats(std::shared_ptr<const za_obj>& a, std::shared_ptr<const za_obj>& b);

// The kernels: in is [A, B, option words...] (setxor's kernels replace entries 0 and 1 of
// their own copy), out one to three entries, options as the builtin parsed them.
// union: dense codes 1-14 and 17 (string elements), sparse codes 26-30.
void union_dense_kernel(int type, const set_inputs& in, set_outputs& out, set_options& options);
void union_sparse_kernel(int type, const set_inputs& in, set_outputs& out, set_options& options);
// setxor: dense codes 1-14 and 17, sparse codes 26-30.
void setxor_dense_kernel(int type, set_inputs& in, set_outputs& out, set_options& options);
void setxor_sparse_kernel(int type, set_inputs& in, set_outputs& out, set_options& options);

}  // namespace zelv::internal
