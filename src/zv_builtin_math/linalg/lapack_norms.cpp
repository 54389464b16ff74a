#include "linalg/lapack_norms.hpp"

#include <cmath>
#include <limits>

#define lapack_complex_float std::complex<float>
#define lapack_complex_double std::complex<double>
#include <cblas.h>
#include <lapacke.h>

#include "linalg/lapack_layer.hpp"

namespace zelv::internal::lapack {

namespace {

bool fits(long n, long inc) {
    constexpr long int_max = std::numeric_limits<int>::max();
    return n <= int_max && inc <= int_max;
}

template <class R, class T> R plain_asum(long n, const T* x, long inc) {
    R s = 0;
    for (long i = 0; i < n; ++i) s += std::fabs(x[i * inc]);
    return s;
}

// One running scale and scaled sum of squares, as the reference ?nrm2 keeps them.
template <class R> struct scaled_squares {
    R scale = 0, ssq = 1;
    void add(R v) {
        if (v == 0) return;
        const R a = std::fabs(v);
        if (std::isnan(a) || std::isinf(a)) {
            scale = scale + a;  // NaN and Inf stay
            ssq = 1;
            return;
        }
        if (std::isnan(scale) || std::isinf(scale)) return;
        if (scale < a) {
            ssq = 1 + ssq * (scale / a) * (scale / a);
            scale = a;
        } else {
            ssq += (a / scale) * (a / scale);
        }
    }
    R norm() const { return std::isfinite(scale) ? scale * std::sqrt(ssq) : scale; }
};

template <class R, class T> R plain_nrm2(long n, const T* x, long inc) {
    scaled_squares<R> s;
    for (long i = 0; i < n; ++i) {
        if constexpr (std::is_same_v<T, R>) {
            s.add(x[i * inc]);
        } else {
            s.add(x[i * inc].real());
            s.add(x[i * inc].imag());
        }
    }
    return s.norm();
}

template <class R, class T> R plain_modulus_sum(long n, const T* x) {
    R s = 0;
    for (long i = 0; i < n; ++i) s += std::abs(x[i]);
    return s;
}

// The library's kernels for different processors and strides give NaNs of either sign: a NaN
// sum comes back as the one quiet NaN, so that the bits do not depend on where it was taken.
template <class R> R one_nan(R r) { return std::isnan(r) ? std::numeric_limits<R>::quiet_NaN() : r; }

}  // namespace

double asum(long n, const double* x, long inc) {
    return one_nan(fits(n, inc) ? cblas_dasum(int(n), x, int(inc)) : plain_asum<double>(n, x, inc));
}
float asum(long n, const float* x, long inc) {
    return one_nan(fits(n, inc) ? cblas_sasum(int(n), x, int(inc)) : plain_asum<float>(n, x, inc));
}
double nrm2(long n, const double* x, long inc) {
    return one_nan(fits(n, inc) ? cblas_dnrm2(int(n), x, int(inc)) : plain_nrm2<double>(n, x, inc));
}
float nrm2(long n, const float* x, long inc) {
    return one_nan(fits(n, inc) ? cblas_snrm2(int(n), x, int(inc)) : plain_nrm2<float>(n, x, inc));
}
double nrm2(long n, const std::complex<double>* x, long inc) {
    return one_nan(fits(n, inc) ? cblas_dznrm2(int(n), x, int(inc)) : plain_nrm2<double>(n, x, inc));
}
float nrm2(long n, const std::complex<float>* x, long inc) {
    return one_nan(fits(n, inc) ? cblas_scnrm2(int(n), x, int(inc)) : plain_nrm2<float>(n, x, inc));
}

// ?lange never sees an empty column, and its NaN scan is off: with it on a column holding NaN
// would come back as the error code -5 instead of a norm.
double modulus_sum(long n, const std::complex<double>* x) {
    if (n == 0) return 0;
    if (!fits(n, 1)) return one_nan(plain_modulus_sum<double>(n, x));
    nancheck_off_scope scope;
    return one_nan(LAPACKE_zlange(LAPACK_COL_MAJOR, '1', int(n), 1, x, int(n)));
}
float modulus_sum(long n, const std::complex<float>* x) {
    if (n == 0) return 0;
    if (!fits(n, 1)) return one_nan(plain_modulus_sum<float>(n, x));
    nancheck_off_scope scope;
    return one_nan(LAPACKE_clange(LAPACK_COL_MAJOR, '1', int(n), 1, x, int(n)));
}

}  // namespace zelv::internal::lapack
