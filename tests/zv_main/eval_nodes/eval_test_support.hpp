#pragma once
// Runs command lines through the parser and the evaluator as the command loop does, with small
// stand-ins for the operator, indexing and loop builtins that other libraries provide.

#include "eval/nodes/evaluator.hpp"

#include <memory>
#include <string>

namespace zv_eval_test {

struct run_result {
    std::string out;       // output stream
    std::string err;       // error stream
    std::string warnings;  // warning stream
    std::string stopped;   // the name of a thrown control request ("quit", "interrupt", ...)
    int depth_left = 0;    // the scanner's count of node evaluations under way once the run ended
};

// One workspace named "stdin"; each run parses the text and evaluates it in that workspace.
class session {
public:
    session();
    run_result run(const std::string& text);
    zelv::pcdata& frame() { return *frame_; }
    // The variable's value, or null when the name is no variable with a value.
    std::shared_ptr<zelv::za_obj> variable(const std::string& name);
    // The display text of a variable ("" when there is none).
    std::string shown(const std::string& name);

private:
    std::shared_ptr<zelv::pcdata> frame_;
};

// Registers the stand-in builtins and the "lookup" key once per process.
void install_test_runtime();

}  // namespace zv_eval_test
