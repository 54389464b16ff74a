// Kernels of the accepted type pairs of the elementwise ldivide whose left operand is an integer.
#include "arith/type_pair_table.hpp"

ZV_DEFINE_INTEGER_LEFT_TYPED_DRIVERS(zelv::internal::arith_op::ldivide)
