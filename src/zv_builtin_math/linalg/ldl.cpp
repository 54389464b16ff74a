// ldl: block L D L' of a symmetric (Hermitian) matrix read from one triangle. Dense input goes
// through ?sytrf_rook / ?hetrf_rook (1x1 and 2x2 pivot blocks); sparse input with a positive
// diagonal through the sparse Cholesky drivers in L D L' form, any other sparse input (and one
// those find not positive definite) through the compressed-column L D L' without pivoting.
// zelv_ldlt: the plain in-place reference elimination of a sparse double matrix.
#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_builtin_base/string_arg_parser.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_logger/logger.hpp>

#include "linalg/decomp_support.hpp"
#include "linalg/lapack_layer.hpp"
#include "linalg/sparse_package_values.hpp"
#include "linear_algebra_package/lap_chol.hpp"
#include "linear_algebra_package/lap_ldl.hpp"
#include "message.hpp"
#include "sparse_basic_algorithms/csc_values.hpp"

namespace zelv::internal {

namespace {

using LAP::CscMatrix;
using LAP::lap_common;
using LAP::lap_sparse;

template <class T> using real_of_t = typename LAP::lap_value_of<T>::real;
template <class T> constexpr bool is_cplx = LAP::lap_is_complex<T>::value;

// Largest imaginary part a diagonal entry may have and still count as real.
template <class R> constexpr R diagonal_tolerance()
{
    // The machine epsilon of each type, taken as an absolute bound that does not grow with the
    // entry.
    if constexpr (std::is_same_v<R, double>) return 2.220446049250313e-16;
    else return 1.1920929e-07f;
}

template <class T> bool real_diagonal_value(const T& v)
{
    // The negated comparison lets a NaN imaginary part through, since NaN > tolerance is false.
    if constexpr (is_cplx<T>) return !(std::abs(v.imag()) > diagonal_tolerance<typename T::value_type>());
    else return true;
}

template <class T> T conj_of(const T& v)
{
    if constexpr (is_cplx<T>) return std::conj(v);
    else return v;
}

// ---- dense ----

// Column-major n x n array read as itself (lower) or as its transpose (upper): the unpacking is
// written once for the lower triangle.
template <class T> struct mirrored {
    T* a;
    long n;
    bool upper;
    // With n = 3 and upper set, (2, 0) lands on a[0 + 2 * 3] = a[6], which is row 0, column 2 of
    // the array.
    T& operator()(long i, long j) const { return upper ? a[j + i * n] : a[i + j * n]; }
};

// Pivot entries are 1-based, and negative when the row belongs to a 2x2 block: 3 and -3 both give
// row 2. Each row of such a block carries its own interchange.
inline long partner(const std::vector<int>& ipiv, long k) { return std::abs(ipiv[k]) - 1; }

// L of the three-output form: unit triangular, each interchange applied left of its block.
template <class T> void unit_factor(const mirrored<T>& L, const std::vector<int>& ipiv)
{
    // Going down the rows makes the columns already passed follow each later interchange, which
    // lines L up with the P of permutation_vector. With ipiv = {1, 3, 3}, step k = 1 swaps L(1,0)
    // with L(2,0) and leaves the diagonal alone.
    const long n = L.n;
    L(0, 0) = T(1);
    // True while the previous row has started a 2x2 block, so that the next negative pivot closes
    // that block instead of starting another.
    bool open = ipiv[0] < 0;
    for (long k = 1; k < n; ++k) {
        L(k, k) = T(1);
        long c = k;
        if (ipiv[k] < 0 && open) {
            // The off-diagonal entry of a block belongs to D and is cleared from L. The swap stops
            // before column k - 1, because the block itself is an identity in L.
            L(k, k - 1) = T(0);
            c = k - 1;
            open = false;
        } else if (ipiv[k] < 0) {
            open = true;
        }
        const long p = partner(ipiv, k);
        if (p != k)
            for (long j = 0; j < c; ++j) std::swap(L(k, j), L(p, j));
    }
}

// L of the one- and two-output forms: the interchanges applied from the last back to the first,
// each to its own block and every column right of it.
template <class T> void permuted_factor(const mirrored<T>& L, const std::vector<int>& ipiv)
{
    const long n = L.n;
    // Rows come in reverse here, so the first negative pivot met is the second row of its block;
    // the flag says that the first row is still to come.
    bool inside = false;
    for (long k = n - 1; k >= 0; --k) {
        // The one must be in place before the swap carries it to row p. With ipiv = {1, 3, 3},
        // step k = 1 turns rows (1, 0) and (v, 1) of columns 1 and 2 into (v, 1) and (1, 0);
        // column 0 stays.
        L(k, k) = T(1);
        long s = k;
        if (ipiv[k] < 0 && !inside) {
            L(k, k - 1) = T(0);
            s = k - 1;
            inside = true;
        } else if (ipiv[k] < 0) {
            inside = false;
        }
        const long p = partner(ipiv, k);
        if (p != k)
            for (long j = s; j < n; ++j) std::swap(L(k, j), L(p, j));
    }
}

template <class T> void block_diagonal(const mirrored<T>& F, const std::vector<int>& ipiv, const mirrored<T>& D)
{
    // Starting at the end, a negative pivot at k means that the block covers k - 1 and k. F must
    // be the factor as LAPACK left it, since unpacking L overwrites the entries read here.
    for (long k = F.n - 1; k >= 0;) {
        D(k, k) = F(k, k);
        if (ipiv[k] > 0) {
            --k;
            continue;
        }
        D(k - 1, k - 1) = F(k - 1, k - 1);
        // One off-diagonal entry is stored per block; its mirror is the conjugate, which keeps D
        // Hermitian, or symmetric for real T.
        const T v = F(k, k - 1);
        D(k, k - 1) = v;
        D(k - 1, k) = conj_of(v);
        k -= 2;
    }
}

template <class R> std::vector<R> permutation_vector(const std::vector<int>& ipiv)
{
    const long n = static_cast<long>(ipiv.size());
    std::vector<long> q(static_cast<std::size_t>(n));
    for (long k = 0; k < n; ++k) q[k] = k;
    // Replays the interchanges from first to last on the identity. For ipiv = {3, 2, 3} the first
    // step turns 0 1 2 into 2 1 0 and the others change nothing, so the 1-based result is 3 2 1.
    for (long k = 0; k < n; ++k) {
        const long p = partner(ipiv, k);
        if (p != k) std::swap(q[k], q[p]);
    }
    std::vector<R> out(static_cast<std::size_t>(n));
    for (long k = 0; k < n; ++k) out[k] = static_cast<R>(static_cast<double>(q[k]) + 1.0);
    return out;
}

// Factorizes a private copy of the chosen triangle in W, then unpacks L in a second copy, D from W
// itself and P from the pivots. The number of outputs decides which form L takes.
template <class T> void ldl_dense(const za_obj& a, value_outputs& out, bool upper, bool vector_form)
{
    using R = real_of_t<T>;
    const matrix<T>& A = a.payload<matrix<T>>();
    const long n = A.cols();
    const long rs = A.row_stride(), cs = A.col_stride();
    // The other triangle has to stay zero: W is copied whole into L, and the swaps of
    // permuted_factor move some of those zeros.
    std::vector<T> W(static_cast<std::size_t>(n * n), T(0));
    for (long j = 0; j < n; ++j)
        for (long i = 0; i < n; ++i)
            if (upper ? i <= j : i >= j) W[i + j * n] = A.data()[i * rs + j * cs];
    for (long i = 0; i < n; ++i) {
        if (!real_diagonal_value(W[i + i * n])) msg::arg_error("矩阵必须具有实数对角线。");
        if constexpr (is_cplx<T>) W[i + i * n] = T(W[i + i * n].real());
    }
    std::vector<int> ipiv(static_cast<std::size_t>(n), 0);
    const int info = lapack::sytrf_rook<T>(upper, lapack::to_int(n), W.data(), lapack::to_int(n), ipiv.data());
    // LAPACK reports an exactly singular block of D through a positive info after finishing the
    // factorization, so a singular matrix still gets its factors.
    if (info < 0) msg::arg_error("LAPACKE_?sytrf_rook: 参数 %d  为无效值。", -info);
    const mirrored<T> F{W.data(), n, upper};
    auto* L = new matrix<T>(n, n, 0);
    out[0] = std::make_shared<za_obj>(csc::dense_code<T>(), L);
    std::copy(W.begin(), W.end(), L->data());
    if (out.size() == 3) unit_factor(mirrored<T>{L->data(), n, upper}, ipiv);
    else permuted_factor(mirrored<T>{L->data(), n, upper}, ipiv);
    if (out.size() >= 2) {
        auto* D = new matrix<T>(n, n, 0);
        out[1] = std::make_shared<za_obj>(csc::dense_code<T>(), D);
        block_diagonal(F, ipiv, mirrored<T>{D->data(), n, upper});
    }
    if (out.size() == 3) {
        const std::vector<R> p = permutation_vector<R>(ipiv);
        // P has the real type of A here, so single input gives a single P; the sparse path returns
        // double.
        auto* P = new matrix<R>(vector_form ? 1 : n, n, 0);
        out[2] = std::make_shared<za_obj>(csc::dense_code<R>(), P);
        for (long j = 0; j < n; ++j) {
            // Column j of the matrix form has its one in row p[j], so P'*A*P takes the rows and
            // columns of A in the order p.
            if (vector_form) P->data()[j] = p[j];
            else P->data()[static_cast<long>(p[j]) - 1 + j * n] = R(1);
        }
    }
}

// ---- sparse ----

using LAP::owned_factor;
using LAP::owned_sparse;
using package_values::read_triangle;

// A compressed-column result as a sparse value; exact zeros are left out.
template <class T> std::shared_ptr<za_obj> csc_value(const CscMatrix<T>& M)
{
    const long cols = M.n;
    long nnz = 0;
    for (long k = 0; k < M.p[cols]; ++k) nnz += LAP::lap_nonzero(M.x[k]);
    auto* s = new sparse_matrix<T>(M.m, cols, nnz);
    auto result = std::make_shared<za_obj>(csc::sparse_code<T>(), s);
    long t = 0;
    for (long j = 0; j < cols; ++j) {
        // Starts (jc) and ends (jce) of the columns are separate arrays, and both must be filled.
        s->jc()[j] = t;
        for (long k = M.p[j]; k < M.p[j + 1]; ++k) {
            if (!LAP::lap_nonzero(M.x[k])) continue;
            s->ir()[t] = M.i[k];
            s->pr()[t++] = M.x[k];
        }
        s->jce()[j] = t;
    }
    s->jc()[cols] = t;
    return result;
}

std::shared_ptr<za_obj> permutation_output(const std::vector<long>& perm, bool vector_form)
{
    // The 0-based perm = {2, 0, 1} gives the vector 3 1 2, or ones in rows 2, 0 and 1 of columns
    // 0, 1 and 2.
    const long n = static_cast<long>(perm.size());
    if (vector_form) {
        auto* P = new matrix<double>(1, n, 0);
        auto result = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), P);
        for (long k = 0; k < n; ++k) P->data()[k] = static_cast<double>(perm[k] + 1);
        return result;
    }
    auto* P = new sparse_matrix<double>(n, n, n);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_SPARSE_DOUBLE), P);
    for (long k = 0; k < n; ++k) {
        P->pr()[k] = 1.0;
        P->ir()[k] = perm[k];
        P->jc()[k] = k;
        P->jce()[k] = k + 1;
    }
    P->jc()[n] = n;
    return result;
}

