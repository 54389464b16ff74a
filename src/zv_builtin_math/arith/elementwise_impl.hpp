#pragma once
#include <zelvara/zv_builtin_math/elementwise_engine_impl.hpp>

#include "arith/element_types.hpp"
