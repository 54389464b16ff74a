// The variance of double and single data.
#include "variance_kernel.hpp"

namespace zelv::internal {

// Generates var_path for double and float, each with and without the mean output, so that callers
// seeing only its declaration in variance.hpp can link.
template void var_path<double, false>(const reduction_inputs&, reduction_outputs&, variance_options&);
template void var_path<double, true>(const reduction_inputs&, reduction_outputs&, variance_options&);
template void var_path<float, false>(const reduction_inputs&, reduction_outputs&, variance_options&);
template void var_path<float, true>(const reduction_inputs&, reduction_outputs&, variance_options&);

}  // namespace zelv::internal
