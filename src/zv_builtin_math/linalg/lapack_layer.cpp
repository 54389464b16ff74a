/*
 * Wraps LAPACKE and CBLAS so that numeric code can be written once as a template over the element
 * type, with overloads and specializations choosing the routine for real or complex, single or
 * double. Matrices pass as raw pointers with a leading dimension, in column-major order except
 * where sytrf_rook is told otherwise. The LAPACK wrappers return info unchanged and leave its
 * meaning to the caller; trtrs_lapack returns nothing. Sizes are int, so a caller holding long
 * values converts them with to_int first. gesdd_batch keeps workspace between calls, and
 * nancheck_off_scope changes a setting shared by the whole process.
 */
#include "linalg/lapack_layer.hpp"

#include <algorithm>
#include <complex>
#include <limits>
#include <stdexcept>
#include <vector>

// LAPACKE's complex types are the standard ones here, so the typed wrappers pass them straight on.
#define lapack_complex_float std::complex<float>
// Both macros must stand before the include of lapacke.h, which defines its own complex types when
// it finds none.
#define lapack_complex_double std::complex<double>
#include <cblas.h>
#include <lapacke.h>

#include "message.hpp"

namespace zelv::internal::lapack {

namespace {

// The four overloads share one parameter list so that gesdd_batch can call them without knowing
// the type. The real routines have no real workspace, hence the unnamed pointer that is ignored.
int gesdd_work(char jobz, int m, int n, double* a, double* s, double* u, int ldu, double* vt, int ldvt, double* work,
               int lwork, double*, int* iwork) {
    // The leading dimension of a is its row count, so the columns must lie next to each other
    // without padding; LAPACK wants at least 1 even for an empty matrix.
    return LAPACKE_dgesdd_work(LAPACK_COL_MAJOR, jobz, m, n, a, m > 0 ? m : 1, s, u, ldu, vt, ldvt, work, lwork, iwork);
}
int gesdd_work(char jobz, int m, int n, float* a, float* s, float* u, int ldu, float* vt, int ldvt, float* work,
               int lwork, float*, int* iwork) {
    return LAPACKE_sgesdd_work(LAPACK_COL_MAJOR, jobz, m, n, a, m > 0 ? m : 1, s, u, ldu, vt, ldvt, work, lwork, iwork);
}
// The complex routine needs rwork as well, and the singular values in s stay real.
int gesdd_work(char jobz, int m, int n, cdouble* a, double* s, cdouble* u, int ldu, cdouble* vt, int ldvt,
               cdouble* work, int lwork, double* rwork, int* iwork) {
    return LAPACKE_zgesdd_work(LAPACK_COL_MAJOR, jobz, m, n, a, m > 0 ? m : 1, s, u, ldu, vt, ldvt, work, lwork, rwork,
                               iwork);
}
int gesdd_work(char jobz, int m, int n, cfloat* a, float* s, cfloat* u, int ldu, cfloat* vt, int ldvt, cfloat* work,
               int lwork, float* rwork, int* iwork) {
    return LAPACKE_cgesdd_work(LAPACK_COL_MAJOR, jobz, m, n, a, m > 0 ? m : 1, s, u, ldu, vt, ldvt, work, lwork, rwork,
                               iwork);
}

}  // namespace

// Sizes all workspace once for a fixed job and shape, so that many matrices of that shape can be
// decomposed without allocating again.
template <class T>
gesdd_batch<T>::gesdd_batch(char jobz, int m, int n, int ldu, int ldvt)
    : jobz_(jobz), m_(m), n_(n), ldu_(ldu), ldvt_(ldvt) {
    const long mn = std::min(m, n), mx = std::max(m, n);
    // LAPACK asks for 8 * min(m, n) integers; the lower bound of 1 keeps the pointer valid for an
    // empty matrix.
    iwork_.assign(static_cast<std::size_t>(8 * std::max(1L, mn)), 0);
    if constexpr (is_complex_v<T>) {
        // The size depends on the shape when vectors are wanted. For 4 x 3 the terms are 5*9 + 15
        // = 60 and 24 + 18 + 3 = 45, so 60 is taken; for 100 x 3 the second term is 600 + 18 + 3 =
        // 621 and wins.
        const long lr = jobz == 'N' ? 7 * mn : std::max(5 * mn * mn + 5 * mn, 2 * mx * mn + 2 * mn * mn + mn);
        rwork_.assign(static_cast<std::size_t>(std::max(1L, lr)), real_t<T>(0));
    }
    // Scalars stand in for the arrays, since a call with lwork = -1 only writes the best workspace
    // size into query and does not touch the matrices.
    T query(0), a(0), u(0), vt(0);
    real_t<T> s(0);
    gesdd_work(jobz_, m_, n_, &a, &s, &u, ldu_, &vt, ldvt_, &query, -1, rwork_.empty() ? nullptr : rwork_.data(),
               iwork_.data());
    // LAPACK returns the size as an element of type T, so its real part is taken; at least one
    // element is kept.
    work_.assign(static_cast<std::size_t>(std::max(1.0, static_cast<double>(std::real(query)))), T(0));
}

// Decomposes one matrix of the shape given at construction and returns info. a is overwritten. The
// buffers are shared by successive calls, so one object must not run in two threads at once. The
// _work routine makes no NaN check of its own.
template <class T> int gesdd_batch<T>::operator()(T* a, real_t<T>* s, T* u, T* vt) {
    return gesdd_work(jobz_, m_, n_, a, s, u, ldu_, vt, ldvt_, work_.data(), static_cast<int>(work_.size()),
                      rwork_.empty() ? nullptr : rwork_.data(), iwork_.data());
}

// The member bodies are visible only here, so each element type in use has to be instantiated
// here.
template class gesdd_batch<double>;
template class gesdd_batch<float>;
template class gesdd_batch<cdouble>;
template class gesdd_batch<cfloat>;

// The flag belongs to LAPACKE as a whole, not to a thread, so calls made elsewhere during the
// scope also run unchecked.
nancheck_off_scope::nancheck_off_scope() : previous_(LAPACKE_get_nancheck()) { LAPACKE_set_nancheck(0); }
// Restores the value that was found instead of switching the check on, so nested scopes end in the
// outer one's state.
nancheck_off_scope::~nancheck_off_scope() { LAPACKE_set_nancheck(previous_); }

// Narrows a size for LAPACK's int interface and throws rather than wraps: 3000000000 exceeds
// 2147483647 and would otherwise arrive as a wrong dimension.
int to_int(long n) {
    if (n < 0 || n > std::numeric_limits<int>::max())
        throw std::length_error(math_msg::tr("矩阵维度超出 LAPACK 所支持的范围。"));
    return static_cast<int>(n);
}

namespace {

// One BLAS call per element type; real scalars go by value, complex ones by address.
void gemm_call(CBLAS_TRANSPOSE tb, int m, int n, int k, const double* a, int lda, const double* b, int ldb, double* c,
               int ldc) {
    // With beta = 0 BLAS overwrites c without reading it, so c may be uninitialized. It must not
    // overlap a or b.
    cblas_dgemm(CblasColMajor, CblasNoTrans, tb, m, n, k, 1.0, a, lda, b, ldb, 0.0, c, ldc);
}
void gemm_call(CBLAS_TRANSPOSE tb, int m, int n, int k, const float* a, int lda, const float* b, int ldb, float* c,
               int ldc) {
    cblas_sgemm(CblasColMajor, CblasNoTrans, tb, m, n, k, 1.0f, a, lda, b, ldb, 0.0f, c, ldc);
}
void gemm_call(CBLAS_TRANSPOSE tb, int m, int n, int k, const cdouble* a, int lda, const cdouble* b, int ldb,
               cdouble* c, int ldc) {
    // CBLAS takes complex scalars through pointers, so the constants need names and addresses.
    const cdouble one(1, 0), zero(0, 0);
    cblas_zgemm(CblasColMajor, CblasNoTrans, tb, m, n, k, &one, a, lda, b, ldb, &zero, c, ldc);
}
void gemm_call(CBLAS_TRANSPOSE tb, int m, int n, int k, const cfloat* a, int lda, const cfloat* b, int ldb, cfloat* c,
               int ldc) {
    const cfloat one(1, 0), zero(0, 0);
    cblas_cgemm(CblasColMajor, CblasNoTrans, tb, m, n, k, &one, a, lda, b, ldb, &zero, c, ldc);
}

// m and n are the sizes of a as stored. Without transposition x has n entries and y has m; with it
// they trade places. Both vectors are contiguous, and y is overwritten without being read.
void gemv_call(CBLAS_TRANSPOSE ta, int m, int n, const double* a, int lda, const double* x, double* y) {
    cblas_dgemv(CblasColMajor, ta, m, n, 1.0, a, lda, x, 1, 0.0, y, 1);
}
void gemv_call(CBLAS_TRANSPOSE ta, int m, int n, const float* a, int lda, const float* x, float* y) {
    cblas_sgemv(CblasColMajor, ta, m, n, 1.0f, a, lda, x, 1, 0.0f, y, 1);
}
void gemv_call(CBLAS_TRANSPOSE ta, int m, int n, const cdouble* a, int lda, const cdouble* x, cdouble* y) {
    const cdouble one(1, 0), zero(0, 0);
    cblas_zgemv(CblasColMajor, ta, m, n, &one, a, lda, x, 1, &zero, y, 1);
}
void gemv_call(CBLAS_TRANSPOSE ta, int m, int n, const cfloat* a, int lda, const cfloat* x, cfloat* y) {
    const cfloat one(1, 0), zero(0, 0);
    cblas_cgemv(CblasColMajor, ta, m, n, &one, a, lda, x, 1, &zero, y, 1);
}

}  // namespace

// c := a * b, with a of m x k, b of k x n and c of m x n.
template <class T> void gemm(int m, int n, int k, const T* a, int lda, const T* b, int ldb, T* c, int ldc) {
    gemm_call(CblasNoTrans, m, n, k, a, lda, b, ldb, c, ldc);
}
// c := a * b^H, where b is stored as n x k. A 2 x 3 a and a 4 x 3 b give a 2 x 4 c, and ldb must
// be at least 4, the row count of b as stored. For real T the conjugation falls away.
template <class T> void gemm_bh(int m, int n, int k, const T* a, int lda, const T* b, int ldb, T* c, int ldc) {
    gemm_call(is_complex_v<T> ? CblasConjTrans : CblasTrans, m, n, k, a, lda, b, ldb, c, ldc);
}
// y := a * x for an m x n matrix; x has n entries and y has m.
template <class T> void gemv(int m, int n, const T* a, int lda, const T* x, T* y) {
    gemv_call(CblasNoTrans, m, n, a, lda, x, y);
}
// y := a^T * x without conjugation, also for complex T, unlike the b^H of gemm_bh. x has m entries
// and y has n.
template <class T> void gemv_t(int m, int n, const T* a, int lda, const T* x, T* y) {
    gemv_call(CblasTrans, m, n, a, lda, x, y);
}

// Instantiates the four product templates for one type, because their bodies are not visible to
// other translation units.
#define ZV_BLAS_PRODUCTS(T)                                                                                    \
    template void gemm<T>(int, int, int, const T*, int, const T*, int, T*, int);                             \
    template void gemm_bh<T>(int, int, int, const T*, int, const T*, int, T*, int);                          \
    template void gemv<T>(int, int, const T*, int, const T*, T*);                                            \
    template void gemv_t<T>(int, int, const T*, int, const T*, T*);
ZV_BLAS_PRODUCTS(double)
ZV_BLAS_PRODUCTS(float)
ZV_BLAS_PRODUCTS(cdouble)
ZV_BLAS_PRODUCTS(cfloat)
#undef ZV_BLAS_PRODUCTS

template <> double dot<double>(int n, const double* x, const double* y) { return cblas_ddot(n, x, 1, y, 1); }
template <> float dot<float>(int n, const float* x, const float* y) { return cblas_sdot(n, x, 1, y, 1); }
// The unconjugated sum of x[i] * y[i]. For x = y = [i] it gives -1, so it is no squared length for
// complex vectors; dotc is.
template <> cdouble dot<cdouble>(int n, const cdouble* x, const cdouble* y) {
    cdouble r;
    // The complex CBLAS dot products store their result through the last argument instead of
    // returning it.
    cblas_zdotu_sub(n, x, 1, y, 1, &r);
    return r;
}
template <> cfloat dot<cfloat>(int n, const cfloat* x, const cfloat* y) {
    cfloat r;
    cblas_cdotu_sub(n, x, 1, y, 1, &r);
    return r;
}
// Real numbers have no conjugate, so for real types dotc runs the same routine as dot; generic
// code can call dotc for both.
template <> double dotc<double>(int n, const double* x, const double* y) { return cblas_ddot(n, x, 1, y, 1); }
template <> float dotc<float>(int n, const float* x, const float* y) { return cblas_sdot(n, x, 1, y, 1); }
// Conjugates the first vector: for x = y = [i] the result is 1. Swapping x and y gives the
// conjugate result, so the argument order matters.
template <> cdouble dotc<cdouble>(int n, const cdouble* x, const cdouble* y) {
    cdouble r;
    cblas_zdotc_sub(n, x, 1, y, 1, &r);
    return r;
}
template <> cfloat dotc<cfloat>(int n, const cfloat* x, const cfloat* y) {
    cfloat r;
    cblas_cdotc_sub(n, x, 1, y, 1, &r);
    return r;
}

// Defines the specializations for type T by pasting the LAPACK prefix P into the routine name. The
// plain routines test their input for NaN unless a nancheck_off_scope is active; getrf_work skips
// that test. Pivot indices are 1-based. gels always solves with a untransposed, and b must have
// room for max(m, n) rows, since it holds the right sides on entry and the solution on return.
// geqp3 also reads jpvt: a non-zero entry moves that column to the front, so jpvt must be zeroed
// for free pivoting.
#define ZV_LAPACK_FAMILY(T, P)                                                                                     \
    template <> int getrf<T>(int m, int n, T* a, int lda, int* ipiv) {                                           \
        return LAPACKE_##P##getrf(LAPACK_COL_MAJOR, m, n, a, lda, ipiv);                                         \
    }                                                                                                            \
    template <> int getrf_work<T>(int m, int n, T* a, int lda, int* ipiv) {                                      \
        return LAPACKE_##P##getrf_work(LAPACK_COL_MAJOR, m, n, a, lda, ipiv);                                    \
    }                                                                                                            \
    template <> int getri<T>(int n, T* a, int lda, const int* ipiv) {                                            \
        return LAPACKE_##P##getri(LAPACK_COL_MAJOR, n, a, lda, ipiv);                                            \
    }                                                                                                            \
    template <> int gesv<T>(int n, int nrhs, T* a, int lda, int* ipiv, T* b, int ldb) {                          \
        return LAPACKE_##P##gesv(LAPACK_COL_MAJOR, n, nrhs, a, lda, ipiv, b, ldb);                               \
    }                                                                                                            \
    template <> int gels<T>(int m, int n, int nrhs, T* a, int lda, T* b, int ldb) {                              \
        return LAPACKE_##P##gels(LAPACK_COL_MAJOR, 'N', m, n, nrhs, a, lda, b, ldb);                             \
    }                                                                                                            \
    template <> int geqp3<T>(int m, int n, T* a, int lda, int* jpvt, T* tau) {                                   \
        return LAPACKE_##P##geqp3(LAPACK_COL_MAJOR, m, n, a, lda, jpvt, tau);                                    \
    }                                                                                                            \
    template <>                                                                                                  \
    int trtrs<T>(char uplo, char trans, char diag, int n, int nrhs, const T* a, int lda, T* b, int ldb) {        \
        return LAPACKE_##P##trtrs(LAPACK_COL_MAJOR, uplo, trans, diag, n, nrhs, a, lda, b, ldb);                 \
    }
// Type and prefix letter must match: d and s are the real types, z and c the complex ones.
ZV_LAPACK_FAMILY(double, d)
ZV_LAPACK_FAMILY(float, s)
ZV_LAPACK_FAMILY(cdouble, z)
ZV_LAPACK_FAMILY(cfloat, c)
#undef ZV_LAPACK_FAMILY

#define ZV_LAPACK_CHOL(T, P)                                                                                       \
    template <> int potrf<T>(char uplo, int n, T* a, int lda) {                                                  \
        return LAPACKE_##P##potrf(LAPACK_COL_MAJOR, uplo, n, a, lda);                                            \
    }                                                                                                            \
    template <> int potrf_work<T>(char uplo, int n, T* a, int lda) {                                             \
        return LAPACKE_##P##potrf_work(LAPACK_COL_MAJOR, uplo, n, a, lda);                                       \
    }
ZV_LAPACK_CHOL(double, d)
ZV_LAPACK_CHOL(float, s)
ZV_LAPACK_CHOL(cdouble, z)
ZV_LAPACK_CHOL(cfloat, c)
#undef ZV_LAPACK_CHOL

template <> void herk_ln<double>(int n, int k, double alpha, const double* a, int lda, double beta, double* c, int ldc) {
    // c := alpha * a * a^T + beta * c, with a of n x k. Only the lower triangle of c is read and
    // written; whatever stands above the diagonal stays and must not be taken for part of the
    // result.
    cblas_dsyrk(CblasColMajor, CblasLower, CblasNoTrans, n, k, alpha, a, lda, beta, c, ldc);
}
template <> void herk_ln<float>(int n, int k, float alpha, const float* a, int lda, float beta, float* c, int ldc) {
    cblas_ssyrk(CblasColMajor, CblasLower, CblasNoTrans, n, k, alpha, a, lda, beta, c, ldc);
}
template <> void herk_ln<cdouble>(int n, int k, double alpha, const cdouble* a, int lda, double beta, cdouble* c, int ldc) {
    // The Hermitian form a * a^H takes alpha and beta as real numbers, by value, and leaves the
    // diagonal of c real.
    cblas_zherk(CblasColMajor, CblasLower, CblasNoTrans, n, k, alpha, a, lda, beta, c, ldc);
}
template <> void herk_ln<cfloat>(int n, int k, float alpha, const cfloat* a, int lda, float beta, cfloat* c, int ldc) {
    cblas_cherk(CblasColMajor, CblasLower, CblasNoTrans, n, k, alpha, a, lda, beta, c, ldc);
}

// c := alpha * a * b^H + beta * c, with b stored as n x k. Unlike gemm, this one adds to c when
// beta is not zero, so c must then hold valid data.
template <> void gemm_nh<double>(int m, int n, int k, double alpha, const double* a, int lda, const double* b, int ldb,
                                 double beta, double* c, int ldc) {
    cblas_dgemm(CblasColMajor, CblasNoTrans, CblasTrans, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);
}
template <> void gemm_nh<float>(int m, int n, int k, float alpha, const float* a, int lda, const float* b, int ldb,
                                float beta, float* c, int ldc) {
    cblas_sgemm(CblasColMajor, CblasNoTrans, CblasTrans, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);
}
// For complex types b is conjugated as well as transposed; gemm_nt_minus is the variant that does
// not conjugate.
template <> void gemm_nh<cdouble>(int m, int n, int k, cdouble alpha, const cdouble* a, int lda, const cdouble* b,
                                  int ldb, cdouble beta, cdouble* c, int ldc) {
    cblas_zgemm(CblasColMajor, CblasNoTrans, CblasConjTrans, m, n, k, &alpha, a, lda, b, ldb, &beta, c, ldc);
}
template <> void gemm_nh<cfloat>(int m, int n, int k, cfloat alpha, const cfloat* a, int lda, const cfloat* b, int ldb,
                                 cfloat beta, cfloat* c, int ldc) {
    cblas_cgemm(CblasColMajor, CblasNoTrans, CblasConjTrans, m, n, k, &alpha, a, lda, b, ldb, &beta, c, ldc);
}

// Solves X * L^H = B for X and writes it over b, which is m x n; L is n x n. Only the lower
// triangle of l is read, its diagonal included, so that must hold no zero. With l = [2] and b =
// [6] the result is [3].
template <> void trsm_rlhn<double>(int m, int n, const double* l, int ldl, double* b, int ldb) {
    cblas_dtrsm(CblasColMajor, CblasRight, CblasLower, CblasTrans, CblasNonUnit, m, n, 1.0, l, ldl, b, ldb);
}
template <> void trsm_rlhn<float>(int m, int n, const float* l, int ldl, float* b, int ldb) {
    cblas_strsm(CblasColMajor, CblasRight, CblasLower, CblasTrans, CblasNonUnit, m, n, 1.0f, l, ldl, b, ldb);
}
// The conjugate transpose is needed to match the a * a^H of herk_ln; a plain transpose would solve
// another system.
template <> void trsm_rlhn<cdouble>(int m, int n, const cdouble* l, int ldl, cdouble* b, int ldb) {
    const cdouble one(1);
    cblas_ztrsm(CblasColMajor, CblasRight, CblasLower, CblasConjTrans, CblasNonUnit, m, n, &one, l, ldl, b, ldb);
}
template <> void trsm_rlhn<cfloat>(int m, int n, const cfloat* l, int ldl, cfloat* b, int ldb) {
    const cfloat one(1);
    cblas_ctrsm(CblasColMajor, CblasRight, CblasLower, CblasConjTrans, CblasNonUnit, m, n, &one, l, ldl, b, ldb);
}

// a := a - x * y^T, the rank-one step of an elimination. With x = [1; 2] and y = [3; 4], [3 4; 6
// 8] is subtracted. x has m entries, y has n.
template <> void geru_minus<double>(int m, int n, const double* x, const double* y, double* a, int lda) {
    cblas_dger(CblasColMajor, m, n, -1.0, x, 1, y, 1, a, lda);
}
template <> void geru_minus<float>(int m, int n, const float* x, const float* y, float* a, int lda) {
    cblas_sger(CblasColMajor, m, n, -1.0f, x, 1, y, 1, a, lda);
}
// geru leaves y unconjugated, which keeps this in step with trsm_rltu and gemm_nt_minus, the other
// two plain-transpose kernels.
template <> void geru_minus<cdouble>(int m, int n, const cdouble* x, const cdouble* y, cdouble* a, int lda) {
    const cdouble minus(-1);
    cblas_zgeru(CblasColMajor, m, n, &minus, x, 1, y, 1, a, lda);
}
template <> void geru_minus<cfloat>(int m, int n, const cfloat* x, const cfloat* y, cfloat* a, int lda) {
    const cfloat minus(-1);
    cblas_cgeru(CblasColMajor, m, n, &minus, x, 1, y, 1, a, lda);
}
// Solves X * L^T = B in place with a unit diagonal: the stored diagonal of l is not read and may
// hold other data. For L = [1 0; 2 1] and B = [3 10], x1 = 3 and x2 = 10 - 2 * 3 = 4.
template <> void trsm_rltu<double>(int m, int n, const double* l, int ldl, double* b, int ldb) {
    cblas_dtrsm(CblasColMajor, CblasRight, CblasLower, CblasTrans, CblasUnit, m, n, 1.0, l, ldl, b, ldb);
}
template <> void trsm_rltu<float>(int m, int n, const float* l, int ldl, float* b, int ldb) {
    cblas_strsm(CblasColMajor, CblasRight, CblasLower, CblasTrans, CblasUnit, m, n, 1.0f, l, ldl, b, ldb);
}
// Transposes without conjugating, also for complex types, in contrast to trsm_rlhn.
template <> void trsm_rltu<cdouble>(int m, int n, const cdouble* l, int ldl, cdouble* b, int ldb) {
    const cdouble one(1);
    cblas_ztrsm(CblasColMajor, CblasRight, CblasLower, CblasTrans, CblasUnit, m, n, &one, l, ldl, b, ldb);
}
template <> void trsm_rltu<cfloat>(int m, int n, const cfloat* l, int ldl, cfloat* b, int ldb) {
    const cfloat one(1);
    cblas_ctrsm(CblasColMajor, CblasRight, CblasLower, CblasTrans, CblasUnit, m, n, &one, l, ldl, b, ldb);
}
// c := c - a * b^T with b stored as n x k. The factor 1 on c makes this an update, so c must be
// filled beforehand.
template <>
void gemm_nt_minus<double>(int m, int n, int k, const double* a, int lda, const double* b, int ldb, double* c,
                           int ldc) {
    cblas_dgemm(CblasColMajor, CblasNoTrans, CblasTrans, m, n, k, -1.0, a, lda, b, ldb, 1.0, c, ldc);
}
template <>
void gemm_nt_minus<float>(int m, int n, int k, const float* a, int lda, const float* b, int ldb, float* c, int ldc) {
    cblas_sgemm(CblasColMajor, CblasNoTrans, CblasTrans, m, n, k, -1.0f, a, lda, b, ldb, 1.0f, c, ldc);
}
// The complex version also uses the plain transpose; exchanging it for gemm_nh would conjugate b
// and change the result.
template <>
void gemm_nt_minus<cdouble>(int m, int n, int k, const cdouble* a, int lda, const cdouble* b, int ldb, cdouble* c,
                            int ldc) {
    const cdouble minus(-1), one(1);
    cblas_zgemm(CblasColMajor, CblasNoTrans, CblasTrans, m, n, k, &minus, a, lda, b, ldb, &one, c, ldc);
}
template <>
void gemm_nt_minus<cfloat>(int m, int n, int k, const cfloat* a, int lda, const cfloat* b, int ldb, cfloat* c,
                           int ldc) {
    const cfloat minus(-1), one(1);
    cblas_cgemm(CblasColMajor, CblasNoTrans, CblasTrans, m, n, k, &minus, a, lda, b, ldb, &one, c, ldc);
}

namespace {
// Every letter but 'N' means transposed, and for complex types that is always the conjugate
// transpose: 'T' with complex = true gives CblasConjTrans, 'C' with false gives CblasTrans. A
// plain complex transpose cannot be requested through it.
CBLAS_TRANSPOSE blas_trans(char trans, bool complex) {
    return trans == 'N' ? CblasNoTrans : complex ? CblasConjTrans : CblasTrans;
}
// Hands out the address of its argument, so it may be used only on a variable that outlives the
// BLAS call, as the named locals and parameters in ZV_BLAS_SOLVE do.
template <class T> const T* scalar_arg(const T& v) { return &v; }
}  // namespace

// ARG adapts the scalars to CBLAS, by value for real types and by address for complex ones. The
// two solvers work in place on the lower triangle and read its diagonal. Sizes differ between the
// products: gemv_op takes those of a as stored, gemm_op those of the transposed a. For a 5 x 3
// matrix a with trans 'T', gemv_op wants m = 5 and n = 3, but gemm_op wants m = 3 and k = 5.
#define ZV_BLAS_SOLVE(T, P, CPLX, ARG)                                                                             \
    template <> void trsv_lower<T>(char trans, int n, const T* l, int ldl, T* x) {                               \
        cblas_##P##trsv(CblasColMajor, CblasLower, blas_trans(trans, CPLX), CblasNonUnit, n, l, ldl, x, 1);        \
    }                                                                                                            \
    template <> void trsm_lower<T>(char trans, int m, int nrhs, const T* l, int ldl, T* b, int ldb) {            \
        const T one(1);                                                                                          \
        cblas_##P##trsm(CblasColMajor, CblasLeft, CblasLower, blas_trans(trans, CPLX), CblasNonUnit, m, nrhs,      \
                        ARG(one), l, ldl, b, ldb);                                                               \
    }                                                                                                            \
    template <> void gemv_op<T>(char trans, int m, int n, T alpha, const T* a, int lda, const T* x, T beta, T* y) { \
        cblas_##P##gemv(CblasColMajor, blas_trans(trans, CPLX), m, n, ARG(alpha), a, lda, x, 1, ARG(beta), y, 1); \
    }                                                                                                            \
    template <>                                                                                                  \
    void gemm_op<T>(char trans, int m, int n, int k, T alpha, const T* a, int lda, const T* b, int ldb, T beta,  \
                    T* c, int ldc) {                                                                             \
        cblas_##P##gemm(CblasColMajor, blas_trans(trans, CPLX), CblasNoTrans, m, n, k, ARG(alpha), a, lda, b,     \
                        ldb, ARG(beta), c, ldc);                                                                 \
    }
