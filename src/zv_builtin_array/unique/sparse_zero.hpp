#pragma once
// First and last zero of a sparse matrix: the 0-based column-major linear index
// of the first (last) element whose value is zero, a structural zero or a stored
// one alike; -1 when there is none. Instances for double, single, their complex
// forms and logical.
#include <zelvara/zv_core/sparse.hpp>

namespace zelv::internal {

template <class T>
long sparse_first_implicit_zero(const sparse_matrix<T>& s);
template <class T>
long sparse_last_implicit_zero(const sparse_matrix<T>& s);

}  // namespace zelv::internal
