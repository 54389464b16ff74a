// The sparse triangular solves, dmperm, speye, etree, symbfact, the orderings, the incomplete
// factorizations and the SLEPc solvers with their help texts.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "sparse_basic_algorithms/sparse_basic_builtins.hpp"

namespace zelv::internal {

namespace {

// Ties each script-level name to the function that runs it and to its help text, one row per
// builtin. The name is the string, not the C++ identifier: zelv_splsolve runs builtin_splsolve,
// while dmperm runs builtin_dmperm. A new builtin needs its declaration in
// sparse_basic_builtins.hpp, with the same value_inputs and value_outputs signature, as well as a
// row here. Adjacent literals join into one help string, so a comma between two of them would
// split it into separate initializers, and a line of help breaks only at a written \n: the x and b
// sentence of zelv_spusolve spans two literals but reads as one line.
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
    {"etree", builtin_etree,
     "\netree 消去树。\n\n"
     "    p = etree(A) 返回以 A 的上三角确定的对称矩阵的消去树的父节点向量，根节点为 0。\n"
     "    p = etree(A,'sym'|'col'|'row'|'lo') 分别为对称（上三角）、A'*A、A*A' 和对称（下三角）的消去树。\n"
     "    [p,q] = etree(...) 同时返回树的后序排列 q。\n"},
    {"symbfact", builtin_symbfact,
     "\nsymbfact 符号分解分析。\n\n"
     "    count = symbfact(A) 返回以 A 的上三角确定的对称矩阵的 Cholesky 因子各列的非零元个数。\n"
     "    count = symbfact(A,'sym'|'col'|'row'|'lo') 分别分析对称（上三角）、A'*A、A*A' 和对称（下三角）矩阵。\n"
     "    [count,parent,post] = symbfact(...) 同时返回消去树和它的后序排列。\n"},
    {"amd", builtin_amd, "\namd\n"},
    {"colamd", builtin_colamd, "\ncolamd\n"},
    {"symamd", builtin_symamd,
     "\nsymamd 对称近似最小度置换\n\n"
     "    p = symamd(S)（对于对称正定矩阵 S）返回置换向量 p，这样 S(p,p) 倾向于比 S 具有更稀疏的乔列斯基因子。\n\n"
     "    p = symamd(S,knobs) 如果 S 为 n×n，则排序前，将会删除包含多个 knobs*n 项的行和列，并最后在输出置换 p 中排序。\n\n"
     "    [p,stats] = symamd(...) 生成可选的向量 stats，后者提供有关矩阵 S 的排序和有效性的数据。\n"},
    {"symrcm", builtin_symrcm, "\nsymrcm 稀疏反向 Cuthill-McKee 排序\n  p=symrcm(A) 返回A的反向 Cuthill-McKee 排序。\n"},
    {"zelv_ichol", builtin_zelv_ichol,
     "\nzelv_ichol：不完全cholesky分解。\n"
     "  L=zelv_ichol(A,type,droptol,michol,shape) type为\"nofill\"或\"ict\"，droptol为ict的丢弃容差，"
     "michol为\"on\"时保持行和，shape为\"lower\"或\"upper\"。\n"},
    {"zelv_ilu", builtin_zelv_ilu, "\nzelv_ilu\n"},
    {"zelv_eig", builtin_zelv_eig,
     "\nzelv_eig：稀疏矩阵的部分特征值和特征向量。\n"
     "  d = zelv_eig(A, k) 返回 A*x = λ*x 模最大的 k 个特征值，d 为列向量。\n"
     "  d = zelv_eig(A, k, B) 返回广义问题 A*x = λ*B*x 模最大的 k 个特征值。\n"
     "  [d, V] = zelv_eig(___) 同时返回矩阵 V，其各列为这些特征值对应的特征向量。\n"},
    {"zelv_svd", builtin_zelv_svd,
     "\nzelv_svd：稀疏矩阵的部分奇异值和奇异向量。\n"
     "  S = zelv_svd(A, k) 返回 A 最大的 k 个奇异值。\n"
     "  [S, U] = zelv_svd(___) 同时返回矩阵 U，其各列为左奇异向量。\n"
     "  [S, U, V] = zelv_svd(___) 同时返回矩阵 V，其各列为右奇异向量。\n"},
};

// Nothing else here names this object; constructing it is what hands the table over. It stays
// below the table because namespace-scope objects in one source file are initialised in order of
// definition, so the constructor sees finished rows. In a static archive, a linker takes in an
// object file only when something refers to it, so this one would need a reference or a
// whole-archive link for its rows to appear.
const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal
