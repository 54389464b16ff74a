#pragma once
// Plus and minus with datetime, duration and calendarDuration operands.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

#include "arith/element_types.hpp"

namespace zelv::internal {

// Op is plus or minus; at least one operand is a date/time value.
void datetime_elementwise(arith_op op, value_inputs& in, value_outputs& out);

}  // namespace zelv::internal
