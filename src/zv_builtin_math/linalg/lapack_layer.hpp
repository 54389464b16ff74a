#pragma once
// Typed entry points to CBLAS and LAPACKE (column-major, 32-bit sizes), one overload set per
// routine family so that kernels are written once as templates over the element type.
#include <complex>
#include <type_traits>
#include <vector>
#include <zelvara/zv_core/element_dispatch.hpp>

namespace zelv::internal::lapack {

using cdouble = std::complex<double>;
using cfloat = std::complex<float>;

// The real type of an element type: the precision of norms, singular values and scale factors.
using zelv::real_of;
using zelv::real_t;
template <class T> constexpr bool is_complex_v = !std::is_same_v<T, real_t<T>>;

// LAPACKE's NaN scan of the input matrices off for the lifetime of the object, then back to what
// it was: solves and inverses then carry NaN through the computation instead of refusing the
// whole call. The setting is process-wide; builtins run on the interpreter thread only.
class nancheck_off_scope {
public:
    nancheck_off_scope();
    ~nancheck_off_scope();
    nancheck_off_scope(const nancheck_off_scope&) = delete;
    nancheck_off_scope& operator=(const nancheck_off_scope&) = delete;

private:
    int previous_;
};

// A size or leading dimension as a 32-bit LAPACK integer; throws std::length_error when it does
// not fit.
int to_int(long n);

// C := A*B (m x k times k x n), no transposition, alpha 1, beta 0.
template <class T> void gemm(int m, int n, int k, const T* a, int lda, const T* b, int ldb, T* c, int ldc);
// C := A*B' (A m x k, B n x k; B conjugated for complex T), alpha 1, beta 0.
template <class T> void gemm_bh(int m, int n, int k, const T* a, int lda, const T* b, int ldb, T* c, int ldc);
// y := A*x (m x n times n x 1).
template <class T> void gemv(int m, int n, const T* a, int lda, const T* x, T* y);
// y := A.'*x (A m x n, x m x 1, y n x 1; no conjugation).
template <class T> void gemv_t(int m, int n, const T* a, int lda, const T* x, T* y);
// The sum of x(k)*y(k) over n unit-stride elements, no conjugation.
template <class T> T dot(int n, const T* x, const T* y);
// The same with x conjugated (real T: dot).
template <class T> T dotc(int n, const T* x, const T* y);

// The LAPACKE drivers; each returns the routine's info.
template <class T> int getrf(int m, int n, T* a, int lda, int* ipiv);
// ?getrf without LAPACKE's NaN scan: NaN entries factor like any others.
template <class T> int getrf_work(int m, int n, T* a, int lda, int* ipiv);
template <class T> int getri(int n, T* a, int lda, const int* ipiv);
template <class T> int gesv(int n, int nrhs, T* a, int lda, int* ipiv, T* b, int ldb);
template <class T> int gels(int m, int n, int nrhs, T* a, int lda, T* b, int ldb);
template <class T> int geqp3(int m, int n, T* a, int lda, int* jpvt, T* tau);
// Q' * C (real) or Q^H * C (complex) from the reflectors of geqp3/geqrf; trans is 'T' or 'C'.
template <class T> int ormqr(char trans, int m, int n, int k, const T* a, int lda, const T* tau, T* c, int ldc);
template <class T> int trtrs(char uplo, char trans, char diag, int n, int nrhs, const T* a, int lda, T* b, int ldb);
// Cholesky factor of the uplo triangle in place (?potrf); potrf_work skips LAPACKE's NaN scan.
template <class T> int potrf(char uplo, int n, T* a, int lda);
template <class T> int potrf_work(char uplo, int n, T* a, int lda);
// Lower triangle of C := alpha*A*A' + beta*C (A n x k; A' conjugated for complex T: ?syrk/?herk).
template <class T> void herk_ln(int n, int k, real_t<T> alpha, const T* a, int lda, real_t<T> beta, T* c, int ldc);
// C := alpha*A*B' + beta*C (A m x k, B n x k; B conjugated for complex T).
template <class T> void gemm_nh(int m, int n, int k, T alpha, const T* a, int lda, const T* b, int ldb, T beta, T* c,
                                int ldc);
// B := B*inv(L)' for a lower triangular n x n L with its diagonal (B m x n; L' conjugated).
template <class T> void trsm_rlhn(int m, int n, const T* l, int ldl, T* b, int ldb);

// The multifrontal LU's front updates, never conjugated: A := A - x*y.' (?ger, ?geru);
// B := B*inv(L).' for a unit lower triangular n x n L (B m x n); C := C - A*B.' (A m x k, B n x k).
template <class T> void geru_minus(int m, int n, const T* x, const T* y, T* a, int lda);
template <class T> void trsm_rltu(int m, int n, const T* l, int ldl, T* b, int ldb);
template <class T> void gemm_nt_minus(int m, int n, int k, const T* a, int lda, const T* b, int ldb, T* c, int ldc);

// Triangular solves with a lower triangular n x n L with its diagonal: x := inv(op(L))*x and
// B := inv(op(L))*B (B m x nrhs); trans 'N', or 'C' for L' (conjugated for complex T).
template <class T> void trsv_lower(char trans, int n, const T* l, int ldl, T* x);
template <class T> void trsm_lower(char trans, int m, int nrhs, const T* l, int ldl, T* b, int ldb);
// y := alpha*op(A)*x + beta*y (A m x n; trans 'N' or 'C').
template <class T> void gemv_op(char trans, int m, int n, T alpha, const T* a, int lda, const T* x, T beta, T* y);
// C := alpha*op(A)*B + beta*C (op(A) m x k, B k x n; trans 'N' or 'C').
template <class T>
void gemm_op(char trans, int m, int n, int k, T alpha, const T* a, int lda, const T* b, int ldb, T beta, T* c, int ldc);
// Block LDL' with rook pivoting of the lower triangle (?sytrf_rook for real T, ?hetrf_rook for
// complex T); row_major hands the array over transposed.
template <class T> int sytrf_rook(bool row_major, int n, T* a, int lda, int* ipiv);

template <class T> int geqrf(int m, int n, T* a, int lda, T* tau);
// Unblocked QR (?geqr2) with the caller's workspace of n entries.
template <class T> int geqr2_work(int m, int n, T* a, int lda, T* tau, T* work);
// Block reflector of k forward, column-stored reflectors of length n: T (k x k, upper).
template <class T> int larft(int n, int k, const T* v, int ldv, const T* tau, T* t, int ldt);
// C := H' C or H C (trans 'T'/'C' or 'N') from the left with the block reflector (v, t); work is
// n x k with leading dimension ldwork >= n.
template <class T>
int larfb_left(char trans, int m, int n, int k, const T* v, int ldv, const T* t, int ldt, T* c, int ldc, T* work,
               int ldwork);
// Q from the reflectors (?orgqr, ?ungqr): m x n, k reflectors.
template <class T> int orgqr(int m, int n, int k, T* a, int lda, const T* tau);
// 1-norm reciprocal condition estimate from the LU factors.
template <class T> int gecon(int n, const T* a, int lda, real_t<T> anorm, real_t<T>* rcond);
template <class T> int gebal(char job, int n, T* a, int lda, int* ilo, int* ihi, real_t<T>* scale);
template <class T>
int gesvd(char jobu, char jobvt, int m, int n, T* a, int lda, real_t<T>* s, T* u, int ldu, T* vt, int ldvt,
          real_t<T>* superb);
template <class T> int gesdd(char jobz, int m, int n, T* a, int lda, real_t<T>* s, T* u, int ldu, T* vt, int ldvt);
// ?gesdd for many matrices of one shape and job: the workspace is sized once and reused, and
// the input is not scanned for NaN (the caller has done so).
template <class T> class gesdd_batch {
public:
    gesdd_batch(char jobz, int m, int n, int ldu, int ldvt);
    int operator()(T* a, real_t<T>* s, T* u, T* vt);

private:
    char jobz_;
    int m_, n_, ldu_, ldvt_;
    std::vector<T> work_;
    std::vector<real_t<T>> rwork_;
    std::vector<int> iwork_;
};
extern template class gesdd_batch<double>;
extern template class gesdd_batch<float>;
extern template class gesdd_batch<cdouble>;
extern template class gesdd_batch<cfloat>;

// Complex generalized eigenproblem and Schur form; alpha/beta per eigenvalue.
template <class T>
int ggev(char jobvl, char jobvr, int n, T* a, int lda, T* b, int ldb, T* alpha, T* beta, T* vl, int ldvl, T* vr,
         int ldvr);
template <class T>
int gges(char jobvsl, char jobvsr, int n, T* a, int lda, T* b, int ldb, T* alpha, T* beta, T* vsl, int ldvsl, T* vsr,
         int ldvsr);
template <class T> int tgsen(const int* select, int n, T* a, int lda, T* b, int ldb, T* alpha, T* beta, T* q, int ldq,
                             T* z, int ldz);
// Real forms: eigenvalues (alphar + i*alphai) / beta.
int ggev(char jobvl, char jobvr, int n, double* a, int lda, double* b, int ldb, double* alphar, double* alphai,
         double* beta, double* vl, int ldvl, double* vr, int ldvr);
int ggev(char jobvl, char jobvr, int n, float* a, int lda, float* b, int ldb, float* alphar, float* alphai,
         float* beta, float* vl, int ldvl, float* vr, int ldvr);
int gges(char jobvsl, char jobvsr, int n, double* a, int lda, double* b, int ldb, double* alphar, double* alphai,
         double* beta, double* vsl, int ldvsl, double* vsr, int ldvsr);
int gges(char jobvsl, char jobvsr, int n, float* a, int lda, float* b, int ldb, float* alphar, float* alphai,
         float* beta, float* vsl, int ldvsl, float* vsr, int ldvsr);
int tgsen(const int* select, int n, double* a, int lda, double* b, int ldb, double* alphar, double* alphai,
          double* beta, double* q, int ldq, double* z, int ldz);
int tgsen(const int* select, int n, float* a, int lda, float* b, int ldb, float* alphar, float* alphai, float* beta,
          float* q, int ldq, float* z, int ldz);
// Eigenvalues of one 2 x 2 block pair (h, t) of a real quasi-triangular pair, in place.
int hgeqz2(double* h, double* t, int ld, double* alphar, double* alphai, double* beta);
int hgeqz2(float* h, float* t, int ld, float* alphar, float* alphai, float* beta);
// Generalized eigenvectors of a triangular pair, back-transformed with the matrices in vl, vr.
template <class T> int tgevc(char side, int n, const T* s, int lds, const T* p, int ldp, T* vl, int ldvl, T* vr, int ldvr);

// Symmetric / Hermitian eigenvalues (ascending) and, with jobz 'V', eigenvectors in a.
int syevd(char jobz, int n, double* a, int lda, double* w);
int syevd(char jobz, int n, float* a, int lda, float* w);
int heevd(char jobz, int n, cdouble* a, int lda, double* w);
int heevd(char jobz, int n, cfloat* a, int lda, float* w);
// General eigenproblem; real forms give eigenvalues as wr + i*wi.
int geev(char jobvl, char jobvr, int n, double* a, int lda, double* wr, double* wi, double* vl, int ldvl,
         double* vr, int ldvr);
int geev(char jobvl, char jobvr, int n, float* a, int lda, float* wr, float* wi, float* vl, int ldvl, float* vr,
         int ldvr);
int geev(char jobvl, char jobvr, int n, cdouble* a, int lda, cdouble* w, cdouble* vl, int ldvl, cdouble* vr,
         int ldvr);
int geev(char jobvl, char jobvr, int n, cfloat* a, int lda, cfloat* w, cfloat* vl, int ldvl, cfloat* vr, int ldvr);

}  // namespace zelv::internal::lapack

namespace zelv {

// Triangular solve with sizes of the value model; info is not reported.
template <class T>
void trtrs_lapack(char uplo, char trans, char diag, long n, long nrhs, const T* a, long lda, T* b, long ldb);

}  // namespace zelv
