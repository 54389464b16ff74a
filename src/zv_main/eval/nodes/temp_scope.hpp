#pragma once
// Evaluation of one tree in a throw-away frame that sees the caller's local functions but none
// of its variables, optionally with everything it prints discarded.

#include "eval/nodes/evaluator.hpp"

#include <functional>
#include <memory>

namespace zelv {

// Defines what the tree may use; receives the temporary frame (its tables are the frame's own).
using temp_scope_preparation = std::function<void(pcdata&)>;
extern const temp_scope_preparation no_preparation;

// The tree's value as run_statement returns it (the error value after a reported error). Throws
// std::bad_function_call for an empty preparation; stop strings pass through.
value_ptr eval_in_temp_pcdata(yy::scanner& s, pcdata& caller, std::shared_ptr<ast> tree, bool capture_output,
                              const temp_scope_preparation& prepare);

}  // namespace zelv