// Must stay defined until the last ZV_BLAS_SOLVE line, because ARG is expanded there and not in
// the macro's definition.
#define ZV_BY_VALUE(v) (v)
// The flag must agree with the type: false for a complex type would turn 'C' into a plain
// transpose and give wrong solutions without an error.
ZV_BLAS_SOLVE(double, d, false, ZV_BY_VALUE)
ZV_BLAS_SOLVE(float, s, false, ZV_BY_VALUE)
ZV_BLAS_SOLVE(cdouble, z, true, scalar_arg)
ZV_BLAS_SOLVE(cfloat, c, true, scalar_arg)
#undef ZV_BY_VALUE
#undef ZV_BLAS_SOLVE

template <> int sytrf_rook<double>(bool row_major, int n, double* a, int lda, int* ipiv) {
    // Factors a symmetric indefinite matrix from its lower triangle, so entries above the diagonal
    // are not used. row_major says how a is stored and thus which half of the memory counts as
    // lower. Negative entries in ipiv mark 2 x 2 diagonal blocks, so they cannot be read as plain
    // row numbers. A positive info means an exactly zero diagonal block, which makes a solve
    // impossible.
    return LAPACKE_dsytrf_rook(row_major ? LAPACK_ROW_MAJOR : LAPACK_COL_MAJOR, 'L', n, a, lda, ipiv);
}
template <> int sytrf_rook<float>(bool row_major, int n, float* a, int lda, int* ipiv) {
    return LAPACKE_ssytrf_rook(row_major ? LAPACK_ROW_MAJOR : LAPACK_COL_MAJOR, 'L', n, a, lda, ipiv);
}
template <> int sytrf_rook<cdouble>(bool row_major, int n, cdouble* a, int lda, int* ipiv) {
    // For complex types this is the Hermitian factorization, not the complex symmetric one the
    // name suggests: the upper half is taken as the conjugate of the lower.
    return LAPACKE_zhetrf_rook(row_major ? LAPACK_ROW_MAJOR : LAPACK_COL_MAJOR, 'L', n,
                               a, lda, ipiv);
}
template <> int sytrf_rook<cfloat>(bool row_major, int n, cfloat* a, int lda, int* ipiv) {
    return LAPACKE_chetrf_rook(row_major ? LAPACK_ROW_MAJOR : LAPACK_COL_MAJOR, 'L', n,
                               a, lda, ipiv);
}

