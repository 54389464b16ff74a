// The rows of the unsigned integer targets of the dense assignment table.
#include <complex>

#include "assign_members.hpp"

namespace zelv::internal {

ZV_ASSIGN_MEMBERS(unsigned char)
ZV_ASSIGN_MEMBERS(unsigned short)
ZV_ASSIGN_MEMBERS(unsigned int)
ZV_ASSIGN_MEMBERS(unsigned long)

}  // namespace zelv::internal
