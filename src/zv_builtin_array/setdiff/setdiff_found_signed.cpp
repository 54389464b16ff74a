// The membership test for candidates of the signed integer types, against every type of B.
#include <complex>
#include <string>

#include "setdiff_found_impl.hpp"

namespace zelv::internal::set_match {

ZV_SETDIFF_FOUND(signed char)
ZV_SETDIFF_FOUND(short)
ZV_SETDIFF_FOUND(int)
ZV_SETDIFF_FOUND(long)

}  // namespace zelv::internal::set_match
