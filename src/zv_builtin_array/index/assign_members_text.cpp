// The rows of the char and logical targets of the dense assignment table.
#include <complex>

#include "assign_members.hpp"

namespace zelv::internal {

ZV_ASSIGN_MEMBERS(char)
ZV_ASSIGN_MEMBERS(bool)

}  // namespace zelv::internal
