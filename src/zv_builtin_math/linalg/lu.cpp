// lu: partial-pivoting LU. Dense input through ?getrf on a private copy, unpacked into the packed
// factor, the row-permuted L with U, or L, U and P; sparse input through the left-looking
// compressed-column LU: A = L*U in the given column order (one or two outputs), P*A = L*U (three)
// or P*A*Q = L*U with a fill-reducing column order (four).
#include <algorithm>
#include <complex>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "linalg/decomp_support.hpp"
#include "linalg/lapack_layer.hpp"
#include "linear_algebra_package/lap_lu_factors.hpp"
#include "message.hpp"
#include "sparse_basic_algorithms/csc_values.hpp"

namespace zelv::internal {

namespace {

// ---- dense ----

// L (m x k) from the packed factor F: unit diagonal, the multipliers below it; with pivots the
// interchanges are undone from the last back, so that A = L*U.
template <class T> matrix<T>* lower_of(const T* F, long m, long n, const int* pivots)
{
    const long k = std::min(m, n);
    auto* L = new matrix<T>(m, k, 0);
    T* l = L->data();
    for (long j = 0; j < k; ++j) {
        l[j + j * m] = T(1);
        std::copy(F + j + 1 + j * m, F + (j + 1) * m, l + j + 1 + j * m);
    }
    if (pivots)
        for (long i = k - 1; i >= 0; --i) {
            const long r = pivots[i] - 1;
            if (r == i) continue;
            for (long j = 0; j < k; ++j) std::swap(l[i + j * m], l[r + j * m]);
        }
    return L;
}

// U (k x n): the diagonal and the part above it of every column of F.
template <class T> matrix<T>* upper_of(const T* F, long m, long n)
{
    const long k = std::min(m, n);
    auto* U = new matrix<T>(k, n, 0);
    for (long j = 0; j < n; ++j) std::copy(F + j * m, F + j * m + std::min(k, j + 1), U->data() + j * k);
    return U;
}

// Row i of P*A is row perm[i] of A; vector form 1 x m of 1-based indices, else the m x m matrix.
std::shared_ptr<za_obj> permutation_of(long m, const std::vector<int>& pivots, bool vector_form)
{
    std::vector<long> perm(static_cast<std::size_t>(m));
    std::iota(perm.begin(), perm.end(), 0L);
    for (std::size_t i = 0; i < pivots.size(); ++i) std::swap(perm[i], perm[static_cast<std::size_t>(pivots[i] - 1)]);
    auto* P = new matrix<double>(vector_form ? 1 : m, m, 0);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), P);
    for (long i = 0; i < m; ++i) {
        if (vector_form) P->data()[i] = static_cast<double>(perm[i] + 1);
        else P->data()[i + perm[i] * m] = 1.0;
    }
    return result;
}

template <class T> void lu_dense(const za_obj& a, value_outputs& out, bool vector_form)
{
    const matrix<T>& A = a.payload<matrix<T>>();
    const long m = A.rows(), n = A.cols();
    const int code = a.type();
    const std::size_t K = out.size();
    if (m == 0 || n == 0) {
        out[0] = std::make_shared<za_obj>(code, new matrix<T>(m, 0, 0));
        if (K >= 2) out[1] = std::make_shared<za_obj>(code, new matrix<T>(0, n, 0));
        if (K == 3) out[2] = permutation_of(m, {}, vector_form);
        return;
    }
    // Private contiguous copy: the argument's payload is never written.
    auto* F = new matrix<T>(m, n, 0);
    auto packed = std::make_shared<za_obj>(code, F);
    const long rs = A.row_stride(), cs = A.col_stride();
    T* f = F->data();
    const T* src = A.data();
    if (rs == 1) {
        for (long j = 0; j < n; ++j) std::copy(src + j * cs, src + j * cs + m, f + j * m);
    } else {
        for (long j = 0; j < n; ++j)
            for (long i = 0; i < m; ++i) f[i + j * m] = src[i * rs + j * cs];
    }
    std::vector<int> pivots(static_cast<std::size_t>(std::min(m, n)), 0);
    if (lapack::getrf_work<T>(lapack::to_int(m), lapack::to_int(n), f, lapack::to_int(m), pivots.data()) < 0)
        msg::arg_error("LAPACKE_?getrf 调用失败。");
    if (K == 1) {
        out[0] = packed;
        return;
    }
    out[0] = std::make_shared<za_obj>(code, lower_of(f, m, n, K == 2 ? pivots.data() : nullptr));
    out[1] = std::make_shared<za_obj>(code, upper_of(f, m, n));
    if (K == 3) out[2] = permutation_of(m, pivots, vector_form);
}

// ---- sparse ----

// A permutation as handed back: the 1 x n vector of 1-based indices, or the sparse matrix.
std::shared_ptr<za_obj> sparse_permutation(const long* perm, long n, bool vector_form, bool rows)
{
    if (vector_form) {
        auto* v = new matrix<double>(1, n, 0);
        auto result = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), v);
        for (long k = 0; k < n; ++k) v->data()[k] = static_cast<double>(perm[k] + 1);
        return result;
    }
    // Rows: P(k, perm[k]) = 1, so that P*A = A(perm,:); columns: Q(perm[k], k) = 1.
    auto* P = new sparse_matrix<double>(n, n, std::max(n, 1L));
    auto result = std::make_shared<za_obj>(csc::sparse_code<double>(), P);
    for (long k = 0; k < n; ++k) {
        const long col = rows ? perm[k] : k;
        P->ir()[col] = rows ? k : perm[k];
        P->pr()[col] = 1.0;
        P->jc()[k] = k;
        P->jce()[k] = k + 1;
    }
    P->jc()[n] = n;
    return result;
}

