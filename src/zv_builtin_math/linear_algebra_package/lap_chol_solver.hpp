#pragma once
// The Cholesky solver object the sparse left division uses: it takes a package matrix it then
// owns, keeps one triangle of it as a symmetric (Hermitian) matrix, factorizes it with the
// default fill-reducing ordering (supernodal, then a packed simplicial L L' in column order) and
// solves A x = b for one right-hand side at a time through the solve driver. The operation's
// settings live in the object (its own lap_common).
#include <complex>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "lap_chol.hpp"
#include "lap_chol_solve.hpp"

namespace zelv::LAP {

template <class T> class chol_solver {
public:
    using R = typename lap_value_of<T>::real;

    // M (kind 1 for real T, 3 for complex T) passes to the object. triangle "lower" keeps the
    // entries on and below the diagonal, "upper" those on and above it; any other text keeps M
    // whole and reads its lower triangle when it has entries below the diagonal.
    chol_solver(lap_sparse<R>* M, std::string triangle) : matrix_(M), triangle_(std::move(triangle))
    {
        c_.final_as_is = 0;
        c_.final_supernodal = 0;
        c_.final_ll = 1;
        c_.final_packed = 1;
        c_.final_monotonic = 1;
        c_.final_resymbolic = 0;
        c_.supernodal_mode = 2;
        if (triangle_ == "lower" || triangle_ == "upper") keep_triangle(triangle_ == "lower");
        bool below = false;
        for (std::uint64_t j = 0; j < matrix_->ncol && !below; ++j)
            for (long q = matrix_->p[j]; q < lap_col_end(*matrix_, j); ++q)
                if (static_cast<std::uint64_t>(matrix_->i[q]) > j) {
                    below = true;
                    break;
                }
        matrix_->stype = below ? -1 : 1;
    }

    chol_solver(const chol_solver&) = delete;
    chol_solver& operator=(const chol_solver&) = delete;

    ~chol_solver()
    {
        release_factor();
        if (matrix_) {
            lap_free_sparse(c_, *matrix_);
            delete matrix_;
        }
    }

    // Raises "输入矩阵非正定。" for a matrix that is not positive definite; no factor is kept then.
    void factorize()
    {
        release_factor();
        factor_ = lap_chol_analyze(c_, matrix_);
        const R shift[2] = {0, 0};
        try {
            lap_chol_factorize(c_, matrix_, shift, factor_);
        } catch (...) {
            release_factor();
            throw;
        }
        permutation_.assign(factor_->fill_perm, factor_->fill_perm + factor_->dim);
    }

    void set_rhs(const T* b, long count)
    {
        if (count < 0 || static_cast<std::uint64_t>(count) != matrix_->nrow)
            throw std::runtime_error(lap_translate("向量与矩阵的维度不兼容，列向量长度应与矩阵的列数相同"));
        rhs_.assign(b, b + count);
    }

    // x with A x = b for the last right-hand side; factorizes first when no factor is held.
    void solve()
    {
        if (!factor_) factorize();
        const std::uint64_t n = matrix_->nrow;
        if (rhs_.size() != n)
            throw std::runtime_error(lap_translate("向量与矩阵的维度不兼容，列向量长度应与矩阵的列数相同"));
        DenseMatrix<R> B;
        lap_allocate_dense(c_, B, n, 1, n, lap_is_complex<T>::value ? 3 : 1);
        struct release {
            lap_common<R>& c;
            DenseMatrix<R>& b;
            DenseMatrix<R>* x = nullptr;
            ~release()
            {
                lap_free_dense(c, b);
                if (x) {
                    lap_free_dense(c, *x);
                    delete x;
                }
            }
        } rel{c_, B};
        for (std::uint64_t k = 0; k < n; ++k) {
            if constexpr (lap_is_complex<T>::value) {
                B.x[k] = rhs_[k].real();
                B.z[k] = rhs_[k].imag();
            } else {
                B.x[k] = rhs_[k];
            }
        }
        rel.x = lap_solve(c_, system_whole, factor_, &B);
        if (!rel.x) throw std::runtime_error(lap_translate("内存不足。"));
        solution_.assign(n, T(0));
        for (std::uint64_t k = 0; k < n; ++k) {
            if constexpr (lap_is_complex<T>::value) solution_[k] = T(rel.x->x[k], rel.x->z[k]);
            else solution_[k] = rel.x->x[k];
        }
    }

    const std::vector<T>& solution() const { return solution_; }
    // The factor's fill-reducing permutation (0-based), set by factorize.
    const std::vector<long>& permutation() const { return permutation_; }
    lap_common<R>& common() { return c_; }

private:
    void release_factor()
    {
        if (factor_) {
            lap_free_factor(c_, *factor_);
            delete factor_;
            factor_ = nullptr;
        }
    }

    // Keeps the entries of one triangle (the diagonal included), in place.
    void keep_triangle(bool lower)
    {
        lap_sparse<R>& M = *matrix_;
        const std::uint64_t w = lap_x_width(M.xtype);
        long t = 0;
        for (std::uint64_t j = 0; j < M.ncol; ++j) {
            const long start = M.p[j], end = lap_col_end(M, j);
            M.p[j] = t;
            for (long q = start; q < end; ++q) {
                const std::uint64_t i = static_cast<std::uint64_t>(M.i[q]);
                if (lower ? i < j : i > j) continue;
                M.i[t] = M.i[q];
                for (std::uint64_t r = 0; r < w && M.x; ++r) M.x[w * t + r] = M.x[w * q + r];
                if (M.z) M.z[t] = M.z[q];
                ++t;
            }
            if (!M.packed) M.nz[j] = t - M.p[j];
        }
        M.p[M.ncol] = t;
    }

    lap_common<R> c_;
    lap_sparse<R>* matrix_;
    std::string triangle_;
    SparseFactor<R>* factor_ = nullptr;
    std::vector<long> permutation_;
    std::vector<T> rhs_, solution_;
};

}  // namespace zelv::LAP