// geqrf, geqr2_work, larft and larfb_left belong together: 'F' and 'C' say that reflectors are
// applied forward and stored by columns, which is how the QR routines leave them. gecon works in
// the 1-norm, so anorm must be the 1-norm of the matrix before its factorization. tgevc runs with
// 'B': vl and vr must hold the Schur vectors on entry and are replaced by eigenvectors, with n
// columns of room. gesvd leaves its unconverged superdiagonal in superb, which needs min(m, n) - 1
// entries.
#define ZV_LAPACK_DECOMP(T, P, ORG)                                                                                \
    template <> int geqrf<T>(int m, int n, T* a, int lda, T* tau) {                                              \
        return LAPACKE_##P##geqrf(LAPACK_COL_MAJOR, m, n, a, lda, tau);                                          \
    }                                                                                                            \
    template <> int geqr2_work<T>(int m, int n, T* a, int lda, T* tau, T* work) {                                \
        return LAPACKE_##P##geqr2_work(LAPACK_COL_MAJOR, m, n, a, lda, tau, work);                               \
    }                                                                                                            \
    template <> int larft<T>(int n, int k, const T* v, int ldv, const T* tau, T* t, int ldt) {                   \
        return LAPACKE_##P##larft_work(LAPACK_COL_MAJOR, 'F', 'C', n, k, v, ldv, tau, t, ldt);                   \
    }                                                                                                            \
    template <>                                                                                                  \
    int larfb_left<T>(char trans, int m, int n, int k, const T* v, int ldv, const T* t, int ldt, T* c, int ldc,  \
                      T* work, int ldwork) {                                                                     \
        return LAPACKE_##P##larfb_work(LAPACK_COL_MAJOR, 'L', trans, 'F', 'C', m, n, k, v, ldv, t, ldt, c, ldc,  \
                                       work, ldwork);                                                            \
    }                                                                                                            \
    template <> int orgqr<T>(int m, int n, int k, T* a, int lda, const T* tau) {                                 \
        return LAPACKE_##P##ORG(LAPACK_COL_MAJOR, m, n, k, a, lda, tau);                                         \
    }                                                                                                            \
    template <> int gecon<T>(int n, const T* a, int lda, real_t<T> anorm, real_t<T>* rcond) {                    \
        return LAPACKE_##P##gecon(LAPACK_COL_MAJOR, '1', n, a, lda, anorm, rcond);                               \
    }                                                                                                            \
    template <> int gebal<T>(char job, int n, T* a, int lda, int* ilo, int* ihi, real_t<T>* scale) {             \
        return LAPACKE_##P##gebal(LAPACK_COL_MAJOR, job, n, a, lda, ilo, ihi, scale);                            \
    }                                                                                                            \
    template <>                                                                                                  \
    int gesvd<T>(char jobu, char jobvt, int m, int n, T* a, int lda, real_t<T>* s, T* u, int ldu, T* vt,         \
                 int ldvt, real_t<T>* superb) {                                                                  \
        return LAPACKE_##P##gesvd(LAPACK_COL_MAJOR, jobu, jobvt, m, n, a, lda, s, u, ldu, vt, ldvt, superb);     \
    }                                                                                                            \
    template <>                                                                                                  \
    int gesdd<T>(char jobz, int m, int n, T* a, int lda, real_t<T>* s, T* u, int ldu, T* vt, int ldvt) {         \
        return LAPACKE_##P##gesdd(LAPACK_COL_MAJOR, jobz, m, n, a, lda, s, u, ldu, vt, ldvt);                    \
    }                                                                                                            \
    template <>                                                                                                  \
    int tgevc<T>(char side, int n, const T* s, int lds, const T* p, int ldp, T* vl, int ldvl, T* vr, int ldvr) { \
        int m = 0;                                                                                               \
        return LAPACKE_##P##tgevc(LAPACK_COL_MAJOR, side, 'B', nullptr, n, s, lds, p, ldp, vl, ldvl, vr, ldvr,   \
                                  n, &m);                                                                        \
    }
