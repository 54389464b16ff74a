/*
 * Connects the matrix operators, transposes and elementwise powers to the builtin calling
 * convention and supplies their help texts. Apart from realpow, each entry passes its
 * implementation as a template argument to one_output, which stands between the argument and
 * output lists and that implementation. The realpow entry hands both lists directly to its
 * implementation, which therefore deals with the counts itself. The functions here keep no state
 * of their own.
 */
#include "linalg/linalg_builtins.hpp"

#include "linalg/mdivide.hpp"
#include "linalg/mpower.hpp"
#include "linalg/mtimes.hpp"
#include "linalg/power.hpp"
#include "linalg/transpose.hpp"
#include "one_output.hpp"

namespace zelv::internal {

void builtin_mtimes(value_inputs& in, value_outputs& out) { one_output<mtimes_impl>(in, out); }
void builtin_mldivide(value_inputs& in, value_outputs& out) { one_output<matrix_left_divide>(in, out); }
void builtin_mrdivide(value_inputs& in, value_outputs& out) { one_output<matrix_right_divide>(in, out); }
void builtin_mpower(value_inputs& in, value_outputs& out) { one_output<mpower_impl>(in, out); }
void builtin_transpose(value_inputs& in, value_outputs& out) { one_output<transpose_impl>(in, out); }
void builtin_ctranspose(value_inputs& in, value_outputs& out) { one_output<ctranspose_impl>(in, out); }
void builtin_power(value_inputs& in, value_outputs& out) { one_output<power_impl>(in, out); }
// realpow keeps the count messages of the power itself.
void builtin_realpow(value_inputs& in, value_outputs& out) { realpow_impl(in, out); }

// A const pointer at namespace scope has internal linkage by default. These definitions are
// visible to other sources because the header included above declares them extern first.
const char* const mtimes_help =
    "\n* 矩阵乘法。\n\n    C = A*B\n    C = mtimes(A, B)\n\n    A 为 m×p 矩阵且 B 为 p×n 矩阵时，C 为 m×n 的矩阵乘积；"
    "A 或 B 之一为标量时，按元素相乘。\n\n示例：\n    [1 2; 3 4] * [5; 6]\n";
const char* const mldivide_help =
    "\n\\ 矩阵左除。\n\n    X = A\\B\n    X = mldivide(A, B)\n\n    返回 A*X = B 的解 X。A 与 B 的行数必须相同。A 为奇异矩阵时显示警告。"
    "A 为 n×n 方阵时，X 为方程组的解（若存在）；A 为 m×n 矩阵（m ≠ n）时，X 为最小二乘意义下的解。\n\n示例：\n"
    "    [2 0; 0 4] \\ [2; 4]\n";
const char* const mrdivide_help =
    "\n/ 矩阵右除。\n\n    X = B/A\n    X = mrdivide(B, A)\n\n    返回 X*A = B 的解 X。A 与 B 的列数必须相同。A 为奇异矩阵时显示警告。"
    "A 为 n×n 方阵时，X 为方程组的解（若存在）；A 为 m×n 矩阵（m ≠ n）时，X 为最小二乘意义下的解。\n\n示例：\n"
    "    [2 4] / [2 0; 0 4]\n";
const char* const mpower_help =
    "\n^ 矩阵幂。\n\n    C = A^B\n    C = mpower(A, B)\n\n    A 与 B 均为标量时按元素求幂。A 为方阵且 B 为整数标量时，"
    "通过反复平方计算（负整数先求逆）；B 为其他标量时，通过特征分解 A = V*D*V^-1 计算 A^B = V*D^B*V^-1。"
    "A 为标量且 B 为方阵时，通过 B = V*D*V^-1 计算 A^B = V*A^D*V^-1。\n\n示例：\n    [1 1; 0 1]^3\n    2^[1 0; 0 2]\n";
const char* const transpose_help =
    "\n.' 转置。\n\n    B = A.'\n    B = transpose(A)\n\n    交换二维数组 A 的行与列，复数元素不取共轭。\n\n示例：\n    [1 2 3].'\n";
const char* const ctranspose_help =
    "\n' 共轭转置。\n\n    B = A'\n    B = ctranspose(A)\n\n    交换二维数组 A 的行与列，并对复数元素取共轭。\n\n示例：\n"
    "    [1+2i 3-4i]'\n";
// The second example, (-8).^(1/3), meets the rule for negative bases: the result is complex and
// not -2.
const char* const power_help =
    "\n.^ 数组的幂运算。\n\n    C = A.^B\n    C = power(A, B)\n\n    按元素计算 A 的 B 次幂。A 与 B 的大小相同，或者在每一维上"
    "有一个为 1（隐式扩展）。负的底数与非整数指数相遇时结果为复数。整数类型的底数只能提升为非负整数次幂，"
    "结果舍入到最近的整数并饱和于该类型的范围。\n\n示例：\n    [1 2 3].^2\n    (-8).^(1/3)\n";
// Complex operands are accepted as long as the result is real: in the example, i^i = exp(-pi/2),
// about 0.2079.
const char* const realpow_help =
    "\nrealpow 实数结果的数组幂。\n\n    Z = realpow(X, Y)\n\n    与 X.^Y 相同，但要求每个结果元素都是实数，"
    "否则报错。\n\n示例：\n    C = realpow(i, i)\n";

}  // namespace zelv::internal
