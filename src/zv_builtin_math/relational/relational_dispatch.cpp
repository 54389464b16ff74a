/*
 * Carries one comparison from the argument counts to the logical result. dispatch_type_pair tries
 * the short path for small doubles, hands sparse operands over, and otherwise lets
 * check_operand_types shape the output before a typed driver fills it. Operators gt and ge borrow
 * the drivers of lt and le by exchanging the operands, while error messages still show the
 * operator that was called.
 */
#include "relational/relational_dispatch.hpp"

#include <stdexcept>
#include <vector>

#include <libintl.h>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/operand_check.hpp"
#include "arith/small_double_pair.hpp"
#include "arith/type_pair_dispatch.hpp"
#include "message.hpp"
#include "relational_sparse/sparse_compare.hpp"

namespace zelv::internal {

namespace {

[[noreturn]] void core_count_error(const char* id) { throw std::invalid_argument(dgettext("zelv_core", id)); }

// Types that get the type-pair message rather than the unsupported-type one.
bool known_code(int c) {
    return is_dense(c) || c == ZA_STRING || c == ZA_HANDLE || is_sparse(c) || is_time_code(c) || c == ZA_CATEGORICAL;
}

}  // namespace

const char* comparison_symbol(rel_op op) {
    switch (op) {
    case rel_op::lt: return "<";
    case rel_op::le: return "<=";
    case rel_op::gt: return ">";
    case rel_op::ge: return ">=";
    case rel_op::ne: return "~=";
    case rel_op::eq: return "==";
    }
    return "?";
}

void check_comparison_counts(const value_inputs& in, const value_outputs& out) {
    if (in.size() <= 1) core_count_error("输入参数过少。");
    if (in.size() != 2) core_count_error("输入参数过多。");
    if (out.empty()) core_count_error("输出参数过少。");
    if (out.size() != 1) core_count_error("输出参数过多。");
}

template <rel_op Op> void check_operand_types(value_inputs& in, value_outputs& out) {
    const int ca = in[0]->type(), cb = in[1]->type();
    if (!known_code(ca) || !known_code(cb))
        math_msg::arg_error("不支持的数据类型。输入应当为数值、逻辑、或字符矩阵。");
    const bool accepted = (is_dense(ca) && is_dense(cb)) || (ca == ZA_STRING && cb == ZA_STRING);
    if (!accepted) {
        // Two dense operands were accepted above, so an integer here faces something that is not
        // dense, such as a string array.
        if (is_integer_code(ca) || is_integer_code(cb))
            math_msg::arg_error("整数数组只能与相同类型整数或双精度类型数组运算。");
        math_msg::arg_error("运算 '%1$s' 不支持输入类型为 %2$s 和 %3$s 的变量。", comparison_symbol(Op), type_str(ca),
                            type_str(cb));
    }
    // A 3-by-1 and a 1-by-4 operand give a 3-by-4 result.
    const std::vector<long> dims = broadcast_dims(getDimVec(in[0]), getDimVec(in[1]));
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    reset_to_array(*out[0], ZA_LOGICAL, dims);
}

template <rel_op Op> void dispatch_type_pair(value_inputs& in, value_outputs& out) {
    check_comparison_counts(in, out);
    constexpr rel_op K = kernel_op(Op);
    // Takes x and y in the caller's order and swaps them itself: 5 > 3 is evaluated as 3 < 5.
    auto holds_for = [](double x, double y) {
        return swaps_operands(Op) ? compare_elements<K>(y, x) : compare_elements<K>(x, y);
    };
    if (small_double_pair<bool>(in, out, holds_for)) return;
    // The sparse path gets the operator as called and the operands unswapped.
    if (has_sparse_operand(in)) return sparse_compare<Op>(in, out);
    settle_result_slot(in, out, ZA_LOGICAL, false);
    check_operand_types<Op>(in, out);
    za_obj& result = *out[0];
    // The output already has its type and shape, so an empty result needs no driver.
    if (result.payload<matrix<bool>>().size() == 0) return;
    // The whole operands trade places, since drivers are declared only for lt, le, ne and eq.
    const auto& x = in[swaps_operands(Op) ? 1 : 0];
    const auto& y = in[swaps_operands(Op) ? 0 : 1];
    // Testing x is enough: the check above accepts a string array only beside another one.
    if (x->type() == ZA_STRING) {
        string_compare_driver<K>()(*x, *y, result);
        return;
    }
    // Must follow the swap, as the table is indexed by left and right code. An int8 and an int16
    // operand both go to double; char with int64 becomes double with int64.
    const code_pair codes = compare_codes(x->type(), y->type());
    const auto a = widened(x, codes.a);
    const auto b = widened(y, codes.b);
    compare_driver_of<K>(codes.a, codes.b)(*a, *b, result);
}

// All six operators are instantiated, gt and ge included, because the definitions are visible only
// in this unit.
#define ZV_INSTANTIATE_COMPARISON(OP)                                               \
    template void check_operand_types<OP>(value_inputs&, value_outputs&);          \
    template void dispatch_type_pair<OP>(value_inputs&, value_outputs&);
ZV_INSTANTIATE_COMPARISON(rel_op::lt)
ZV_INSTANTIATE_COMPARISON(rel_op::le)
ZV_INSTANTIATE_COMPARISON(rel_op::gt)
ZV_INSTANTIATE_COMPARISON(rel_op::ge)
ZV_INSTANTIATE_COMPARISON(rel_op::ne)
ZV_INSTANTIATE_COMPARISON(rel_op::eq)
#undef ZV_INSTANTIATE_COMPARISON

}  // namespace zelv::internal
