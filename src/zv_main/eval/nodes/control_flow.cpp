// if, while and switch. Conditions are judged by the internal builtin if_expr (scalar ones
// directly), cases matched by switch_case_match.

#include "eval/nodes/evaluator.hpp"
#include "eval/nodes/scalar_code.hpp"

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include <zelvara/zv_core/matrix.hpp>

#include <cmath>
#include <stdexcept>

namespace zelv {

namespace {

// The truth of the node's condition; `failure` takes the error value when it cannot be judged.
bool judge(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, value_ptr& failure) {
    try {
        return eval_condition(s, frame, child(*node, 0), failure);
    } catch (const std::exception& e) {
        failure = report_error(frame, node, zelv::internal::error_text(e));
        return false;
    }
}

}  // namespace

bool condition_is_true(const value_ptr& value) {
    // A real double scalar other than NaN and a logical scalar are their own truth; everything
    // else (NaN and empty included, with their messages) is judged by if_expr.
    if (value->type() == ZA_DOUBLE) {
        const auto& m = value->payload<matrix<double>>();
        if (m.size() == 1 && !std::isnan(m.data()[0])) return m.data()[0] != 0;
    } else if (value->type() == ZA_LOGICAL) {
        const auto& m = value->payload<matrix<bool>>();
        if (m.size() == 1) return m.data()[0];
    }
    static const BuiltinFunction if_expr = lookup_internal_function("if_expr");
    if (!if_expr) return false;
    input_values in{value};
    output_values out{make_void_value()};
    if_expr(in, out);
    return out[0]->as_bool();
}

bool eval_condition(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& cond, value_ptr& failure) {
    if (cond && normal_node_evaluation())
        if (const scalar_code* code = condition_code(*cond, &frame))
            if (scalar_run run; run.bind_fit(*code, frame)) {
                check_stop_requests(s);
                return run.test();
            }
    if (bool truth = false; scalar_condition(s, frame, cond, truth)) return truth;
    value_ptr v = run_statement(s, frame, cond);
    if (is_error(*v)) {
        failure = std::move(v);
        return false;
    }
    if (is_void(*v)) throw std::runtime_error(kernel_gettext("非法的条件表达式：其返回值为空值。"));
    return condition_is_true(v);
}

value_ptr eval_if(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    // An elseif chain is one if node in the else part of the one before: walked in a loop, so
    // that 100000 branches need no native call per branch (the debugger still sees each node).
    const std::shared_ptr<ast>* at = &node;
    for (;;) {
        value_ptr failure;
        const bool truth = judge(s, frame, *at, failure);
        if (failure) return failure;
        const auto& branch = child(**at, truth ? 1 : 2);
        if (!truth && branch && branch->kind == node_flow_if && normal_node_evaluation()) {
            check_stop_requests(s);
            frame.make_current(branch);
            at = &branch;
            continue;
        }
        return branch ? run_statement(s, frame, branch) : make_void_value();
    }
}

value_ptr eval_while(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    const auto& body = child(*node, 1);
    const scalar_code* code = normal_node_evaluation() ? while_code(*node, &frame) : nullptr;
    // The condition runs on every pass, body or no body: it may fail, and the stop checks run in it.
    for (;;) {
        if (code && refused_code(*code)) code = nullptr;
        // Bound once, the loop runs to its end as a scalar program.
        if (code && normal_node_evaluation())
            if (scalar_run run; run.bind_fit(*code, frame)) {
                run.run_while(s);
                return make_void_value();
            }
        value_ptr failure;
        const bool truth = judge(s, frame, node, failure);
        if (failure) return failure;
        if (!truth) return make_void_value();
        value_ptr v = run_statement(s, frame, body);
        if (v->type() == ZA_CONTROL) {
            const int code = v->payload<controlType>().code;
            if (code == 0) return make_void_value();
            if (code == 3) return v;
        } else if (is_error(*v)) {
            return v;
        }
    }
}

bool eval_case_match(yy::scanner& s, pcdata& frame, const value_ptr& subject, const std::shared_ptr<ast>& expr) {
    static const BuiltinFunction match = lookup_internal_function("switch_case_match");
    value_ptr v = run_statement(s, frame, expr);
    if (is_void(*v) || is_error(*v)) throw std::runtime_error(kernel_gettext("case 表达式计算错误"));
    if (!match) return false;
    input_values in{subject, v};
    output_values out{make_void_value()};
    match(in, out);
    return out[0]->as_bool();
}

value_ptr eval_switch(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    const auto& expr = child(*node, 0);
    if (!expr) {
        return report_error(frame, node, kernel_gettext("switch 语句的表达式为空"));
    }
    value_ptr subject;
    try {
        subject = run_statement(s, frame, expr);
    } catch (const std::exception& e) {
        return report_error(frame, node, zelv::internal::error_text(e));
    }
    if (is_error(*subject)) return subject;
    if (is_void(*subject)) return make_error_value();
    const auto& items = child(*node, 1);
    if (!items) return make_void_value();
    for (const auto& item : items->children) {
        if (!item) continue;
        if (item->kind == node_case) {
            const auto& case_expr = child(*item, 0);
            bool matched = false;
            try {
                matched = eval_case_match(s, frame, subject, case_expr);
            } catch (const std::exception& e) {
                return report_error(frame, case_expr, zelv::internal::error_text(e));
            }
            if (!matched) continue;
        }
        const std::shared_ptr<ast> body = item->children.size() > 1 ? item->children.back() : nullptr;
        value_ptr v = run_statement(s, frame, body);
        if (is_error(*v) || v->type() == ZA_CONTROL) return v;
        return make_void_value();
    }
    return make_void_value();
}

}  // namespace zelv