// The outputs of one sparse ldl: L and D as values, perm empty for the natural order.
struct sparse_outputs {
    std::shared_ptr<za_obj> L, D;
    std::vector<long> perm;
};

// Positive-diagonal path: the Cholesky drivers in L D L' form (natural order unless the
// permutation is asked for). False when the matrix turns out not positive definite.
template <class T> bool positive_diagonal_path(const sparse_matrix<T>& s, bool upper, bool ordered, sparse_outputs& o)
{
    using R = real_of_t<T>;
    // These settings must agree with the extraction below, which takes D(j,j) from the first entry
    // of each column; an L*L' factor would hold other values there.
    lap_common<R> c;
    c.final_as_is = 0;
    c.final_supernodal = 0;
    c.final_ll = 0;
    c.final_packed = 1;
    c.final_monotonic = 1;
    c.final_resymbolic = 0;
    if (!ordered) {
        // Without P the factor must be of A itself: no ordering and no postorder.
        c.method_count = 1;
        c.methods[0].ordering = 0;
        c.postorder = 0;
    }
    // The owners refer to c and are declared after it, so they are destroyed while c still exists.
    owned_sparse<R> M{c, read_triangle<T>(c, s, !upper)};
    owned_factor<R> F{c, LAP::lap_chol_analyze(c, M.m)};
    const R shift[2] = {0, 0};
    try {
        LAP::lap_chol_factorize(c, M.m, shift, F.f);
    } catch (const std::runtime_error&) {
        // A matrix that is not positive definite is an expected outcome: o is still untouched, and
        // ldl_sparse goes on to its general path. Other errors are passed on.
        if (c.status != LAP::LAP_NOT_POSDEF) throw;
        return false;
    }
    const long n = F.f->dim;
    o.perm.assign(F.f->fill_perm, F.f->fill_perm + n);
    owned_sparse<R> Ls{c, LAP::lap_factor_to_sparse(c, *F.f)};
    // The triangle is no longer needed.
    LAP::lap_free_sparse(c, *M.m);
    delete M.m;
    M.m = nullptr;
    lap_sparse<R>& P = *Ls.m;
    // The first entry of every column is the diagonal, holding D(j,j): L gets its unit diagonal.
    std::vector<T> d(static_cast<std::size_t>(n));
    // For xtype 2 the real and imaginary parts lie side by side in x, so q = 5 means x[10] and
    // x[11]; xtype 3 keeps the imaginary parts in z.
    const long w = static_cast<long>(LAP::lap_x_width(P.xtype));
    for (long j = 0; j < n; ++j) {
        const long q = P.p[j];
        d[j] = T(P.x[w * q]);
        P.x[w * q] = 1;
        if (P.xtype == 2) P.x[2 * q + 1] = 0;
        if (P.xtype == 3) P.z[q] = 0;
    }
    // The factor is lower triangular up to here; the upper form returns its transpose, an upper
    // triangular L.
    if (upper) {
        owned_sparse<R> U{c, LAP::lap_transpose(c, Ls.m, 2, nullptr, nullptr, 0)};
        o.L = package_values::to_value<T>(*U.m);
    } else {
        o.L = package_values::to_value<T>(P);
    }
    std::unique_ptr<CscMatrix<T>> D(LAP::ldl_detail::diagonal_of(d));
    o.D = csc_value(*D);
    return true;
}

