// Kernels of the accepted type pairs of the elementwise plus whose left operand is not an integer.
#include "arith/type_pair_table.hpp"

ZV_DEFINE_TYPED_DRIVERS(zelv::internal::arith_op::plus)

// The millisecond sums of the date and time operands use this instance too.
template struct zelv::internal::elementwise<zelv::internal::plus_rule, double, double, double>;
