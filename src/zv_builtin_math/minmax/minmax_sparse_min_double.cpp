// min of a sparse double left operand with the sparse right operands.
#include "minmax/minmax_sparse_pair_impl.hpp"

ZV_SPARSE_MINMAX_LEFT_SIDE(minimum_kind, zelv::sparse_matrix<double>, true)
