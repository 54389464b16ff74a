// Instances of the casts to one family of targets; the rules live in cast_element.hpp.
#include "convert/cast_kernels.hpp"

ZV_INSTANTIATE_NUMERIC_CAST(9)
ZV_INSTANTIATE_NUMERIC_CAST(10)
