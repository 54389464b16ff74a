#pragma once
// The payload of a value as its array or container base, by type code.
#include <zelvara/zv_core/container_base.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {

// Null for codes whose payload is not an array (and for a value without payload).
const matrix_base* matrix_payload(const za_obj& value);
// Null for codes whose payload is not a container.
const container_base* container_payload(const za_obj& value);

// A string scalar, or a char array that is empty or a single row (the option-name shapes).
bool is_text_scalar(const za_obj& value);

}  // namespace zelv::internal
