// The membership test for candidates of complex double and complex single, against every type of B.
#include <complex>
#include <string>

#include "setdiff_found_impl.hpp"

namespace zelv::internal::set_match {

ZV_SETDIFF_FOUND(std::complex<double>)
ZV_SETDIFF_FOUND(std::complex<float>)

}  // namespace zelv::internal::set_match
