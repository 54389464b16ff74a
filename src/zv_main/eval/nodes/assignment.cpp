// Assignment statements: the right side first, then the store that suits the left side.

#include "eval/nodes/evaluator.hpp"
#include "parse/ast_builders.hpp"

#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_core/variable_list.hpp>

#include <typeinfo>

namespace zelv {

namespace {

// Sets the parent of every child of `n` back to `n` when the step ends.
struct adopt_on_exit {
    // Children of the node are lent to temporary nodes during a store. The destructor gives them
    // back on every return, so that no parent is left pointing at a node that is gone.
    ast* n;
    ~adopt_on_exit() {
        if (n) n->adopt_children();
    }
};

// target{...} = v and target.f = v: a copy of the target re-kinded as a set node whose last
// child names a temporary holding the value.
value_ptr store_through_set_node(yy::scanner& s, pcdata& target_frame, const std::shared_ptr<ast>& target,
                                 const value_ptr& value, const ast& value_location, bool show) {
    temp_guard guard(target_frame);
    auto temp = make_temp_variable(target_frame, "symptr_tiao_", value, &value_location);
    guard.add(temp.name);
    adopt_on_exit restore{target.get()};
    // The copy has its own child list but shares the child nodes. The temporary is therefore
    // appended to the copy alone, and the target keeps its length for the next run of the
    // statement.
    auto set = std::make_shared<ast>(*target);
    set->kind = target->kind == node_struct_get ? node_struct_set : node_cell_set;
    set->children.push_back(temp.node);
    set->set_loc();
    set->out = show;
    return run_statement(s, target_frame, set);
}

}  // namespace

// Evaluates the right side in frame, then chooses the store by the kind of the target. Failures
// come back as error values, and a successful assignment usually yields the assigned value, so
// each step has to test the result before going on.
value_ptr eval_asgn(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    // The exact type checked first: the cast's search is only for other kinds of node.
    auto* asgn = node && is_exactly<symasgn>(*node) ? static_cast<symasgn*>(node.get())
                                                          : dynamic_cast<symasgn*>(node.get());
    if (!asgn || node->children.size() != 2 || !node->children[0] || !node->children[1]) {
        return report_error(frame, node, kernel_gettext("赋值语句的左右值都必须非空。"));
    }
    const std::shared_ptr<ast>& target = node->children[0];
    const std::shared_ptr<ast>& rhs = node->children[1];

    // [a, b] = f with f not a variable is the call [a, b] = f().
    if (target->kind == node_horz_list && rhs->kind == node_name) {
        auto* ref = static_cast<symref*>(rhs.get());
        // Decided at each run, since the same name may be a variable one time and a function the
        // next. A variable takes the ordinary path below.
        if (ref->get(frame)->type != sym_variable) {
            auto call = std::static_pointer_cast<multipleFuncCall>(
                make_multiple_func_call(node_multiple_func, target, rhs, nullptr, true));
            copy_location(*call, *node);
            call->out = node->out;
            call->parent = node->parent;
            call->target_body = asgn->target_body;
            // target and rhs are now also children of the call, so they must return to the
            // assignment node afterwards.
            adopt_on_exit restore{node.get()};
            return eval_multiple(s, frame, call);
        }
    }

    value_ptr value;
    // The shortcut needs the target to live in the frame where the right side runs, so it is not
    // tried with a separate target_body.
    if (target->kind == node_name && !asgn->target_body) {
        // s = s + i: the operator may store its scalar result straight into s.
        assignment_reuse_scope reuse(rhs.get(), static_cast<symref*>(target.get()), &frame);
        value = run_statement(s, frame, rhs);
        // The value is already in the variable, so a second store is skipped and only the display
        // is left to do.
        if (reuse.stored()) {
            if (node->out) display_named_value(static_cast<symref*>(target.get())->name, value);
            return value;
        }
    } else {
        value = run_statement(s, frame, rhs);
    }
    // Errors and missing output are handled before any of the stores below, so they leave the
    // target alone.
    if (is_error(*value)) return value;
    if (is_void(*value)) {
        return report_error(frame, node, kernel_gettext("等号右端表达式没有输出，无法完成赋值。"));
    }
    // Only the store uses this frame; the right side was evaluated in frame above.
    pcdata& target_frame = asgn->target_body ? *asgn->target_body : frame;

    // Several outputs are spread over a bracketed target, while any other target takes the first
    // and drops the rest: the values 7 and 8 assigned to x store 7.
    if (value->type() == ZA_VARIABLE_LIST) {
        const auto& list = value->payload<VariableList>().data();
        if (target->kind == node_horz_list) {
            target->out = node->out;
            output_values values(list.begin(), list.end());
            if (value_ptr error = assign_target_error(s, target_frame, target, std::move(values))) return error;
            return list.empty() ? make_void_value() : list.front();
        }
        if (list.empty()) {
            return report_error(target_frame, node, kernel_gettext("等号右端表达式输出参数个数不足，无法完成赋值。"));
        }
        // list may refer to the payload of the value replaced here, so it must not be used after
        // this line.
        value = list.front();
    }

    if (target->kind == node_cell_get || target->kind == node_struct_get)
        return store_through_set_node(s, target_frame, target, value, *rhs, node->out);

    if (target->kind == node_multiple_func) {
        const auto& callee = child(*target, 1);
        const auto& args = child(*target, 2);
        // The direct store is tried first; only when it reports that it did not handle the case do
        // the three steps below run. With c{1} = [1 2 3], c{1}(2) = 9 copies the element to a
        // temporary, changes that to [1 9 3] and writes it back.
        if (callee && (callee->kind == node_cell_get || callee->kind == node_struct_get)) {
            if (value_ptr stored; store_into_element(s, target_frame, target, value, node->out, stored,
                                                     node->eval_flags & node_flag_merge_struct))
                return is_error(*stored) ? stored : value;
            // c{i}(j) = v: t = c{i}; t(j) = v; c{i} = t.
            value_ptr current = run_statement(s, target_frame, callee);
            if (is_error(*current)) return current;
            temp_guard guard(target_frame);
            auto temp = make_temp_variable(target_frame, "symptr_tiao_", current, callee.get());
            guard.add(temp.name);
            adopt_on_exit restore{target.get()};
            auto element = make_ast_binary(node_name_element, temp.node, args);
            // The display flag is not passed on to this element, as the write-back below does the
            // showing.
            element->eval_flags = node->eval_flags;
            value_ptr stored = asgn_variable_element(s, target_frame, element, value);
            if (is_error(*stored)) return stored;
            // Read back from the variable, since the element store may have given it a new value
            // object and current would then be out of date.
            auto back = temp.node->get(target_frame)->value;
            return store_through_set_node(s, target_frame, callee, back, *callee, node->out);
        }
        if (callee && callee->kind == node_name) {
            adopt_on_exit restore{target.get()};
            auto element = make_ast_binary(node_name_element, callee, args);
            element->eval_flags = node->eval_flags;
            // This is the only store for x(j) = v, so the display flag goes with it.
            element->out = node->out;
            value_ptr stored = asgn_variable_element(s, target_frame, element, value);
            return is_error(*stored) ? stored : value;
        }
    }

    // A bracketed target with a list of outputs has returned earlier, so a single value arrives
    // here and is passed as a list of one.
    if (target->kind == node_list || target->kind == node_horz_list) {
        target->out = node->out;
        if (value_ptr error = assign_target_error(s, target_frame, target, output_values{value})) return error;
        return value;
    }

    if (value_ptr error = assign_target_error(s, target_frame, target, 0, value)) return error;
    if (node->out && target->kind == node_name) {
        // Shows what the variable holds after the store, not the value that was handed to it.
        auto sym = static_cast<symref*>(target.get())->get(target_frame);
        display_named_value(sym->name, sym->value);
    }
    return value;
}

}  // namespace zelv
