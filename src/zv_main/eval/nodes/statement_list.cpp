// Statement lists: the statements in order, stopping at the first error, control, exit or
// end-of-text value.

#include "eval/nodes/evaluator.hpp"
#include "eval/nodes/member_access.hpp"
#include "eval/nodes/scalar_code.hpp"

namespace zelv {

value_ptr run_statement_list(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    if (!node) return make_void_value();
    const std::size_t n = node->children.size();
    // The statement lines of a script: files edited by one line are read again by the next.
    const bool script_lines = frame.is_script && node == frame.tree;
    for (std::size_t i = 0; i < n; ++i) {
        if (script_lines) recheck_source_files();
        const std::shared_ptr<ast>& statement = node->children[i];
        if (statement && assignment_kind(*statement) && normal_node_evaluation()) {
            if (field_copy_form(*statement)) {
                check_stop_requests(s);
                if (run_field_copy(frame, *statement)) continue;
            }
            if (run_scalar_assignment(s, frame, *statement)) continue;
        }
        value_ptr v = run_statement(s, frame, statement);
        if (is_stop_value(*v)) return v;
    }
    return make_void_value();
}

}  // namespace zelv
