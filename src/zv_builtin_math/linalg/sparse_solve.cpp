// A\B with a sparse A through the package's Cholesky, LU and QR solver objects.
#include "linalg/sparse_solve.hpp"

#include <complex>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_math/lap_translate.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include "arith_sparse/sparse_arith.hpp"
#include "linalg/operand.hpp"
#include "linear_algebra_package/lap_chol_solver.hpp"
#include "linear_algebra_package/lap_lu_factors.hpp"
#include "linear_algebra_package/lap_lu_solve.hpp"
#include "linear_algebra_package/lap_solve_adaptors.hpp"
#include "sparse_basic_algorithms/csc_values.hpp"

namespace zelv::internal {

namespace {

[[noreturn]] void lap_fail(const char* id) { throw std::runtime_error(LAP::lap_translate(id)); }

// Element type of a dense or sparse floating code.
template <int Code> using element_of_code =
    typename linalg::floating_of<(Code >= ZA_SPARSE_DOUBLE ? Code - ZA_SPARSE_DOUBLE + ZA_DOUBLE : Code)>::type;

// Columns of B as right-hand sides in T: a dense B copied column by column.
template <class T, class TB> class dense_columns {
public:
    // One buffer serves the columns in turn, so a pointer from load holds only until the next
    // load. The object refers to b without owning it, and b must outlive it.
    explicit dense_columns(const matrix<TB>& b) : b_(b), buf_(static_cast<std::size_t>(b.rows())) {}
    long rows() const { return b_.rows(); }
    long cols() const { return b_.cols(); }
    const T* load(long j)
    {
        for (long i = 0; i < b_.rows(); ++i) buf_[i] = csc::to<T>(b_(i, j));
        return buf_.data();
    }
    // Nothing to undo: load overwrites every element of the buffer.
    void unload(long) {}

private:
    const matrix<TB>& b_;
    std::vector<T> buf_;
};

// A sparse B scattered into a zero buffer; entries of one row are summed.
template <class T, class TB> class sparse_columns {
public:
    // The buffer must be all zero whenever load is called. Each load therefore needs its unload
    // with the same j before the next column, or the old entries would be added into the new one.
    explicit sparse_columns(const sparse_matrix<TB>& b) : b_(b), buf_(static_cast<std::size_t>(b.rows()), T(0)) {}
    long rows() const { return b_.rows(); }
    long cols() const { return b_.cols(); }
    const T* load(long j)
    {
        for (long p = b_.jc()[j]; p < b_.jce()[j]; ++p) buf_[b_.ir()[p]] += csc::to<T>(b_.pr()[p]);
        return buf_.data();
    }
    void unload(long j)
    {
        // Clearing just the stored rows keeps the cost at the column's entry count, not the full
        // height.
        for (long p = b_.jc()[j]; p < b_.jce()[j]; ++p) buf_[b_.ir()[p]] = T(0);
    }

private:
    const sparse_matrix<TB>& b_;
    std::vector<T> buf_;
};

// X written column by column, handed out only when complete.
template <class T> class dense_writer {
public:
    // solve_typed may call begin a second time after a failed Cholesky attempt; the earlier matrix
    // is then replaced.
    void begin(long n, long k) { x_ = std::make_unique<matrix<T>>(n, k); }
    void put(long j, const T* x)
    {
        for (long i = 0; i < x_->rows(); ++i) (*x_)(i, j) = x[i];
    }
    // Ownership moves to the returned value and x_ is left null, so a later put would need a new
    // begin.
    za_obj finish() { return za_obj(csc::dense_code<T>(), x_.release()); }

private:
    std::unique_ptr<matrix<T>> x_;
};

// Sparse X: the nonzero solution entries (NaN included) in ascending rows, trimmed to them.
template <class T> class sparse_writer {
public:
    // A repeated begin comes only after a Cholesky attempt that failed before its first put, so
    // ir_ and pr_ are still empty and resetting jc_ is enough.
    void begin(long n, long k)
    {
        n_ = n;
        k_ = k;
        jc_.assign(1, 0);
    }
    // The column number is ignored: columns must arrive once each, in ascending order. Columns
    // with 2, 0 and 1 nonzeros leave jc_ as 0 2 2 3.
    void put(long, const T* x)
    {
        for (long i = 0; i < n_; ++i)
            if (x[i] != T(0)) {
                ir_.push_back(i);
                pr_.push_back(x[i]);
            }
        jc_.push_back(static_cast<long>(ir_.size()));
    }
    za_obj finish()
    {
        const long nnz = static_cast<long>(ir_.size());
        auto* s = new sparse_matrix<T>(n_, k_, nnz);
        // The value takes the matrix over before the copies start, so it is the owner while the
        // arrays are filled.
        za_obj v(csc::sparse_code<T>(), s);
        std::copy(ir_.begin(), ir_.end(), s->ir());
        std::copy(pr_.begin(), pr_.end(), s->pr());
        for (long j = 0; j < k_; ++j) {
            s->jc()[j] = jc_[j];
            s->jce()[j] = jc_[j + 1];
        }
        s->jc()[k_] = nnz;
        return v;
    }

private:
    long n_ = 0, k_ = 0;
    std::vector<long> jc_, ir_;
    std::vector<T> pr_;
};

template <class T> using real_t = typename LAP::lap_value_of<T>::real;

// Least squares (tall A) or the basic solution (wide A), in blocks of columns: each pass over
// the factors serves a block.
template <class T, class TA, class Columns, class Writer>
void qr_path(const sparse_matrix<TA>& A, Columns& b, Writer& x)
{
    using R = real_t<T>;
    // With 35 right-hand sides the passes take 16, 16 and 3 columns.
    constexpr long block = 16;
    LAP::qr<T, 2> Q(nullptr, true);
    Q.matrix = LAP::to_lap_sparse<R, LAP::lap_qr_type<T>()>(Q.common(), A);
    const long m = b.rows(), n = A.cols(), k = b.cols();
    // Both buffers are packed by column, m apart for the right-hand sides and n apart for the
    // solutions. They are sized for the widest block, which is k when k is below 16.
    std::vector<T> bb(static_cast<std::size_t>(m * std::min(k, block))), xb(static_cast<std::size_t>(n * std::min(k, block)));
    for (long j0 = 0; j0 < k; j0 += block) {
        const long nb = std::min(block, k - j0);
        for (long u = 0; u < nb; ++u) {
            const T* col = b.load(j0 + u);
            std::copy(col, col + m, bb.begin() + u * m);
            // The column is already copied into bb, so the shared buffer can be reset for the next
            // load.
            b.unload(j0 + u);
        }
        Q.solve_block(bb.data(), m, nb, xb.data());
        for (long u = 0; u < nb; ++u) x.put(j0 + u, xb.data() + u * n);
    }
}

// Square A: false when the matrix is not positive definite (nothing written then).
template <class T, class TA, class Columns, class Writer>
bool cholesky_path(LAP::lap_sparse<real_t<T>>* A, Columns& b, Writer& x)
{
    // The solver takes A over: solve_typed does not delete it afterwards and builds a new one if
    // this path returns false.
    LAP::chol_solver<T> S(A, "upper");
    try {
        S.factorize();
    } catch (const std::runtime_error&) {
        // Only the not-positive-definite status lets the caller go on to LU; other failures are
        // passed on.
        if (S.common().status != LAP::LAP_NOT_POSDEF) throw;
        return false;
    }
    for (long j = 0; j < b.cols(); ++j) {
        S.set_rhs(b.load(j), b.rows());
        // The buffer is reset before solve runs, so the solver must not depend on the loaded
        // pointer after set_rhs.
        b.unload(j);
        S.solve();
        x.put(j, S.solution().data());
    }
    return true;
}

template <class T, class Columns, class Writer>
void lu_path(LAP::lap_sparse<real_t<T>>* A, Columns& b, Writer& x)
{
    constexpr bool cplx = LAP::lap_is_complex<T>::value;
    // One factorization serves all columns; the loop repeats only the triangular solves. A is
    // still read by each of those solves, so it has to live as long as the loop.
    LAP::lu_solver<T, 1> L(A);
    L.factorize_for_solve();
    LAP::lap_common<real_t<T>> c;
    std::vector<T> sol(static_cast<std::size_t>(std::max<long>(static_cast<long>(A->ncol), 1)));
    for (long j = 0; j < b.cols(); ++j) {
        L.set_rhs(b.load(j), b.rows());
        b.unload(j);
        const long status = LAP::LAP_LU_solve<T>(c, 0, A->p, A->i, A->x, cplx ? A->z : nullptr, sol.data(), L.rhs,
                                                 L.numeric, nullptr, nullptr);
        // Only a negative status is an error. With a positive one the computed column is still
        // written.
        if (status < 0) lap_fail("计算失败！");
        x.put(j, sol.data());
    }
}

// Picks the method by shape and structure: QR for a rectangular A, Cholesky for a square
// candidate, LU for the other square matrices and for candidates that Cholesky turns down. The
// writer is begun here, so the paths only put columns.
template <class T, class TA, class Columns, class Writer>
za_obj solve_typed(const sparse_matrix<TA>& A, Columns& b, Writer& x)
{
    using R = real_t<T>;
    constexpr bool cplx = LAP::lap_is_complex<T>::value;
    constexpr int kind = cplx ? 3 : 1;
    x.begin(A.cols(), b.cols());
    if (A.rows() != A.cols()) {
        qr_path<T>(A, b, x);
        return x.finish();
    }
    LAP::lap_common<R> c;
    LAP::lap_sparse<R>* M = LAP::to_lap_sparse<R, kind>(c, A);
    int code;
    try {
        code = LAP::lap_symmetry(c, M, 0, nullptr, nullptr, nullptr, nullptr);
    } catch (...) {
        // Until a solver receives M it belongs to this function, so a throw from the symmetry test
        // has to free it here.
        LAP::lap_delete_sparse(c, M);
        throw;
    }
    // A complex symmetric matrix that is not Hermitian (code 6) is no Cholesky candidate: the
    // factorization would read its upper triangle as a Hermitian matrix.
    if (code == 7 || (code == 6 && !cplx)) {
        if (cholesky_path<T, TA>(M, b, x)) return x.finish();
        // Cholesky wrote no column but used up M, so the writer is started again and M is rebuilt
        // from A before LU.
        x.begin(A.cols(), b.cols());
        M = LAP::to_lap_sparse<R, kind>(c, A);
    }
    lu_path<T>(M, b, x);
    return x.finish();
}

// The all-zero n x k result for empty operands, in the storage asked for.
template <class T> za_obj zeros_of(bool sparse, long n, long k)
{
    if (sparse) return za_obj(csc::sparse_code<T>(), new sparse_matrix<T>(n, k, 0));
    return za_obj(csc::dense_code<T>(), new matrix<T>(n, k));
}

// The working type T comes from the pair's result code, not from A or B alone; the column readers
// convert B to it. The storage of X follows B: sparse for a sparse B, dense otherwise.
template <class TA, class TB, bool SparseB> void left_divide_typed(const za_obj& a, const za_obj& b, za_obj& result)
{
    constexpr int code = sparse_divide_result_code(csc::sparse_code<TA>(),
                                                   SparseB ? csc::sparse_code<TB>() : csc::dense_code<TB>());
    using T = element_of_code<code>;
    const sparse_matrix<TA>& A = a.payload<sparse_matrix<TA>>();
    if constexpr (SparseB) {
        sparse_columns<T, TB> cols(b.payload<sparse_matrix<TB>>());
        sparse_writer<T> x;
        result = solve_typed<T>(A, cols, x);
    } else {
        dense_columns<T, TB> cols(b.payload<matrix<TB>>());
        dense_writer<T> x;
        result = solve_typed<T>(A, cols, x);
    }
}

}  // namespace

// Handles mismatched sizes, empty operands and scalars first, then runs the typed solver. Each
// branch builds its answer in a local value and moves it into result at the end, so a throw leaves
// result unchanged.
void sparse_left_divide(const std::shared_ptr<const za_obj>& a, const std::shared_ptr<const za_obj>& b,
                        za_obj& result)
{
    const int ca = a->type(), cb = b->type();
    const int t = sparse_divide_result_code(ca, cb);
    const bool sb = csc::is_sparse_floating(cb);
    const std::vector<long> da = getDimVec(a), db = getDimVec(b);
    const long m = da[0], n = da[1], rows = db[0], k = db[1];
    // A one-row A with one column of B is not size-checked: b ./ A or the set_rhs check decide.
    if (!(m == 1 && k == 1) && m != rows) lap_fail("维度不匹配。");
    // X has the columns of A as rows and the columns of B as columns: a 0 x 3 A with a 0 x 2 B
    // gives 3 x 2 zeros.
    if (m == 0 || n == 0 || rows == 0 || k == 0) {
        za_obj z;
        csc::with_floating_type(t, [&]<class T>() { z = zeros_of<T>(sb, n, k); });
        result = std::move(z);
        return;
    }
    const bool a_scalar = m == 1 && n == 1, b_scalar = rows == 1 && k == 1;
    // With a dense B one scalar operand is enough for the elementwise road; with a sparse B both
    // must be 1x1. A 1x1 A with a sparse 1 x 5 B thus goes to the solver as a system of order one.
    if (sb ? a_scalar && b_scalar : a_scalar || b_scalar) {
        za_obj q;
        sparse_elementwise_ldivide(*a, *b, q);
        // The quotient is cast to t so that this branch returns the class that the result rule
        // gives for the pair.
        auto typed = matrix_numeric_cast(std::make_shared<const za_obj>(std::move(q)), t);
        result = std::move(*typed);
        return;
    }
    za_obj x;
    csc::with_floating_type(ca, [&]<class TA>() {
        csc::with_floating_type(cb, [&]<class TB>() {
            // sb is known only at run time, so both forms are instantiated and the branch picks
            // one.
            if (sb) left_divide_typed<TA, TB, true>(*a, *b, x);
            else left_divide_typed<TA, TB, false>(*a, *b, x);
        });
    });
    result = std::move(x);
}

}  // namespace zelv::internal
