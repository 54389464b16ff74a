// unique of dense arrays: Signed integers.
#include <complex>
#include <string>

#include "unique_matrix_impl.hpp"

namespace zelv::internal {

ZV_UNIQUE_MATRIX(signed char)
ZV_UNIQUE_MATRIX(short)
ZV_UNIQUE_MATRIX(int)
ZV_UNIQUE_MATRIX(long)

}  // namespace zelv::internal
