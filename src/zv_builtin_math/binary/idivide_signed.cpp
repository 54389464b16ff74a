// idivide of the signed integer classes.
#include "idivide_impl.hpp"

ZV_IDIVIDE_NARROW(signed char)
ZV_IDIVIDE_NARROW(short)
ZV_IDIVIDE_NARROW(int)
ZV_IDIVIDE_WIDE(long)
