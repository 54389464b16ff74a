#include "misc_builtins.hpp"

#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal::misc {

void set_output(builtin_outputs& out, std::size_t k, za_obj&& value)
{
    if (out[k])
        *out[k] = std::move(value);
    else
        out[k] = std::make_shared<za_obj>(std::move(value));
}

}  // namespace zelv::internal::misc
