// chol: Cholesky factor of a dense matrix through ?potrf, of a sparse one through the sparse
// package (natural order for one or two outputs, the fill-reducing analysis for three).
#include <algorithm>
#include <complex>
#include <stdexcept>
#include <string>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "linalg/decomp_support.hpp"
#include "linalg/lapack_layer.hpp"
#include "linalg/sparse_package_values.hpp"
#include "linear_algebra_package/lap_chol.hpp"
#include "message.hpp"
#include "sparse_basic_algorithms/csc_values.hpp"
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal {

namespace {

using LAP::lap_common;
using LAP::lap_sparse;

template <class T> using real_of_t = typename LAP::lap_value_of<T>::real;

// ---- dense ----

template <class T> void chol_dense(const za_obj& a, value_outputs& out, char uplo)
{
    const matrix<T>& A = a.payload<matrix<T>>();
    const long n = A.cols();
    const bool lower = uplo == 'L';
    // The used triangle with zeros elsewhere, column-major with leading dimension n.
    auto* W = new matrix<T>(n, n, 0);
    za_obj w(csc::dense_code<T>(), W);
    const long rs = A.row_stride(), cs = A.col_stride();
    for (long j = 0; j < n; ++j)
        for (long i = 0; i < n; ++i)
            W->data()[i + j * n] = (lower ? i >= j : i <= j) ? A.data()[i * rs + j * cs] : T(0);
    const int info = internal::lapack::potrf<T>(uplo, internal::lapack::to_int(n), W->data(),
                                                internal::lapack::to_int(std::max(n, 1L)));
    if (info < 0) msg::arg_error("LAPACKE_?potrf: 参数 %s 为无效值。", std::to_string(-info).c_str());
    if (info > 0 && out.size() == 1) msg::arg_error("矩阵必须是正定矩阵");
    if (out.size() == 2) out[1] = std::make_shared<za_obj>(static_cast<double>(info));
    // potrf leaves the other triangle as given (zero); a failed column is cut with its followers.
    if (info > 0) {
        const long k = info - 1;
        auto* R = new matrix<T>(k, k, 0);
        for (long j = 0; j < k; ++j)
            for (long i = 0; i < k; ++i) R->data()[i + j * k] = W->data()[i + j * n];
        out[0] = std::make_shared<za_obj>(csc::dense_code<T>(), R);
        return;
    }
    out[0] = std::make_shared<za_obj>(std::move(w));
}

// ---- sparse ----

using LAP::owned_factor;
using LAP::owned_sparse;
using package_values::permutation_value;
using package_values::read_triangle;
using package_values::to_value;

// The settings of one sparse chol: a final packed simplicial L L' in column order; natural order
// without postorder unless the permutation is asked for (then the default strategy).
template <class R> void chol_settings(lap_common<R>& c, bool ordered)
{
    c.final_as_is = 0;
    c.final_supernodal = 0;
    c.final_ll = 1;
    c.final_packed = 1;
    c.final_monotonic = 1;
    c.final_resymbolic = 0;
    c.supernodal_mode = 2;
    if (!ordered) {
        c.method_count = 1;
        c.methods[0].ordering = 0;
        c.postorder = 0;
    }
}

// L of M in the order the settings give; on a matrix that is not positive definite, raises, or
// with flag set returns the failing column (fail) and leaves L the factor of the leading block.
template <class R>
lap_sparse<R>* sparse_factor(lap_common<R>& c, const lap_sparse<R>& M, bool ordered, bool flag, long& fail,
                             std::vector<long>& perm)
{
    chol_settings(c, ordered);
    const long n = static_cast<long>(M.nrow);
    owned_factor<R> L{c};
    L.f = LAP::lap_chol_analyze(c, &M);
    perm.assign(L.f->fill_perm, L.f->fill_perm + n);
    fail = n;
    const R shift[2] = {0, 0};
    try {
        LAP::lap_chol_factorize(c, &M, shift, L.f);
    } catch (const std::runtime_error&) {
        if (!flag || c.status != LAP::LAP_NOT_POSDEF) throw;
        fail = L.f->fail_column;
    }
    if (fail == n) return LAP::lap_factor_to_sparse(c, *L.f);
    // The leading fail x fail block of the ordered matrix is positive definite: factor it alone.
    std::vector<long> inv(static_cast<std::size_t>(n));
    for (long k = 0; k < n; ++k) inv[perm[k]] = k;
    struct entry {
        long col, row, q;
        bool conj;
    };
    std::vector<entry> entries;
    for (long j = 0; j < n; ++j)
        for (long q = M.p[j]; q < LAP::lap_col_end(M, j); ++q) {
            const long r = inv[M.i[q]], s = inv[j];
            // Stored upper: a value that lands below the diagonal is conjugated.
            if (r < fail && s < fail) entries.push_back({std::max(r, s), std::min(r, s), q, r > s});
        }
    std::stable_sort(entries.begin(), entries.end(), [](const entry& x, const entry& y) { return x.col < y.col; });
    lap_common<R> sub;
    owned_sparse<R> B{sub, new lap_sparse<R>};
    LAP::lap_allocate_sparse(sub, *B.m, static_cast<std::uint64_t>(fail), static_cast<std::uint64_t>(fail),
                             entries.size(), 0, 1, 1, M.xtype);
    long t = 0;
    for (long j = 0; j < fail; ++j) {
        B.m->p[j] = t;
        for (; t < static_cast<long>(entries.size()) && entries[t].col == j; ++t) {
            const entry& e = entries[t];
            B.m->i[t] = e.row;
            B.m->x[t] = M.x[e.q];
            if (M.z) B.m->z[t] = e.conj ? -M.z[e.q] : M.z[e.q];
        }
    }
    B.m->p[fail] = t;
    long inner = 0;
    std::vector<long> natural;
    lap_sparse<R>* L2 = sparse_factor(sub, *B.m, false, false, inner, natural);
    // The result belongs to the caller's counters from here on.
    lap_sparse<R>* out = new lap_sparse<R>;
    LAP::lap_allocate_sparse(c, *out, L2->nrow, L2->ncol, std::max<long>(L2->p[L2->ncol], 0), 1, 1, 0, L2->xtype);
    std::copy(L2->p, L2->p + L2->ncol + 1, out->p);
    std::copy(L2->i, L2->i + L2->p[L2->ncol], out->i);
    std::copy(L2->x, L2->x + L2->p[L2->ncol] * LAP::lap_x_width(L2->xtype), out->x);
    if (L2->z) std::copy(L2->z, L2->z + L2->p[L2->ncol], out->z);
    LAP::lap_free_sparse(sub, *L2);
    delete L2;
    return out;
}

template <class T> void chol_sparse(const za_obj& a, value_outputs& out, char uplo)
{
    using R = real_of_t<T>;
    const sparse_matrix<T>& s = a.payload<sparse_matrix<T>>();
    const long n = s.cols();
    const bool lower = uplo == 'L';
    lap_common<R> c;
    owned_sparse<R> M{c, read_triangle<T>(c, s, lower)};
    long fail = n;
    std::vector<long> perm;
    owned_sparse<R> L{c, sparse_factor(c, *M.m, out.size() == 3, out.size() >= 2, fail, perm)};
    if (lower) {
        out[0] = to_value<T>(*L.m);
    } else {
        owned_sparse<R> U{c, LAP::lap_transpose(c, L.m, 2, nullptr, nullptr, 0)};
        out[0] = to_value<T>(*U.m);
    }
    if (out.size() >= 2) out[1] = std::make_shared<za_obj>(static_cast<double>(fail == n ? 0 : fail + 1));
    if (out.size() == 3) out[2] = permutation_value(perm.data(), n);
}

// ---- entry ----

void builtin_chol(value_inputs& in, value_outputs& out)
{
    linalg::check_decomp_counts(in, out, 1, 2, 3);
    const za_obj& a = *in[0];
    const int t = a.type();
    const bool dense = csc::is_dense_floating(t), sparse = csc::is_sparse_floating(t);
    if (dense && out.size() == 3) msg::arg_error("只有输入稀疏矩阵时才可以接受 3 个返回参数。");
    if (!dense && !sparse) msg::arg_error("第一个输入参数必须为浮点矩阵。");
    std::vector<long> dims;
    csc::with_floating_type(t, [&]<class T>() {
        if (dense) dims = a.payload<matrix<T>>().dim_vec();
        else dims = {a.payload<sparse_matrix<T>>().rows(), a.payload<sparse_matrix<T>>().cols()};
    });
    if (dims.size() != 2 || dims[0] != dims[1]) msg::arg_error("输入矩阵必须是二维数值方阵。");
    char uplo = 'U';
    if (in.size() == 2) {
        if (!linalg::is_option_text(*in[1])) msg::arg_error("第二个输入参数必须是字符串。");
        const std::string s = in[1]->as_string();
        if (s == "upper") uplo = 'U';
        else if (s == "lower") uplo = 'L';
        else msg::arg_error("'triangle' 参数只可指定为 'upper' 或 'lower'。");
    }
    if (dims[0] == 0) {
        out[0] = std::make_shared<za_obj>(a);
        if (out.size() >= 2) out[1] = std::make_shared<za_obj>(0.0);
        if (out.size() == 3) out[2] = permutation_value(nullptr, 0);
        return;
    }
    csc::with_floating_type(t, [&]<class T>() {
        if (dense) chol_dense<T>(a, out, uplo);
        else chol_sparse<T>(a, out, uplo);
    });
}

const builtin_row chol_table[] = {
    {"chol", builtin_chol,
     "\nchol Cholesky 分解。\n"
     "\n"
     "    R = chol(A) 将对称正定矩阵 A 分解成满足 A = R'*R 的上三角 R。\n"
     "    如果 A 是非对称矩阵，则 chol 将矩阵视为对称矩阵，并且只使用 A 的对角线和上三角部分。\n"
     "\n"
     "    R = chol(A,triangle) 指定在计算分解时使用 A 的哪个三角因子。triangle 可指定为 'upper' 或 'lower'。\n"
     "    - 'lower' - 仅使用 A 的对角线和下三角部分来生成满足 A = R*R' 的下三角矩阵 R。\n"
     "\n"
     "    [R,flag] = chol(___) 还返回输出 flag，指示 A 是否为对称正定矩阵。\n"
     "    当您指定 flag 输出时，如果输入矩阵不是对称正定矩阵，chol 不会生成错误。\n"
     "    - 如果 flag = 0，则输入矩阵是对称正定矩阵，分解成功。\n"
     "    - 如果 flag 不为零，则输入矩阵不是对称正定矩阵，flag 为整数，表示分解失败的主元位置的索引。\n"
     "\n"
     "    [R,flag,P] = chol(S) 另外返回一个置换矩阵 P，这是 amd 获得的稀疏矩阵 S 的\n"
     "    预先排序。如果 flag = 0，则 S 是对称正定矩阵，R 是满足 R'*R = P'*S*P 的上\n"
     "    三角矩阵。\n"},
};

const builtin_table_registrar chol_registrar(chol_table);

}  // namespace

}  // namespace zelv::internal
