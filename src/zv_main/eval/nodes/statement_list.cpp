// Statement lists: the statements in order, stopping at the first error, control, exit or
// end-of-text value.

#include "eval/nodes/evaluator.hpp"

namespace zelv {

value_ptr run_statement_list(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    if (!node) return make_void_value();
    const std::size_t n = node->children.size();
    for (std::size_t i = 0; i < n; ++i) {
        value_ptr v = run_tree_node(s, frame, node->children[i]);
        if (is_stop_value(*v)) return v;
    }
    return make_void_value();
}

}  // namespace zelv
