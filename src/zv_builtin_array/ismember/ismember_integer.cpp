// ismember over integer keys.
#include <complex>
#include <string>

#include "ismember_kernel.hpp"

namespace zelv::internal {

// Instantiates ismember_typed for eight signed and unsigned integer keys; elementwise calls try
// the value-indexed table before sorting and merging.
ZV_ISMEMBER_TYPED(signed char)
ZV_ISMEMBER_TYPED(short)
ZV_ISMEMBER_TYPED(int)
ZV_ISMEMBER_TYPED(long)
ZV_ISMEMBER_TYPED(unsigned char)
ZV_ISMEMBER_TYPED(unsigned short)
ZV_ISMEMBER_TYPED(unsigned int)
ZV_ISMEMBER_TYPED(unsigned long)

}  // namespace zelv::internal
