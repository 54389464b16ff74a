#pragma once
// The fourteen dense element types by type code, for switches that pick a template member.
#include <complex>
#include <stdexcept>

#include <zelvara/zv_core/za_type.hpp>

namespace zelv::internal {

template <class T> struct type_tag {
    using type = T;
};

// Calls f(type_tag<T>{}) with the element type of dense code 1-14; false for other codes.
template <class F> bool with_dense_type(int code, F&& f) {
    switch (code) {
    case ZA_INT8: f(type_tag<signed char>{}); return true;
    case ZA_INT16: f(type_tag<short>{}); return true;
    case ZA_INT32: f(type_tag<int>{}); return true;
    case ZA_INT64: f(type_tag<long>{}); return true;
    case ZA_UINT8: f(type_tag<unsigned char>{}); return true;
    case ZA_UINT16: f(type_tag<unsigned short>{}); return true;
    case ZA_UINT32: f(type_tag<unsigned int>{}); return true;
    case ZA_UINT64: f(type_tag<unsigned long>{}); return true;
    case ZA_DOUBLE: f(type_tag<double>{}); return true;
    case ZA_SINGLE: f(type_tag<float>{}); return true;
    case ZA_COMPLEX_DOUBLE: f(type_tag<std::complex<double>>{}); return true;
    case ZA_COMPLEX_SINGLE: f(type_tag<std::complex<float>>{}); return true;
    case ZA_CHAR: f(type_tag<char>{}); return true;
    case ZA_LOGICAL: f(type_tag<bool>{}); return true;
    default: return false;
    }
}

inline bool is_dense_code(int code) { return code >= ZA_INT8 && code <= ZA_LOGICAL; }
inline bool is_sparse_code(int code) { return code >= ZA_SPARSE_DOUBLE && code <= ZA_SPARSE_LOGICAL; }

}  // namespace zelv::internal