// ORG is a separate parameter because the complex routine has another name, ungqr, that the prefix
// alone cannot produce.
ZV_LAPACK_DECOMP(double, d, orgqr)
ZV_LAPACK_DECOMP(float, s, orgqr)
ZV_LAPACK_DECOMP(cdouble, z, ungqr)
ZV_LAPACK_DECOMP(cfloat, c, ungqr)
#undef ZV_LAPACK_DECOMP

#define ZV_LAPACK_COMPLEX_PAIR(T, P)                                                                               \
    template <>                                                                                                  \
    int ggev<T>(char jobvl, char jobvr, int n, T* a, int lda, T* b, int ldb, T* alpha, T* beta, T* vl, int ldvl, \
                T* vr, int ldvr) {                                                                               \
        return LAPACKE_##P##ggev(LAPACK_COL_MAJOR, jobvl, jobvr, n, a, lda, b, ldb, alpha, beta, vl, ldvl, vr,   \
                                 ldvr);                                                                          \
    }                                                                                                            \
    template <>                                                                                                  \
    int gges<T>(char jobvsl, char jobvsr, int n, T* a, int lda, T* b, int ldb, T* alpha, T* beta, T* vsl,        \
                int ldvsl, T* vsr, int ldvsr) {                                                                  \
        int sdim = 0;                                                                                            \
        return LAPACKE_##P##gges(LAPACK_COL_MAJOR, jobvsl, jobvsr, 'N', nullptr, n, a, lda, b, ldb, &sdim,       \
                                 alpha, beta, vsl, ldvsl, vsr, ldvsr);                                           \
    }                                                                                                            \
    template <>                                                                                                  \
    int tgsen<T>(const int* select, int n, T* a, int lda, T* b, int ldb, T* alpha, T* beta, T* q, int ldq, T* z, \
                 int ldz) {                                                                                      \
        int m = 0, iwork = 0;                                                                                    \
        T work(0);                                                                                               \
        return LAPACKE_##P##tgsen_work(LAPACK_COL_MAJOR, 0, 1, 1, select, n, a, lda, b, ldb, alpha, beta, q,     \
                                       ldq, z, ldz, &m, nullptr, nullptr, nullptr, &work, 1, &iwork, 1);         \
    }
