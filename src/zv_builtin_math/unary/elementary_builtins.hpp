/*
 * Declares an entry function and a help string for each name in one list, so that a name added
 * there gets both declarations.
 */
#pragma once
// The one-input elementwise builtins of the elementary functions and their help texts.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal {

#define ZV_ELEMENTARY_BUILTINS(X)                                                                              \
    X(abs) X(imag) X(real) X(sqrt) X(realsqrt) X(exp) X(expm1) X(log) X(reallog) X(log10) X(log2) X(log1p)    \
    X(sin) X(cos) X(tan) X(sec) X(csc) X(cot) X(sinh) X(cosh) X(tanh) X(sech) X(csch) X(coth) X(asinh)         \
    X(deg2rad) X(rad2deg) X(ceil) X(floor) X(fix) X(round) X(sign) X(conj) X(angle) X(complex)

// The extern is needed: a const pointer at namespace scope otherwise has internal linkage and
// could not be shared between source files.
#define ZV_DECLARE_ELEMENTARY(name)                              \
    void builtin_##name(value_inputs& in, value_outputs& out); \
    extern const char* const name##_help;
ZV_ELEMENTARY_BUILTINS(ZV_DECLARE_ELEMENTARY)
#undef ZV_DECLARE_ELEMENTARY

}  // namespace zelv::internal
