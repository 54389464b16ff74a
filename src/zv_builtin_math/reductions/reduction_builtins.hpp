#pragma once
// Entries of sum, prod and mean.
#include <memory>
#include <vector>

#include "reduction_options.hpp"

namespace zelv::internal {

using reduction_inputs = std::vector<std::shared_ptr<const za_obj>>;
using reduction_outputs = std::vector<std::shared_ptr<za_obj>>;

void builtin_sum(reduction_inputs& in, reduction_outputs& out);
void builtin_prod(reduction_inputs& in, reduction_outputs& out);
void builtin_mean(reduction_inputs& in, reduction_outputs& out);

// 1 to 4 inputs and one output slot.
void check_reduction_counts(const reduction_inputs& in, const reduction_outputs& out);
// Sums of the sparse classes (codes 26 to 30).
void sum_sparse(const reduction_inputs& in, reduction_outputs& out, const reduction_options& opt);

}  // namespace zelv::internal
