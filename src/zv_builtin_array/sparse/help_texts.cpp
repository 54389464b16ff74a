// Help texts of the sparse construction and counting builtins (message ids of "zelv_builtin").
#include "sparse_builtins.hpp"

namespace zelv::internal {

// Holds the user-facing help of the sparse builtins as constant strings, one per builtin, with no
// logic. Each text opens with a newline, then a line with the builtin's name and purpose, then its
// call forms. The forms have to stay in step with the argument checks of the builtins, such as the
// 1, 2, 3, 5 or 6 inputs that sparse accepts.
const char* const k_sparse_help =
    "\n"
    "sparse 创建稀疏矩阵。\n"
    "\n"
    "    S = sparse(X) 将矩阵 X 转换为稀疏矩阵，去掉其中的零元素。\n"
    "    S = sparse(m,n) 创建 m x n 的全零稀疏矩阵。\n"
    "    S = sparse(i,j,s) 由下标 i、j 与值 s 创建稀疏矩阵，重复位置的值相加。\n"
    "    S = sparse(i,j,s,m,n) 指定矩阵大小为 m x n。\n"
    "    S = sparse(i,j,s,m,n,nzmax) 同时为 nzmax 个非零元预留存储空间。\n";

const char* const k_nnz_help =
    "\n"
    "nnz 非零元素的个数。\n"
    "\n"
    "    N = nnz(X) 返回矩阵 X 中非零元素的个数。\n";

const char* const k_nonzeros_help =
    "\n"
    "nonzeros 非零元素。\n"
    "\n"
    "    v = nonzeros(X) 按列的顺序返回 X 的全部非零元素组成的列向量。\n";

const char* const k_getNNZcounts_help =
    "\n"
    "getNNZcounts 统计稀疏矩阵每行每列中非零元素个数。\n"
    "\n"
    "    [nzcols,nzrows] = getNNZcounts(S) 返回稀疏矩阵 S 中每行每列中非零元个数。\n"
    "\n"
    "    b = getNNZcounts(S,dim) 返回稀疏矩阵 S 中每行或每列中非零元个数，\n"
    "        dim 只能取 1 或 2\n"
    "        dim = 1 时， b =  nzrows\n"
    "        dim = 2 时， b =  nzcols\n";

// lb and ub hold one value per column of A, while both outputs are columns with one value per row.
const char* const k_constrImpliedBoundaries_help =
    "\n"
    "constrImpliedBoundaries 计算理论上下界。\n"
    "\n"
    "    [impliedLB,impliedUB]=constrImpliedBoundaries(A,lb,ub)。\n"
    "         A 必须为 稀疏矩阵。\n"
    "\n";

const char* const k_spalloc_help =
    "\n"
    "spalloc 为稀疏矩阵分配存储空间。\n"
    "\n"
    "    S = spalloc(m,n,nz) 创建 m x n 的全零稀疏矩阵，并为 nz 个非零元预留存储空间。\n";

const char* const k_spones_help =
    "\n"
    "spones 将非零元素替换为 1。\n"
    "\n"
    "    R = spones(X) 返回与 X 具有相同稀疏结构的稀疏矩阵，X 的每个非零元素位置上为 1。\n";

}  // namespace zelv::internal
