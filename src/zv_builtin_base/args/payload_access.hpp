#pragma once
// The payload of a value as its array or container base, by type code.
#include <zelvara/zv_core/container_base.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>

namespace zelv::internal {

// Null for codes whose payload is not an array (and for a value without payload).
const matrix_base* matrix_payload(const za_obj& value);
// Null for codes whose payload is not a container.
const container_base* container_payload(const za_obj& value);

}  // namespace zelv::internal
