// Row-sorting steps for the text element types.
#include "sortrows_kernels_impl.hpp"

namespace zelv::internal {

ZV_SORTROWS_INSTANTIATE(std::string)

}  // namespace zelv::internal
