#pragma once
// Plus, minus and elementwise division with a sparse operand. A dense operand with a sparse one
// gives a dense result for plus and minus; two sparse operands give a sparse one; a quotient is
// sparse when its numerator is. Failures are std::runtime_error in the "zelv_builtin_lap" domain.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

#include "arith/element_types.hpp"

namespace zelv {
class za_obj;
}

namespace zelv::internal {

enum class sparse_arith_op { plus, minus, ldivide };

// a op b for the sparse double, single and complex codes and the dense floating codes, one of
// them sparse. ldivide computes a .\ b, that is b ./ a. out is written only when the result is
// complete; it may be one of the operands.
template <sparse_arith_op Op> void sparse_elementwise(const za_obj& a, const za_obj& b, za_obj& out);

extern template void sparse_elementwise<sparse_arith_op::plus>(const za_obj&, const za_obj&, za_obj&);
extern template void sparse_elementwise<sparse_arith_op::minus>(const za_obj&, const za_obj&, za_obj&);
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

// The operator entries' road for two inputs of which one is sparse: plus, minus, ldivide, and
// rdivide as ldivide with its operands swapped.
void sparse_arith_entry(arith_op op, value_inputs& in, value_outputs& out);

}  // namespace zelv::internal
