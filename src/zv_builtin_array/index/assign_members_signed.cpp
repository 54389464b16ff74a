// The rows of the signed integer targets of the dense assignment table.
#include <complex>

#include "assign_members.hpp"

namespace zelv::internal {

ZV_ASSIGN_MEMBERS(signed char)
ZV_ASSIGN_MEMBERS(short)
ZV_ASSIGN_MEMBERS(int)
ZV_ASSIGN_MEMBERS(long)

}  // namespace zelv::internal
