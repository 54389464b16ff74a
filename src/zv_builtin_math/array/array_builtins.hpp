#pragma once
// Array builtins: the diagonal, triangular parts, nonzero search, Kronecker and cross products.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal {

void builtin_diag(value_inputs& in, value_outputs& out);
void builtin_find(value_inputs& in, value_outputs& out);
void builtin_kron(value_inputs& in, value_outputs& out);
void builtin_tril(value_inputs& in, value_outputs& out);
void builtin_triu(value_inputs& in, value_outputs& out);
void builtin_cross(value_inputs& in, value_outputs& out);

// Argument counts in the usual order: inputs too few, too many, outputs too few, too many.
void check_array_counts(const value_inputs& in, const value_outputs& out, std::size_t min_in,
                        std::size_t max_in, std::size_t max_out = 1);

}  // namespace zelv::internal
