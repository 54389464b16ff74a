// Bracket literals: the children in order, concatenated by the builtins vertcat and horzcat.

#include "eval/nodes/evaluator.hpp"

#include <zelvara/zv_main/kernel_text.hpp>

#include <stdexcept>

namespace zelv {

namespace {

value_ptr eval_concat_list(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, const char* builtin) {
    value_ptr result;
    if (!node || node->children.empty()) {
        result = std::make_shared<za_obj>(ZA_DOUBLE, static_cast<const void*>(nullptr));
    } else {
        input_values in;
        if (!eval_child_values(s, frame, node, in, 0)) return make_error_value();
        output_values out{make_void_value()};
        try {
            invoke_builtin_by_name(builtin, in, out);
        } catch (const std::exception& e) {
            report_message(frame, node, e.what(), false);
            return make_error_value();
        }
        result = out[0];
    }
    display_statement_result(frame, node, result);
    return result;
}

}  // namespace

value_ptr eval_horz_list(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    return eval_concat_list(s, frame, node, "horzcat");
}

value_ptr eval_vert_list(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    return eval_concat_list(s, frame, node, "vertcat");
}

}  // namespace zelv
