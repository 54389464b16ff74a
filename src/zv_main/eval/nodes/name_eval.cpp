// A bare identifier: a variable's value, a call without arguments, a script run, a class
// instance, or an undefined name.

#include "eval/name_suggestions.hpp"
#include "eval/nodes/evaluator.hpp"
#include "parse/ast_builders.hpp"

#include <zelvara/zv_main/kernel_text.hpp>

namespace zelv {

bool is_asgn_target(const std::shared_ptr<ast>& node) {
    const ast* current = node.get();
    while (current) {
        const ast* parent = current->parent;
        if (!parent) return false;
        const auto& kids = parent->children;
        auto is_child = [&](std::size_t i) { return i < kids.size() && kids[i].get() == current; };
        if (parent->kind == node_multiple_func) {
            if (!is_child(0) && !is_child(1)) return false;
            current = parent;
            continue;
        }
        if (!is_child(0)) return false;
        switch (parent->kind) {
        case node_asgn: case node_cell_set: case node_struct_set: return true;
        case node_list: case node_horz_list: case node_cell_get: case node_struct_get: current = parent; break;
        default: return false;
        }
    }
    return false;
}

value_ptr eval_name(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    auto* ref = static_cast<symref*>(node.get());
    std::shared_ptr<symbol> sym = resolve_name(frame, *ref);
    // A name found nowhere may name a file written into the working folder during this command.
    if (sym->type == sym_variable && (!sym->value || sym->value->type() == ZA_VOID) && !sym->is_declared &&
        !is_asgn_target(node) && internal::working_folder_refreshed(frame, ref->name)) {
        ref->cached.reset();
        sym = resolve_name(frame, *ref);
    }
    switch (sym->type) {
    case sym_variable: {
        if (sym->value && sym->value->type() != ZA_VOID) {
            if (node->out) display_named_value(ref->name, sym->value);
            return std::make_shared<za_obj>(*sym->value);
        }
        if (is_asgn_target(node)) return make_void_value();
        std::string text = with_plugin_hint(
            format_message(kernel_gettext(sym->is_declared ? "未定义的变量 '%s'。" : "未定义的函数或变量 '%s'。"),
                           ref->name.c_str()),
            ref->name);
        value_ptr error = report_error(frame, node, text);
        node->out = false;
        return error;
    }
    case sym_mfunction: case sym_builtin: case sym_plugin: {
        std::shared_ptr<symbol> callee = sym;
        if (sym->type == sym_plugin && !sym->file.empty()) {
            callee = std::make_shared<symbol>(*sym);
            callee->name = sym->file;
        }
        auto call = std::static_pointer_cast<multipleFuncCall>(
            make_multiple_func_call(node_multiple_func, nullptr, make_symref(callee), nullptr, true));
        call->out = node->out;
        copy_location(*call, *node);
        // The call stands in the name's place without being one of the parent's children.
        call->parent = node->parent;
        call->eval_flags = node->eval_flags;
        if (sym->type == sym_mfunction) {
            auto& hooks = evaluator_hooks();
            if (!hooks.run_mfile_function) throw std::runtime_error(kernel_gettext("暂时没有处理的类型。"));
            input_values none;
            return hooks.run_mfile_function(s, frame, call, sym, none);
        }
        return eval_builtin_call(s, frame, call);
    }
    case sym_mscript: {
        const ast* p = node->parent;
        const bool statement = !p || p->kind == node_try || p->kind == node_catch || p->kind == node_case ||
                               p->kind == node_runlist || p->kind == node_cmdlist || p->kind == node_mfile_func;
        if (statement && evaluator_hooks().eval_script) return evaluator_hooks().eval_script(s, frame, node, sym);
        if (!statement) {
            return report_error(frame, node,
                                format_message(kernel_gettext("不支持将脚本 '%1$s' 作为函数执行：\n%2$s"),
                                               ref->name.c_str(), sym->file.c_str()));
        }
        break;
    }
    case sym_class:
        if (auto construct = evaluator_hooks().construct_class) {
            auto call = std::static_pointer_cast<multipleFuncCall>(
                make_multiple_func_call(node_multiple_func, nullptr, make_symref(sym), nullptr, true));
            call->parent = node->parent;
            call->out = node->out;
            copy_location(*call, *node);
            call->eval_flags = node->eval_flags;
            input_values none;
            return construct(s, frame, call, sym, none);
        }
        break;
    default: break;
    }
    return report_error(frame, node, kernel_gettext("暂时没有处理的类型。"));
}

}  // namespace zelv
