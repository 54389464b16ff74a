// Kernels of the accepted type pairs of the elementwise rdivide whose left operand is not an integer.
#include "arith/type_pair_table.hpp"

ZV_DEFINE_TYPED_DRIVERS(zelv::internal::arith_op::rdivide)
