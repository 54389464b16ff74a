// The membership test for candidates of char and logical (against every type of B) and strings.
#include <complex>
#include <string>

#include "setdiff_found_impl.hpp"

namespace zelv::internal::set_match {

ZV_SETDIFF_FOUND(char)
ZV_SETDIFF_FOUND(bool)
ZV_SETDIFF_FOUND(std::string)

}  // namespace zelv::internal::set_match
