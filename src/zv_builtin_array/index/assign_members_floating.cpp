// The rows of the double, single and complex targets of the dense assignment table.
#include <complex>

#include "assign_members.hpp"

namespace zelv::internal {

ZV_ASSIGN_MEMBERS(double)
ZV_ASSIGN_MEMBERS(float)
ZV_ASSIGN_MEMBERS(std::complex<double>)
ZV_ASSIGN_MEMBERS(std::complex<float>)

}  // namespace zelv::internal
