#pragma once
// The typed dispatch of the comparisons: counts, operand check (accepted pairs, the broadcast
// shape, the logical result), then one driver per ordered pair of the codes the kernels take.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

#include "arith/operand_widening.hpp"
#include "relational/compare_rules.hpp"

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using compare_driver = void (*)(const za_obj& a, const za_obj& b, za_obj& out);

// The operator's symbol in messages: "<", "<=", ">", ">=", "~=", "==".
const char* comparison_symbol(rel_op op);

// The codes the comparison kernels take for an operand pair. Char and logical read as double; two
// different classes other than double meet in double precision, which holds the integers of at
// most 32 bits and single exactly, and complex single as complex double. A 64-bit integer keeps
// its class, as double cannot hold all its values. A pair has a kernel when it maps to itself.
struct code_pair {
    int a, b;
    constexpr bool operator==(const code_pair&) const = default;
};
constexpr code_pair compare_codes(int a, int b) {
    a = number_code(a);
    b = number_code(b);
    if (a == b || a == ZA_DOUBLE || b == ZA_DOUBLE) return {a, b};
    return {double_precision_code(a), double_precision_code(b)};
}
constexpr bool has_compare_kernel(int a, int b) { return compare_codes(a, b) == code_pair{a, b}; }
static_assert(has_compare_kernel(ZA_INT64, ZA_UINT64) && has_compare_kernel(ZA_COMPLEX_SINGLE, ZA_COMPLEX_SINGLE) &&
              !has_compare_kernel(ZA_INT8, ZA_INT16) &&
              compare_codes(ZA_SINGLE, ZA_COMPLEX_SINGLE) == code_pair{ZA_DOUBLE, ZA_COMPLEX_DOUBLE} &&
              compare_codes(ZA_CHAR, ZA_INT64) == code_pair{ZA_DOUBLE, ZA_INT64});

[[noreturn]] void missing_kernel(int a, int b);

// The drivers of a pair of codes that has a kernel, by the left code (1-8 and 9-12), and of two
// string arrays; made in the operator's two units.
template <rel_op Op> compare_driver integer_left_compare_driver(int a, int b);
template <rel_op Op> compare_driver floating_left_compare_driver(int a, int b);
template <rel_op Op> compare_driver string_compare_driver();
#define ZV_DECLARE_COMPARE_DRIVERS(OP)                                          \
    template <> compare_driver integer_left_compare_driver<OP>(int a, int b);   \
    template <> compare_driver floating_left_compare_driver<OP>(int a, int b);  \
    template <> compare_driver string_compare_driver<OP>();
ZV_DECLARE_COMPARE_DRIVERS(rel_op::lt)
ZV_DECLARE_COMPARE_DRIVERS(rel_op::le)
ZV_DECLARE_COMPARE_DRIVERS(rel_op::ne)
ZV_DECLARE_COMPARE_DRIVERS(rel_op::eq)
#undef ZV_DECLARE_COMPARE_DRIVERS

// The driver of a pair of codes 1-12.
template <rel_op Op> compare_driver compare_driver_of(int a, int b) {
    if (a < 1 || a > 12 || b < 1 || b > 12) missing_kernel(a, b);
    return is_integer_code(a) ? integer_left_compare_driver<Op>(a, b) : floating_left_compare_driver<Op>(a, b);
}

// Accepts two dense operands (codes 1-14) or two string arrays whose shapes expand, and makes
// the first output a logical array of the broadcast shape; throws before touching it otherwise.
template <rel_op Op> void check_operand_types(value_inputs& in, value_outputs& out);

template <rel_op Op> void dispatch_type_pair(value_inputs& in, value_outputs& out);

// The count checks that the entries and the dispatch share (messages of the core domain).
void check_comparison_counts(const value_inputs& in, const value_outputs& out);

}  // namespace zelv::internal
