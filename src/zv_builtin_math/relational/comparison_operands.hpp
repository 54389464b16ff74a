#pragma once
// Preparation of the text and categorical operands of the comparisons: they are replaced, in the
// call's own argument vector, by string arrays or by arrays of category codes that the typed
// dispatch then compares. The caller's values are never changed.
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal {

// Replaces operand by a comparable array. A categorical array becomes the uint64 array of its
// codes (ordinal mode and codes) or the string array of its element names; text becomes a string
// scalar or a string array of the cell's shape, or, with codes, the positions of its texts in
// categories. In ordinal mode a categorical operand must be ordinal and every text an entry of
// categories. A string array of other than one element stays as it is.
void convert_comparison_operand(std::shared_ptr<const za_obj>& operand, bool ordinal_mode,
                                const std::vector<std::string>& categories, bool codes);

// True when a categorical operand meets a categorical one or one text; throws when it meets
// anything else.
bool categorical_comparison_applies(const std::shared_ptr<const za_obj>& a, const std::shared_ptr<const za_obj>& b);

// Replaces both operands for the typed dispatch: codes in ordinal mode (category order, and the
// texts by their category positions), element names otherwise.
void prepare_categorical_operands(value_inputs& in, bool ordinal_mode);

// The ordinal mode of ne and eq: the flag of the categorical operand(s), which must agree.
bool equality_ordinal_mode(const value_inputs& in);

}  // namespace zelv::internal
