// Kernels of two-input max and min for the double and single pairs; durations and datetimes
// run the double pair on their element arrays.
#include "minmax/minmax_pair_impl.hpp"

ZV_MINMAX_REAL_PAIRS(ZV_MINMAX_INSTANTIATE)
