#pragma once
// The random-number builtins; all draw from the generator state of rng_state.hpp.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

void builtin_rng(value_inputs& in, value_outputs& out);
void builtin_rand(value_inputs& in, value_outputs& out);
void builtin_randn(value_inputs& in, value_outputs& out);
void builtin_randi(value_inputs& in, value_outputs& out);
void builtin_randperm(value_inputs& in, value_outputs& out);
void builtin_randg(value_inputs& in, value_outputs& out);

// A string scalar, an empty char array or a one-row two-dimensional char array.
bool random_text_arg(const za_obj& v);

}  // namespace zelv::internal
