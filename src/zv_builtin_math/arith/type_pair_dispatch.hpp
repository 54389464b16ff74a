#pragma once
// The typed dispatcher of the dense operators: counts, operand check, then one typed driver per
// pair of type codes taken from a table generated from the operator's result-type rule.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

#include "arith/element_types.hpp"

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using typed_driver = void (*)(const za_obj& a, const za_obj& b, za_obj& out);

[[noreturn]] void missing_kernel(int a, int b);

// The driver of a pair of codes 1-12 (char and logical operands are widened to double first, but
// for two chars or two logicals under mod and rem); a pair without a kernel gets a driver that
// raises an internal error. The rows of integer and of other left codes are made in two units.
template <arith_op Op> typed_driver integer_left_driver(int a, int b);
template <arith_op Op> typed_driver floating_left_driver(int a, int b);
#define ZV_DECLARE_TYPED_DRIVERS(OP)                                      \
    template <> typed_driver integer_left_driver<OP>(int a, int b);       \
    template <> typed_driver floating_left_driver<OP>(int a, int b);
ZV_DECLARE_TYPED_DRIVERS(arith_op::plus)
ZV_DECLARE_TYPED_DRIVERS(arith_op::minus)
ZV_DECLARE_TYPED_DRIVERS(arith_op::times)
ZV_DECLARE_TYPED_DRIVERS(arith_op::rdivide)
ZV_DECLARE_TYPED_DRIVERS(arith_op::ldivide)
ZV_DECLARE_TYPED_DRIVERS(arith_op::mod)
ZV_DECLARE_TYPED_DRIVERS(arith_op::rem)
#undef ZV_DECLARE_TYPED_DRIVERS

template <arith_op Op> typed_driver typed_driver_of(int a, int b) {
    const int n = is_remainder_op(Op) ? 14 : 12;
    if (a < 1 || a > n || b < 1 || b > n) missing_kernel(a, b);
    return is_integer_code(a) ? integer_left_driver<Op>(a, b) : floating_left_driver<Op>(a, b);
}

template <arith_op Op> void dispatch_type_pair(value_inputs& in, value_outputs& out);

// String arrays joined element by element (plus of two strings).
void string_array_plus(const za_obj& a, const za_obj& b, za_obj& out);

// When the output slot is one of the operands, the operand is replaced in `in` by a value that
// keeps the operand's payload, so that resetting the slot does not lose it.
bool output_is_an_input(const value_inputs& in, const value_outputs& out);
void detach_output_from_inputs(value_inputs& in, value_outputs& out);

}  // namespace zelv::internal
