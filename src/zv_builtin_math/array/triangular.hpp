#pragma once
// The upper-triangular part of a dense floating matrix, for the factorizations.
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv {

// out := a new array of a's code and size: a on and above diagonal k (clamped to [-rows, cols]),
// zeros elsewhere. T is the element type of a (double, float or their complex forms).
template <class T> void triu_impl(const za_obj& a, long k, za_obj& out);

}  // namespace zelv
