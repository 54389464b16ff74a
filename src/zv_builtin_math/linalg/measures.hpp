#pragma once
// The registered builtins of the norms, bases and measures, one X-macro row each.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

#define ZV_MEASURE_BUILTINS(X) \
    X(norm) X(cond) X(null) X(orth) X(pinv) X(pagepinv) X(rank) X(rref) X(trace) X(dot)

namespace zelv::internal {

#define ZV_MEASURE_DECLARE(name)                                \
    void builtin_##name(value_inputs& in, value_outputs& out); \
    extern const char* const name##_help;
ZV_MEASURE_BUILTINS(ZV_MEASURE_DECLARE)
#undef ZV_MEASURE_DECLARE

}  // namespace zelv::internal
