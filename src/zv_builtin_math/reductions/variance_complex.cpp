// The variance of complex double and complex single data: real variances, complex means.
#include "variance_kernel.hpp"

namespace zelv::internal {

template void var_path<std::complex<double>, false>(const reduction_inputs&, reduction_outputs&, variance_options&);
template void var_path<std::complex<double>, true>(const reduction_inputs&, reduction_outputs&, variance_options&);
template void var_path<std::complex<float>, false>(const reduction_inputs&, reduction_outputs&, variance_options&);
template void var_path<std::complex<float>, true>(const reduction_inputs&, reduction_outputs&, variance_options&);

}  // namespace zelv::internal
