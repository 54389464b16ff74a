// idivide of the unsigned integer classes.
#include "idivide_impl.hpp"

ZV_IDIVIDE_NARROW(unsigned char)
ZV_IDIVIDE_NARROW(unsigned short)
ZV_IDIVIDE_NARROW(unsigned int)
ZV_IDIVIDE_WIDE(unsigned long)
