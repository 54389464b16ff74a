#pragma once
// Vector norms through CBLAS and LAPACKE, with a plain loop where a length or stride does not
// fit the libraries' 32-bit integers.
#include <complex>

namespace zelv::internal::lapack {

// The sum of |x(i)| (real parts and imaginary parts alike for ?asum; real x only here).
double asum(long n, const double* x, long incx);
float asum(long n, const float* x, long incx);
// The Euclidean length, scaled so that it never overflows before the result does.
double nrm2(long n, const double* x, long incx);
float nrm2(long n, const float* x, long incx);
double nrm2(long n, const std::complex<double>* x, long incx);
float nrm2(long n, const std::complex<float>* x, long incx);
// The sum of the moduli of n adjacent complex elements (the one-norm of an n x 1 column).
double modulus_sum(long n, const std::complex<double>* x);
float modulus_sum(long n, const std::complex<float>* x);

}  // namespace zelv::internal::lapack
