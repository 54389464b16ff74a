// Kernels of two-input max and min with a real first operand and a complex second one.
#include "minmax/minmax_pair_impl.hpp"

ZV_MINMAX_REAL_COMPLEX_PAIRS(ZV_MINMAX_INSTANTIATE)
