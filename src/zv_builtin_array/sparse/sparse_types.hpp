#pragma once
// The five sparse element types by type code, and the codes of each element type.
#include <complex>
#include <type_traits>

#include <zelvara/zv_core/za_type.hpp>

#include "../index/dense_types.hpp"

namespace zelv::internal {

// Calls f(type_tag<T>{}) with the element type of sparse code 26-30; false for other codes.
template <class F> bool with_sparse_type(int code, F&& f) {
    switch (code) {
    case ZA_SPARSE_DOUBLE: f(type_tag<double>{}); return true;
    case ZA_SPARSE_SINGLE: f(type_tag<float>{}); return true;
    case ZA_SPARSE_COMPLEX_DOUBLE: f(type_tag<std::complex<double>>{}); return true;
    case ZA_SPARSE_COMPLEX_SINGLE: f(type_tag<std::complex<float>>{}); return true;
    case ZA_SPARSE_LOGICAL: f(type_tag<bool>{}); return true;
    default: return false;
    }
}

template <class T> constexpr int sparse_code_of() {
    if constexpr (std::is_same_v<T, double>) return ZA_SPARSE_DOUBLE;
    else if constexpr (std::is_same_v<T, float>) return ZA_SPARSE_SINGLE;
    else if constexpr (std::is_same_v<T, std::complex<double>>) return ZA_SPARSE_COMPLEX_DOUBLE;
    else if constexpr (std::is_same_v<T, std::complex<float>>) return ZA_SPARSE_COMPLEX_SINGLE;
    else return ZA_SPARSE_LOGICAL;
}

template <class T> constexpr int dense_code_of() {
    if constexpr (std::is_same_v<T, double>) return ZA_DOUBLE;
    else if constexpr (std::is_same_v<T, float>) return ZA_SINGLE;
    else if constexpr (std::is_same_v<T, std::complex<double>>) return ZA_COMPLEX_DOUBLE;
    else if constexpr (std::is_same_v<T, std::complex<float>>) return ZA_COMPLEX_SINGLE;
    else return ZA_LOGICAL;
}

// Stored-entry test: NaN is nonzero, +0 and -0 are not; complex when either part is.
template <class T> inline bool is_nonzero(const T& x) {
    if constexpr (std::is_same_v<T, std::complex<double>> || std::is_same_v<T, std::complex<float>>)
        return x.real() != 0 || x.imag() != 0;
    else
        return x != T(0);
}

}  // namespace zelv::internal
