// The membership test for candidates of the unsigned integer types, against every type of B.
#include <complex>
#include <string>

#include "setdiff_found_impl.hpp"

namespace zelv::internal::set_match {

ZV_SETDIFF_FOUND(unsigned char)
ZV_SETDIFF_FOUND(unsigned short)
ZV_SETDIFF_FOUND(unsigned int)
ZV_SETDIFF_FOUND(unsigned long)

}  // namespace zelv::internal::set_match
