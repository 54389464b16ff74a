// ismember over double, single and their complex forms.
#include <complex>
#include <string>

#include "ismember_kernel.hpp"

namespace zelv::internal {

ZV_ISMEMBER_TYPED(double)
ZV_ISMEMBER_TYPED(float)
ZV_ISMEMBER_TYPED(std::complex<double>)
ZV_ISMEMBER_TYPED(std::complex<float>)

}  // namespace zelv::internal
