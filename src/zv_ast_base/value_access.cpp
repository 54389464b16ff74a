#include "value_access.hpp"

#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {

std::shared_ptr<za_obj> new_empty_double_value() {
    return std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), static_cast<const void*>(nullptr));
}

bool is_void_value(const za_obj& v) { return v.type() == ZA_VOID; }

}  // namespace zelv::internal
