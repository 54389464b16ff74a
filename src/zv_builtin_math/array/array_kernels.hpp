#pragma once
// Small helpers shared by the array builtins.
#include <complex>
#include <memory>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal::array {

// The nonzero test of find, diag and the sparse kernels: NaN counts as nonzero, -0 as zero, a
// complex element is nonzero when either part is.
template <class T> inline bool nonzero(const T& x) {
    if constexpr (requires { x.imag(); })
        return x.real() != 0 || x.imag() != 0;
    else
        return x != T(0);
}

template <class T> inline std::shared_ptr<za_obj> wrap(int type, T* payload) {
    return std::make_shared<za_obj>(type, payload);
}

// A view of m sharing its elements when its columns are contiguous runs, else a contiguous copy
// (a matrix copy would copy every element).
template <class T> inline matrix<T> unit_rows(const matrix<T>& m) {
    return m.row_stride() == 1 || m.rows() <= 1 ? m.view(m.dim_vec(), m.stride_vec(), 0) : m.contiguous();
}

// The dense class of a sparse code (the element type kept); other codes stay as they are.
inline int dense_code(int code) {
    switch (code) {
        case ZA_SPARSE_DOUBLE: return ZA_DOUBLE;
        case ZA_SPARSE_SINGLE: return ZA_SINGLE;
        case ZA_SPARSE_COMPLEX_DOUBLE: return ZA_COMPLEX_DOUBLE;
        case ZA_SPARSE_COMPLEX_SINGLE: return ZA_COMPLEX_SINGLE;
        case ZA_SPARSE_LOGICAL: return ZA_LOGICAL;
        default: return code;
    }
}

// Reads the offset of diag, tril and triu: as_int of the value, any failure reported with msg.
long offset_argument(const za_obj& value, const char* msg);

}  // namespace zelv::internal::array