ZV_LAPACK_COMPLEX_PAIR(cdouble, z)
ZV_LAPACK_COMPLEX_PAIR(cfloat, c)
#undef ZV_LAPACK_COMPLEX_PAIR

#define ZV_LAPACK_REAL_PAIR(T, P)                                                                                  \
    int ggev(char jobvl, char jobvr, int n, T* a, int lda, T* b, int ldb, T* alphar, T* alphai, T* beta, T* vl,  \
             int ldvl, T* vr, int ldvr) {                                                                        \
        return LAPACKE_##P##ggev(LAPACK_COL_MAJOR, jobvl, jobvr, n, a, lda, b, ldb, alphar, alphai, beta, vl,    \
                                 ldvl, vr, ldvr);                                                                \
    }                                                                                                            \
    int gges(char jobvsl, char jobvsr, int n, T* a, int lda, T* b, int ldb, T* alphar, T* alphai, T* beta,       \
             T* vsl, int ldvsl, T* vsr, int ldvsr) {                                                             \
        int sdim = 0;                                                                                            \
        return LAPACKE_##P##gges(LAPACK_COL_MAJOR, jobvsl, jobvsr, 'N', nullptr, n, a, lda, b, ldb, &sdim,       \
                                 alphar, alphai, beta, vsl, ldvsl, vsr, ldvsr);                                  \
    }                                                                                                            \
    int tgsen(const int* select, int n, T* a, int lda, T* b, int ldb, T* alphar, T* alphai, T* beta, T* q,       \
              int ldq, T* z, int ldz) {                                                                          \
        int m = 0;                                                                                               \
        std::vector<T> work(static_cast<std::size_t>(4 * n + 16), T(0));                                         \
        std::vector<int> iwork(static_cast<std::size_t>(n > 0 ? n : 1), 0);                                      \
        return LAPACKE_##P##tgsen_work(LAPACK_COL_MAJOR, 0, 1, 1, select, n, a, lda, b, ldb, alphar, alphai,     \
                                       beta, q, ldq, z, ldz, &m, nullptr, nullptr, nullptr, work.data(),         \
                                       4 * n + 16, iwork.data(), n > 0 ? n : 1);                                 \
    }                                                                                                            \
    int hgeqz2(T* h, T* t, int ld, T* alphar, T* alphai, T* beta) {                                              \
        T work[4] = {0, 0, 0, 0};                                                                                \
        return LAPACKE_##P##hgeqz_work(LAPACK_COL_MAJOR, 'E', 'N', 'N', 2, 1, 2, h, ld, t, ld, alphar, alphai,   \
                                       beta, nullptr, ld, nullptr, ld, work, 4);                                 \
    }
