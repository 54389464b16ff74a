// intersect over double, single and their complex forms.
#include <complex>

#include "intersect_kernel.hpp"

namespace zelv::internal {

ZV_INTERSECT_TYPED(double)
ZV_INTERSECT_TYPED(float)
ZV_INTERSECT_TYPED(std::complex<double>)
ZV_INTERSECT_TYPED(std::complex<float>)

}  // namespace zelv::internal
