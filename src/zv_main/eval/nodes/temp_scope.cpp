// Evaluation in a temporary frame, used by argument and property validation.

#include "eval/nodes/temp_scope.hpp"
#include "eval/stream_capture.hpp"
#include "eval/workspace.hpp"

#include <string>

namespace zelv {

const temp_scope_preparation no_preparation = [](pcdata&) {};

namespace {

// Clears the temporary frame before the previous current frame is restored.
struct frame_clear {
    pcdata& frame;
    ~frame_clear() { frame.clear(); }
};

}  // namespace

value_ptr eval_in_temp_pcdata(yy::scanner& s, pcdata& caller, std::shared_ptr<ast> tree, bool capture_output,
                              const temp_scope_preparation& prepare) {
    pcdata temp;
    current_pcdata_guard current(&temp);
    frame_clear release{temp};
    if (caller.local_functions && caller.local_functions != temp.local_functions)
        *temp.local_functions = *caller.local_functions;
    temp.is_zp = caller.is_zp;
    temp.hidden_in_traceback = true;
    temp.name = caller.name;
    temp.ctor_info = std::make_shared<pcdata::ctor>();
    temp.tree = tree;
    temp.caller = &caller;
    temp.depth = caller.depth + 1;
    if (!prepare) throw std::bad_function_call();
    prepare(temp);
    if (!capture_output) return run_statement(s, temp, tree);
    std::string discarded[3];
    stream_capture capture(discarded[0], discarded[1], discarded[2]);
    return run_statement(s, temp, tree);
}

}  // namespace zelv