template <class T> void ldl_sparse(const za_obj& a, value_outputs& out, bool upper, bool vector_form)
{
    using R = real_of_t<T>;
    const sparse_matrix<T>& s = a.payload<sparse_matrix<T>>();
    const long n = s.cols();
    const bool three = out.size() == 3;
    // Stored entries are enough for this check, as a diagonal entry absent from the pattern is
    // zero and thus real.
    for (long j = 0; j < n; ++j)
        for (long k = s.jc()[j]; k < s.jce()[j]; ++k)
            if (s.ir()[k] == j && !real_diagonal_value(s.pr()[k])) msg::arg_error("矩阵必须具有实数对角线。");
    // Symmetry class of the whole matrix: a positive diagonal (codes 6 and 7) tries Cholesky.
    int code = 0;
    {
        lap_common<R> c;
        owned_sparse<R> M{c, LAP::lap_from_value(c, s)};
        long st[4];
        code = LAP::lap_symmetry(c, M.m, 0, st, st + 1, st + 2, st + 3);
    }
    sparse_outputs o;
    bool done = false;
    // A positive diagonal is necessary but not sufficient: [1 2; 2 1] has the eigenvalues 3 and
    // -1. In such a case done stays false and the general path takes over.
    if (code == 6 || code == 7) done = positive_diagonal_path(s, upper, three, o);
    if (!done) {
        // Compact copy of the whole matrix, read through the column ends.
        long nnz = 0;
        // A column may end before the next one starts. With jc = {0, 4} and jce = {2, 5} the count
        // is 3 and the compact starts become {0, 2, 3}.
        for (long j = 0; j < n; ++j) nnz += s.jce()[j] - s.jc()[j];
        auto A = std::make_unique<CscMatrix<T>>(n, n, nnz, 1);
        long q = 0;
        for (long j = 0; j < n; ++j) {
            A->p[j] = q;
            for (long k = s.jc()[j]; k < s.jce()[j]; ++k, ++q) {
                A->i[q] = s.ir()[k];
                A->x[q] = s.pr()[k];
            }
        }
        A->p[n] = q;
        CscMatrix<T>*L = nullptr, *D = nullptr;
        std::unique_ptr<CscMatrix<T>> Lh, Dh;
        if (three) {
            long* P = nullptr;
            // The driver also returns a permutation in this form. Its raw results go straight into
            // owners, and a null P leaves perm empty, which later becomes the identity.
            LAP::lap_ldl(A.get(), &L, &D, &P, upper ? "upper" : "lower", true);
            Lh.reset(L);
            Dh.reset(D);
            std::unique_ptr<long[]> owned(P);
            if (P) o.perm.assign(P, P + n);
        } else {
            // Without P the user could not undo a reordering, so the factors must be those of A in
            // its own order. A is released before the factorization to lower the peak memory.
            std::unique_ptr<CscMatrix<T>> S(LAP::ldl_detail::mirror(*A, !upper, true));
            A.reset();
            LAP::lap_ldl_natural(S.get(), &L, &D, true);
            Lh.reset(L);
            Dh.reset(D);
            if (upper) Lh.reset(Lh->ctranspose(1));
        }
        o.L = csc_value(*Lh);
        o.D = csc_value(*Dh);
    }
    if (o.perm.empty()) {
        o.perm.resize(static_cast<std::size_t>(n));
        for (long k = 0; k < n; ++k) o.perm[k] = k;
    }
    out[0] = o.L;
    if (out.size() >= 2) out[1] = o.D;
    if (three) out[2] = permutation_output(o.perm, vector_form);
}

