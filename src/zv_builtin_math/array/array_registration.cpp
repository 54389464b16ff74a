// diag, tril, triu, find, kron and cross with their help texts, registered while the library is
// loaded and withdrawn, in reverse order, when it is unloaded.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "array_builtins.hpp"
#include "message.hpp"

namespace zelv::internal {

// Both input bounds are inclusive: cross passes 2 and 3, so two or three inputs are accepted and
// four give the second message. max_out defaults to 1 in the header, and find raises it to 3.
void check_array_counts(const value_inputs& in, const value_outputs& out, std::size_t min_in,
                        std::size_t max_in, std::size_t max_out) {
    if (in.size() < min_in) msg::core_arg_error("输入参数过少。");
    if (in.size() > max_in) msg::core_arg_error("输入参数过多。");
    // An empty output list is refused whatever max_out is, because the builtins assign out[0]
    // without testing for it.
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > max_out) msg::core_arg_error("输出参数过多。");
}

namespace {

// Each row ties the name to its function and help text. The functions are declared in
// array_builtins.hpp, so a new row needs a declaration there too.
const builtin_row builtin_table[] = {
    {"cross", builtin_cross,
     "\ncross 向量叉积。\n\n    C = cross(A,B) 返回 A 和 B 的叉积。A 和 B 为长度为 3 的向量时，C 为它们的叉积；\n"
     "    A 和 B 为大小相同的数组时，沿第一个长度为 3 的维度计算各向量的叉积。\n\n"
     "    C = cross(A,B,dim) 沿维度 dim 计算叉积，A 和 B 在该维度上的长度必须为 3。\n\n示例：\n"
     "    cross([1 0 3], [2 3 7])\n"},
    {"diag", builtin_diag,
     "\ndiag 对角矩阵和矩阵的对角线。\n\n    D = diag(v) 返回以向量 v 为主对角线元素的对角矩阵。\n\n"
     "    D = diag(v,k) 返回以向量 v 为第 k 条对角线元素的对角矩阵。\n"
     "    k = 0 表示主对角线，k > 0 位于主对角线上方，k < 0 位于主对角线下方。\n\n"
     "    x = diag(A) 返回 A 的主对角线元素的列向量。\n\n    x = diag(A,k) 返回 A 的第 k 条对角线上元素的列向量。\n\n"
     "示例：\n    A = diag(3);\n    B = diag(3,4);\n"},
    {"find", builtin_find,
     "\nfind 查找数值矩阵非零元素的索引和值。\n\n"
     "    k = find(X) 返回一个包含数组 X 中每个非零元素的线性索引的向量。\n"
     "    如果 X 为向量，则 find 返回方向与 X 相同的向量。\n"
     "    如果 X 为多维数组，则 find 返回由结果的线性索引组成的列向量。\n\n"
     "    k = find(X,n) 返回与 X 中的非零元素对应的前 n 个索引。\n\n"
     "    k = find(X,n,direction)（其中 direction 为 'last'）\n"
     "    查找与 X 中的非零元素对应的最后 n 个索引。direction 的默认值为 'first'，\n"
     "    即查找与非零元素对应的前 n 个索引。\n\n"
     "    [r,c] = find(___) 使用前面语法中的任何输入参数返回数组 X 中每个非零元素的行和列下标。\n\n"
     "    [r,c,v] = find(___) 还返回包含 X 的非零元素的向量 v。\n\n"
     "示例：\n    X = [2, 8, 0; 0, 3, 9; 0, 0, 1]\n    find(X)\n"},
    {"kron", builtin_kron,
     "\nkron Kronecker 张量积。\n\n    K = kron(A,B) 返回 A 和 B 的 Kronecker 张量积。A 为 m×n 矩阵、B 为 p×q 矩阵时，\n"
     "    K 为 (m*p)×(n*q) 矩阵，其第 (i,j) 块为 A(i,j)*B。\n\n示例：\n    kron([1 2], [1; 1])\n"},
    {"tril", builtin_tril,
     "\ntril 返回一个矩阵的下三角部分。\n\n    tril(X) 返回矩阵 X 的下三角部分。\n"
     "    tril(X, K) 返回矩阵 X 第 K 个对角线下方的部分。\n        K = 0 表示主对角线，等同于 tril(X)；\n"
     "        K > 0 表示主对角线上方；\n        K < 0 表示主对角线下方。\n"},
    {"triu", builtin_triu,
     "\ntriu 返回一个矩阵的上三角部分。\n\n    triu(X) 返回矩阵 X 的上三角部分。\n"
     "    triu(X, K) 返回矩阵 X 第 K 个对角线上方的部分。\n        K = 0 表示主对角线，等同于 triu(X)；\n"
     "        K > 0 表示主对角线上方；\n        K < 0 表示主对角线下方。\n"},
};

// Keep this below builtin_table. Objects at namespace scope in one source file are initialised in
// order of definition and destroyed in reverse, so the rows are ready when the registrar receives
// them and still exist when it is destroyed.
const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal
