/*
 * Defines the base class's destructor out of line, with default behaviour.
 */
#include <zelvara/zv_core/container_base.hpp>

namespace zelv {
container_base::~container_base() = default;
}
