/*
 * Routes the operands of the six comparisons to the code that can compare them. A builtin_ form
 * checks the output count and calls its compare_ entry, which checks the counts again with the
 * inputs and then picks one road by operand type. Five operators share compare_ordered; equality
 * has its own body because text facing a string array leaves early for builtin_strcmp. What is
 * neither sparse nor such text ends in dispatch_type_pair, after any categorical or text
 * preparation.
 */
#include "relational/relational_entries.hpp"

#include <zelvara/zv_core/za_obj.hpp>

#include "message.hpp"
#include "predicates/text_compare.hpp"
#include "relational/comparison_operands.hpp"
#include "relational/relational_dispatch.hpp"
#include "relational_sparse/sparse_compare.hpp"

namespace zelv::internal {

namespace {

bool is_char_or_cell(int c) { return c == ZA_CHAR || c == ZA_CELL; }
bool is_text_vector(const za_obj& v) { return v.type() == ZA_STRING || v.is_char_vector() || v.is_cell_of_char_vector(); }

// A sparse operand takes the sparse comparison before any other road.
template <rel_op Op> void compare_ordered(value_inputs& in_args, value_outputs& out) {
    check_comparison_counts(in_args, out);
    // A local list of the two operands: the preparation below works on its entries, not on those
    // of in_args.
    value_inputs in{in_args[0], in_args[1]};
    if (has_sparse_operand(in)) {
        sparse_compare<Op>(in, out);
        return;
    }
    const int ca = in[0]->type(), cb = in[1]->type();
    if (categorical_comparison_applies(in[0], in[1])) {
        // Only ne asks equality_ordinal_mode, as eq does; lt, le, gt and ge always prepare with
        // ordinal set to true.
        const bool ordinal = Op == rel_op::ne ? equality_ordinal_mode(in) : true;
        prepare_categorical_operands(in, ordinal);
    } else if (ca == ZA_STRING && is_char_or_cell(cb)) {
        // Only the side that is not yet a string array is converted; two string arrays match
        // neither branch and go on as they are.
        convert_comparison_operand(in[1], false, {}, false);
    } else if (cb == ZA_STRING && is_char_or_cell(ca)) {
        convert_comparison_operand(in[0], false, {}, false);
    }
    // Dispatch must work from in: ca and cb still hold the types read before a conversion.
    dispatch_type_pair<Op>(in, out);
}

template <void (*Entry)(value_inputs&, value_outputs&)> void one_output(value_inputs& in, value_outputs& out) {
    // Tested before Entry runs, so zero outputs are refused here as well as two.
    if (out.size() != 1) math_msg::arg_error("输出参数过多。");
    Entry(in, out);
}

}  // namespace

void compare_lt(value_inputs& in, value_outputs& out) { compare_ordered<rel_op::lt>(in, out); }
void compare_le(value_inputs& in, value_outputs& out) { compare_ordered<rel_op::le>(in, out); }
void compare_gt(value_inputs& in, value_outputs& out) { compare_ordered<rel_op::gt>(in, out); }
void compare_ge(value_inputs& in, value_outputs& out) { compare_ordered<rel_op::ge>(in, out); }
// Unlike eq, ne has no strcmp road: a string array against char or cell is converted and then
// dispatched.
void compare_ne(value_inputs& in, value_outputs& out) { compare_ordered<rel_op::ne>(in, out); }

void compare_eq(value_inputs& in_args, value_outputs& out) {
    check_comparison_counts(in_args, out);
    value_inputs in{in_args[0], in_args[1]};
    const za_obj& a = *in[0];
    const za_obj& b = *in[1];
    // One side must be a string array: "abc" == 'abc' qualifies, while two char vectors do not and
    // are compared element by element.
    const bool text_pair = (a.type() == ZA_STRING && is_text_vector(b)) || (b.type() == ZA_STRING && is_text_vector(a));
    if (text_pair) {
        builtin_strcmp(in, out);
        return;
    }
    if (has_sparse_operand(in)) {
        sparse_compare<rel_op::eq>(in, out);
        return;
    }
    if (categorical_comparison_applies(in[0], in[1])) prepare_categorical_operands(in, equality_ordinal_mode(in));
    dispatch_type_pair<rel_op::eq>(in, out);
}

void builtin_lt(value_inputs& in, value_outputs& out) { one_output<compare_lt>(in, out); }
void builtin_le(value_inputs& in, value_outputs& out) { one_output<compare_le>(in, out); }
void builtin_gt(value_inputs& in, value_outputs& out) { one_output<compare_gt>(in, out); }
void builtin_ge(value_inputs& in, value_outputs& out) { one_output<compare_ge>(in, out); }
void builtin_ne(value_inputs& in, value_outputs& out) { one_output<compare_ne>(in, out); }
void builtin_eq(value_inputs& in, value_outputs& out) { one_output<compare_eq>(in, out); }

// The header's extern declarations give these const pointers external linkage; without them each
// would be local to this unit. The example yields 1 0 0.
const char* const lt_help =
    "\n< 小于。\n\n    C = A < B\n    C = lt(A, B)\n\n    按元素比较 A 是否小于 B，结果为逻辑数组。A 与 B 的大小相同，或者在每一维上"
    "有一个为 1（隐式扩展）。整数按精确值比较；NaN 与任何值比较均为假；复数只比较实部。字符串数组按字节顺序比较。\n\n示例：\n"
    "    [1 2 3] < 2\n";
const char* const le_help =
    "\n<= 小于或等于。\n\n    C = A <= B\n    C = le(A, B)\n\n    按元素比较 A 是否小于或等于 B，结果为逻辑数组（启用隐式扩展）。"
    "NaN 与任何值比较均为假；复数只比较实部。\n\n示例：\n    [1 2 3] <= 2\n";
const char* const gt_help =
    "\n> 大于。\n\n    C = A > B\n    C = gt(A, B)\n\n    按元素比较 A 是否大于 B，结果为逻辑数组（启用隐式扩展）。"
    "NaN 与任何值比较均为假；复数只比较实部。\n\n示例：\n    [1 2 3] > 2\n";
const char* const ge_help =
    "\n>= 大于或等于。\n\n    C = A >= B\n    C = ge(A, B)\n\n    按元素比较 A 是否大于或等于 B，结果为逻辑数组（启用隐式扩展）。"
    "NaN 与任何值比较均为假；复数只比较实部。\n\n示例：\n    [1 2 3] >= 2\n";
const char* const ne_help =
    "\n~= 不等于。\n\n    C = A ~= B\n    C = ne(A, B)\n\n    按元素比较 A 与 B 是否不相等，结果为逻辑数组（启用隐式扩展）。"
    "NaN 与任何值都不相等；复数比较实部和虚部。\n\n示例：\n    [1 2 3] ~= 2\n";
const char* const eq_help =
    "\n== 等于。\n\n    C = A == B\n    C = eq(A, B)\n\n    按元素比较 A 与 B 是否相等，结果为逻辑数组（启用隐式扩展）。"
    "NaN 与任何值都不相等；复数比较实部和虚部。字符串数组与文本比较整个文本。\n\n示例：\n    [1 2 3] == 2\n"
    "    \"abc\" == \"abc\"\n";

}  // namespace zelv::internal
