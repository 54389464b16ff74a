#pragma once
// The operand check of the comparisons and the product with a sparse operand: no integer
// classes, only the numeric and logical classes, two dimensions, sizes that expand. Throws
// std::invalid_argument before anything is written.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/element_types.hpp"
#include "message.hpp"

namespace zelv::internal {

inline bool sparse_road_code(int c) {
    return c == ZA_DOUBLE || c == ZA_SINGLE || c == ZA_COMPLEX_DOUBLE || c == ZA_COMPLEX_SINGLE || c == ZA_LOGICAL ||
           (c >= ZA_SPARSE_DOUBLE && c <= ZA_SPARSE_LOGICAL);
}

inline bool is_complex_code(int c) {
    return c == ZA_COMPLEX_DOUBLE || c == ZA_COMPLEX_SINGLE || c == ZA_SPARSE_COMPLEX_DOUBLE ||
           c == ZA_SPARSE_COMPLEX_SINGLE;
}

inline void check_sparse_operands(const za_obj& a, const za_obj& b) {
    const int ca = a.type(), cb = b.type();
    if (is_integer_code(ca) || is_integer_code(cb)) math_msg::arg_error("不支持稀疏矩阵和整数数组做运算。");
    if (!sparse_road_code(ca) || !sparse_road_code(cb)) math_msg::arg_error("不支持稀疏矩阵和非数值数组做运算。");
    const auto& pa = a.payload<matrix_base>();
    const auto& pb = b.payload<matrix_base>();
    if (pa.ndims() != 2 || pb.ndims() != 2) math_msg::arg_error("不支持稀疏矩阵和高维数值数组做运算。");
    const auto expands = [](long x, long y) { return x == y || x == 1 || y == 1; };
    if (!expands(pa.rows(), pb.rows()) || !expands(pa.cols(), pb.cols())) math_msg::arg_error("输入矩阵维度不兼容！");
}

inline void check_sparse_operands(const value_inputs& in) { check_sparse_operands(*in[0], *in[1]); }

}  // namespace zelv::internal
