#pragma once
// The fourteen dense element types by type code, for switches that pick a template member.
#include <complex>
#include <stdexcept>

#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/za_type.hpp>

namespace zelv::internal {

template <class T> struct type_tag {
    using type = T;
};

// Calls f(type_tag<T>{}) with the element type of dense code 1-14; false for other codes.
template <class F> bool with_dense_type(int code, F&& f) {
    return zelv::with_dense_element_type(code, [&]<class T>() { f(type_tag<T>{}); });
}

inline bool is_dense_code(int code) { return code >= ZA_INT8 && code <= ZA_LOGICAL; }
inline bool is_sparse_code(int code) { return code >= ZA_SPARSE_DOUBLE && code <= ZA_SPARSE_LOGICAL; }

}  // namespace zelv::internal
