#pragma once
// The inverse circular and hyperbolic functions and their degree forms, one tag each. Their
// entries are made in two units, as marked below; the builtin table in inverse_functions.cpp joins
// them.
#include "unary/unary_engine.hpp"

namespace zelv::internal {

enum class inverse_fn {
    asin, asind, acos, acosd, acsc, acscd, asec, asecd,   // inverse_sine_cosine.cpp
    atan, atand, acot, acotd, acosh, atanh, acoth, acsch, asech  // inverse_tangent_hyperbolic.cpp
};

template <inverse_fn F> void inverse_entry(value_inputs& in, value_outputs& out);

}  // namespace zelv::internal
