#pragma once
// Scalars overwritten in place: a value object that nothing else holds (its handle, payload and
// storage all unshared) can take a new element without a new allocation.

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <memory>

namespace zelv {

// Either handle type: a const handle converted to the other would count one more holder.
template <class T, class Obj>
[[gnu::always_inline]] inline bool is_unshared_scalar(const std::shared_ptr<Obj>& v) {
    if (!v || v.use_count() != 1 || v->type() != matrix_elem_traits<T>::code || v->payload_use_count() != 1)
        return false;
    const auto& m = v->template payload<matrix<T>>();
    return m.size() == 1 && m.storage_use_count() == 1;
}

}  // namespace zelv
