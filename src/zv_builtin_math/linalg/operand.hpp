#pragma once
// Operand questions shared by the matrix operators: which codes are arrays, one-element tests,
// and the layout the BLAS and LAPACK calls need.
#include <memory>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "linalg/lapack_layer.hpp"

namespace zelv::internal::linalg {

using value = std::shared_ptr<const za_obj>;

inline bool is_sparse_code(int c) { return c >= ZA_SPARSE_DOUBLE && c <= ZA_SPARSE_LOGICAL; }
inline bool is_floating_code(int c) { return c >= ZA_DOUBLE && c <= ZA_COMPLEX_SINGLE; }
inline bool is_integer_code(int c) { return c >= ZA_INT8 && c <= ZA_UINT64; }

// Codes whose payload is an array, so that "holds one element" can be asked.
inline bool is_array_code(int c) {
    return (c >= ZA_INT8 && c <= ZA_LOGICAL) || c == ZA_STRING || c == ZA_HANDLE || is_sparse_code(c) ||
           c == ZA_DATETIME || c == ZA_DURATION || c == ZA_CALENDAR_DURATION || c == ZA_CATEGORICAL;
}

inline long element_count(const std::vector<long>& dims) {
    long n = 1;
    for (long d : dims) n *= d;
    return n;
}

inline bool is_one_element(const value& v) {
    return is_array_code(v->type()) && element_count(getDimVec(v)) == 1;
}

// Leading dimension of a contiguous array for LAPACK, which wants at least 1.
template <class T> int leading_dim(const matrix<T>& m) {
    return lapack::to_int(m.col_stride() > 1 ? m.col_stride() : 1);
}

// Element type of the floating codes 9-12.
template <int Code> struct floating_of;
template <> struct floating_of<ZA_DOUBLE> { using type = double; };
template <> struct floating_of<ZA_SINGLE> { using type = float; };
template <> struct floating_of<ZA_COMPLEX_DOUBLE> { using type = std::complex<double>; };
template <> struct floating_of<ZA_COMPLEX_SINGLE> { using type = std::complex<float>; };

// Calls f.template operator()<T>() for the element type of a floating code.
template <class F> decltype(auto) with_floating_type(int code, F&& f) {
    switch (code) {
    case ZA_SINGLE: return f.template operator()<float>();
    case ZA_COMPLEX_DOUBLE: return f.template operator()<std::complex<double>>();
    case ZA_COMPLEX_SINGLE: return f.template operator()<std::complex<float>>();
    default: return f.template operator()<double>();
    }
}

}  // namespace zelv::internal::linalg
