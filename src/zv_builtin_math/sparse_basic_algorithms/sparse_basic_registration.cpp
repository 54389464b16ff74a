// The sparse triangular solves, dmperm and speye with their help texts.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "sparse_basic_algorithms/sparse_basic_builtins.hpp"

namespace zelv::internal {

namespace {

const builtin_row builtin_table[] = {
    {"zelv_splsolve", builtin_splsolve,
     "\nzelv_splsolve： 下三家稀疏矩阵的求解。\n"
     "  x=zelv_splsolve(L,b) L为下三角稀疏矩阵，b为稠密矩阵或稀疏矩阵，\n"
     "  x与b的类型保持一致，若b为稠密矩阵，x也为稠密矩阵，若b为稀疏矩阵,x也为稀疏矩阵, b=L*x。\n"},
    {"zelv_spusolve", builtin_spusolve,
     "\nzelv_spusolve：上三角矩阵求解。\n"
     "  x=zelv_spusolve(U,b) U为稀疏矩阵，b为稠密矩阵或稀疏矩阵，x与b的类型保持一致，"
     "若b为稠密矩阵，x也为稠密矩阵，若b为稀疏矩阵,x也为稀疏矩阵, b=U*x。\n\n"},
    {"dmperm", builtin_dmperm,
     "\ndmperm Dulmage-Mendelsohn 分解。\n\n"
     "    p = dmperm(A) 返回 A 的最大匹配：p(j) 为与第 j 列匹配的行，未匹配的列为 0。\n\n"
     "    [p,q,r,s,cc,rr] = dmperm(A) 返回行置换 p 和列置换 q，使 A(p,q) 为块上三角形式；\n"
     "    r 和 s 为细分块的边界，cc 和 rr 为粗分解的列与行边界。\n"},
    {"speye", builtin_speye,
     "\nspeye 稀疏单位矩阵。\n\n"
     "    S = speye(n) 返回 n×n 稀疏单位矩阵。\n"
     "    S = speye(m,n) 或 speye([m n]) 返回 m×n 稀疏矩阵，主对角线上为 1。\n"
     "    S = speye() 返回 1×1 稀疏矩阵 1。\n"},
};

const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal
