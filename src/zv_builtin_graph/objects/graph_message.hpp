#pragma once
// Messages of the graphics library: the builtin libraries' texts ("zelv_builtin"; counts "zelv_core").
#include <zelvara/zv_builtin_base/message.hpp>

namespace zelv::graph {
namespace msg = zelv::internal::msg;
}
