#pragma once
// Unary minus and unary plus: the builtins behind -A and +A.
#include "linalg/linalg_builtins.hpp"

namespace zelv::internal {

void uminus_impl(value_inputs& in, value_outputs& out);
void uplus_impl(value_inputs& in, value_outputs& out);

void builtin_uminus(value_inputs& in, value_outputs& out);
void builtin_uplus(value_inputs& in, value_outputs& out);

extern const char* const uminus_help;
extern const char* const uplus_help;

}  // namespace zelv::internal
