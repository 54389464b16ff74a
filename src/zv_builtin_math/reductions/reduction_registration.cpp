// sum, prod and mean with their help texts, registered while the library is loaded and
// withdrawn, in reverse order, when it is unloaded.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "reduction_builtins.hpp"

namespace zelv::internal {

namespace {

const builtin_row builtin_table[] = {
    {"sum", builtin_sum,
     "\nsum 数组元素的总和。\n\n    S = sum(A) 沿第一个长度不为 1 的维度求和。\n    S = sum(A, 'all') 对 A 的所有元素求和。\n"
     "    S = sum(A, dim) 沿维度 dim 求和。\n    S = sum(___, outtype) 指定输出类型：'default'、'double' 或 'native'。\n"
     "    S = sum(___, nanflag) 指定是否包含 NaN：'includenan'（默认）或 'omitnan'。\n\n示例：\n"
     "    A = [1 3 2; 4 2 5; 6 1 4];\n    S = sum(A)\n"},
    {"prod", builtin_prod,
     "\nprod 数组元素乘积。\n\n    B = prod(A) 沿第一个长度不为 1 的维度求乘积。\n    B = prod(A, 'all') 计算 A 的所有元素的乘积。\n"
     "    B = prod(A, dim) 沿维度 dim 求乘积。\n    B = prod(___, outtype) 指定输出类型：'default'、'double' 或 'native'。\n"
     "    B = prod(___, nanflag) 指定是否包含 NaN：'includenan'（默认）或 'omitnan'。\n\n示例：\n"
     "    A = [1 3 2; 4 2 5; 6 1 4];\n    B = prod(A)\n"},
    {"mean", builtin_mean,
     "\nmean 数组元素均值。\n\n    M = mean(A) 沿第一个长度不为 1 的维度求均值。\n    M = mean(A, 'all') 计算 A 的所有元素的均值。\n"
     "    M = mean(A, dim) 沿维度 dim 求均值。\n    M = mean(___, outtype) 指定输出类型：'default'、'double' 或 'native'。\n"
     "    M = mean(___, nanflag) 指定是否包含 NaN：'includenan'（默认）或 'omitnan'。\n\n示例：\n"
     "    A = [1 3 2; 4 2 5; 6 1 4];\n    M = mean(A)\n"},
};

const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal
