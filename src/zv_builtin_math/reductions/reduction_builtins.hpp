#pragma once
// Entries of the reductions and the cumulative operations.
#include <cstddef>
#include <memory>
#include <vector>

#include "reduction_options.hpp"

namespace zelv::internal {

using reduction_inputs = std::vector<std::shared_ptr<const za_obj>>;
using reduction_outputs = std::vector<std::shared_ptr<za_obj>>;

void builtin_sum(reduction_inputs& in, reduction_outputs& out);
void builtin_prod(reduction_inputs& in, reduction_outputs& out);
void builtin_mean(reduction_inputs& in, reduction_outputs& out);

void builtin_any(reduction_inputs& in, reduction_outputs& out);
void builtin_all(reduction_inputs& in, reduction_outputs& out);
void builtin_anynan(reduction_inputs& in, reduction_outputs& out);
void builtin_cumsum(reduction_inputs& in, reduction_outputs& out);
void builtin_cumprod(reduction_inputs& in, reduction_outputs& out);
void builtin_cummax(reduction_inputs& in, reduction_outputs& out);
void builtin_cummin(reduction_inputs& in, reduction_outputs& out);

// The dimension code of any and all: -1 for 'all', 0 for each element by itself, else the
// 1-based dimension to reduce.
long first_non_singleton_dim(const std::vector<long>& dims);
long parse_dim_argument(const std::vector<long>& dims, const std::shared_ptr<const za_obj>& arg);

// 1 to max_inputs inputs and one output slot.
void check_reduction_counts(const reduction_inputs& in, const reduction_outputs& out, std::size_t max_inputs = 4);
// Sums of the sparse classes (codes 26 to 30).
void sum_sparse(const reduction_inputs& in, reduction_outputs& out, const reduction_options& opt);

}  // namespace zelv::internal
