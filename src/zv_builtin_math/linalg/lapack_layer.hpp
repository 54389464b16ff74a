#pragma once
// Typed entry points to CBLAS and LAPACKE (column-major, 32-bit sizes), one overload set per
// routine family so that kernels are written once as templates over the element type.
#include <complex>

namespace zelv::internal::lapack {

using cdouble = std::complex<double>;
using cfloat = std::complex<float>;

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
// y := A*x (m x n times n x 1).
template <class T> void gemv(int m, int n, const T* a, int lda, const T* x, T* y);
// y := A.'*x (A m x n, x m x 1, y n x 1; no conjugation).
template <class T> void gemv_t(int m, int n, const T* a, int lda, const T* x, T* y);
// The sum of x(k)*y(k) over n unit-stride elements, no conjugation.
template <class T> T dot(int n, const T* x, const T* y);

// The LAPACKE drivers; each returns the routine's info.
template <class T> int getrf(int m, int n, T* a, int lda, int* ipiv);
template <class T> int getri(int n, T* a, int lda, const int* ipiv);
template <class T> int gesv(int n, int nrhs, T* a, int lda, int* ipiv, T* b, int ldb);
template <class T> int gels(int m, int n, int nrhs, T* a, int lda, T* b, int ldb);
template <class T> int geqp3(int m, int n, T* a, int lda, int* jpvt, T* tau);
// Q' * C (real) or Q^H * C (complex) from the reflectors of geqp3/geqrf; trans is 'T' or 'C'.
template <class T> int ormqr(char trans, int m, int n, int k, const T* a, int lda, const T* tau, T* c, int ldc);
template <class T> int trtrs(char uplo, char trans, char diag, int n, int nrhs, const T* a, int lda, T* b, int ldb);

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
