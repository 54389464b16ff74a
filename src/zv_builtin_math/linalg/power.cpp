#include "linalg/power.hpp"

#include <zelvara/zv_worker/builtin_registry.hpp>

namespace zelv::internal {

// The elementwise power is registered by its own family; reached by name so that the matrix
// power does not depend on where it lives.
void power_impl(value_inputs& in, value_outputs& out) { lookup_builtin_function("power")(in, out); }

}  // namespace zelv::internal
