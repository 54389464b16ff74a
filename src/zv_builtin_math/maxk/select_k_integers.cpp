// Members of the maxk/mink selection kernels for the signed integer element types.
#include "select_k_impl.hpp"

namespace zelv::maxk {
template select_k_members members_of<signed char>();
template select_k_members members_of<short>();
template select_k_members members_of<int>();
template select_k_members members_of<long>();
}  // namespace zelv::maxk
