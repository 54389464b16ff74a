// The membership test for candidates of double and single, against every type of B.
#include <complex>
#include <string>

#include "setdiff_found_impl.hpp"

namespace zelv::internal::set_match {

ZV_SETDIFF_FOUND(double)
ZV_SETDIFF_FOUND(float)

}  // namespace zelv::internal::set_match
