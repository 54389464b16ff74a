#pragma once
// The real double rules of the library's elementwise builtins, noted for the evaluator
// (zelvara/zv_worker/scalar_rules.hpp) beside each builtin's own rule struct: the value of one
// element is made as the builtin's loop makes it, so the two cannot differ.
#include <zelvara/zv_worker/scalar_rules.hpp>

namespace zelv::internal {

// One element through a unary rule, as the unary engine's loop runs it: a rule that maps whole
// runs maps a run of one.
template <class Rule> double unary_scalar(double x) {
    if constexpr (requires(const double* a, double* b) { Rule::fill(a, b, 1L); }) {
        double r;
        Rule::fill(&x, &r, 1L);
        return r;
    } else {
        return Rule{}(x);
    }
}

// One pair through a rule of the elementwise engine.
template <class Rule> double binary_scalar(double x, double y) { return Rule{}.template apply<double>(x, y); }

// The operands for which a rule with a real and a complex form keeps the real one: NaN and every
// value at or above `Low` (the real domain of sqrt and the logarithms starts at 0, log1p's at -1).
template <int Low> bool at_or_above(double x, double) { return x != x || x >= double(Low); }

}  // namespace zelv::internal
