#pragma once
// Conversions between the language's sparse and dense values and the package's
// compressed-column matrix, with the element type changed on the way.
#include <complex>
#include <memory>
#include <vector>

#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "linear_algebra_package/lap_csc.hpp"

namespace zelv::internal::csc {

// The floating element type of a dense (9-12) or sparse (26-29) floating code; false otherwise.
template <class F> bool with_floating_type(int code, F&& f)
{
    switch (code) {
    case ZA_DOUBLE:
    case ZA_SPARSE_DOUBLE: f.template operator()<double>(); return true;
    case ZA_SINGLE:
    case ZA_SPARSE_SINGLE: f.template operator()<float>(); return true;
    case ZA_COMPLEX_DOUBLE:
    case ZA_SPARSE_COMPLEX_DOUBLE: f.template operator()<std::complex<double>>(); return true;
    case ZA_COMPLEX_SINGLE:
    case ZA_SPARSE_COMPLEX_SINGLE: f.template operator()<std::complex<float>>(); return true;
    default: return false;
    }
}

inline bool is_sparse_floating(int code) { return code >= ZA_SPARSE_DOUBLE && code <= ZA_SPARSE_COMPLEX_SINGLE; }
inline bool is_dense_floating(int code) { return code >= ZA_DOUBLE && code <= ZA_COMPLEX_SINGLE; }

template <class T> constexpr int dense_code()
{
    if constexpr (std::is_same_v<T, double>) return ZA_DOUBLE;
    else if constexpr (std::is_same_v<T, float>) return ZA_SINGLE;
    else if constexpr (std::is_same_v<T, std::complex<double>>) return ZA_COMPLEX_DOUBLE;
    else return ZA_COMPLEX_SINGLE;
}

template <class T> constexpr int sparse_code() { return dense_code<T>() - ZA_DOUBLE + ZA_SPARSE_DOUBLE; }

// S converted to T: real to complex with a zero imaginary part, double rounded to single.
template <class T, class S> inline T to(const S& v)
{
    if constexpr (LAP::lap_is_complex<T>::value && !LAP::lap_is_complex<S>::value)
        return T(static_cast<typename T::value_type>(v));
    else
        return static_cast<T>(v);
}

// Compact copy of a sparse value: each column read up to its column end, free slots skipped.
template <class T, class S> LAP::CscMatrix<T> to_csc(const sparse_matrix<S>& s)
{
    const long rows = s.rows(), cols = s.cols();
    const long* jc = s.jc();
    const long* jce = s.jce();
    long count = 0;
    for (long j = 0; j < cols; ++j) count += jce[j] - jc[j];
    LAP::CscMatrix<T> c(rows, cols, count, 1);
    long q = 0;
    for (long j = 0; j < cols; ++j) {
        c.p[j] = q;
        for (long k = jc[j]; k < jce[j]; ++k, ++q) {
            c.i[q] = s.ir()[k];
            c.x[q] = to<T>(s.pr()[k]);
        }
    }
    c.p[cols] = q;
    return c;
}

// Pattern of a sparse value (any element type) without values, compacted as to_csc does.
template <class S> LAP::CscMatrix<double> to_pattern(const sparse_matrix<S>& s)
{
    const long rows = s.rows(), cols = s.cols();
    const long* jc = s.jc();
    const long* jce = s.jce();
    long count = 0;
    for (long j = 0; j < cols; ++j) count += jce[j] - jc[j];
    LAP::CscMatrix<double> c(rows, cols, count, 0);
    long q = 0;
    for (long j = 0; j < cols; ++j) {
        c.p[j] = q;
        for (long k = jc[j]; k < jce[j]; ++k) c.i[q++] = s.ir()[k];
    }
    c.p[cols] = q;
    return c;
}

// Pattern of a sparse floating value (26-29).
inline LAP::CscMatrix<double> pattern_of(const za_obj& a)
{
    LAP::CscMatrix<double> c;
    with_floating_type(a.type(), [&]<class T>() { c = to_pattern(a.payload<sparse_matrix<T>>()); });
    return c;
}

}  // namespace zelv::internal::csc
