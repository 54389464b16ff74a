// The entries of the inverse tangent and cotangent, their degree forms, and the inverse hyperbolic
// functions.
#include "unary/inverse_functions_impl.hpp"

ZV_INVERSE_ENTRY(atan)
ZV_INVERSE_ENTRY(atand)
ZV_INVERSE_ENTRY(acot)
ZV_INVERSE_ENTRY(acotd)
ZV_INVERSE_ENTRY(acosh)
ZV_INVERSE_ENTRY(atanh)
ZV_INVERSE_ENTRY(acoth)
ZV_INVERSE_ENTRY(acsch)
ZV_INVERSE_ENTRY(asech)