// ---- entries ----

void builtin_ldl(value_inputs& in, value_outputs& out)
{
    linalg::check_decomp_counts(in, out, 1, 3, 3);
    const za_obj& a = *in[0];
    const int t = a.type();
    const bool dense = csc::is_dense_floating(t), sparse = csc::is_sparse_floating(t);
    if (!dense && !sparse) msg::arg_error("输入矩阵必须是浮点数值矩阵。");
    bool square = false, empty = false;
    csc::with_floating_type(t, [&]<class T>() {
        if (dense) {
            const matrix<T>& m = a.payload<matrix<T>>();
            square = m.ndims() == 2 && m.rows() == m.cols();
            empty = m.rows() == 0;
        } else {
            const sparse_matrix<T>& m = a.payload<sparse_matrix<T>>();
            square = m.rows() == m.cols();
            empty = m.rows() == 0;
        }
    });
    if (!square) msg::arg_error("输入矩阵必须是二维数值方阵。");
    StringArgParser parser;
    parser.add_option("triangle", {"lower", "upper"});
    parser.add_option("outputForm", {"matrix", "vector"});
    const auto options = parser.parse(in, 1);
    // An option's value is its position in the list above: 0 for lower and matrix, 1 for upper and
    // vector.
    const bool upper = options.at("triangle") != 0;
    const bool vector_form = options.at("outputForm") != 0;
    // Empty input must stop here, because unit_factor reads the first pivot and writes L(0,0)
    // without checking n. The options are parsed first, so they are examined for an empty matrix
    // too.
    if (empty) {
        out[0] = std::make_shared<za_obj>(a);
        if (out.size() >= 2) out[1] = std::make_shared<za_obj>(a);
        if (out.size() == 3) {
            if (vector_form) out[2] = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), new matrix<double>(1, 0, 0));
            else if (sparse) out[2] = std::make_shared<za_obj>(static_cast<int>(ZA_SPARSE_DOUBLE), new sparse_matrix<double>(0, 0, 0));
            else out[2] = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), new matrix<double>(0, 0, 0));
        }
        return;
    }
    csc::with_floating_type(t, [&]<class T>() {
        if (dense) ldl_dense<T>(a, out, upper, vector_form);
        else ldl_sparse<T>(a, out, upper, vector_form);
    });
}

