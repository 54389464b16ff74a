// unique of dense arrays: Double and single.
#include <complex>
#include <string>

#include "unique_matrix_impl.hpp"

namespace zelv::internal {

ZV_UNIQUE_MATRIX(double)
ZV_UNIQUE_MATRIX(float)

}  // namespace zelv::internal
