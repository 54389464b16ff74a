// intersect over integer keys.
#include "intersect_kernel.hpp"

namespace zelv::internal {

// Explicitly instantiates intersect_typed for eight signed and unsigned integer key types, so
// other files can link against these definitions.
ZV_INTERSECT_TYPED(signed char)
ZV_INTERSECT_TYPED(short)
ZV_INTERSECT_TYPED(int)
ZV_INTERSECT_TYPED(long)
ZV_INTERSECT_TYPED(unsigned char)
ZV_INTERSECT_TYPED(unsigned short)
ZV_INTERSECT_TYPED(unsigned int)
ZV_INTERSECT_TYPED(unsigned long)

}  // namespace zelv::internal
