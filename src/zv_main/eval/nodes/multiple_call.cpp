// Call nodes: what the callee is decides the machinery (an indexed variable, a function handle,
// a function file, a script, a class, a builtin).

#include "eval/name_suggestions.hpp"
#include "eval/nodes/evaluator.hpp"
#include "eval/nodes/module_site.hpp"
#include "parse/ast_builders.hpp"
#include "parse/language_scanner.hpp"

#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_core/variable_list.hpp>

#include <any>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace zelv {

const za_obj* read_variable_argument(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& c) {
    if (!c || c->kind != node_name || c->out) return nullptr;
    const auto& ref = static_cast<const symref&>(*c);
    auto bound = [&]() -> const za_obj* {
        if (ref.cached_in != &frame) return nullptr;
        const symbol* sym = ref.cached.peek();
        if (!sym || sym->type != sym_variable || !sym->value || sym->value->type() == ZA_VOID) return nullptr;
        return sym->value.get();
    };
    if (!bound()) return nullptr;
    check_stop_requests(s);
    if (frame.current != c && current_debug_state() != 2) frame.make_current(c);
    // Letting the last node go may have run code that changed the variable.
    return bound();
}

namespace {

bool has_arguments(const multipleFuncCall& call) { return static_cast<bool>(child(call, 2)); }

[[noreturn]] void throw_undefined_name(const std::string& text, const std::string& name) {
    throw std::runtime_error(with_plugin_hint(text, name));
}

value_ptr eval_variable_call(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call,
                             const value_ptr& value) {
    const auto& targets = child(*call, 0);
    if (targets && count_asgn_targets(targets) >= 2) {
        return report_error(frame, call, kernel_gettext("等号右侧输出参数不足，无法完成赋值。"));
    }
    value_ptr r;
    if (!has_arguments(*call)) {
        r = std::make_shared<za_obj>(*value);
        if (targets) {
            targets->out = call->out;
            if (value_ptr error = assign_target_error(s, frame, targets, 0, r)) return error;
        }
    } else {
        r = index_value_by_node(s, frame, call, value);
        if (!is_error(*r) && !is_void(*r) && targets) {
            targets->out = call->out;
            if (value_ptr error = assign_target_error(s, frame, targets, 0, r)) return error;
        }
    }
    if (targets) {
        if (call->out) {
            std::string name = lhs_target_name(targets, 0);
            if (name != "~") display_variable(frame, name);
        }
    } else if (!is_error(*r)) {
        mark_statement_result(s, frame, call, r);
    }
    return r;
}

// The leading arguments of a function call that name variables of the frame, read as their
// evaluation would read them (the stop checks, the node made current, a value sharing the
// variable's payload) without running the node; the count read. The rest are evaluated.
std::size_t read_variable_arguments(yy::scanner& s, pcdata& frame, const ast& args, input_values& out) {
    if (s.pending_result.frame || !normal_node_evaluation()) return 0;
    std::size_t i = 0;
    for (const std::size_t n = args.children.size(); i < n; ++i) {
        const za_obj* value = read_variable_argument(s, frame, args.children[i]);
        if (!value) break;
        out.push_back(std::make_shared<za_obj>(*value));
    }
    return i;
}


std::string double_colon_text(const ast& callee) {
    if (callee.kind != node_double_colon || callee.children.empty())
        throw std::runtime_error(kernel_gettext("非双冒号的数据类型。"));
    std::string text;
    for (const auto& part : callee.children) {
        if (!part || part->kind != node_name) throw std::runtime_error(kernel_gettext("namespace 表达式非法。"));
        if (!text.empty()) text += "::";
        text += name_of(part);
    }
    return text;
}

value_ptr eval_double_colon_call(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call) {
    const auto& callee = child(*call, 1);
    const std::string text = double_colon_text(*callee);
    auto name = make_symref(internal::lookup_symbol(frame, text, 255, true, false));
    name->out = callee->out;
    copy_location(*name, *callee);
    struct restore_parents {
        ast* n;
        ~restore_parents() { n->adopt_children(); }
    } restore{call.get()};
    auto again = std::static_pointer_cast<multipleFuncCall>(
        make_multiple_func_call(node_multiple_func, child(*call, 0), name, child(*call, 2), true));
    again->out = call->out;
    copy_location(*again, *call);
    again->target_body = call->target_body;
    again->parent = call->parent;
    return run_statement(s, frame, again);
}

// Values that indexing or a member reference produced, given to the call's targets.
value_ptr assign_computed(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call,
                          const value_ptr& value) {
    pcdata& target = call->target_body ? *call->target_body : frame;
    const auto& targets = child(*call, 0);
    if (has_arguments(*call)) {
        temp_guard guard(frame);
        auto temp = make_temp_variable(frame, "symptr_tiao_", value, call.get());
        guard.add(temp.name);
        struct restore_args {
            ast* args;
            ast* parent;
            ~restore_args() {
                if (args) args->parent = parent;
            }
        } restore{child(*call, 2).get(), call.get()};
        auto element = make_symref_element(temp.node, child(*call, 2));
        if (!targets) {
            copy_location(*element, *call);
            element->parent = call->parent;
            value_ptr r = run_statement(s, frame, element);
            if (is_error(*r) || is_void(*r)) return r;
            mark_statement_result(s, frame, call, r);
            return r;
        }
        struct restore_targets {
            ast* t;
            ast* parent;
            ~restore_targets() {
                if (t) t->parent = parent;
            }
        } restore_t{targets.get(), call.get()};
        auto asgn = std::make_shared<symasgn>(targets, element);
        asgn->adopt_children();
        asgn->out = call->out;
        copy_location(*asgn, *call);
        return run_statement(s, frame, asgn);
    }
    if (!targets) {
        mark_statement_result(s, frame, call, value);
        return value;
    }
    targets->out = call->out;
    const int n = count_asgn_targets(targets);
    auto show = [&](int i) {
        if (call->out) display_variable(target, lhs_target_name(targets, i));
    };
    if (value->type() == ZA_VARIABLE_LIST) {
        const auto& list = value->payload<VariableList>().data();
        for (int i = 0; i < n && i < static_cast<int>(list.size()); ++i) {
            if (value_ptr error = assign_target_error(s, target, targets, i, list[static_cast<std::size_t>(i)]))
                return error;
            show(i);
        }
    } else {
        if (value_ptr error = assign_target_error(s, target, targets, 0, value)) return error;
        show(0);
    }
    return value;
}

}  // namespace

