// intersect over char, logical and text keys.
#include <string>

#include "intersect_kernel.hpp"

namespace zelv::internal {

ZV_INTERSECT_TYPED(char)
ZV_INTERSECT_TYPED(bool)
ZV_INTERSECT_TYPED(std::string)

}  // namespace zelv::internal
