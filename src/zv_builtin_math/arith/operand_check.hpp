#pragma once
// The operand check of the elementwise operators: accepted type pairs, the result type and the
// broadcast dimensions; it makes the first output a fresh array of that type and size.
#include <vector>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

#include "arith/element_types.hpp"

namespace zelv::internal {

const char* operator_symbol(arith_op op);

// Result code of a pair of type codes under the operator, 0 when the pair is refused. Plus and
// minus also cover the date and time pairs.
int arith_result_code(arith_op op, int a, int b);

// The implicit-expansion rule; throws "矩阵维数必须一致。" for incompatible sizes.
std::vector<long> broadcast_dims(const std::vector<long>& a, const std::vector<long>& b);

// Gives v a fresh payload of the type code, resized to dims (codes 1-14, 17, 33-35). The elements
// of a numeric, char or logical payload are left unwritten: the caller sets every one.
void reset_to_array(za_obj& v, int code, const std::vector<long>& dims);

// The class test every operand check shares: a class outside the accepted set of the two-operand
// builtins, then a refused pair (code 0) with the integer message or the pair message of name.
void refuse_operand_pair(int ca, int cb, int code, const char* name);

// A result slot that is one of the two operands (a caller's offer of that operand's block) is
// kept when the kernel can write over it: the operand has the result's class (codes 1-14) and
// the broadcast shape in standard layout with its value and block unshared, so that each element
// is read before its own position is written, and the kernel cannot fail half way. Otherwise the
// slot becomes a new value and the operand stays intact. Other slots are left alone.
void settle_result_slot(const value_inputs& in, value_outputs& out, int code, bool kernel_can_fail);

// out[0] becomes a fresh array of the code with the two operands' broadcast dimensions.
void reset_to_broadcast(const value_inputs& in, value_outputs& out, int code);

template <arith_op Op> void check_operand_types(value_inputs& in, value_outputs& out);

}  // namespace zelv::internal
