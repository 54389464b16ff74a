#pragma once
// The math library's messages are the builtin libraries' shared ones.
#include <zelvara/zv_builtin_base/message.hpp>

namespace zelv::internal {
namespace math_msg = msg;
}
