#pragma once
// Two-input elementwise builtins beside the arithmetic operators: atan2, atan2d, hypot, pow2 and
// idivide. Each checks its operands here and runs the one elementwise engine with its own rule.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal {

void builtin_atan2(value_inputs& in, value_outputs& out);
void builtin_atan2d(value_inputs& in, value_outputs& out);
void builtin_hypot(value_inputs& in, value_outputs& out);
void builtin_pow2(value_inputs& in, value_outputs& out);
void builtin_idivide(value_inputs& in, value_outputs& out);

namespace binary {

// The operand screen shared by these builtins, in its order: an operand of no known kind, first
// A then B; then a pair outside `accepted` (a code set tested by the caller): the integer message
// when either operand is an integer, else the pair message naming the builtin and both types.
[[noreturn]] void refuse_pair(const char* name, int a, int b);
void screen_operands(int a, int b);

// Sizes the first output to the broadcast dims of the two operands with the result type code
// (the elements are left for the kernel); false when the result is empty.
bool prepare_result(const value_inputs& in, value_outputs& out, int code);

// The base 2 hidden from the optimiser: some compilers turn pow(2, x) into exp2(x), which can
// differ from pow (and so from 2.^x) in the last bit.
template <class T> T opaque_two() {
    T two = 2;
    asm("" : "+m"(two));
    return two;
}

// y[i] = pow(2, x[i]), bit for bit.
void pow2_fill(const double* x, double* y, long n);

}  // namespace binary

}  // namespace zelv::internal
