// ismember over char, logical and text keys.
#include <complex>
#include <string>

#include "ismember_kernel.hpp"

namespace zelv::internal {

ZV_ISMEMBER_TYPED(char)
ZV_ISMEMBER_TYPED(bool)
ZV_ISMEMBER_TYPED(std::string)

}  // namespace zelv::internal
