// The min reductions of double (and of instants and lengths), single and logical.
#include "minmax_reduce_impl.hpp"

ZV_MINMAX_REDUCE_DENSE(minimum_kind, double)
ZV_MINMAX_REDUCE_DENSE(minimum_kind, float)
ZV_MINMAX_REDUCE_DENSE(minimum_kind, bool)
