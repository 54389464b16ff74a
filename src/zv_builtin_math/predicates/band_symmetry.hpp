#pragma once
// Structure of a matrix: the band predicates isbanded, isdiag, istril, istriu and the symmetry
// predicates issymmetric, ishermitian.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal {

void builtin_isbanded(value_inputs& in, value_outputs& out);
void builtin_isdiag(value_inputs& in, value_outputs& out);
void builtin_istril(value_inputs& in, value_outputs& out);
void builtin_istriu(value_inputs& in, value_outputs& out);
void builtin_issymmetric(value_inputs& in, value_outputs& out);
void builtin_ishermitian(value_inputs& in, value_outputs& out);

extern const char* const isbanded_help;
extern const char* const isdiag_help;
extern const char* const istril_help;
extern const char* const istriu_help;
extern const char* const issymmetric_help;
extern const char* const ishermitian_help;

}  // namespace zelv::internal
