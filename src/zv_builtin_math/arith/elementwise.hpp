#pragma once
#include <zelvara/zv_builtin_math/elementwise_engine.hpp>
