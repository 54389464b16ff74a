// The entries of the inverse sine, cosine, cosecant and secant and their degree forms.
#include "unary/inverse_functions_impl.hpp"

ZV_INVERSE_ENTRY(asin)
ZV_INVERSE_ENTRY(asind)
ZV_INVERSE_ENTRY(acos)
ZV_INVERSE_ENTRY(acosd)
ZV_INVERSE_ENTRY(acsc)
ZV_INVERSE_ENTRY(acscd)
ZV_INVERSE_ENTRY(asec)
ZV_INVERSE_ENTRY(asecd)
