// Row-sorting steps for the complex element types.
#include "sortrows_kernels_impl.hpp"

namespace zelv::internal {

ZV_SORTROWS_INSTANTIATE(std::complex<double>)
ZV_SORTROWS_INSTANTIATE(std::complex<float>)

}  // namespace zelv::internal
