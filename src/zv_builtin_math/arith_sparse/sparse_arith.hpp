#pragma once
// Plus, minus, times and elementwise division with a sparse operand. A dense operand with a
// sparse one gives a dense result for plus and minus; two sparse operands give a sparse one; a
// quotient is sparse when its numerator is; a product is always sparse. Plus, minus and the
// divisions fail with std::runtime_error in the "zelv_builtin_lap" domain, the product with
// std::invalid_argument in "zelv_builtin".
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include "arith/element_types.hpp"

namespace zelv {
class za_obj;
}

namespace zelv::internal {

enum class sparse_arith_op { plus, minus, times, ldivide };

// a op b for the sparse double, single and complex codes and the dense floating codes (times:
// logical ones too, checked by its entry), one of them sparse. ldivide computes a .\ b, that is
// b ./ a. out is written only when the result is complete; it may be one of the operands.
template <sparse_arith_op Op> void sparse_elementwise(const za_obj& a, const za_obj& b, za_obj& out);

extern template void sparse_elementwise<sparse_arith_op::plus>(const za_obj&, const za_obj&, za_obj&);
extern template void sparse_elementwise<sparse_arith_op::minus>(const za_obj&, const za_obj&, za_obj&);
extern template void sparse_elementwise<sparse_arith_op::times>(const za_obj&, const za_obj&, za_obj&);
extern template void sparse_elementwise<sparse_arith_op::ldivide>(const za_obj&, const za_obj&, za_obj&);

inline void sparse_elementwise_plus(const za_obj& a, const za_obj& b, za_obj& out) {
    sparse_elementwise<sparse_arith_op::plus>(a, b, out);
}
inline void sparse_elementwise_minus(const za_obj& a, const za_obj& b, za_obj& out) {
    sparse_elementwise<sparse_arith_op::minus>(a, b, out);
}
inline void sparse_elementwise_ldivide(const za_obj& a, const za_obj& b, za_obj& out) {
    sparse_elementwise<sparse_arith_op::ldivide>(a, b, out);
}

// The elementwise product that the matrix product forms with a 1x1 operand; called on its own
// it takes any shapes that expand. As the elementwise times, except that a dense complex single
// operand with a sparse operand of double precision keeps double precision. R is the result
// payload: a sparse_matrix or a matrix of the pair's result element. Messages in the
// "zelv_builtin_lap" domain, std::runtime_error.
template <class PA, class PB, class PR> void product_elementwise(const PA& a, const PB& b, PR& r);

template <class TA, class TB, class TC>
void times_dense_sparse(const matrix<TA>& a, const sparse_matrix<TB>& b, sparse_matrix<TC>& r) {
    product_elementwise(a, b, r);
}
template <class TA, class TB, class TC>
void times_sparse_dense(const sparse_matrix<TA>& a, const matrix<TB>& b, sparse_matrix<TC>& r) {
    product_elementwise(a, b, r);
}
template <class TA, class TB, class TC>
void times_sparse_sparse(const sparse_matrix<TA>& a, const sparse_matrix<TB>& b, sparse_matrix<TC>& r) {
    product_elementwise(a, b, r);
}
template <class TA, class TB, class TC>
void times_dense_sparse_full(const matrix<TA>& a, const sparse_matrix<TB>& b, matrix<TC>& r) {
    product_elementwise(a, b, r);
}
template <class TA, class TB, class TC>
void times_sparse_dense_full(const sparse_matrix<TA>& a, const matrix<TB>& b, matrix<TC>& r) {
    product_elementwise(a, b, r);
}

// The operator entries' road for two inputs of which one is sparse: plus, minus, times (after
// its operand check), ldivide, and rdivide as ldivide with its operands swapped.
void sparse_arith_entry(arith_op op, value_inputs& in, value_outputs& out);

}  // namespace zelv::internal
