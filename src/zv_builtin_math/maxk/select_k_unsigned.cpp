// Members of the maxk/mink selection kernels for the unsigned and char element types.
#include "select_k_impl.hpp"

namespace zelv::maxk {
template select_k_members members_of<unsigned char>();
template select_k_members members_of<unsigned short>();
template select_k_members members_of<unsigned int>();
template select_k_members members_of<unsigned long>();
template select_k_members members_of<char>();
}  // namespace zelv::maxk
