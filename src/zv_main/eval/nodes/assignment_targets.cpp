// Storing values into the targets written in a program: one value into one target, or a vector
// of values over a target list with c{:} targets expanded to their elements.

#include "eval/nodes/evaluator.hpp"
#include "parse/ast_builders.hpp"

#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_core/variable_list.hpp>

#include <any>
#include <stdexcept>

namespace zelv {

namespace {

bool is_list(const ast& n) { return n.kind == node_list || n.kind == node_horz_list; }

bool allowed_target(nodeType k) {
    return k == node_cell_get || k == node_struct_get || k == node_name || k == node_name_element ||
           k == node_multiple_func || k == node_placeholder;
}

bool is_brace_or_member(const std::shared_ptr<ast>& n) {
    return n && (n->kind == node_cell_get || n->kind == node_struct_get);
}

// Restores a node's parent pointer when the step that moved it ends.
struct parent_restore {
    ast* node;
    ast* parent;
    ~parent_restore() {
        if (node) node->parent = parent;
    }
};

}  // namespace

int count_asgn_targets(const std::shared_ptr<ast>& target) {
    if (!target) return 0;
    if (is_list(*target)) return static_cast<int>(target->children.size());
    return 1;
}

std::string lhs_target_name(const std::shared_ptr<ast>& target, int index) {
    std::string name = get_ast_sym_name(target, index);
    if (name.empty()) throw std::runtime_error(kernel_gettext("无法取得变量名。"));
    return name;
}

std::shared_ptr<symbol> get_target_symbol(pcdata& frame, const std::shared_ptr<ast>& target, int index) {
    if (!target || index < 0) throw std::runtime_error(kernel_gettext("取非变量的地址。"));
    std::shared_ptr<ast> t = target;
    if (is_list(*target)) t = child(*target, static_cast<std::size_t>(index));
    std::shared_ptr<ast> name;
    if (t) {
        if (t->kind == node_name) name = t;
        else if (t->kind == node_name_element) name = child(*t, 0);
        else if (t->kind == node_multiple_func) name = child(*t, 1);
    }
    auto* ref = name ? dynamic_cast<symref*>(name.get()) : nullptr;
    if (!ref || name->kind != node_name) throw std::runtime_error(kernel_gettext("参数需要是整个变量名。"));
    return ref->get_var(frame);
}

namespace {

// The value when it is an error, else null.
value_ptr error_or_null(value_ptr v) { return is_error(*v) ? std::move(v) : nullptr; }

// The name(args) node a call-form target x(...) is stored through, made at the target's first
// store and kept on it, so that a store in a loop builds no node. A target whose slot holds
// something else, or whose children were replaced, gets a new node.
struct target_element {
    std::shared_ptr<ast> node;
};

std::shared_ptr<ast> element_of_target(ast& target, const std::shared_ptr<ast>& name, const std::shared_ptr<ast>& args) {
    if (auto* kept = std::any_cast<target_element>(&target.attachment)) {
        ast& e = *kept->node;
        if (e.children.size() == 2 && e.children[0] == name && e.children[1] == args) {
            // As a new node would be: its children adopted again (a step since gave them back to
            // the target; `end` in a subscript finds the indexed name through them).
            // (its location is the target's, set below).
            e.nchildren = 2;
            e.adopt_children();
            e.out = false;
            e.eval_flags = 0;
            e.parent = nullptr;
            copy_location(e, target);
            return kept->node;
        }
    }
    auto element = make_symref_element(name, args);
    copy_location(*element, target);
    if (!target.attachment.has_value() || std::any_cast<target_element>(&target.attachment))
        target.attachment = target_element{element};
    return element;
}

}  // namespace

value_ptr assign_target_error(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& target, int index,
                              const value_ptr& value) {
    static const std::string not_supported = kernel_gettext("不支持将变量或函数输出赋值到该类表达式。");
    if (!target || index < 0) throw std::runtime_error(kernel_gettext("取非变量的地址。"));
    if (is_list(*target)) {
        const auto& t = child(*target, static_cast<std::size_t>(index));
        if (static_cast<std::size_t>(index) >= target->children.size() || !t || !allowed_target(t->kind))
            throw std::runtime_error(not_supported);
        if (t->kind == node_placeholder) return nullptr;
        t->out = false;
        return assign_target_error(s, frame, t, 0, value);
    }
    const nodeType kind = target->kind;
    if (kind == node_placeholder) return nullptr;
    if (kind != node_name && kind != node_name_element && kind != node_cell_get && kind != node_struct_get &&
        kind != node_multiple_func)
        throw std::runtime_error(kernel_gettext("非法的左值。"));

    const bool call_form = kind == node_multiple_func;
    const auto& args = call_form ? child(*target, 2) : (kind == node_name_element ? child(*target, 1) : nullptr);
    const bool member_callee = call_form && is_brace_or_member(child(*target, 1));

    if (kind == node_name) {
        // A variable that holds a value takes the new one in place of the old; any other binding
        // of the name is hidden by the frame's variable.
        auto* ref = static_cast<symref*>(target.get());
        if (ref->cached_in == &frame)
            if (auto sym = ref->cached.lock(); sym && sym->type == sym_variable && sym->value && sym->value->type() != ZA_VOID) {
                sym->value = value;
                return nullptr;
            }
        // As bind_variable binds it; the node's binding is rewritten only when it changes (a
        // kept local of a function's frame is the same symbol call after call).
        if (!frame.symbols) frame.symbols = std::make_shared<symbol_table>();
        std::shared_ptr<symbol>& entry = (*frame.symbols)[ref->name];
        if (!entry || entry->type != sym_variable) entry = std::make_shared<symbol>(ref->name, value);
        else entry->value = value;
        if (ref->cached_in != &frame || ref->cached.peek() != entry.get()) ref->cached = entry;
        ref->cached_in = &frame;
        return nullptr;
    }
    if (kind == node_name || (kind == node_name_element && !args) || (call_form && !args && !member_callee)) {
        auto sym = get_target_symbol(frame, target, 0);
        set_variable(frame, sym, value);
        return nullptr;
    }
    if (kind == node_name_element) return error_or_null(asgn_variable_element(s, frame, target, value));
    if (call_form && !member_callee) {
        if (child(*target, 0)) throw std::runtime_error(kernel_gettext("参数需要是变量或者变量和其下标。"));
        auto element = element_of_target(*target, child(*target, 1), args);
        parent_restore r1{child(*target, 1).get(), target.get()};
        parent_restore r2{args.get(), target.get()};
        return error_or_null(asgn_variable_element(s, frame, element, value));
    }
    // Brace and member targets: evaluate target = <value> as an assignment statement.
    parent_restore keep{target.get(), target->parent};
    auto holder = make_value_node(value, target.get());
    auto statement = std::make_shared<symasgn>(target, holder);
    statement->adopt_children();
    copy_location(*statement, *target);
    statement->out = false;
    return error_or_null(run_statement(s, frame, statement));
}

namespace {

// A plain name bound to a variable of the frame that holds a value takes v in its place, as the
// general store makes it; false when the name needs the general store.
bool store_in_held_variable(pcdata& frame, ast& name, const value_ptr& v) {
    auto& ref = static_cast<symref&>(name);
    const std::shared_ptr<symbol> sym = ref.cached_in == &frame ? ref.cached.lock() : nullptr;
    if (!sym || sym->type != sym_variable || !sym->value || sym->value->type() == ZA_VOID) return false;
    name.out = false;
    sym->value = v;
    return true;
}

}  // namespace

value_ptr assign_target_error(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& targets,
                              const output_values& values) {
    const int n = count_asgn_targets(targets);
    if (n == 0) return nullptr;
    // [x] = or x =: the one name's store, as the loop below makes it; a variable of the frame that
    // holds a value takes the new one in its place straight away.
    if (n == 1 && is_list(*targets) && !values.empty() && values[0] && !is_void(*values[0])) {
        if (const std::shared_ptr<ast>& t = targets->children[0]; t && t->kind == node_name) {
            t->out = false;
            if (!store_in_held_variable(frame, *t, values[0]))
                if (value_ptr error = assign_target_error(s, frame, t, 0, values[0])) return error;
            if (targets->out) display_variable(frame, lhs_target_name(targets, 0));
            return nullptr;
        }
    }
    // Formatted only when it is reported.
    auto too_few = [] { return std::string(kernel_gettext("等号右侧输出参数数量不足，不满足赋值要求。")); };
    std::size_t cursor = 0;
    for (int i = 0; i < n; ++i) {
        // A plain name bound to a variable of the frame that holds a value takes its output in
        // place, as the store by index below makes it.
        if (is_list(*targets) && cursor < values.size() && values[cursor] && !is_void(*values[cursor]))
            if (const std::shared_ptr<ast>& t = child(*targets, static_cast<std::size_t>(i));
                t && t->kind == node_name && store_in_held_variable(frame, *t, values[cursor])) {
                ++cursor;
                continue;
            }
        const std::shared_ptr<ast> t = is_list(*targets) ? child(*targets, static_cast<std::size_t>(i)) : targets;
        if (t && t->kind == node_cell_get) {
            const auto& container = child(*t, 0);
            const auto& args = child(*t, 1);
            if (t->children.size() < 2 || !args) return make_error_value();
            if (args->kind == node_list && args->children.empty()) {
                return report_error(frame, targets, kernel_gettext("赋值表达式左侧花括号内参数不能为空。"));
            }
            if (args->kind == node_list && child(*args, 0) && child(*args, 0)->kind == node_magic_colon) {
                value_ptr current = run_statement(s, frame, t);
                if (is_error(*current)) return current;
                if (current->type() == ZA_VARIABLE_LIST) {
                    const std::size_t k = current->payload<VariableList>().data().size();
                    for (std::size_t j = 1; j <= k; ++j) {
                        if (cursor >= values.size()) {
                            return report_error(frame, targets, too_few());
                        }
                        temp_guard guard(frame);
                        auto index = make_temp_variable(frame, "symptr_tiao_",
                                                        std::make_shared<za_obj>(static_cast<int>(j)), args.get());
                        guard.add(index.name);
                        auto held = make_temp_variable(frame, "symptr_tiao_1", values[cursor], args.get());
                        guard.add(held.name);
                        parent_restore keep{container.get(), t.get()};
                        auto list = make_ast_unary(node_list, index.node);
                        auto set = make_ast_binary(node_cell_get, container, list);
                        set->kind = node_cell_set;
                        set->children.push_back(held.node);
                        set->set_loc();
                        if (value_ptr error = error_or_null(run_statement(s, frame, set))) return error;
                        ++cursor;
                    }
                    continue;
                }
            }
        }
        // An output slot the callee left unfilled is a missing value, not a value to store.
        const bool placeholder = t && t->kind == node_placeholder;
        if (cursor >= values.size() || (!placeholder && (!values[cursor] || is_void(*values[cursor])))) {
            return report_error(frame, targets, too_few());
        }
        if (value_ptr error = assign_target_error(s, frame, targets, i, values[cursor])) return error;
        ++cursor;
    }
    if (targets->out)
        for (int i = 0; i < n; ++i) display_variable(frame, lhs_target_name(targets, i));
    return nullptr;
}

int count_lhs_outputs(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call) {
    const auto& targets = child(*call, 0);
    const int n = count_asgn_targets(targets);
    if (n == 0) return is_statement_level(call.get()) ? 0 : 1;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const std::shared_ptr<ast>& slot = is_list(*targets) ? child(*targets, static_cast<std::size_t>(i)) : targets;
        const ast* t = slot.get();
        if (t && t->kind == node_cell_get) {
            const auto& args = child(*t, 1);
            if (t->children.size() < 2 || !args) throw std::runtime_error(kernel_gettext("确定左值个数时出错。"));
            if (args->children.empty())
                throw std::runtime_error(kernel_gettext("赋值表达式左侧花括号内参数不能为空。"));
            const auto& first = child(*args, 0);
            if (first && first->kind == node_colon)
                throw std::runtime_error(kernel_gettext("Zelvara目前仅支持赋值表达式左侧花括号内仅含冒号(:)"));
            if (first && first->kind == node_magic_colon) {
                // Held while it runs: the evaluation may change the tree.
                const std::shared_ptr<ast> held = slot;
                value_ptr v = run_statement(s, frame, held);
                if (is_error(*v)) throw std::runtime_error(kernel_gettext("确定左值个数时出错。"));
                count += v->type() == ZA_VARIABLE_LIST
                             ? static_cast<int>(v->payload<VariableList>().data().size())
                             : 1;
                continue;
            }
        }
        ++count;
    }
    return count;
}

value_ptr eval_output_target(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& target, int index) {
    if (!target || index < 0) return make_error_value();
    if (is_list(*target)) {
        const auto& t = child(*target, static_cast<std::size_t>(index));
        if (!t) return make_error_value();
        return run_statement(s, frame, t);
    }
    if (index > 0) return make_error_value();
    return run_statement(s, frame, target);
}

}  // namespace zelv