void progress(const char* line)
{
    logger::Logger::LogPrintf(logger::DEBUG, __FILE__, __LINE__, "LAP", "zelv_ldlt", true, "%s", line);
}

// Gathers the columns into the compact copy A, lets the elimination overwrite it and builds the
// result from it, so the argument keeps its values.
void builtin_zelv_ldlt(value_inputs& in, value_outputs& out)
{
    if (in.size() != 1 || out.size() != 1 || in[0]->type() != ZA_SPARSE_DOUBLE) msg::arg_error("请检查参数类型和个数！");
    const sparse_matrix<double>& s = in[0]->payload<sparse_matrix<double>>();
    progress("finished reading");
    const long m = s.rows(), n = s.cols();
    long nnz = 0;
    for (long j = 0; j < n; ++j) nnz += s.jce()[j] - s.jc()[j];
    CscMatrix<double> A(m, n, nnz, 1);
    long q = 0;
    for (long j = 0; j < n; ++j) {
        A.p[j] = q;
        for (long k = s.jc()[j]; k < s.jce()[j]; ++k, ++q) {
            A.i[q] = s.ir()[k];
            A.x[q] = s.pr()[k];
        }
    }
    A.p[n] = q;
    progress("begin computating");
    LAP::lap_ldlt_inplace(A);
    progress("finished computating");
    auto* F = new sparse_matrix<double>(m, n, A.p[n], A.i, A.p, A.x);
    out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_SPARSE_DOUBLE), F);
}

