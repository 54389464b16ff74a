// Kernels of two-input max and min for the signed integer and char pairs.
#include "minmax/minmax_pair_impl.hpp"

ZV_MINMAX_SIGNED_PAIRS(ZV_MINMAX_INSTANTIATE)
