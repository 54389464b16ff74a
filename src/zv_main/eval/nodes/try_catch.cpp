// try/catch and throw. Errors inside a try body are not shown: the body's error value carries
// the text the catch part is given.

#include "eval/nodes/evaluator.hpp"

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include <stdexcept>

namespace zelv {

namespace {

bool is_text_value(const za_obj& v) {
    if (v.type() == ZA_STRING) return v.payload<matrix<std::string>>().is_scalar();
    if (v.type() == ZA_CHAR) {
        const auto& m = v.payload<matrix<char>>();
        return m.is_empty() || (m.ndims() == 2 && m.rows() == 1);
    }
    return false;
}

}  // namespace

value_ptr eval_try_catch(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    const std::shared_ptr<ast> body = node->children.size() > 0 ? node->children[0] : nullptr;
    const std::shared_ptr<ast> handler = node->children.size() > 1 ? node->children[1] : nullptr;
    value_ptr result;
    {
        // Errors of the body stay on the value it hands back.
        error_capture_scope capture;
        try {
            result = run_statement(s, frame, body);
        } catch (const std::exception& e) {
            result = make_error_value(error_record{zelv::internal::error_text(e), body});
        }
    }
    if (result->type() == ZA_CONTROL) return result;
    if (result->type() != ZA_ERROR) return make_void_value();
    const std::string& text = error_message_of(*result);
    if (!handler) return make_void_value();

    const std::shared_ptr<ast> identifier = handler->children.size() > 1 ? handler->children[1] : nullptr;
    if (identifier) {
        if (identifier->kind == node_name)
            assign_to_name(frame, identifier, std::make_shared<za_obj>(text.c_str(), ZA_CHAR));
        else
            report_message(frame, handler, kernel_gettext("catch 语句后的表达式不是变量名，将被忽略。"), true);
    }
    value_ptr caught = run_statement(s, frame, handler->children.empty() ? nullptr : handler->children[0]);
    if (caught->type() == ZA_CONTROL || caught->type() == ZA_ERROR) return caught;
    return make_void_value();
}

value_ptr eval_throw(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    value_ptr v = run_statement(s, frame, node->children.empty() ? nullptr : node->children[0]);
    if (v->type() == ZA_ERROR) return v;
    if (is_text_value(*v)) throw std::runtime_error(v->as_string());
    throw std::invalid_argument(kernel_gettext("throw 关键字必须结合异常信息字符串使用。"));
}

}  // namespace zelv