value_ptr eval_multiple(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, bool as_node,
                        bool site_tried) {
    // The exact type checked first: the cast's search is only for other kinds of node.
    const bool exact = node && is_exactly<multipleFuncCall>(*node);
    // A module call site's common calls go straight to the module.
    if (exact && as_node && !site_tried)
        if (site_module* site = module_site_of(node))
            return call_module_site(s, frame, node, *site, normal_node_evaluation());
    if (exact && as_node) {
        value_ptr r;
        if (builtin_site_call(s, frame, node, r)) return r;
    }
    // The call is held here while it runs: its shared literal arguments are handles that do not
    // hold them.
    auto call = exact ? std::static_pointer_cast<multipleFuncCall>(node)
                      : std::dynamic_pointer_cast<multipleFuncCall>(node);
    if (!call) throw std::runtime_error(format_message(kernel_gettext("不支持节点类型 [%s] 的求值。"), "node_multiple_func"));
    const auto& callee = child(*call, 1);
    auto& hooks = evaluator_hooks();

    if (callee && callee->kind != node_name && hooks.object_call)
        if (value_ptr r = hooks.object_call(s, frame, call, nullptr)) return r;
    if (!callee || callee->kind != node_name) {
        if (callee && callee->kind == node_double_colon) return eval_double_colon_call(s, frame, call);
        value_ptr v = run_statement(s, frame, callee);
        if (is_error(*v) || is_void(*v)) return v;
        if (v->type() == ZA_FUNCTION_HANDLE && has_arguments(*call) && hooks.invoke_function_handle)
            return hooks.invoke_function_handle(s, frame, v, call);
        return assign_computed(s, frame, call, v);
    }

    auto* ref = static_cast<symref*>(callee.get());
    const std::string& name = ref->name;
    call_vectors lists;
    input_values& inputs = lists.in();
    // A call that reached an object argument's method last time, by a name the frame's table
    // does not hold, tries the method before the name is searched for on the path: an object's
    // method is called whatever else the name reaches, but for a variable.
    bool evaluated = false;
    if (hooks.object_call && hooks.reached_method && hooks.reached_method(*callee) && frame.is_valid() &&
        frame.symbols && !frame.symbols->contains(name)) {
        if (const auto& args = child(*call, 2)) inputs.reserve(args->children.size() + 1);
        if (value_ptr error = child_values_error(s, frame, child(*call, 2), inputs, 0)) return error;
        evaluated = true;
        if (value_ptr r = hooks.object_call(s, frame, call, &inputs)) return r;
    }
    // A name bound to a variable of this frame that holds a value is that variable (as for an
    // operand); any other name is looked up.
    std::shared_ptr<symbol> held;
    if (ref->cached_in == &frame)
        if (auto bound = ref->cached.lock();
            bound && bound->type == sym_variable && bound->value && bound->value->type() != ZA_VOID)
            held = std::move(bound);
    // A module's call site reads the frame's table entry it found before while nothing changed
    // there. The entry of a module called by its own name is not held: nothing reads it once the
    // arguments run (they may change the table), its kind is read before.
    symbol* sym = nullptr;
    if (!held)
        if (const std::shared_ptr<symbol>* entry = kept_table_symbol(*ref, frame)) {
            if ((*entry)->type == sym_plugin && ((*entry)->file.empty() || (*entry)->file == name)) sym = entry->get();
            else held = *entry;
        }
    if (!sym && !held) {
        held = internal::lookup_symbol(frame, name, 255, true, false);
        if (held->type == sym_variable && held->value && held->value->type() != ZA_VOID) {
            ref->cached = held;
            ref->cached_in = &frame;
        }
    }
    if (!sym) sym = held.get();
    // A name found nowhere may name a file written into the working folder during this command.
    if (sym->type == sym_variable && !sym->is_declared && (!sym->value || sym->value->type() == ZA_VOID) &&
        name.find("::") == std::string::npos && internal::working_folder_refreshed(frame, name)) {
        held = internal::lookup_symbol(frame, name, 255, true, false);
        sym = held.get();
    }
    const symbolType type = sym->type;
    // Formatted only when it is reported.
    auto undefined = [&name] { return format_message(kernel_gettext("%s 是未定义的变量或函数。"), name.c_str()); };
    bool undefined_name = false;

    if (type == sym_variable) {
        if (name.find("::") != std::string::npos) return eval_builtin_call(s, frame, call);
        if (sym->value && sym->value->type() != ZA_VOID) {
            if (sym->value->type() == ZA_FUNCTION_HANDLE && hooks.invoke_function_handle)
                return hooks.invoke_function_handle(s, frame, sym->value, call);
            call->mfc_type = call_indexes_variable;
            return eval_variable_call(s, frame, call, sym->value);
        }
        if (name.find('.') != std::string::npos)
            throw std::runtime_error(format_message("函数或变量 '%s' 无法识别。", name.c_str()));
        const auto& args = child(*call, 2);
        if (!args || args->children.empty()) {
            if (sym->is_declared) {
                return report_error(frame, call, format_message(kernel_gettext("%s 是未定义的变量。"), name.c_str()));
            }
            throw_undefined_name(undefined(), name);
        }
        undefined_name = true;
    }

    shared_arguments shared;
    if (!evaluated) {
        // Room for the arguments and the name a builtin call puts first.
        if (const auto& args = child(*call, 2)) inputs.reserve(args->children.size() + 1);
        int first = 0;
        if (type == sym_mfunction && child(*call, 2))
            first = static_cast<int>(read_variable_arguments(s, frame, *child(*call, 2), inputs));
        // A module call's gateway gets handles of its own: the arguments may share literals' and
        // variables' values (invoke_builtin_node gives them values of their own when no module
        // takes the call).
        if (value_ptr error = child_values_error(s, frame, child(*call, 2), inputs, first,
                                                 type == sym_plugin ? &shared : nullptr))
            return error;
        if (hooks.object_call && !shared.all_literals(inputs.size()) && has_object_input(inputs)) {
            if (shared.any()) own_shared_arguments(inputs, shared);
            if (value_ptr r = hooks.object_call(s, frame, call, &inputs)) return r;
        }
    }
    if (undefined_name) {
        if (sym->is_declared) {
            return report_error(frame, call, format_message(kernel_gettext("%s 是未定义的变量。"), name.c_str()));
        }
        throw_undefined_name(undefined(), name);
    }

    switch (type) {
    case sym_mfunction:
        if (!hooks.run_mfile_function) throw std::runtime_error(kernel_gettext("暂时没有处理的类型。"));
        return hooks.run_mfile_function(s, frame, call, held, inputs);
    case sym_mscript:
        if (child(*call, 0) || has_arguments(*call))
            throw std::runtime_error(
                format_message(kernel_gettext("%s 是脚本，调用时不能带有返回值或输入参数。"), name.c_str()));
        if (!hooks.eval_script) throw std::runtime_error(kernel_gettext("暂时没有处理的类型。"));
        return hooks.eval_script(s, frame, callee, held);
    case sym_class:
        if (!hooks.construct_class) throw std::runtime_error(kernel_gettext("暂时没有处理的类型。"));
        return hooks.construct_class(s, frame, call, held, inputs);
    default:
        if (held && !held->file.empty() && held->file != name) {
            // Rebound once: later evaluations of the node call the registered name directly.
            auto copy = std::make_shared<symbol>(*held);
            copy->name = held->file;
            auto bound = make_symref(copy);
            copy_location(*bound, *callee);
            bound->parent = call.get();
            // The callee replaced here lives on with its replacement: an evaluation of this call
            // further up the stack (reached again through the arguments) still reads its name.
            bound->attachment = std::exchange(call->children[1], bound);
        }
        return invoke_builtin_node(s, frame, call, inputs, as_node, type == sym_plugin, &lists, &shared);
    }
}

}  // namespace zelv
