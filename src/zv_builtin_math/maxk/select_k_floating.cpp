// Members of the maxk/mink selection kernels for the floating and complex element types.
#include "select_k_impl.hpp"

namespace zelv::maxk {
template select_k_members members_of<double>();
template select_k_members members_of<float>();
template select_k_members members_of<std::complex<double>>();
template select_k_members members_of<std::complex<float>>();
}  // namespace zelv::maxk
