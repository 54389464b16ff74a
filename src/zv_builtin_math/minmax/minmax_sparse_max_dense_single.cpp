/*
 * Instantiates the max kernels for dense single left operands.
 */
#include "minmax/minmax_sparse_pair_impl.hpp"

// For dense right operands, with_left selects no kernel here.
ZV_SPARSE_MINMAX_LEFT(maximum_kind, zelv::matrix<float>)
