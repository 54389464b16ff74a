#pragma once
// The rules of elementwise builtins on real double scalars: a library notes, beside a builtin's
// own element rule, the function that gives the builtin's value of one or two real doubles, so
// that a caller holding such operands can compute it without a call. A rule stands only for the
// builtin it names: a name that reaches another function does not use it.

#include <zelvara/zv_worker/builtin_registry.hpp>

#include <string>

namespace zelv {

struct scalar_rule {
    BuiltinFunction builtin = nullptr;
    // One or two inputs: `one` or `two` is set.
    int inputs = 1;
    double (*one)(double) = nullptr;
    double (*two)(double, double) = nullptr;
    // Null when the builtin gives the rule's real double for every operand; else false for the
    // operands whose result is something else (a complex value), which take the call.
    bool (*real_for)(double, double) = nullptr;
};

// The rule noted under the name for that many inputs, null when there is none. Noting and
// withdrawing a rule changes resolution_generation.
const scalar_rule* find_scalar_rule(const std::string& name, int inputs);

// Notes the rule under the name while it lives (a namespace-scope object of the library that
// holds the builtin).
class scalar_rule_registrar {
public:
    scalar_rule_registrar(const char* name, const scalar_rule& rule);
    ~scalar_rule_registrar();
    scalar_rule_registrar(const scalar_rule_registrar&) = delete;
    scalar_rule_registrar& operator=(const scalar_rule_registrar&) = delete;

private:
    const char* name_;
    scalar_rule rule_;
};

}  // namespace zelv
