#pragma once
// The array library's messages are the builtin libraries' shared ones.
#include <zelvara/zv_builtin_base/message.hpp>
