// Kernels of the accepted type pairs of the elementwise minus whose left operand is not an integer.
#include "arith/type_pair_table.hpp"

ZV_DEFINE_TYPED_DRIVERS(zelv::internal::arith_op::minus)

// The millisecond differences of the date and time operands use this instance too.
template struct zelv::internal::elementwise<zelv::internal::minus_rule, double, double, double>;