const builtin_row ldl_table[] = {
    {"ldl", builtin_ldl,
     "\nldl LDL 分解。\n"
     "\n"
     "    L = ldl(A) 仅返回和双输出形式中相同的置换下三角矩阵 L。\n"
     "    置换信息丢失，分块对角因子 D 也丢失。默认情况下，ldl 仅\n"
     "    引用 A 的对角和下三角，并假定上三角是下三角的复共轭转置。\n"
     "    因此 [L,D,P] = ldl(TRIL(A)) 和 [L, D, P] = ldl(A) 都返回\n"
     "    完全相同的因子。\n"
     "\n"
     "    [L,D] = ldl(A) 将分块对角矩阵 D 和置换下三角矩阵存储在 L\n"
     "    中，使得 A = L*D*L'。分块对角矩阵 D 在其对角上具有 1 × 1 和\n"
     "    2 × 2 个分块。\n"
     "\n"
     "    [L,D] = ldl(A,triangle)（其中 triangle 是 \"upper\"）使用 A 的上三角形来计算分解。\n"
     "    默认情况下，triangle 是 \"lower\"，它使用 A 的下三角形来计算分解。\n"
     "\n"
     "    [L,D,P] = ldl(___) 返回单位下三角矩阵 L、分块对角 D 和置换\n"
     "    矩阵 P，使得 P'*A*P = L*D*L'。\n"
     "\n"
     "    [L,D,P] = ldl(___,outputForm) 以 outputForm 指定的形式返回置换信息。\n"
     "    将 outputForm 指定为 \"vector\"，以向量形式返回置换信息。\n"},
    {"zelv_ldlt", builtin_zelv_ldlt, "\nzelv_ldlt\n"},
};

// The constructor of this namespace-scope object runs during static initialization and registers
// the rows of the table without a call from elsewhere.
const builtin_table_registrar ldl_registrar(ldl_table);

}  // namespace

}  // namespace zelv::internal
