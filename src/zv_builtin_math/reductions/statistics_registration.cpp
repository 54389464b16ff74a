// var, std, vecnorm, cov and corrcoef with their help texts.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "covariance.hpp"
#include "variance.hpp"
#include "vecnorm.hpp"

namespace zelv::internal {

namespace {

// One text serves var and std, because builtin_std runs builtin_var and so takes the same
// arguments. fn, title and R must be string literals, since they are joined to their neighbours by
// literal concatenation; a pointer variable would not compile. For the first column of the sample,
// 4 1 10, the mean is 5 and the squared deviations add up to 42, so var gives 42 / 2 = 21 with w =
// 0 and 42 / 3 = 14 with w = 1.
#define ZV_VARIANCE_HELP(fn, title, R)                                                                                    \
    "\n" fn " " title "\n\n"                                                                                             \
    "    " R " = " fn "(A) 沿第一个长度大于 1 的维度计算，按 N-1 归一化。\n"                                              \
    "    " R " = " fn "(A, w) 指定权重：w = 0（默认）按 N-1 归一化，w = 1 按 N 归一化，\n"                                \
    "        w 也可以是非负权重向量，其长度等于 A 沿 dim 维度的长度。\n"                                                  \
    "    " R " = " fn "(A, w, dim) 沿维度 dim 计算；w 为 0 或 1 时 dim 可以为 'all'。\n"                                  \
    "    " R " = " fn "(___, nanflag) 指定 'omitnan' 或 'includenan'（默认 'includenan'）。\n"                             \
    "    [" R ", M] = " fn "(___) 同时返回所用的均值 M。\n\n"                                                               \
    "示例：\n"                                                                                                            \
    "    A = [4 -7 3; 1 4 -2; 10 7 9];\n"                                                                                 \
    "    [" R ", M] = " fn "(A)\n"

// The macro arguments must match the row: the name inside the help is typed separately from the
// name in the first field. The vecnorm sample works down the columns, so 1 and 4 give the square
// root of 17, about 4.12. The macro is undefined right after the table, as it has no use beyond
// these two rows.
const builtin_row builtin_table[] = {
    {"var", builtin_var, ZV_VARIANCE_HELP("var", "数组的方差。", "V")},
    {"std", builtin_std, ZV_VARIANCE_HELP("std", "数组的标准差。", "S")},
    {"vecnorm", builtin_vecnorm,
     "\nvecnorm 向量范数。\n\n"
     "    N = vecnorm(A) 返回向量的 2-范数；对矩阵返回每列的 2-范数；对 N 维数组沿第一个长度不为 1 的维度计算。\n"
     "    N = vecnorm(A,p) 计算广义向量 p-范数，p 为任意正实数或 Inf：p = 1 为绝对值之和，\n"
     "        p = 2 为欧几里德长度，p = Inf 为最大绝对值。\n"
     "    N = vecnorm(A,p,dim) 沿维度 dim 计算，该维度的长度变为 1，其他维度的长度不变。\n\n"
     "示例：\n"
     "    A = [1 2 3;4 5 6];\n"
     "    vecnorm(A)\n"},
    {"corrcoef", builtin_corrcoef,
     "\ncorrcoef 相关系数。\n\n"
     "\tR = corrcoef(A) 返回 A 的相关系数的矩阵，其中 A 的列表示随机变量，行表示观测值。\n"
     "\t如果 A 是标量，则 corrcoef(A) 返回 NaN。\n"
     "\t如果 A 是向量，则 corrcoef(A) 返回 1\n\n"
     "\tR = corrcoef(A,B) 返回两个随机变量 A 和 B 之间的系数。\n"
     "\tA 和 B 的大小必须相同。\n"
     "\t如果 A 和 B 是标量，则 corrcoef(A,B) 返回 1。然而，如果 A 和 B 相等，则 corrcoef(A,B) 返回 NaN。\n"
     "\t如果 A 和 B 是矩阵或多维数组，则 corrcoef(A,B) 将每个输入转换为其向量表示形式，\n"
     "\t等效于 corrcoef(A(:),B(:)) 或 corrcoef([A(:) B(:)])。\n"
     "    如果 A 和 B 是 0×0 空数组，corrcoef(A,B) 返回一个 NaN 值的 2×2 矩阵。\n"
     "示例：\n"
     "\tA = [5 0 3 7; 1 -5 7 3; 4 9 8 10];\n"
     "\tC = corrcoef(A)\n"},
    {"cov", builtin_cov,
     "\ncov 样本协方差。\n\n"
     "    C = cov(A) 返回协方差。\n"
     "       如果 A 是由观测值组成的向量，则 C 为标量值方差。\n"
     "       如果 A 是其列表示随机变量或行表示观测值的矩阵，则 C 为对应的列方差沿着对角线排列的协方差矩阵。\n"
     "       C 按观测值数量 -1 实现归一化。如果仅有一个观测值，应按 1 进行归一化。\n"
     "       如果 A 是标量，则 cov(A) 返回 0。如果 A 是空数组，则 cov(A) 返回 NaN。\n\n"
     "    C = cov(A,B) 返回两个随机变量 A 和 B 之间的协方差。\n"
     "       如果 A 和 B 是长度相同的观测值向量，则 cov(A,B) 为 2×2 协方差矩阵。\n"
     "       如果 A 和 B 是观测值矩阵，则 cov(A,B) 将 A 和 B 视为向量，并等价于 cov(A(:),B(:))。A 和 B 的大小必须相同。\n"
     "       如果 A 和 B 为标量，则 cov(A,B) 返回零的 2×2 块。\n"
     "       如果 A 和 B 为空数组，则 cov(A,B) 返回 NaN 的 2×2 块。   \n\n"
     "    C = cov(___,w) 为之前的任何语法指定归一化权重。\n"
     "    如果 w = 0（默认值），则 C 按观测值数量 -1 实现归一化。w = 1 时，按观测值数量对它实现归一化。\n\n"
     "示例：\n"
     "    A = [5 0 3 7; 1 -5 7 3; 4 9 8 10];\n"
     "    C = cov(A)\n"},
};

#undef ZV_VARIANCE_HELP

// Construction hands the rows over during static initialisation, so the entries need no explicit
// call. The table has to stay a static array: the registrar is built from it, and a local array
// would end before the registrar does.
const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal
