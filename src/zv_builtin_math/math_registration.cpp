// The math library's builtins and help topics, registered while the library is loaded and
// withdrawn, in reverse order, when it is unloaded.
#include <vector>

#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "arith/operator_builtins.hpp"
#include "bsxfun/bsxfun.hpp"
#include "linalg/decompositions.hpp"
#include "linalg/linalg_builtins.hpp"
#include "linalg/measures.hpp"
#include "logical/logical_builtins.hpp"
#include "predicates/approx/isapprox.hpp"
#include "predicates/band_symmetry.hpp"
#include "predicates/text_compare.hpp"
#include "predicates/value_equal.hpp"
#include "relational/relational_entries.hpp"
#include "unary/elementary_builtins.hpp"
#include "unary/unary_sign.hpp"

namespace zelv::internal {

namespace {

// Each row gives a name, its function and its help text. A null help marks a second name for a
// function that another row documents, as logic_and does for and; a null function marks a pure
// help topic, such as && or paren. The row macros build all three fields from one name, so a name
// added to their lists needs both a builtin_ function and a _help text declared.
// ZV_DECOMPOSITION_ROW also serves the measures list, so its undef has to stay below both uses.
const builtin_row builtin_table[] = {
    {"plus", builtin_plus,
     "\n+ 加法运算。\n\n    C = A + B\n    C = plus(A, B)\n\n    按元素将 A 与 B 相加。A 与 B 的大小相同，或者在每一维上"
     "有一个为 1（隐式扩展）。整数结果舍入到最近的整数并饱和于该类型的范围；两个字符串数组相加时按元素连接。\n\n示例：\n"
     "    [1 2 3] + 1\n    [1; 2] + [10 20]\n"},
    {"times", builtin_times,
     "\n.* 数组的乘法运算。\n\n    C = A .* B\n    C = times(A, B)\n\n    按元素将 A 与 B 相乘（启用隐式扩展）。\n\n示例：\n"
     "    [1 2 3] .* [4 5 6]\n"},
    {"minus", builtin_minus,
     "\n- 减法运算。\n\n    C = A - B\n    C = minus(A, B)\n\n    按元素从 A 中减去 B（启用隐式扩展）。\n\n示例：\n"
     "    [5 6 7] - 1\n"},
    {"ldivide", builtin_ldivide,
     "\n.\\ 数组的左除运算。\n\n    C = A .\\ B\n    C = ldivide(A, B)\n\n    按元素计算 B ./ A（启用隐式扩展）。\n\n示例：\n"
     "    2 .\\ [4 6]\n"},
    {"rdivide", builtin_rdivide,
     "\n./ 数组的右除运算。\n\n    C = A ./ B\n    C = rdivide(A, B)\n\n    按元素计算 A 除以 B（启用隐式扩展）。\n\n示例：\n"
     "    [4 6] ./ 2\n"},
    {"mod", builtin_mod,
     "\n"
     "mod 除后的余数（取模运算）。\n"
     "\n"
     "    mod(x, y) 在 y 不为 0 时返回 x - floor(x./y).*y 的值。\n"
     "    本函数计算时也考虑了舍入误差，当 y 不是整数，且 n = x./y \n"
     "    在舍入误差范围内接近整数时，则 n 的值就为该整数。\n"
     "    输入数组 x 和 y 需要为实数且有相容的大小，例如二者维数相同\n"
     "    或其中之一为标量。\n"
     "\n"
     "    该函数遵从如下约定：\n"
     "        - mod(x, 0) 为 x\n"
     "        - mod(x, x) 为 0\n"
     "        - mod(x, y) 与 y 同号\n"
     "\n"
     "    另见：rem\n"
     "\n"
     "    说明：该函数与 rem 的区别是 rem(x, y) 与 x 同号，\n"
     "    当 x 和 y 同号时，rem(x, y) 和 mod(x, y) 相等。\n"
     "\n"
     "    示例：\n"
     "        a = [-4 -1 7 9];\n"
     "        m = 3;\n"
     "        b = mod(a, m)\n"},
    {"rem", builtin_rem,
     "\n"
     "rem 除后的余数。\n"
     "\n"
     "    rem(x, y) 在 y 不为 0 时返回 x - fix(x./y).*y 的值。\n"
     "    本函数计算时也考虑了舍入误差，当 y 不是整数，且 n = x./y \n"
     "    在舍入误差范围内接近整数时，则 n 的值就为该整数。\n"
     "    输入数组 x 和 y 需要为实数且有相容的大小，例如二者维数相同\n"
     "    或其中之一为标量。\n"
     "\n"
     "    该函数遵从如下约定：\n"
     "        - rem(x, 0) 为 NaN\n"
     "        - rem(x, x) 为 0\n"
     "        - rem(x, y) 与 x 同号\n"
     "\n"
     "    另见：mod\n"
     "\n"
     "    说明：该函数与 mod 的区别是 mod(x, y) 与 y 同号，\n"
     "    当 x 和 y 同号时，rem(x, y) 和 mod(x, y) 相等。\n"
     "\n"
     "    示例：\n"
     "        a = [-4 -1 7 9];\n"
     "        m = 3;\n"
     "        b = rem(a, m)\n"},
    {"gt", builtin_gt, gt_help},
    {"lt", builtin_lt, lt_help},
    {"ge", builtin_ge, ge_help},
    {"le", builtin_le, le_help},
    {"eq", builtin_eq, eq_help},
    {"ne", builtin_ne, ne_help},
    {"greater_than", builtin_gt, nullptr},
    {"less_than", builtin_lt, nullptr},
    {"geq", builtin_ge, nullptr},
    {"leq", builtin_le, nullptr},
    {"noteq", builtin_ne, nullptr},
    {"isequal", builtin_isequal, isequal_help},
    {"isequaln", builtin_isequaln, isequaln_help},
    {"isapprox", builtin_isapprox, isapprox_help},
    {"bsxfun", builtin_bsxfun, bsxfun_help},
    {"isbanded", builtin_isbanded, isbanded_help},
    {"isdiag", builtin_isdiag, isdiag_help},
    {"istril", builtin_istril, istril_help},
    {"istriu", builtin_istriu, istriu_help},
    {"issymmetric", builtin_issymmetric, issymmetric_help},
    {"ishermitian", builtin_ishermitian, ishermitian_help},
    {"strcmp", builtin_strcmp, strcmp_help},
    {"strcmpi", builtin_strcmpi, strcmpi_help},
    {"strncmp", builtin_strncmp, strncmp_help},
    {"strncmpi", builtin_strncmpi, strncmpi_help},
    {"mtimes", builtin_mtimes, mtimes_help},
    {"mul", builtin_mtimes, nullptr},
    {"mldivide", builtin_mldivide, mldivide_help},
    {"mrdivide", builtin_mrdivide, mrdivide_help},
    {"mpower", builtin_mpower, mpower_help},
    {"transpose", builtin_transpose, transpose_help},
    {"uminus", builtin_uminus, uminus_help},
    {"uplus", builtin_uplus, uplus_help},
    {"ctranspose", builtin_ctranspose, ctranspose_help},
    {"power", builtin_power, power_help},
    {"realpow", builtin_realpow, realpow_help},
#define ZV_DECOMPOSITION_ROW(name) {#name, builtin_##name, name##_help},
    ZV_DECOMPOSITION_BUILTINS(ZV_DECOMPOSITION_ROW)
    ZV_MEASURE_BUILTINS(ZV_DECOMPOSITION_ROW)
#undef ZV_DECOMPOSITION_ROW
    {"binop_add", builtin_plus, nullptr},
    {"binop_sub", builtin_minus, nullptr},
    {"binop_mul", builtin_times, nullptr},
    {"and", builtin_and, and_help},
    {"or", builtin_or, or_help},
    {"xor", builtin_xor, xor_help},
    {"not", builtin_not, not_help},
    {"logic_and", builtin_and, nullptr},
    {"logic_or", builtin_or, nullptr},
    {"logic_not", builtin_not, nullptr},
#define ZV_ELEMENTARY_ROW(name) {#name, builtin_##name, name##_help},
    ZV_ELEMENTARY_BUILTINS(ZV_ELEMENTARY_ROW)
#undef ZV_ELEMENTARY_ROW
    {"&&", nullptr, "\n&& 逻辑与（短路求值）\n\n    A && B\n\n    A 为假时不再计算 B。A 与 B 必须能转换为逻辑标量。\n"},
    {"||", nullptr, "\n|| 逻辑或（短路求值）\n\n    A || B\n\n    A 为真时不再计算 B。A 与 B 必须能转换为逻辑标量。\n"},
    {"paren", nullptr,
     "\n() 圆括号，{} 花括号，[] 方括号。\n\n    () 用于函数调用、数组索引和改变运算顺序。\n    {} 用于创建元胞数组和元胞索引。\n"
     "    [] 用于创建和拼接数组。\n"},
    {"punct", nullptr,
     "\n标点符号\n\n    ,  分隔数组元素和参数。\n    ;  分隔数组行，或在语句末尾不显示结果。\n    :  冒号表达式和全部索引。\n"
     "    .  结构体字段访问。\n    '  共轭转置，或字符向量的界定符。\n    \"  字符串的界定符。\n    %  注释。\n"},
};

// Nothing refers to this object by name; its lifetime is what keeps the rows registered. It must
// stay below the table: the help pointers come from other units, so the table may be filled by
// dynamic initialisation, which follows the order of definition within a unit. Placed above, the
// registrar could read rows whose fields are still null. Destruction runs the other way round, so
// the registrar is gone before the table it was given.
const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal
