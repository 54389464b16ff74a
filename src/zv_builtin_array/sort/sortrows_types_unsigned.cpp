// Row-sorting steps for the unsigned element types.
#include "sortrows_kernels_impl.hpp"

namespace zelv::internal {

ZV_SORTROWS_INSTANTIATE(unsigned char)
ZV_SORTROWS_INSTANTIATE(unsigned short)
ZV_SORTROWS_INSTANTIATE(unsigned int)
ZV_SORTROWS_INSTANTIATE(unsigned long)
ZV_SORTROWS_INSTANTIATE(bool)

}  // namespace zelv::internal
