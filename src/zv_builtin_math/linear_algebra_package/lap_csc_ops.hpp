#pragma once
// Addition, permutation and multiplication of compressed-column matrices.
#include <cstdint>
#include <limits>

#include "lap_csc.hpp"

namespace zelv::LAP {

namespace csc_detail {

// Value of entry k; an entry of a matrix without values counts as one.
template <class T> inline T value_at(const CscMatrix<T>& M, long k) { return M.x ? M.x[k] : T(1); }

// One past the last entry of column j of B (B may be marked by a search).
template <class T> inline long col_begin(const CscMatrix<T>& B, long j) { return lap_unflip(B.p[j]); }
template <class T> inline long col_end(const CscMatrix<T>& B, long j) { return lap_unflip(B.p[j + 1]); }

// alpha*A + beta*B where column j of B is column bcol(j): the same-size and column forms.
template <class T, class Col>
CscMatrix<T>* add_columns(const CscMatrix<T>& A, const CscMatrix<T>& B, T alpha, T beta, Col bcol)
{
    const long m = A.m, n = A.n;
    const bool v = A.x && B.x;
    // Counting pass: the union of the two patterns per column bounds the result.
    std::vector<long> w(static_cast<std::size_t>(m), 0);
    long cap = 0;
    for (long j = 0; j < n; ++j) {
        const long s = j + 1, bj = bcol(j);
        for (long k = A.p[j]; k < A.p[j + 1]; ++k) {
            w[A.i[k]] = s;
            ++cap;
        }
        for (long k = B.p[bj]; k < B.p[bj + 1]; ++k)
            if (w[B.i[k]] < s) {
                w[B.i[k]] = s;
                ++cap;
            }
    }
    auto Z = std::make_unique<CscMatrix<T>>(m, n, cap, v);
    std::fill(w.begin(), w.end(), 0);
    std::vector<T> acc(v ? static_cast<std::size_t>(m) : 0);
    long nzc = 0;
    for (long j = 0; j < n; ++j) {
        const long s = j + 1, bj = bcol(j);
        Z->p[j] = nzc;
        for (long k = A.p[j]; k < A.p[j + 1]; ++k) {
            const long r = A.i[k];
            w[r] = s;
            Z->i[nzc++] = r;
            if (v) acc[r] = alpha * A.x[k];
        }
        for (long k = B.p[bj]; k < B.p[bj + 1]; ++k) {
            const long r = B.i[k];
            if (w[r] < s) {
                w[r] = s;
                Z->i[nzc++] = r;
                if (v) acc[r] = beta * B.x[k];
            } else if (v) {
                acc[r] += beta * B.x[k];
            }
        }
        if (v)
            for (long q = Z->p[j]; q < nzc; ++q) Z->x[q] = acc[Z->i[q]];
    }
    Z->p[n] = nzc;
    Z->drop_zeros();
    return Z.release();
}

// Row form: B is 1 x n; a nonzero beta*B(0,j) makes column j dense.
template <class T> CscMatrix<T>* add_row(const CscMatrix<T>& A, const CscMatrix<T>& B, T alpha, T beta)
{
    const long m = A.m, n = A.n;
    std::vector<T> b(static_cast<std::size_t>(n));
    std::vector<char> dense(static_cast<std::size_t>(n), 0);
    long cap = 0;
    for (long j = 0; j < n; ++j) {
        if (B.p[j + 1] > B.p[j]) {
            b[j] = beta * value_at(B, B.p[j + 1] - 1);
            dense[j] = lap_nonzero(b[j]);
        }
        cap += dense[j] ? m : A.p[j + 1] - A.p[j];
    }
    auto Z = std::make_unique<CscMatrix<T>>(m, n, cap, 1);
    long nzc = 0;
    for (long j = 0; j < n; ++j) {
        Z->p[j] = nzc;
        if (dense[j]) {
            for (long r = 0; r < m; ++r) {
                Z->i[nzc + r] = r;
                Z->x[nzc + r] = b[j];
            }
            for (long k = A.p[j]; k < A.p[j + 1]; ++k) Z->x[nzc + A.i[k]] += alpha * value_at(A, k);
            nzc += m;
        } else {
            for (long k = A.p[j]; k < A.p[j + 1]; ++k) {
                Z->i[nzc] = A.i[k];
                Z->x[nzc++] = alpha * value_at(A, k);
            }
        }
    }
    Z->p[n] = nzc;
    Z->drop_zeros();
    return Z.release();
}

template <class T> CscMatrix<T>* add_scalar(const CscMatrix<T>& A, const CscMatrix<T>& B, T alpha, T beta)
{
    const long m = A.m, n = A.n;
    if (B.p[1] - B.p[0] == 1) {
        const T b = beta * value_at(B, B.p[0]);
        auto Z = std::make_unique<CscMatrix<T>>(m, n, m * n, 1);
        for (long j = 0; j < n; ++j) {
            Z->p[j] = j * m;
            for (long r = 0; r < m; ++r) {
                Z->i[j * m + r] = r;
                Z->x[j * m + r] = b;
            }
            for (long k = A.p[j]; k < A.p[j + 1]; ++k) Z->x[j * m + A.i[k]] += alpha * value_at(A, k);
        }
        Z->p[n] = m * n;
        Z->drop_zeros();
        return Z.release();
    }
    auto Z = std::make_unique<CscMatrix<T>>(A);
    if (Z->x)
        for (long k = 0; k < Z->p[n]; ++k) Z->x[k] *= alpha;
    return Z.release();
}

// Copy of S with every value times s, exact zeros dropped.
template <class T> CscMatrix<T>* scaled_copy(const CscMatrix<T>& S, const T& s)
{
    auto Z = std::make_unique<CscMatrix<T>>(S);
    if (Z->x)
        for (long k = 0; k < Z->p[Z->n]; ++k) Z->x[k] = s * Z->x[k];
    Z->drop_zeros();
    return Z.release();
}


// Stored entries of A*B, one column at a time.
template <class Stamp, class T> long count_product(const CscMatrix<T>& A, const CscMatrix<T>& B)
{
    std::vector<Stamp> marker(static_cast<std::size_t>(A.m), 0);
    long cap = 0;
    for (long j = 0; j < B.n; ++j) {
        const Stamp s = static_cast<Stamp>(j + 1);
        for (long t = B.p[j]; t < B.p[j + 1]; ++t) {
            const long c = B.i[t];
            for (long k = A.p[c]; k < A.p[c + 1]; ++k) {
                Stamp& w = marker[A.i[k]];
                cap += w != s;
                w = s;
            }
        }
    }
    return cap;
}

// Fills R = A*B, counted by count_product. pos[r] is where row r stands in R; below the
// column's start it is not there yet (32-bit positions while they fit, to keep them in cache).
template <class Pos, class T> void fill_product(const CscMatrix<T>& A, const CscMatrix<T>& B, CscMatrix<T>& R)
{
    const bool v = A.x && B.x;
    std::vector<Pos> pos(static_cast<std::size_t>(A.m), Pos(-1));
    const long* Ap = A.p;
    const long* Ai = A.i;
    const T* Ax = A.x;
    long* Ri = R.i;
    T* Rx = R.x;
    long nzc = 0;
    for (long j = 0; j < B.n; ++j) {
        const Pos start = static_cast<Pos>(nzc);
        R.p[j] = nzc;
        for (long t = B.p[j]; t < B.p[j + 1]; ++t) {
            const long c = B.i[t];
            if (!v) {
                for (long k = Ap[c]; k < Ap[c + 1]; ++k)
                    if (pos[Ai[k]] < start) {
                        pos[Ai[k]] = static_cast<Pos>(nzc);
                        Ri[nzc++] = Ai[k];
                    }
                continue;
            }
            const T b = B.x[t];
            for (long k = Ap[c]; k < Ap[c + 1]; ++k) {
                const long r = Ai[k];
                const Pos at = pos[r];
                if (at < start) {
                    pos[r] = static_cast<Pos>(nzc);
                    Ri[nzc] = r;
                    Rx[nzc++] = b * Ax[k];
                } else {
                    Rx[at] += b * Ax[k];
                }
            }
        }
    }
    R.p[B.n] = nzc;
}

}  // namespace csc_detail

template <class T> CscMatrix<T>* CscMatrix<T>::Add(const CscMatrix<T>& B, T alpha, T beta) const
{
    if (m == B.m && n == B.n) return csc_detail::add_columns(*this, B, alpha, beta, [](long j) { return j; });
    if (m == B.m && B.n == 1) return csc_detail::add_columns(*this, B, alpha, beta, [](long) { return 0L; });
    if (m != B.m) {
        if (B.m == 1 && B.n == n) return csc_detail::add_row(*this, B, alpha, beta);
        if (B.m == 1 && B.n == 1) return csc_detail::add_scalar(*this, B, alpha, beta);
    }
    lap_invalid("Add函数只支持A为矩阵、B为标量、列向量、行向量、矩阵的情况。检查矩阵维度是否一致！");
}

template <class T> bool CscMatrix<T>::asymmetric_nnz() const
{
    std::unique_ptr<CscMatrix> AH(ctranspose(1));
    std::unique_ptr<CscMatrix> D(Add(*AH, T(1), T(-1)));
    AH.reset();
    D->drop_zeros();
    return D->p[D->n] == 0;
}

template <class T> CscMatrix<T>* CscMatrix<T>::permute(const long* pinv, const long* q, long want_values) const
{
    const bool v = want_values && x;
    auto Z = std::make_unique<CscMatrix>(m, n, p[n], v);
    long nzc = 0;
    for (long k = 0; k < n; ++k) {
        Z->p[k] = nzc;
        const long j = q ? q[k] : k;
        for (long t = p[j]; t < p[j + 1]; ++t) {
            if (v) Z->x[nzc] = x[t];
            Z->i[nzc++] = pinv ? pinv[i[t]] : i[t];
        }
    }
    Z->p[n] = nzc;
    return Z.release();
}

// A + B, led by whichever operand can take the other as matrix, column, row or scalar.
template <class T> CscMatrix<T>* sp_add(const CscMatrix<T>& A, const CscMatrix<T>& B)
{
    if ((A.m == B.m || A.m > 1) && (A.n == B.n || A.n > 1)) return A.Add(B, T(1), T(1));
    if ((B.m == A.m || B.m > 1) && (B.n == A.n || B.n > 1)) return B.Add(A, T(1), T(1));
    lap_invalid("sp_add: 稀疏矩阵相加发生了错误！");
}

// alpha*S + beta*D for a dense column-major m x n array D; a new max(S.m,m) x max(S.n,n) array.
template <class T> T* sp_add(const CscMatrix<T>& S, const T* D, long m, long n, T alpha, T beta)
{
    const bool rows_ok = S.m == 1 || S.m == m || m == 1;
    const bool cols_ok = S.n == n || S.n == 1 || n == 1;
    if (!rows_ok || !cols_ok) lap_invalid("A、B矩阵维度不相容！");
    const long M = std::max(S.m, m), N = std::max(S.n, n);
    std::unique_ptr<T[]> R(new T[static_cast<std::size_t>(M * N)]());
    if (m >= S.m && n >= S.n) {
        for (long k = 0; k < M * N; ++k) R[k] = beta * D[k];
    } else if (m >= S.m && n == 1) {
        for (long j = 0; j < N; ++j)
            for (long r = 0; r < M; ++r) R[r + j * M] = beta * D[r];
    } else if (m == 1 && n >= S.n) {
        for (long j = 0; j < N; ++j)
            for (long r = 0; r < M; ++r) R[r + j * M] = beta * D[j];
    } else if (m == 1 && n == 1) {
        for (long k = 0; k < M * N; ++k) R[k] = beta * D[0];
    } else {
        lap_invalid("sp_add: 发生了错误！");
    }
    if (S.m == 1 && S.n == 1) {
        if (S.p[1] - S.p[0] == 1)
            for (long k = 0; k < M * N; ++k) R[k] += alpha * csc_detail::value_at(S, S.p[0]);
    } else if (S.m == 1 && S.n == N) {
        for (long j = 0; j < N; ++j)
            if (S.p[j + 1] - S.p[j] == 1)
                for (long r = 0; r < M; ++r) R[r + j * M] += alpha * csc_detail::value_at(S, S.p[j]);
    } else if (S.m == M && S.n == 1) {
        for (long k = S.p[0]; k < S.p[1]; ++k)
            for (long j = 0; j < N; ++j) R[S.i[k] + j * M] += alpha * csc_detail::value_at(S, k);
    } else if (S.m == M && S.n == N) {
        for (long j = 0; j < N; ++j)
            for (long k = S.p[j]; k < S.p[j + 1]; ++k) R[S.i[k] + j * M] += alpha * csc_detail::value_at(S, k);
    } else {
        lap_invalid("sp_add: 出现了错误！");
    }
    return R.release();
}

template <class T> T* sp_add(const CscMatrix<T>& S, const T* D, long m, long n)
{
    return sp_add(S, D, m, n, T(1), T(1));
}

template <class T> T* sp_add(const T* D, const CscMatrix<T>& S, long m, long n)
{
    return sp_add(S, D, m, n, T(1), T(1));
}

// A*B. A 1 x 1 operand is a scalar. The general product counts each column's pattern first and
// allocates the result once at its final size; rows stand in the order the scan first meets
// them, and sums that cancel stay stored.
template <class T> CscMatrix<T>* CscMatrix<T>::Mul(const CscMatrix<T>& B) const
{
    const long na = m * n, nb = B.m * B.n;
    if (na == 1) {
        if (p[1] - p[0] == 1) return csc_detail::scaled_copy(B, csc_detail::value_at(*this, p[0]));
        return new CscMatrix(B.m, B.n, 0, 1);
    }
    if (na == 0 || nb <= 1) {
        if (nb != 1) lap_invalid("Mul: 发生了错误！");
        if (B.p[1] - B.p[0] == 1) return csc_detail::scaled_copy(*this, csc_detail::value_at(B, B.p[0]));
        return new CscMatrix(m, n, 0, 1);
    }
    if (n != B.m) lap_runtime("A的列数与B的行数不相等！");
    const bool v = x && B.x;
    // Counting pass: stamps j+1 mark the rows met in column j (32-bit stamps while they fit,
    // so that the marks stay in cache).
    const long cap = B.n < std::numeric_limits<std::int32_t>::max()
                         ? csc_detail::count_product<std::int32_t>(*this, B)
                         : csc_detail::count_product<long>(*this, B);
    std::unique_ptr<CscMatrix> R(for_overwrite(m, B.n, cap, v));
    if (cap < std::numeric_limits<std::int32_t>::max())
        csc_detail::fill_product<std::int32_t>(*this, B, *R);
    else
        csc_detail::fill_product<long>(*this, B, *R);
    return R.release();
}

// Sparse A times dense rB x cB array B; the caller knows the result's shape.
template <class T> T* sp_mul(const CscMatrix<T>& A, const T* B, long rB, long cB)
{
    const long na = A.m * A.n, nb = rB * cB;
    if (na == 1) {
        std::unique_ptr<T[]> R(new T[static_cast<std::size_t>(nb)]());
        if (A.p[1] - A.p[0] == 1 && nb > 0) {
            const T a = csc_detail::value_at(A, A.p[0]);
            for (long t = 0; t < nb; ++t) R[t] = B[t] * a;
        }
        return R.release();
    }
    if (na >= 2 && nb >= 2) {
        if (rB != A.n) lap_invalid("A的列数与B的行数不相等！");
        std::unique_ptr<T[]> R(new T[static_cast<std::size_t>(A.m * cB)]());
        for (long c = 0; c < A.n; ++c)
            for (long k = A.p[c]; k < A.p[c + 1]; ++k) {
                const long r = A.i[k];
                const T a = csc_detail::value_at(A, k);
                for (long t = 0; t < cB; ++t) R[r + t * A.m] += a * B[c + t * rB];
            }
        return R.release();
    }
    if (nb != 1) lap_invalid("sp_mul: 发生了错误！");
    std::unique_ptr<T[]> R(new T[static_cast<std::size_t>(na)]());
    const T b = B[0];
    if (lap_nonzero(b))
        for (long c = 0; c < A.n; ++c)
            for (long k = A.p[c]; k < A.p[c + 1]; ++k) R[A.i[k] + c * A.m] = csc_detail::value_at(A, k) * b;
    return R.release();
}

// Dense rA x cA array A times sparse B.
template <class T> T* sp_mul(const T* A, const CscMatrix<T>& B, long rA, long cA)
{
    const long nb = B.m * B.n, na = rA * cA;
    if (nb == 1) {
        std::unique_ptr<T[]> R(new T[static_cast<std::size_t>(na)]());
        if (B.p[1] - B.p[0] == 1 && na > 0) {
            const T b = csc_detail::value_at(B, B.p[0]);
            for (long t = 0; t < na; ++t) R[t] = b * A[t];
        }
        return R.release();
    }
    if (nb >= 2 && na >= 2) {
        if (cA != B.m) lap_invalid("维度不兼容！");
        std::unique_ptr<T[]> R(new T[static_cast<std::size_t>(rA * B.n)]());
        for (long c = 0; c < B.n; ++c)
            for (long k = B.p[c]; k < B.p[c + 1]; ++k) {
                const T b = csc_detail::value_at(B, k);
                const T* a = A + B.i[k] * rA;
                T* r = R.get() + c * rA;
                for (long t = 0; t < rA; ++t) r[t] += b * a[t];
            }
        return R.release();
    }
    if (na != 1) lap_invalid("sp_mul: 发生了错误！");
    std::unique_ptr<T[]> R(new T[static_cast<std::size_t>(nb)]());
    const T a = A[0];
    if (lap_nonzero(a))
        for (long c = 0; c < B.n; ++c)
            for (long k = B.p[c]; k < B.p[c + 1]; ++k) R[B.i[k] + c * B.m] = csc_detail::value_at(B, k) * a;
    return R.release();
}

// pinv[p[k]] = k; null for a null p.
inline long* lap_inverse_perm(const long* p, long n)
{
    if (!p) return nullptr;
    auto* pinv = new long[static_cast<std::size_t>(n)]();
    for (long k = 0; k < n; ++k) pinv[p[k]] = k;
    return pinv;
}

// Postorder of the tree rooted at j into post[k..]; head is consumed. Returns the next k.
inline long lap_tdfs(long j, long k, long* head, const long* next, long* post, long* stack)
{
    if (!head || !next || !post || !stack) lap_invalid("参数head、next、post、stack不能为空！");
    long top = 0;
    stack[0] = j;
    while (top >= 0) {
        const long v = stack[top];
        const long c = head[v];
        if (c == -1) {
            --top;
            post[k++] = v;
        } else {
            head[v] = next[c];
            stack[++top] = c;
        }
    }
    return k;
}

// post[k] = the k-th node of the postorder of the forest (roots have parent -1); null for null.
inline long* lap_postorder(const long* parent, long n)
{
    if (!parent) return nullptr;
    std::unique_ptr<long[]> post(new long[static_cast<std::size_t>(n)]());
    // head is set here; next and the stack are written before they are read.
    std::unique_ptr<long[]> w(new long[static_cast<std::size_t>(3 * n)]);
    long* head = w.get();
    long* next = head + n;
    long* stack = next + n;
    std::fill(head, head + n, -1);
    for (long j = n - 1; j >= 0; --j) {
        if (parent[j] == -1) continue;
        next[j] = head[parent[j]];
        head[parent[j]] = j;
    }
    long k = 0;
    for (long j = 0; j < n; ++j)
        if (parent[j] == -1) k = lap_tdfs(j, k, head, next, post.get(), stack);
    return post.release();
}

}  // namespace zelv::LAP
