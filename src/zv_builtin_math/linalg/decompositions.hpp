#pragma once
// The registered builtins of the dense decompositions, one X-macro row each.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

#define ZV_DECOMPOSITION_BUILTINS(X) X(inv) X(det) X(rcond) X(eig) X(svd) X(qr) X(balance) X(qz) X(ordqz)

namespace zelv::internal {

#define ZV_DECOMPOSITION_DECLARE(name)                          \
    void builtin_##name(value_inputs& in, value_outputs& out); \
    extern const char* const name##_help;
ZV_DECOMPOSITION_BUILTINS(ZV_DECOMPOSITION_DECLARE)
#undef ZV_DECOMPOSITION_DECLARE

}  // namespace zelv::internal