ZV_LAPACK_REAL_PAIR(double, d)
ZV_LAPACK_REAL_PAIR(float, s)
#undef ZV_LAPACK_REAL_PAIR

template <>
int ormqr<double>(char trans, int m, int n, int k, const double* a, int lda, const double* tau, double* c, int ldc) {
    // Applies Q or its transpose from the left to the m x n matrix c, in place. Q is never formed:
    // a and tau are the k reflectors as geqrf leaves them, each of length m.
    return LAPACKE_dormqr(LAPACK_COL_MAJOR, 'L', trans, m, n, k, a, lda, tau, c, ldc);
}
template <>
int ormqr<float>(char trans, int m, int n, int k, const float* a, int lda, const float* tau, float* c, int ldc) {
    return LAPACKE_sormqr(LAPACK_COL_MAJOR, 'L', trans, m, n, k, a, lda, tau, c, ldc);
}
// The complex routine accepts only 'N' and 'C' for trans, while the real ones take 'N' and 'T'.
// Generic code has to choose the letter by type, or LAPACK refuses the call with a negative info.
template <>
int ormqr<cdouble>(char trans, int m, int n, int k, const cdouble* a, int lda, const cdouble* tau, cdouble* c,
                   int ldc) {
    return LAPACKE_zunmqr(LAPACK_COL_MAJOR, 'L', trans, m, n, k, a, lda, tau, c, ldc);
}
template <>
int ormqr<cfloat>(char trans, int m, int n, int k, const cfloat* a, int lda, const cfloat* tau, cfloat* c, int ldc) {
    return LAPACKE_cunmqr(LAPACK_COL_MAJOR, 'L', trans, m, n, k, a, lda, tau, c, ldc);
}

