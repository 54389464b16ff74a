#pragma once
// cov and corrcoef.
#include "reduction_builtins.hpp"

namespace zelv::internal {

void builtin_cov(reduction_inputs& in, reduction_outputs& out);
void builtin_corrcoef(reduction_inputs& in, reduction_outputs& out);

}  // namespace zelv::internal
