// The reductions and cumulative operations with their help texts, registered while the library is loaded and
// withdrawn, in reverse order, when it is unloaded.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "reduction_builtins.hpp"

namespace zelv::internal {

namespace {

// A row ties the name used in the language to its entry function and help text. Adjacent literals
// join into one string, so line breaks exist only where \n is written, and a comma inside a text
// would split the row. The texts repeat defaults held elsewhere: for sum, the outtype and nanflag
// words have to agree with parse_reduction_options. The shared sample matrix gives 11 6 11 for sum
// and 24 6 40 for prod, cumsum(1:5) gives 1 3 6 10 15, and cummin([8 9 1 10 6]) gives 8 8 1 1 1.
// The cummin and cummax texts name 'omitnan' as default, the cumsum and cumprod texts
// 'includenan'.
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
    {"any", builtin_any,
     "\nany 确定是否有任何数组元素非零。\n\n"
     "    B = any(A) 沿着大小不等于 1 的数组 A 的第一维测试所有元素为非零数字还是逻辑值 1 (true)。\n"
     "    - 如果 A 为向量，当 A 的任何元素是非零数字或逻辑 1 (true) 时，B = any(A) 返回逻辑 1，当所有元素都为零时，返回逻辑 0 (false)。\n"
     "    - 如果 A 为非空非向量矩阵，B = any(A) 将 A 的各列视为向量，返回包含逻辑 1 和 0 的行向量。\n"
     "    - 如果 A 为 0×0 空矩阵，any(A) 返回逻辑 0 (false)。\n"
     "    - 如果 A 为多维数组，则 any(A) 沿第一个非单一维度运算并返回逻辑值数组。此维的大小将变为 1，而所有其他维的大小保持不变。\n\n"
     "    B = any(A,'all') 如果数组 A 存在任一元素非零，则返回逻辑 1(true)，否则返回逻辑 0(false)。\n\n"
     "    B = any(A,dim) 沿着 dim 维测试元素。dim 输入是一个正整数标量。\n"},
    {"all", builtin_all,
     "\nall 确定所有的数组元素是否为非零或者 true。\n\n"
     "    B = all(A) 沿着大小不等于 1 的数组 A 的第一维测试所有元素为非零还是逻辑值 1 (true)。\n"
     "    - 如果 A 为向量，当所有元素为非零时，all(A) 返回逻辑 1 (true)，当一个或多个元素为零时，返回逻辑 0 (false)。\n"
     "    - 如果 A 为非空矩阵，all(A) 将 A 的各列视为向量，返回包含逻辑 1 和 0 的行向量。\n"
     "    - 如果 A 为 0×0 空矩阵，all(A) 返回逻辑 1 (true)。\n"
     "    - 如果 A 为多维数组，则 all(A) 沿第一个非单一维度运算并返回逻辑值数组。此维的大小将变为 1，而所有其他维的大小保持不变。\n\n"
     "    B = all(A,'all') 如果数组 X 的每个元素都非零，则返回逻辑 1(true)，否则返回逻辑 0 (false)。\n\n"
     "    B = all(A,dim) 沿着 dim 维测试元素。dim 输入是一个正整数标量。\n"},
    {"anynan", builtin_anynan,
     "\nanynan 确定是否有任一数组元素为 NaN。\n\n"
     "    TF = anynan(A)， 如果 A 中有至少一个元素是 NaN，则返回逻辑值 1 (true)。否则，返回 0 (false)。\n"
     "    如果 A 包含复数并且有至少一个元素的实部或虚部为 NaN，则 anynan(A) 返回 1。\n\n"
     "示例:\n"
     "    A = [1 1+i nan+i];\n"
     "    anynan(A)  // 返回 true\n"
     "    A = [1+i inf];\n"
     "    anynan(A)  // 返回 false\n"},
    {"cumsum", builtin_cumsum,
     "\ncumsum 累积和。\n\n    B = cumsum(A) 沿第一个长度不为 1 的维度求累积和。\n    B = cumsum(A, dim) 沿维度 dim 求累积和。\n"
     "    B = cumsum(___, direction) 指定方向：'forward'（默认）或 'reverse'。\n"
     "    B = cumsum(___, nanflag) 指定是否包含 NaN：'includenan'（默认）或 'omitnan'。\n\n"
     "    整数的累积和在每一步饱和于该类型的范围；逻辑值的累积和为 double。\n\n示例：\n    B = cumsum(1:5)\n"},
    {"cumprod", builtin_cumprod,
     "\ncumprod 累积乘积。\n\n    B = cumprod(A) 沿第一个长度不为 1 的维度求累积乘积。\n    B = cumprod(A, dim) 沿维度 dim 求累积乘积。\n"
     "    B = cumprod(___, direction) 指定方向：'forward'（默认）或 'reverse'。\n"
     "    B = cumprod(___, nanflag) 指定是否包含 NaN：'includenan'（默认）或 'omitnan'。\n\n"
     "    整数的累积乘积在每一步饱和于该类型的范围；逻辑值的累积乘积为 double。\n\n示例：\n    B = cumprod(1:5)\n"},
    {"cummin", builtin_cummin,
     "\ncummin 累积最小值。\n\n    M = cummin(A) 沿第一个长度不为 1 的维度求累积最小值。\n    M = cummin(A, dim) 沿维度 dim 求累积最小值。\n"
     "    M = cummin(___, direction) 指定方向：'forward'（默认）或 'reverse'。\n"
     "    M = cummin(___, nanflag) 指定是否包含 NaN：'omitnan'（默认）或 'includenan'。\n\n"
     "    复数按模比较，模相等时按辐角比较。\n\n示例：\n    M = cummin([8 9 1 10 6])\n"},
    {"cummax", builtin_cummax,
     "\ncummax 累积最大值。\n\n    M = cummax(A) 沿第一个长度不为 1 的维度求累积最大值。\n    M = cummax(A, dim) 沿维度 dim 求累积最大值。\n"
     "    M = cummax(___, direction) 指定方向：'forward'（默认）或 'reverse'。\n"
     "    M = cummax(___, nanflag) 指定是否包含 NaN：'omitnan'（默认）或 'includenan'。\n\n"
     "    复数按模比较，模相等时按辐角比较。\n\n示例：\n    M = cummax([8 9 1 10 6])\n"},
};

// Nothing reads this object by name; it exists for what its constructor and destructor do, so it
// must stay even though it looks idle. It is defined after the table it refers to, and objects of
// static storage are destroyed in reverse order of construction, so the rows are still there when
// the destructor runs. The table is passed without a separate count, so a new builtin needs a row
// above and a declaration in reduction_builtins.hpp. The unnamed namespace lets another
// registration source use the same two names without a clash at link time.
const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal
