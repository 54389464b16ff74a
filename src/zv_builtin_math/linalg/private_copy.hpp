#pragma once
// Arrays that LAPACK may overwrite: contiguous columns in storage held by one array only.
#include <memory>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal::linalg {

// Copies at most once, and only when the storage is shared or strided.
template <class T> void make_private(matrix<T>& m) {
    if (m.is_contiguous() && m.storage_use_count() <= 1) return;
    matrix<T> c = m.contiguous();
    if (c.storage_use_count() > 1) c = matrix<T>(c);
    m = std::move(c);
}

// The array of a value: moved out when this handle is the value's only holder (a fresh cast),
// otherwise a view sharing the storage, which make_private then copies.
template <class T> matrix<T> take_matrix(std::shared_ptr<za_obj> v) {
    if (v.use_count() == 1 && v->payload_use_count() == 1) return std::move(v->payload<matrix<T>>());
    return v->payload<matrix<T>>().dup(true);
}

}  // namespace zelv::internal::linalg
