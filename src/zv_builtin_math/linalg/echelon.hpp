#pragma once
// The reduced row echelon form that rref and the rational null space basis share.
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {

// r := the reduced row echelon form of a (codes 9-12; Gauss-Jordan elimination with partial
// pivoting) in a's type. A tolerance that as_double cannot read (a void value, text) selects
// max(m, n)·eps·norm(a, inf) with eps of a's precision. For more than two dimensions only the
// first page is reduced; r holds the whole array.
void rref_impl(const za_obj& a, const za_obj& tol, za_obj& r);
// The same, and pivots := the 1 x r int32 row of the 1-based pivot columns in ascending order.
void rref_with_pivots(const za_obj& a, const za_obj& tol, za_obj& r, za_obj& pivots);

}  // namespace zelv::internal
