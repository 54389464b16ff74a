/*
 * Adapts the logical operators to the builtin call shape and holds their help texts. The wrapper
 * around and, or and not insists on a single output slot before the operator runs, while xor goes
 * straight to its entry, which does its own counting. A wrapped call with both counts wrong
 * therefore reports the outputs first, whereas xor reports the inputs first.
 */
#include "logical/logical_builtins.hpp"

#include <stdexcept>

#include <libintl.h>

#include "logical/logical_dispatch.hpp"

namespace zelv::internal {

namespace {

// An extern operand has no operator of its own here: the operand checks refuse it.
template <void (*Impl)(value_inputs&, value_outputs&)> void one_output(value_inputs& in, value_outputs& out) {
    // Zero outputs and several outputs carry different messages, so the empty case is tested
    // before the general one.
    if (out.empty()) throw std::invalid_argument(dgettext("zelv_core", "输出参数过少。"));
    if (out.size() != 1) throw std::invalid_argument(dgettext("zelv_core", "输出参数过多。"));
    Impl(in, out);
}

}  // namespace

void builtin_and(value_inputs& in, value_outputs& out) { one_output<logical_and>(in, out); }
void builtin_or(value_inputs& in, value_outputs& out) { one_output<logical_or>(in, out); }
void builtin_xor(value_inputs& in, value_outputs& out) { logical_xor(in, out); }
void builtin_not(value_inputs& in, value_outputs& out) { one_output<logical_not>(in, out); }

// A namespace-scope const pointer has internal linkage by default; the extern declarations in the
// included header are what let other units link to these four. Being initialised from literals,
// they are set before dynamic initialisation starts, so a table built at load time can already
// copy them.
const char* const and_help =
    "\nand 逻辑与。\n\n    A & B 或者 and(A,B) 对计算数组 A 和 B 进行逻辑与操作，返回一个 logical 类型\n"
    "    矩阵。当 A 和 B 对应位置元素同时为非 0 时，返回值对应位置为 1 (true)，\n    否则为 0 (false)。\n\n"
    "    A 和 B 必须有相容的大小。两个数组大小相容是指对于每一个维度，\n    两者在该维度的大小相等或其中至少有一个为 1。\n\n"
    "    注意，软件中有两种逻辑与运算。& 算符计算的是两个数组逐分量的逻辑与，\n"
    "    而 && 是具有短路原则的逻辑与，只能作用在标量值上。\n";

const char* const or_help =
    "\nor 逻辑或。\n\n    A | B 或者 or(A,B) 对计算数组 A 和 B 进行逻辑或操作，返回一个 logical 类型\n"
    "    矩阵。当 A 和 B 对应位置元素至少有一个非 0 时，返回值对应位置为 1 (true)，\n    否则为 0 (false)。\n\n"
    "    A 和 B 必须有相容的大小。两个数组大小相容是指对于每一个维度，\n    两者在该维度的大小相等或其中至少有一个为 1。\n\n"
    "    注意，软件中有两种逻辑或运算。| 算符计算的是两个数组逐分量的逻辑或，\n"
    "    而 || 是具有短路原则的逻辑或，只能作用在标量值上。\n";

const char* const xor_help =
    "\nxor 逻辑亦或。\n\n    xor(S,T) 用于计算数组 S 和 T 的逻辑亦或（对称差）。当 S 和 T 同时为真或\n"
    "    假时返回 0 (false)，当 S 和 T 其中有且仅有一个为真时返回 1 (true)。\n"
    "    对于非布尔形的变量，0 值表示 false，非 0 值表示 true。\n"
    "    S 和 T 必须有相容的大小。两个数组大小相容是指对于每一个维度，\n    两者在该维度的大小相等或其中至少有一个为 1。\n";

const char* const not_help =
    "\nnot 逻辑非。\n\n    ~A 或者 not(A) 对数组 A 进行逻辑非操作，返回一个与 A 大小相同的 logical 类型\n"
    "    矩阵。A 中元素为 0 的位置返回 1 (true)，否则返回 0 (false)。稀疏矩阵的结果\n"
    "    为稀疏 logical 矩阵。\n";

}  // namespace zelv::internal
