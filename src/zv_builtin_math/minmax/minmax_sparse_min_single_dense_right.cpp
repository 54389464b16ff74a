// min of a sparse single left operand with the dense right operands.
#include "minmax/minmax_sparse_pair_impl.hpp"

ZV_SPARSE_MINMAX_LEFT_SIDE(minimum_kind, zelv::sparse_matrix<float>, false)
