// Row-sorting steps for the real element types.
#include "sortrows_kernels_impl.hpp"

namespace zelv::internal {

ZV_SORTROWS_INSTANTIATE(double)
ZV_SORTROWS_INSTANTIATE(float)

}  // namespace zelv::internal
