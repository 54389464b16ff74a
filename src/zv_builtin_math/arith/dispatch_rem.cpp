// Kernels of every accepted type pair of rem.
#include "arith/type_pair_table.hpp"

ZV_DEFINE_TYPED_DRIVERS(zelv::internal::arith_op::rem)