// Reads only the upper triangle, so an unsymmetric a would be treated as if its lower half
// mirrored the upper one. Eigenvalues arrive in w in ascending order. With jobz 'V' a becomes the
// eigenvectors; with 'N' its contents are destroyed.
int syevd(char jobz, int n, double* a, int lda, double* w) { return LAPACKE_dsyevd(LAPACK_COL_MAJOR, jobz, 'U', n, a, lda, w); }
int syevd(char jobz, int n, float* a, int lda, float* w) { return LAPACKE_ssyevd(LAPACK_COL_MAJOR, jobz, 'U', n, a, lda, w); }
// The Hermitian counterpart of syevd: the matrix is complex, but the eigenvalues in w are real.
int heevd(char jobz, int n, cdouble* a, int lda, double* w) {
    return LAPACKE_zheevd(LAPACK_COL_MAJOR, jobz, 'U', n, a, lda, w);
}
int heevd(char jobz, int n, cfloat* a, int lda, float* w) { return LAPACKE_cheevd(LAPACK_COL_MAJOR, jobz, 'U', n, a, lda, w); }

// Returns eigenvalues split in two arrays, with conjugate pairs side by side and the positive
// imaginary part first: 1 + 2i and 1 - 2i appear as wr = {1, 1} and wi = {2, -2}. a is
// overwritten. Side arrays whose job letter is 'N' are not filled, but their leading dimension
// must still be at least 1.
int geev(char jobvl, char jobvr, int n, double* a, int lda, double* wr, double* wi, double* vl, int ldvl, double* vr,
         int ldvr) {
    return LAPACKE_dgeev(LAPACK_COL_MAJOR, jobvl, jobvr, n, a, lda, wr, wi, vl, ldvl, vr, ldvr);
}
int geev(char jobvl, char jobvr, int n, float* a, int lda, float* wr, float* wi, float* vl, int ldvl, float* vr,
         int ldvr) {
    return LAPACKE_sgeev(LAPACK_COL_MAJOR, jobvl, jobvr, n, a, lda, wr, wi, vl, ldvl, vr, ldvr);
}
// Complex input needs only one eigenvalue array and gives one full complex vector per column, so
// the parameter list is shorter and the pair layout of the real overloads does not apply.
int geev(char jobvl, char jobvr, int n, cdouble* a, int lda, cdouble* w, cdouble* vl, int ldvl, cdouble* vr, int ldvr) {
    return LAPACKE_zgeev(LAPACK_COL_MAJOR, jobvl, jobvr, n, a, lda, w, vl, ldvl, vr, ldvr);
}
int geev(char jobvl, char jobvr, int n, cfloat* a, int lda, cfloat* w, cfloat* vl, int ldvl, cfloat* vr, int ldvr) {
    return LAPACKE_cgeev(LAPACK_COL_MAJOR, jobvl, jobvr, n, a, lda, w, vl, ldvl, vr, ldvr);
}

}  // namespace zelv::internal::lapack

