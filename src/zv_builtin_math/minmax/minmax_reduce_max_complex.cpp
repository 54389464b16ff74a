// The max reductions of the complex types.
#include "minmax_reduce_impl.hpp"

ZV_MINMAX_REDUCE_DENSE(maximum_kind, std::complex<double>)
ZV_MINMAX_REDUCE_DENSE(maximum_kind, std::complex<float>)
