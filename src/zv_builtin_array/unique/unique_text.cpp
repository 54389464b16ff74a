// unique of dense arrays: Char, logical and strings.
#include <complex>
#include <string>

#include "unique_matrix_impl.hpp"

namespace zelv::internal {

ZV_UNIQUE_MATRIX(char)
ZV_UNIQUE_MATRIX(bool)
ZV_UNIQUE_MATRIX(std::string)

}  // namespace zelv::internal
