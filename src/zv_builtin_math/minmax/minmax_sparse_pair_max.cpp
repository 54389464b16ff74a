/*
 * Explicitly instantiates the two-operand sparse routine for max, which minmax_two_input calls.
 */
#include "minmax/minmax_sparse_pair_impl.hpp"

namespace zelv::internal {

template void sparse_minmax_two_input<maximum_kind>(const value_inputs&, value_outputs&);

}  // namespace zelv::internal
