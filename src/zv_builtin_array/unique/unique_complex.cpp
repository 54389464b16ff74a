// unique of dense arrays: Complex double and single.
#include <complex>
#include <string>

#include "unique_matrix_impl.hpp"

namespace zelv::internal {

ZV_UNIQUE_MATRIX(std::complex<double>)
ZV_UNIQUE_MATRIX(std::complex<float>)

}  // namespace zelv::internal
