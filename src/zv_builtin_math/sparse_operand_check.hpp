#pragma once
// The operand check of the comparisons and the product with a sparse operand: no integer
// classes, only the numeric and logical classes, two dimensions, sizes that expand. Throws
// std::invalid_argument before anything is written.
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/element_types.hpp"
#include "message.hpp"

namespace zelv::internal {

inline bool sparse_road_code(int c) {
    return c == ZA_DOUBLE || c == ZA_SINGLE || c == ZA_COMPLEX_DOUBLE || c == ZA_COMPLEX_SINGLE || c == ZA_LOGICAL ||
           (c >= ZA_SPARSE_DOUBLE && c <= ZA_SPARSE_LOGICAL);
}

inline void check_sparse_operands(const value_inputs& in) {
    const int ca = in[0]->type(), cb = in[1]->type();
    if (is_integer_code(ca) || is_integer_code(cb)) math_msg::arg_error("不支持稀疏矩阵和整数数组做运算。");
    if (!sparse_road_code(ca) || !sparse_road_code(cb)) math_msg::arg_error("不支持稀疏矩阵和非数值数组做运算。");
    const std::vector<long> da = getDimVec(in[0]), db = getDimVec(in[1]);
    if (da.size() != 2 || db.size() != 2) math_msg::arg_error("不支持稀疏矩阵和高维数值数组做运算。");
    for (int k = 0; k < 2; ++k)
        if (da[k] != db[k] && da[k] != 1 && db[k] != 1) math_msg::arg_error("输入矩阵维度不兼容！");
}

}  // namespace zelv::internal
