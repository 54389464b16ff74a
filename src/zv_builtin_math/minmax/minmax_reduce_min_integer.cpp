// The min reductions of the integer types (and of category codes).
#include "minmax_reduce_impl.hpp"

ZV_MINMAX_REDUCE_DENSE(minimum_kind, signed char)
ZV_MINMAX_REDUCE_DENSE(minimum_kind, short)
ZV_MINMAX_REDUCE_DENSE(minimum_kind, int)
ZV_MINMAX_REDUCE_DENSE(minimum_kind, long)
ZV_MINMAX_REDUCE_DENSE(minimum_kind, unsigned char)
ZV_MINMAX_REDUCE_DENSE(minimum_kind, unsigned short)
ZV_MINMAX_REDUCE_DENSE(minimum_kind, unsigned int)
ZV_MINMAX_REDUCE_DENSE(minimum_kind, unsigned long)
