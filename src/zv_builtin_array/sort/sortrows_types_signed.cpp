// Row-sorting steps for the signed element types.
#include "sortrows_kernels_impl.hpp"

namespace zelv::internal {

ZV_SORTROWS_INSTANTIATE(signed char)
ZV_SORTROWS_INSTANTIATE(short)
ZV_SORTROWS_INSTANTIATE(int)
ZV_SORTROWS_INSTANTIATE(long)
ZV_SORTROWS_INSTANTIATE(char)

}  // namespace zelv::internal
