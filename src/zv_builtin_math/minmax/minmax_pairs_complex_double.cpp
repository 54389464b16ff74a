// Kernels of two-input max and min with a complex double first operand.
#include "minmax/minmax_pair_impl.hpp"

ZV_MINMAX_COMPLEX_DOUBLE_PAIRS(ZV_MINMAX_INSTANTIATE)
