// The max reductions of double (and of instants and lengths), single and logical.
#include "minmax_reduce_impl.hpp"

ZV_MINMAX_REDUCE_DENSE(maximum_kind, double)
ZV_MINMAX_REDUCE_DENSE(maximum_kind, float)
ZV_MINMAX_REDUCE_DENSE(maximum_kind, bool)
