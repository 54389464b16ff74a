#pragma once
// The sparse LU solver object and the records of the multifrontal LU: the symbolic analysis
// (LuSymbolic), the packed factors (LuNumeric) and the state of one numeric factorization
// (LuWork), with their counted releases and the validity test of a numeric record. The solver
// object factorizes by the left-looking LU in the given column order (A = L*U), or by the
// multifrontal LU with the row and column permutations handed back (P*A*Q = L*U, or P*A = L*U
// with the columns kept), and solves with the multifrontal factors.
#include <algorithm>
#include <complex>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include <zelvara/zv_core/sparse.hpp>

#include "lap_amd.hpp"
#include "lap_colamd.hpp"
#include "lap_csc_lu.hpp"
#include "lap_csc_ops.hpp"
#include "lap_sparse.hpp"

namespace zelv::LAP {

inline constexpr std::uint64_t lu_symbolic_tag = 399192713;
inline constexpr std::uint64_t lu_numeric_tag = 399789720;

// The 16-byte cell of the numeric store.
struct alignas(16) LuUnit {
    long a;
    long b;
};
static_assert(sizeof(LuUnit) == 16);

template <class R> struct LuSymbolic {
    R numeric_peak_estimate = 0;
    R numeric_final_estimate = 0;
    R symbolic_peak_usage = 0;
    R pattern_symmetry = -1;
    R numeric_init_estimate = 0;
    R sym_lu_bound = 0;
    R lu_entry_bound = 0;
    std::uint64_t valid_tag = 0;
    long chain_count = 0;
    long* chain_first_front = nullptr;  // chain_count + 1 entries, as the two bounds
    long* chain_row_bound = nullptr;
    long* chain_col_bound = nullptr;
    long largest_chain_rows = 1;
    long largest_chain_cols = 1;
    long* front_pivots = nullptr;  // front_count + 1 entries, as the three after it
    long* front_first_row = nullptr;
    long* first_descendant_front = nullptr;
    long* parent_front = nullptr;
    long* col_order = nullptr;  // ncol + 1
    long* row_order = nullptr;  // nrow + 1
    long* col_counts = nullptr;  // ncol + 1
    long* row_counts = nullptr;  // nrow + 1
    long* element_rows = nullptr;  // element_rows_count, or absent
    long dense_row_threshold = 0;
    long singleton_count = 0;
    long empty_count = 0;
    long* col_preferred_row = nullptr;  // ncol + 1, with diagonal_preferred
    long element_rows_count = 0;
    long front_count = 0;
    long nrow = 0;
    long ncol = 0;
    long entry_count = 0;
    long block_size = 0;
    long numeric_init_units = 0;
    long empty_row_count = 0;
    long empty_col_count = 0;
    long strategy = 0;
    long ordering = 0;
    long fixed_col_order = 0;
    long diagonal_preferred = 0;
    long sym_offdiag_nz = -1;
    long diag_nz = -1;
    long sym_max_degree = -1;
};

template <class T> struct LuNumeric {
    using R = typename lap_value_of<T>::real;
    R flop_count = 0;
    R pivot_tolerance = 0;
    R diag_pivot_tolerance = 0;
    R drop_tolerance = 0;
    R pool_size_ratio = 0;
    R front_size_ratio = 0;
    R row_scale_min = -1;
    R row_scale_max = -1;
    R min_pivot_magnitude = 0;
    R max_pivot_magnitude = 0;
    R recip_cond_estimate = 0;
    long scale_mode = 0;
    std::uint64_t valid_tag = 0;
    LuUnit* mem_pool = nullptr;  // pool_size units
    long head_top = 0;
    long tail_top = 0;
    long largest_free = -1;
    long pool_size = 0;
    long* row_perm = nullptr;  // nrow + 1; the row degrees while factorizing
    long* col_perm = nullptr;  // ncol + 1; the column degrees while factorizing
    long* col_u_pos = nullptr;  // ncol + 1
    long* row_l_pos = nullptr;  // nrow + 1
    long* l_start = nullptr;  // ncol + 1; column tuple starts while factorizing
    long* l_count = nullptr;  // ncol + 1; column tuple lengths while factorizing
    long* u_start = nullptr;  // nrow + 1; row tuple starts while factorizing
    long* u_count = nullptr;  // nrow + 1; row tuple lengths while factorizing
    long* u_last_pattern = nullptr;  // u_last_count
    long u_last_count = 0;
    long pivot_count = 0;
    long nonzero_pivots = 0;
    T* pivot_values = nullptr;  // min(nrow, ncol) + 1
    long scale_is_reciprocal = 0;
    R* row_scale = nullptr;  // nrow, or absent
    long nrow = 0;
    long ncol = 0;
    long singleton_count = 0;
    long tail_units_used = 0;
    long initial_usage = 0;
    long peak_usage = 0;
    long pool_compactions = 0;
    long pool_reallocations = 0;
    long pool_costly_reallocations = 0;
    long factor_index_count = 0;
    long l_stored_count = 0;
    long u_stored_count = 0;
    long l_entries = 0;
    long l_entries_all = 0;
    long u_entries = 0;
    long u_entries_all = 0;
    long max_front_size = 0;
    long max_front_rows = 0;
    long max_front_cols = 0;
    long row_dir_len = 0;  // entries of the row-indexed directory arrays once trimmed (0: nrow + 1)
    long col_dir_len = 0;  // the same for the column-indexed ones (0: ncol + 1)
};

// The BLAS routines of the front updates (lap_lu_front.hpp); a test may hand its own.
template <class T> struct LuFrontBlas;

// Work of one numeric factorization. max_rows and max_cols (the front bounds the driver derives
// from the analysis) size the front arrays and are kept for their release.
template <class T> struct LuWork {
    long* element_start = nullptr;  // element_capacity
    T* outer_col_values = nullptr;  // max_rows + 1
    T* inner_col_values = nullptr;  // max_rows + 1
    long* row_fill_count = nullptr;  // max(nrow, ncol) + 1
    long* col_mark = nullptr;  // max(max_rows, ncol) + 1
    long* pattern_work = nullptr;  // max_rows + 1
    long* outer_row_cols = nullptr;  // max_cols + 1
    long* inner_row_cols = nullptr;  // max_cols + 1
    long* offset_work = nullptr;  // max(max_rows, max_cols) + 1
    long* pivot_row_cols = nullptr;  // borrowed
    long* scan_rows = nullptr;  // borrowed
    long* scan_cols = nullptr;  // borrowed
    long* l_pattern = nullptr;  // nrow + 1
    long* u_pattern = nullptr;  // ncol + 1
    long u_pattern_len = 0;
    long l_pattern_len = 0;
    long* col_preferred_row = nullptr;  // max(nrow, ncol), or absent
    long* row_preferred_col = nullptr;  // max(nrow, ncol), or absent
    long nrow = 0;
    long ncol = 0;
    long entry_count = 0;
    long first_non_singleton = 0;
    long element_capacity = 0;
    long pivot_count = 0;
    long col_mark_value = 0;
    long element_count = 0;
    long off_diag_pivots = 0;
    long previous_element = -1;
    long ext_row_base = 0;
    long ext_col_base = 0;
    long pivot_row_deg = 0;
    long pivot_col_deg = 0;
    long candidate_cols[128] = {};
    long candidate_count = 0;
    long candidates_left = 0;
    long next_candidate = 0;
    long front_first_pivot_col = 0;
    long front_last_pivot_col = 0;
    long pivot_row = 0;
    long pivot_col = 0;
    long front_extended = 0;
    long flush_pending = 0;
    long forced_flushes = 0;
    long thin_skipped = 0;
    long assemble_new_rows = 0;
    long assemble_new_cols = 0;
    long grow_front = 0;
    long pivot_choice = -1;
    long current_front = 0;
    long front_count = 0;
    long* front_next_row = nullptr;  // front_count + 1
    long front_pivot_rows[64] = {};
    long front_pivot_cols[64] = {};
    T* lu_block = nullptr;  // borrowed from the store, as the three after it
    T* l_block = nullptr;
    T* u_block = nullptr;
    T* contrib_block = nullptr;
    long* front_rows = nullptr;  // max_rows + 1
    long* front_cols = nullptr;  // max_cols + 1
    long* row_pos = nullptr;  // nrow + 1
    long* col_pos = nullptr;  // ncol + 1
    long front_row_count = 0;
    long front_col_count = 0;
    long front_row_capacity = 0;
    long front_col_capacity = 0;
    long front_space_entries = 0;
    long front_row_limit = 0;
    long front_col_limit = 0;
    long block_size = 0;
    long front_pivot_count = 0;
    long pending_zeros = 0;
    long row_scan_start = 0;
    long col_scan_start = 0;
    long next_front_rows = 0;
    long next_front_cols = 0;
    long front_has_pivot_row = 0;
    long front_has_pivot_col = 0;
    long max_rows = 0;
    long max_cols = 0;
    long* new_rows_spare = nullptr;  // borrowed: marked new rows when the pivot column was in the front
    long* new_cols_spare = nullptr;  // borrowed: the same for columns
    const LuFrontBlas<T>* blas = nullptr;  // null: the linalg layer's
};

namespace lu_detail {

inline std::uint64_t span(long n) { return static_cast<std::uint64_t>(std::max(n, 0L)); }

template <class E, class R> void release(lap_common<R>& c, E*& p, long n) noexcept
{
    lap_free<E>(c, p, span(n));
    p = nullptr;
}

}  // namespace lu_detail

// New empty records, counted as their releases uncount them.
template <class R> LuSymbolic<R>* lu_new_symbolic(lap_common<R>& c)
{
    auto* S = new LuSymbolic<R>;
    lap_count<char>(c, sizeof(LuSymbolic<R>));
    return S;
}

template <class T> LuNumeric<T>* lu_new_numeric(lap_common<typename lap_value_of<T>::real>& c)
{
    auto* N = new LuNumeric<T>;
    lap_count<char>(c, sizeof(LuNumeric<T>));
    return N;
}

template <class R> void lu_free_symbolic(lap_common<R>& c, LuSymbolic<R>** handle) noexcept
{
    if (!handle || !*handle) return;
    LuSymbolic<R>& S = **handle;
    using lu_detail::release;
    release(c, S.col_order, S.ncol + 1);
    release(c, S.row_order, S.nrow + 1);
    release(c, S.front_pivots, S.front_count + 1);
    release(c, S.parent_front, S.front_count + 1);
    release(c, S.front_first_row, S.front_count + 1);
    release(c, S.first_descendant_front, S.front_count + 1);
    release(c, S.chain_first_front, S.chain_count + 1);
    release(c, S.chain_row_bound, S.chain_count + 1);
    release(c, S.chain_col_bound, S.chain_count + 1);
    release(c, S.col_counts, S.ncol + 1);
    release(c, S.row_counts, S.nrow + 1);
    release(c, S.element_rows, S.element_rows_count);
    release(c, S.col_preferred_row, S.ncol + 1);
    delete *handle;
    lap_uncount<char>(c, sizeof(LuSymbolic<R>));
    *handle = nullptr;
}

template <class T> void lu_free_numeric(lap_common<typename lap_value_of<T>::real>& c, LuNumeric<T>** handle) noexcept
{
    if (!handle || !*handle) return;
    LuNumeric<T>& N = **handle;
    using lu_detail::release;
    const long k = std::min(N.nrow, N.ncol) + 1;
    const long rows = N.row_dir_len > 0 ? N.row_dir_len : N.nrow + 1;
    const long cols = N.col_dir_len > 0 ? N.col_dir_len : N.ncol + 1;
    release(c, N.pivot_values, k);
    release(c, N.row_perm, N.nrow + 1);
    release(c, N.col_perm, N.ncol + 1);
    release(c, N.row_l_pos, rows);
    release(c, N.l_count, cols);
    release(c, N.l_start, cols);
    release(c, N.col_u_pos, cols);
    release(c, N.u_count, rows);
    release(c, N.u_start, rows);
    release(c, N.row_scale, N.nrow);
    release(c, N.u_last_pattern, N.u_last_count + 1);
    if (N.mem_pool) {
        delete[] N.mem_pool;
        lap_uncount<char>(c, lu_detail::span(N.pool_size) * sizeof(LuUnit));
        N.mem_pool = nullptr;
    }
    delete *handle;
    lap_uncount<char>(c, sizeof(LuNumeric<T>));
    *handle = nullptr;
}

// Releases the arrays of W; the record itself belongs to the caller.
template <class T> void lu_free_work(lap_common<typename lap_value_of<T>::real>& c, LuWork<T>* W) noexcept
{
    if (!W) return;
    using lu_detail::release;
    const long wide = std::max(W->nrow, W->ncol);
    release(c, W->outer_col_values, W->max_rows + 1);
    release(c, W->inner_col_values, W->max_rows + 1);
    release(c, W->row_pos, W->nrow + 1);
    release(c, W->col_pos, W->ncol + 1);
    release(c, W->l_pattern, W->nrow + 1);
    release(c, W->u_pattern, W->ncol + 1);
    release(c, W->row_fill_count, wide + 1);
    release(c, W->col_mark, std::max(W->max_rows, W->ncol) + 1);
    release(c, W->front_rows, W->max_rows + 1);
    release(c, W->front_cols, W->max_cols + 1);
    release(c, W->pattern_work, W->max_rows + 1);
    release(c, W->offset_work, std::max(W->max_rows, W->max_cols) + 1);
    release(c, W->element_start, W->element_capacity);
    release(c, W->outer_row_cols, W->max_cols + 1);
    release(c, W->inner_row_cols, W->max_cols + 1);
    release(c, W->front_next_row, W->front_count + 1);
    release(c, W->col_preferred_row, wide);
    release(c, W->row_preferred_col, wide);
    W->pivot_row_cols = W->scan_rows = W->scan_cols = nullptr;
    W->lu_block = W->l_block = W->u_block = W->contrib_block = nullptr;
}

// A finished numeric record: tagged, positive dimensions, every array the solves read present.
template <class T> bool lu_numeric_is_valid(const LuNumeric<T>* N)
{
    return N && N->valid_tag == lu_numeric_tag && N->nrow > 0 && N->ncol > 0 && N->pivot_values && N->row_perm &&
           N->col_perm && N->row_l_pos && N->col_u_pos && N->l_count && N->u_count && N->l_start && N->u_start &&
           N->mem_pool && (N->u_last_count <= 0 || N->u_last_pattern);
}

// Analyses and factorizes the m x n matrix (split complex values) without row scaling; with
// keep_columns the given column order is kept. Raises "内存分配失败！" for a lack of memory and
// the internal error for any other failure; a numerically singular matrix is no failure.
// Both defined in lap_lu_factors.hpp; lu_factor_values makes the factors' sparse values.
template <class T>
void lu_multifrontal(lap_common<typename lap_value_of<T>::real>& c, long m, long n, const long* Ap, const long* Ai,
                     const typename lap_value_of<T>::real* Ax, const typename lap_value_of<T>::real* Az,
                     bool keep_columns, LuSymbolic<typename lap_value_of<T>::real>** S, LuNumeric<T>** N);

template <class T>
void lu_factor_values(const LuNumeric<T>& N, const long* col_to, std::unique_ptr<sparse_matrix<T>>& L,
                      std::unique_ptr<sparse_matrix<T>>& U);

// Solve with the factors N (system code, A for refinement, x and b); defined in lap_lu_solve.hpp.
template <class T>
long LAP_LU_solve(lap_common<typename lap_value_of<T>::real>& c, long code, const long* Ap, const long* Ai,
                  const typename lap_value_of<T>::real* Ax, const typename lap_value_of<T>::real* Az, T* x, const T* b,
                  const LuNumeric<T>* N, const typename lap_value_of<T>::real* params,
                  typename lap_value_of<T>::real* stats);

// The solver object. N = 0: left-looking LU, L with its rows in A's order (A = L*U) and U.
// N = 1: multifrontal, unit lower L, upper U, row_perm and col_perm with P*A*Q = L*U; N = 2:
// the same with the columns kept (P*A = L*U, no col_perm). Factors of an m x n matrix are
// m x k and k x n, k = min(m,n).
template <class T, class I, class S, class M, int N> class lu {
public:
    using R = typename lap_value_of<T>::real;
    static constexpr int xtype = lap_is_complex<T>::value ? 3 : 1;

    M* matrix = nullptr;
    T* rhs = nullptr;
    T* solution = nullptr;
    M* l_factor = nullptr;
    M* l_transposed = nullptr;
    M* u_factor = nullptr;
    long* row_perm = nullptr;
    long* col_perm = nullptr;
    bool owns_matrix = true;
    LuSymbolic<R>* symbolic = nullptr;
    LuNumeric<T>* numeric = nullptr;

    // A packed, sorted copy of the value's entries (read up to each column's end; free slots
    // are not entries).
    explicit lu(const sparse_matrix<T>& s)
    {
        const long rows = s.rows(), cols = s.cols();
        const long* jc = s.jc();
        const long* jce = s.jce();
        long nnz = 0;
        for (long j = 0; j < cols; ++j) nnz += jce[j] - jc[j];
        auto* A = new M;
        try {
            lap_allocate_sparse(c_, *A, lu_detail::span(rows), lu_detail::span(cols), lu_detail::span(nnz), 1, 1, 0,
                                xtype);
        } catch (...) {
            delete A;
            throw;
        }
        long q = 0;
        for (long j = 0; j < cols; ++j) {
            A->p[j] = q;
            for (long k = jc[j]; k < jce[j]; ++k, ++q) {
                A->i[q] = s.ir()[k];
                if constexpr (lap_is_complex<T>::value) {
                    A->x[q] = s.pr()[k].real();
                    A->z[q] = s.pr()[k].imag();
                } else {
                    A->x[q] = s.pr()[k];
                }
            }
        }
        A->p[cols] = q;
        matrix = A;
    }

    // Takes over the package matrix A (packed, sorted, kind xtype).
    explicit lu(M* A) : matrix(A) {}

    lu(const lu&) = delete;
    lu& operator=(const lu&) = delete;

    virtual ~lu()
    {
        if (owns_matrix) drop(matrix);
        drop(l_factor);
        drop(l_transposed);
        drop(u_factor);
        delete[] rhs;
        delete[] solution;
        delete[] row_perm;
        delete[] col_perm;
        if (symbolic) lu_free_symbolic(c_, &symbolic);
        if (numeric) lu_free_numeric(c_, &numeric);
    }

    // x = A\rhs into solution, with two steps of iterative refinement, factorizing first when no
    // factors are held. Without factors of this engine (N = 0) the solution is zero.
    virtual void solve()
    {
        if (!symbolic || !numeric) factorize();
        const long cols = static_cast<long>(matrix->ncol);
        delete[] solution;
        solution = nullptr;
        solution = new T[static_cast<std::size_t>(std::max(cols, 1L))]();
        if (!rhs) return;
        LAP_LU_solve<T>(c_, 0, matrix->p, matrix->i, matrix->x, xtype == 3 ? matrix->z : nullptr, solution, rhs,
                        numeric, nullptr, nullptr);
    }

    // The right-hand side of the next solve: length entries, which must be the matrix's rows.
    void set_rhs(const T* values, long length)
    {
        if (length != static_cast<long>(matrix->nrow))
            lap_runtime("向量与矩阵的维度不兼容，列向量长度应与矩阵的列数相同");
        if (!rhs) rhs = new T[static_cast<std::size_t>(std::max(length, 1L))]();
        std::copy(values, values + length, rhs);
    }

    virtual void factorize()
    {
        l_value_.reset();
        u_value_.reset();
        if constexpr (N == 0) {
            factorize_in_given_order();
        } else {
            try {
                if (matrix->nrow > 0 && matrix->ncol > 0) factorize_multifrontal();
                else factorize_with_permutations();
            } catch (const std::bad_alloc&) {
                lap_runtime("内存分配失败！");
            }
        }
    }

    // The multifrontal factors alone (symbolic and numeric), for solves: no factor values and
    // no permutation copies are made.
    void factorize_for_solve()
    {
        static_assert(N != 0, "the solve reads the multifrontal factors");
        if (symbolic) lu_free_symbolic(c_, &symbolic);
        if (numeric) lu_free_numeric(c_, &numeric);
        try {
            lu_multifrontal<T>(c_, static_cast<long>(matrix->nrow), static_cast<long>(matrix->ncol), matrix->p,
                               matrix->i, matrix->x, xtype == 3 ? matrix->z : nullptr, N == 2, &symbolic, &numeric);
        } catch (const std::bad_alloc&) {
            lap_runtime("内存分配失败！");
        }
    }

    // New values owned by the caller, or null when nothing is held.
    sparse_matrix<T>* l_to_sparse() const
    {
        return l_value_ ? new sparse_matrix<T>(*l_value_) : value_of(l_factor);
    }
    sparse_matrix<T>* u_to_sparse() const
    {
        return u_value_ ? new sparse_matrix<T>(*u_value_) : value_of(u_factor);
    }

    // The same, handing over the factors without a copy (a second call then gives null).
    sparse_matrix<T>* take_l() { return l_value_ ? l_value_.release() : value_of(l_factor); }
    sparse_matrix<T>* take_u() { return u_value_ ? u_value_.release() : value_of(u_factor); }

    // P with P*A = A(row_perm,:), Q with A*Q = A(:,col_perm); null without the permutation.
    sparse_matrix<double>* p_to_sparse() const
    {
        if (!row_perm) return nullptr;
        const long n = static_cast<long>(matrix->nrow);
        auto* P = new sparse_matrix<double>(n, n, n);
        for (long k = 0; k < n; ++k) {
            P->pr()[k] = 1.0;
            P->ir()[row_perm[k]] = k;
            P->jc()[k] = k;
            P->jce()[k] = k + 1;
        }
        P->jc()[n] = n;
        return P;
    }

    sparse_matrix<double>* q_to_sparse() const
    {
        if (!col_perm) return nullptr;
        const long n = static_cast<long>(matrix->ncol);
        auto* Q = new sparse_matrix<double>(n, n, n);
        for (long k = 0; k < n; ++k) {
            Q->pr()[k] = 1.0;
            Q->ir()[k] = col_perm[k];
            Q->jc()[k] = k;
            Q->jce()[k] = k + 1;
        }
        Q->jc()[n] = n;
        return Q;
    }

private:
    lap_common<R> c_;
    // The factors, made as values at once.
    std::unique_ptr<sparse_matrix<T>> l_value_, u_value_;

    void factorize_in_given_order()
    {
        if (matrix->nrow != matrix->ncol) lap_invalid("输入矩阵必须为方阵。");
        const long n = static_cast<long>(matrix->ncol);
        const long nnz = matrix->p[n];
        CscMatrix<T> W(n, n, nnz, 1);
        std::copy(matrix->p, matrix->p + n + 1, W.p);
        std::copy(matrix->i, matrix->i + nnz, W.i);
        for (long k = 0; k < nnz; ++k) W.x[k] = entry(k);
        std::unique_ptr<CscSymbolic, void (*)(CscSymbolic*)> Sy(lap_symbolic<T>(0, &W, 0), [](CscSymbolic* p) {
            lap_free_symbolic<T>(p);
            delete p;
        });
        std::unique_ptr<CscNumeric<T>, void (*)(CscNumeric<T>*)> F(
            lap_left_looking_lu(W, Sy.get(), 1.0, nullptr, false, true), lap_free_numeric<T>);
        // Row k of F's L is the row that became the k-th pivot: back to A's rows, in place.
        std::unique_ptr<long[]> pivot_rows(lap_inverse_perm(F->pinv, n));
        CscMatrix<T>& Lf = *F->L;
        for (long p = 0; p < Lf.p[n]; ++p) Lf.i[p] = pivot_rows[Lf.i[p]];
        std::unique_ptr<sparse_matrix<T>> L(sorted_value(Lf));
        delete F->L;
        F->L = nullptr;
        std::unique_ptr<sparse_matrix<T>> U(sorted_value(*F->U));
        drop(l_factor);
        drop(u_factor);
        l_value_ = std::move(L);
        u_value_ = std::move(U);
    }

    // F as a value: exact zeros left out, row indices ascending in every column, by a counting
    // pass into rows and one back into columns (a copy when F's columns are ascending already).
    static sparse_matrix<T>* sorted_value(const CscMatrix<T>& F)
    {
        const long m = F.m, n = F.n;
        long kept = 0;
        bool ascending = true;
        for (long j = 0; j < n && ascending; ++j)
            for (long k = F.p[j]; k < F.p[j + 1]; ++k) {
                if (k > F.p[j] && F.i[k] <= F.i[k - 1]) {
                    ascending = false;
                    break;
                }
                kept += lap_nonzero(F.x[k]) ? 1 : 0;
            }
        if (ascending) {
            auto* s = new sparse_matrix<T>(m, n, std::max(kept, 1L));
            long* ir = s->ir();
            T* pr = s->pr();
            long at = 0;
            for (long j = 0; j < n; ++j) {
                s->jc()[j] = at;
                for (long k = F.p[j]; k < F.p[j + 1]; ++k)
                    if (lap_nonzero(F.x[k])) {
                        ir[at] = F.i[k];
                        pr[at++] = F.x[k];
                    }
                s->jce()[j] = at;
            }
            s->jc()[n] = at;
            return s;
        }
        std::vector<long> row_start(static_cast<std::size_t>(m + 1), 0), col_start(static_cast<std::size_t>(n + 1), 0);
        for (long j = 0; j < n; ++j)
            for (long k = F.p[j]; k < F.p[j + 1]; ++k)
                if (lap_nonzero(F.x[k])) {
                    ++row_start[static_cast<std::size_t>(F.i[k] + 1)];
                    ++col_start[static_cast<std::size_t>(j + 1)];
                }
        for (long r = 0; r < m; ++r) row_start[static_cast<std::size_t>(r + 1)] += row_start[static_cast<std::size_t>(r)];
        for (long j = 0; j < n; ++j) col_start[static_cast<std::size_t>(j + 1)] += col_start[static_cast<std::size_t>(j)];
        const long nnz = col_start[static_cast<std::size_t>(n)];
        auto tc = std::make_unique_for_overwrite<long[]>(static_cast<std::size_t>(std::max(nnz, 1L)));
        auto tx = std::make_unique_for_overwrite<T[]>(static_cast<std::size_t>(std::max(nnz, 1L)));
        {
            std::vector<long> next(row_start.begin(), row_start.end() - 1);
            for (long j = 0; j < n; ++j)
                for (long k = F.p[j]; k < F.p[j + 1]; ++k)
                    if (lap_nonzero(F.x[k])) {
                        const long q = next[static_cast<std::size_t>(F.i[k])]++;
                        tc[static_cast<std::size_t>(q)] = j;
                        tx[static_cast<std::size_t>(q)] = F.x[k];
                    }
        }
        auto* s = new sparse_matrix<T>(m, n, std::max(nnz, 1L));
        long* ir = s->ir();
        T* pr = s->pr();
        std::vector<long> next(col_start.begin(), col_start.end() - 1);
        for (long r = 0; r < m; ++r)
            for (long q = row_start[static_cast<std::size_t>(r)]; q < row_start[static_cast<std::size_t>(r + 1)]; ++q) {
                const long at = next[static_cast<std::size_t>(tc[static_cast<std::size_t>(q)])]++;
                ir[at] = r;
                pr[at] = tx[static_cast<std::size_t>(q)];
            }
        for (long j = 0; j < n; ++j) {
            s->jc()[j] = col_start[static_cast<std::size_t>(j)];
            s->jce()[j] = col_start[static_cast<std::size_t>(j + 1)];
        }
        s->jc()[n] = nnz;
        return s;
    }

    T entry(long k) const
    {
        if constexpr (lap_is_complex<T>::value) return T(matrix->x[k], matrix->z[k]);
        else return matrix->x[k];
    }

    // N = 1: P*A*Q = L*U with the multifrontal LU's column order; N = 2: P*A = L*U, the columns
    // kept (only empty columns move, to the end, and are put back: U stays upper triangular).
    void factorize_multifrontal()
    {
        const long m = static_cast<long>(matrix->nrow), n = static_cast<long>(matrix->ncol);
        if (symbolic) lu_free_symbolic(c_, &symbolic);
        if (numeric) lu_free_numeric(c_, &numeric);
        lu_multifrontal<T>(c_, m, n, matrix->p, matrix->i, matrix->x, xtype == 3 ? matrix->z : nullptr, N == 2,
                           &symbolic, &numeric);
        std::unique_ptr<long[]> rows(new long[static_cast<std::size_t>(m)]), cols;
        std::copy(numeric->row_perm, numeric->row_perm + m, rows.get());
        if constexpr (N == 1) {
            cols.reset(new long[static_cast<std::size_t>(n)]);
            std::copy(numeric->col_perm, numeric->col_perm + n, cols.get());
        }
        lu_factor_values(*numeric, N == 2 ? numeric->col_perm : nullptr, l_value_, u_value_);
        drop(l_factor);
        drop(u_factor);
        delete[] row_perm;
        row_perm = rows.release();
        delete[] col_perm;
        col_perm = cols.release();
    }

    // N = 1: P*A*Q = L*U with a fill-reducing column order; N = 2: P*A = L*U, columns kept.
    // A rectangular matrix is factorized as a square one: a tall one with empty columns
    // appended, a wide one with empty rows appended. Those come last in the column order and,
    // having no entries, only take zero pivots after every row (column) of A has pivoted, so
    // the leading min(m,n) columns of L and rows of U are the factors of A.
    void factorize_with_permutations()
    {
        const long m = static_cast<long>(matrix->nrow), n = static_cast<long>(matrix->ncol);
        const long nn = std::max(m, n), k = std::min(m, n);
        const long nnz = matrix->p[n];
        CscMatrix<T> W(nn, nn, std::max(nnz, 1L), 1);
        std::copy(matrix->p, matrix->p + n + 1, W.p);
        for (long j = n; j < nn; ++j) W.p[j + 1] = nnz;
        std::copy(matrix->i, matrix->i + nnz, W.i);
        for (long p = 0; p < nnz; ++p) W.x[p] = entry(p);
        std::unique_ptr<CscSymbolic, void (*)(CscSymbolic*)> Sy(new CscSymbolic, [](CscSymbolic* p) {
            lap_free_symbolic<T>(p);
            delete p;
        });
        Sy->q = new long[static_cast<std::size_t>(nn + 1)];
        Sy->lnz = Sy->unz = 4 * nnz + nn;
        double tol = 0.1;
        bool symmetric = false;
        if constexpr (N == 2) {
            for (long j = 0; j < nn; ++j) Sy->q[j] = j;
        } else {
            symmetric = order_columns(W, m, n, Sy->q);
            if (symmetric) tol = 0.001;
        }
        // Off the symmetric order the pivot is the sparsest row among those within the threshold.
        std::vector<long> row_count(static_cast<std::size_t>(nn), 0);
        for (long p = 0; p < nnz; ++p) ++row_count[static_cast<std::size_t>(matrix->i[p])];
        std::unique_ptr<CscNumeric<T>, void (*)(CscNumeric<T>*)> F(
            lap_left_looking_lu(W, Sy.get(), tol, symmetric ? nullptr : row_count.data()), lap_free_numeric<T>);
        std::unique_ptr<long[]> pivot_rows(lap_inverse_perm(F->pinv, nn));
        delete[] row_perm;
        row_perm = nullptr;
        delete[] col_perm;
        col_perm = nullptr;
        row_perm = new long[static_cast<std::size_t>(std::max(m, 1L))];
        std::copy(pivot_rows.get(), pivot_rows.get() + m, row_perm);
        if constexpr (N == 1) {
            col_perm = new long[static_cast<std::size_t>(std::max(n, 1L))];
            std::copy(Sy->q, Sy->q + n, col_perm);
        }
        std::unique_ptr<CscMatrix<T>> L(leading(*F->L, m, k)), U(leading(*F->U, k, n));
        set_factors(*L, *U);
    }

    // A nearly symmetric pattern with a zero-free diagonal is ordered on A+A' with a strong
    // preference for diagonal pivots (returns true); anything else by the column ordering of A'A.
    bool order_columns(const CscMatrix<T>& W, long m, long n, long* q) const
    {
        const long* p = matrix->p;
        const long* ri = matrix->i;
        if (m == n && n > 0) {
            std::unique_ptr<CscMatrix<T>> Wt(W.transpose(0));
            std::vector<char> mark(static_cast<std::size_t>(n), 0);
            long diagonal = 0, off = 0, matched = 0;
            for (long j = 0; j < n; ++j) {
                for (long t = Wt->p[j]; t < Wt->p[j + 1]; ++t) mark[static_cast<std::size_t>(Wt->i[t])] = 1;
                for (long t = p[j]; t < p[j + 1]; ++t) {
                    const long i = ri[t];
                    if (i == j) {
                        diagonal += lap_pivot_magnitude(entry(t)) > 0 ? 1 : 0;
                    } else {
                        ++off;
                        matched += mark[static_cast<std::size_t>(i)];
                    }
                }
                for (long t = Wt->p[j]; t < Wt->p[j + 1]; ++t) mark[static_cast<std::size_t>(Wt->i[t])] = 0;
            }
            if (diagonal == n && 2 * matched >= off) {
                std::unique_ptr<long[]> order(lap_amd(1, &W));
                if (!order) throw std::bad_alloc();
                std::copy(order.get(), order.get() + n, q);
                return true;
            }
        }
        double knobs[20];
        lap_colamd_default_knobs(knobs);
        long stats[20];
        std::vector<long> perm(static_cast<std::size_t>(n + 1));
        if (!lap_colamd(m, n, p, ri, perm.data(), knobs, stats)) lap_runtime("内部错误，请反馈给开发人员。");
        std::copy(perm.begin(), perm.begin() + n, q);
        for (long j = n; j < std::max(m, n); ++j) q[j] = j;
        return false;
    }

    // The rows < r of the columns < c.
    static CscMatrix<T>* leading(const CscMatrix<T>& F, long r, long c)
    {
        long count = 0;
        for (long j = 0; j < c; ++j)
            for (long t = F.p[j]; t < F.p[j + 1]; ++t) count += F.i[t] < r ? 1 : 0;
        auto* G = new CscMatrix<T>(r, c, std::max(count, 1L), 1);
        long q = 0;
        for (long j = 0; j < c; ++j) {
            G->p[j] = q;
            for (long t = F.p[j]; t < F.p[j + 1]; ++t)
                if (F.i[t] < r) {
                    G->i[q] = F.i[t];
                    G->x[q++] = F.x[t];
                }
        }
        G->p[c] = q;
        return G;
    }

    void set_factors(const CscMatrix<T>& Lf, const CscMatrix<T>& Uf)
    {
        M* L = holder_of(Lf);
        M* U = nullptr;
        try {
            U = holder_of(Uf);
        } catch (...) {
            drop(L);
            throw;
        }
        drop(l_factor);
        drop(u_factor);
        l_factor = L;
        u_factor = U;
    }

    void drop(M*& h) noexcept
    {
        if (!h) return;
        lap_free_sparse(c_, *h);
        delete h;
        h = nullptr;
    }

    // A factor as a holder: exact zeros left out, row indices ascending in every column.
    M* holder_of(const CscMatrix<T>& F)
    {
        std::unique_ptr<CscMatrix<T>> Ft(F.transpose(1));
        Ft->drop_zeros();
        std::unique_ptr<CscMatrix<T>> G(Ft->transpose(1));
        Ft.reset();
        const long cols = G->n, nnz = G->p[cols];
        auto* H = new M;
        try {
            lap_allocate_sparse(c_, *H, lu_detail::span(G->m), lu_detail::span(cols), lu_detail::span(nnz), 1, 1, 0,
                                xtype);
        } catch (...) {
            delete H;
            throw;
        }
        std::copy(G->p, G->p + cols + 1, H->p);
        std::copy(G->i, G->i + nnz, H->i);
        for (long k = 0; k < nnz; ++k) {
            if constexpr (lap_is_complex<T>::value) {
                H->x[k] = G->x[k].real();
                H->z[k] = G->x[k].imag();
            } else {
                H->x[k] = G->x[k];
            }
        }
        return H;
    }

    static sparse_matrix<T>* value_of(const M* H)
    {
        if (!H) return nullptr;
        const long rows = static_cast<long>(H->nrow), cols = static_cast<long>(H->ncol);
        auto* s = new sparse_matrix<T>(rows, cols, static_cast<long>(H->nzmax));
        for (long k = 0; k < H->p[cols]; ++k) {
            s->ir()[k] = H->i[k];
            if constexpr (lap_is_complex<T>::value) s->pr()[k] = T(H->x[k], H->z[k]);
            else s->pr()[k] = H->x[k];
        }
        for (long j = 0; j < cols; ++j) {
            s->jc()[j] = H->p[j];
            s->jce()[j] = H->p[j + 1];
        }
        s->jc()[cols] = H->p[cols];
        return s;
    }
};

template <class T, int N> using lu_solver = lu<T, long, unsigned long, lap_sparse<typename lap_value_of<T>::real>, N>;

}  // namespace zelv::LAP
