// The min reductions of the sparse types.
#include "minmax_reduce_impl.hpp"

ZV_MINMAX_REDUCE_SPARSE(minimum_kind, double)
ZV_MINMAX_REDUCE_SPARSE(minimum_kind, float)
ZV_MINMAX_REDUCE_SPARSE(minimum_kind, std::complex<double>)
ZV_MINMAX_REDUCE_SPARSE(minimum_kind, std::complex<float>)
ZV_MINMAX_REDUCE_SPARSE(minimum_kind, bool)
