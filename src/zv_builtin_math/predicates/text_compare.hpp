#pragma once
// strcmp, strcmpi, strncmp and strncmpi. eq hands a pair of texts to builtin_strcmp.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal {

void builtin_strcmp(value_inputs& in, value_outputs& out);
void builtin_strcmpi(value_inputs& in, value_outputs& out);
void builtin_strncmp(value_inputs& in, value_outputs& out);
void builtin_strncmpi(value_inputs& in, value_outputs& out);

extern const char* const strcmp_help;
extern const char* const strcmpi_help;
extern const char* const strncmp_help;
extern const char* const strncmpi_help;

}  // namespace zelv::internal