// One or two outputs: A = L*U in the given column order (square only). Three: P*A = L*U with
// the columns kept; four: P*A*Q = L*U.
template <class T> void lu_sparse(const za_obj& a, value_outputs& out, bool vector_form)
{
    const sparse_matrix<T>& s = a.payload<sparse_matrix<T>>();
    const std::size_t K = out.size();
    if (K <= 2) {
        if (s.rows() != s.cols()) msg::arg_error("输入矩阵必须为方阵。");
        LAP::lu_solver<T, 0> solver(s);
        solver.factorize();
        out[0] = std::make_shared<za_obj>(csc::sparse_code<T>(), solver.take_l());
        if (K >= 2) out[1] = std::make_shared<za_obj>(csc::sparse_code<T>(), solver.take_u());
        return;
    }
    const long m = s.rows(), n = s.cols();
    if (m == 0 || n == 0) {
        std::vector<long> identity(static_cast<std::size_t>(std::max(m, n)));
        std::iota(identity.begin(), identity.end(), 0L);
        out[0] = std::make_shared<za_obj>(csc::sparse_code<T>(), new sparse_matrix<T>(m, 0, 1));
        out[1] = std::make_shared<za_obj>(csc::sparse_code<T>(), new sparse_matrix<T>(0, n, 1));
        out[2] = sparse_permutation(identity.data(), m, vector_form, true);
        if (K == 4) out[3] = sparse_permutation(identity.data(), n, vector_form, false);
        return;
    }
    auto finish = [&](auto& solver) {
        solver.factorize();
        out[0] = std::make_shared<za_obj>(csc::sparse_code<T>(), solver.take_l());
        out[1] = std::make_shared<za_obj>(csc::sparse_code<T>(), solver.take_u());
        out[2] = sparse_permutation(solver.row_perm, m, vector_form, true);
        if (K == 4) out[3] = sparse_permutation(solver.col_perm, n, vector_form, false);
    };
    if (K == 4) {
        LAP::lu_solver<T, 1> solver(s);
        finish(solver);
    } else {
        LAP::lu_solver<T, 2> solver(s);
        finish(solver);
    }
}

// ---- entry ----

void builtin_lu(value_inputs& in, value_outputs& out)
{
    linalg::check_decomp_counts(in, out, 1, 2, 4);
    const za_obj& a = *in[0];
    const int t = a.type();
    const bool dense = csc::is_dense_floating(t), sparse = csc::is_sparse_floating(t);
    if (!dense && !sparse) msg::arg_error("输入矩阵必须是浮点数值矩阵。");
    if (dense) {
        bool two_d = true;
        csc::with_floating_type(t, [&]<class T>() { two_d = a.payload<matrix<T>>().ndims() == 2; });
        if (!two_d) msg::arg_error("输入矩阵必须是二维数值矩阵。");
        if (out.size() == 4) msg::arg_error("只有输入稀疏矩阵时才可以接受 4 个返回参数。");
    }
    bool vector_form = false;
    if (in.size() == 2) {
        const za_obj& form = *in[1];
        const std::string text = linalg::is_option_text(form) ? form.as_string() : std::string();
        if (text == "vector") vector_form = true;
        else if (text != "matrix") msg::arg_error("输入参数 2 必须为字符数组或字符串，且取值为 'matrix' 或 'vector'。");
    }
    csc::with_floating_type(t, [&]<class T>() {
        if (dense) lu_dense<T>(a, out, vector_form);
        else lu_sparse<T>(a, out, vector_form);
    });
}

const builtin_row lu_table[] = {
    {"lu", builtin_lu,
     "\n"
     "LU 分解\n"
     "\n"
     "    X = lu(A) 将稠密矩阵 A 进行列主元 LU 分解，即 PA = LU。\n"
     "    U 的信息存储在 X 的对角和上三角部分,\n"
     "    L 的信息存储在 X 的下三角部分，对角线上的元素 1 省略。\n"
     "    P 的信息不储存。该语法会丢失 LU 分解的部分信息，一般不使用。\n"
     "\n"
     "    [L,U] = lu(A) 将稠密矩阵 A 分解为一个上三角矩阵 U 和一个经\n"
     "    过置换的下三角矩阵 L，使得 A = L*U。\n"
     "\n"
     "    [L,U,P] = lu(A) 还返回一个置换矩阵 P，并满足 A = P'*L*U。在此语法\n"
     "    中，L 是单位下三角矩阵，U 是上三角矩阵。\n"
     "\n"
     "    [L,U,P] = lu(A,outputForm) 以 outputForm 指定的格式返回 P。将\n"
     "    outputForm 指定为 'vector' 会将 P 返回为一个置换向量，并满足\n"
     "    A(P,:) = L*U。\n"
     "\n"
     "    [L,U,P,Q] = lu(S) 将稀疏矩阵 S 分解为一个单位下三角矩阵 L、一个上三角矩阵 U、\n"
     "    一个行置换矩阵 P 以及一个列置换矩阵 Q，并满足 P*S*Q = L*U。\n"
     "\n"
     "    [___] = lu(S,outputForm) 以 outputForm 指定的格式返回 P 和 Q。\n"
     "    将 outputForm 指定为 'vector' 以将 P 和 Q 返回为置换向量。您可以使用上述语法中的任何输入参量组合。\n"
     "\n"
     "    说明：分解完毕后的 L 和 U 的数据类型与 A 相同，\n"
     "    P 的存储方式为 double（与 A 无关）。\n"},
};

const builtin_table_registrar lu_registrar(lu_table);

}  // namespace

}  // namespace zelv::internal
