// unique of dense arrays: Unsigned integers.
#include <complex>
#include <string>

#include "unique_matrix_impl.hpp"

namespace zelv::internal {

ZV_UNIQUE_MATRIX(unsigned char)
ZV_UNIQUE_MATRIX(unsigned short)
ZV_UNIQUE_MATRIX(unsigned int)
ZV_UNIQUE_MATRIX(unsigned long)

}  // namespace zelv::internal