namespace zelv {

// Solves op(a) * X = B for a triangular a and overwrites b with X. It is the entry point in the
// outer namespace and takes long sizes. Callers must supply a diagonal without zeros, because the
// routine's info is not handed on. With diag 'U' the diagonal is taken as ones and not read.
template <class T>
void trtrs_lapack(char uplo, char trans, char diag, long n, long nrhs, const T* a, long lda, T* b, long ldb) {
    using internal::lapack::to_int;
    // All sizes go through to_int before the solver starts, so one that is too large throws while
    // b is still unchanged.
    internal::lapack::trtrs<T>(uplo, trans, diag, to_int(n), to_int(nrhs), a, to_int(lda), b, to_int(ldb));
}

// Other translation units link against these four instances; a further element type would also
// need its own trtrs specialization from ZV_LAPACK_FAMILY.
template void trtrs_lapack<double>(char, char, char, long, long, const double*, long, double*, long);
template void trtrs_lapack<float>(char, char, char, long, long, const float*, long, float*, long);
template void trtrs_lapack<std::complex<double>>(char, char, char, long, long, const std::complex<double>*, long,
                                                 std::complex<double>*, long);
template void trtrs_lapack<std::complex<float>>(char, char, char, long, long, const std::complex<float>*, long,
                                                std::complex<float>*, long);

}  // namespace zelv
