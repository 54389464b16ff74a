// Kernels of two-input max and min for the unsigned integer, logical and string pairs.
#include "minmax/minmax_pair_impl.hpp"

ZV_MINMAX_UNSIGNED_PAIRS(ZV_MINMAX_INSTANTIATE)
