// bitand, bitor and bitxor: one entry, one rule and one pair table for the three operations. The
// pairs are an integer class with itself, an integer class with a double scalar on either side,
// and two doubles read in the assumed class; the result has the integer class, or double.
#include <type_traits>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/elementwise_impl.hpp"
#include "array/array_builtins.hpp"
#include "binary/binary_builtins.hpp"
#include "bits/bits.hpp"

namespace zelv::internal {

namespace {

enum bit_logic_op { op_and = 1, op_or = 2, op_xor = 3 };

const char* op_name(int op) { return op == op_or ? "bitor" : op == op_xor ? "bitxor" : "bitand"; }

// Both operands read in U and combined as (keep_and & (x & y)) | (keep_xor & (x ^ y)): and keeps
// the first term, xor the second, or both (x & y and x ^ y have no bit in common). The operation
// so stays a run-time value without a branch in the loop.
template <class U> struct bit_logic_rule {
    static constexpr long parallel_threshold = bits::plain_bits_parallel_threshold;
    template <class L, class R>
    static constexpr bool vectorizable_for = !std::is_same_v<L, double> && !std::is_same_v<R, double>;
    U keep_and;
    U keep_xor;

    explicit bit_logic_rule(int op)
        : keep_and(op == op_xor ? U(0) : static_cast<U>(~U(0))), keep_xor(op == op_or || op == op_xor ? static_cast<U>(~U(0)) : U(0)) {}

    template <class Out, class A, class B> Out apply(A a, B b) const {
        const U x = bits::as_assumed<U>(a);
        const U y = bits::as_assumed<U>(b);
        return static_cast<Out>(static_cast<U>((keep_and & (x & y)) | (keep_xor & (x ^ y))));
    }
};

bool numeric_or_logical(int c) { return is_real_numeric(c) || c == ZA_LOGICAL; }

[[noreturn]] void refuse_mixed() { math_msg::arg_error("输入必须是同类的带符号的整数、无符号整数或者标量双精度值。"); }

// The class the call works in: a class with itself, or the integer class of an integer array
// beside a double scalar. Logical operands are refused beside every class.
int working_class(const value_inputs& in) {
    const int l = in[0]->type(), r = in[1]->type();
    if (!numeric_or_logical(l) || !numeric_or_logical(r)) math_msg::arg_error("位运算的操作数必须为数值类型。");
    if (l == ZA_LOGICAL || r == ZA_LOGICAL) refuse_mixed();
    if (l == r) return r;
    if (l == ZA_DOUBLE && is_integer(r)) {
        if (!is_scalar(in[0])) refuse_mixed();
        return r;
    }
    if (r == ZA_DOUBLE && is_integer(l)) {
        if (!is_scalar(in[1])) refuse_mixed();
        return l;
    }
    refuse_mixed();
}

template <class U, class L, class R, class Out> void run(const value_inputs& in, value_outputs& out, int op) {
    elementwise<bit_logic_rule<U>, L, R, Out>::run(in[0]->payload<matrix<L>>(), in[1]->payload<matrix<R>>(),
                                                 out[0]->payload<matrix<Out>>(), bit_logic_rule<U>(op));
}

void bit_logic(value_inputs& in, value_outputs& out, int op) {
    check_array_counts(in, out, 2, 3);
    const int working = working_class(in);
    const int l = in[0]->type(), r = in[1]->type();
    int assumed = l != ZA_DOUBLE ? l : r != ZA_DOUBLE ? r : ZA_UINT64;
    bits::parse_assumed_type(in, working, 2, assumed);
    if (working == ZA_SINGLE)
        math_msg::arg_error("运算 '%1$s' 不支持输入类型为 %2$s 和 %3$s 的变量。", op_name(op), type_str(l), type_str(r));
    const value_inputs operands{in[0], in[1]};
    if (!binary::prepare_result(operands, out, working)) return;
    // The 25 pairs: (k, k), (k, double), (double, k) in class k, and (double, double) in the
    // assumed class.
    bits::with_integer_type(assumed, [&]<class U>() {
        if (working == ZA_DOUBLE) run<U, double, double, double>(operands, out, op);
        else if (l == ZA_DOUBLE) run<U, double, U, U>(operands, out, op);
        else if (r == ZA_DOUBLE) run<U, U, double, U>(operands, out, op);
        else run<U, U, U, U>(operands, out, op);
    });
}

}  // namespace

void builtin_bitand(value_inputs& in, value_outputs& out) { bit_logic(in, out, op_and); }
void builtin_bitor(value_inputs& in, value_outputs& out) { bit_logic(in, out, op_or); }
void builtin_bitxor(value_inputs& in, value_outputs& out) { bit_logic(in, out, op_xor); }

}  // namespace zelv::internal
