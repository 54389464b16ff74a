// atan2, atan2d, hypot, pow2 and idivide with their help texts, registered while the library is
// loaded and withdrawn, in reverse order, when it is unloaded.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "binary_builtins.hpp"

namespace zelv::internal {

namespace {

const builtin_row builtin_table[] = {
    {"atan2", builtin_atan2,
     "\natan2 四象限反正切。\n\n    Z = atan2(Y,X) 返回 Y 和 X 的四象限反正切（以弧度表示），取值范围为 [-pi, pi]。\n"
     "    Y 和 X 为大小兼容的实数双精度或单精度数组。\n\n示例：\n    atan2(1, -2)\n"},
    {"atan2d", builtin_atan2d,
     "\natan2d 四象限反正切（以度为单位）。\n\n    D = atan2d(Y,X) 返回 Y 和 X 的四象限反正切（以度表示），取值范围为 [-180, 180]。\n\n"
     "示例：\n    atan2d([1 -1 0], [-1 0 1])\n"},
    {"hypot", builtin_hypot,
     "\nhypot 平方和的平方根（斜边）。\n\n    C = hypot(A,B) 按元素返回 sqrt(abs(A).^2 + abs(B).^2)，计算过程不会上溢或下溢。\n\n"
     "示例：\n    hypot(3, 4)\n"},
    {"pow2", builtin_pow2,
     "\npow2 求以 2 为底的幂值并对浮点数字进行缩放。\n\n    X = pow2(Y) 返回数组 X，其元素为 2 的 Y 次幂。\n\n"
     "    X = pow2(F,E) 针对 F 和 E 中的对应元素计算 X = F * 2^E。\n    只需将 E 添加到 F 的浮点指数中即可快速计算结果。\n"
     "    参数 F 和 E 分别为实数和整数数组。\n    \n示例：\n    A=[1,2,3;2,3,4];\n    B = pow2(A)\n"},
    {"idivide", builtin_idivide,
     "\nidivide 带有舍入选项的整数除法。\n\n    C = idivide(A,B) 按元素将 A 除以 B，并将结果向零舍入到最接近的整数。\n"
     "    A 和 B 为同一整数类型的数组，或其中一个为双精度标量。\n\n"
     "    C = idivide(A,B,opt) 指定舍入方式：'fix'（默认）、'floor'、'ceil' 或 'round'。\n\n示例：\n"
     "    idivide(int32([-5 -7 7 6]), int32(6), 'floor')\n"},
};

const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal
