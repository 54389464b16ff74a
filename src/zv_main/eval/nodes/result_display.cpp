// Showing results as "name = value", assigning unnamed results to ans, and dropping temporaries.

#include "eval/nodes/evaluator.hpp"

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/variable_list.hpp>

namespace zelv {

bool is_statement_level(const ast* node) {
    const ast* p = node ? node->parent : nullptr;
    if (!p) return true;
    switch (p->kind) {
    case node_eval: case node_try: case node_catch: case node_case: case node_otherwise:
    case node_runlist: case node_cmdlist: case node_mfile_func:
        return true;
    default:
        return false;
    }
}

void display_named_value(const std::string& name, const std::shared_ptr<const za_obj>& value) {
    if (!value) return;
    const int t = value->type();
    if (t == ZA_ERROR || t == ZA_VOID) return;
    // Objects whose class definition is gone show nothing; the class machinery answers that.
    if ((t == ZA_CLASS || t == ZA_HANDLE) && !value->has_payload()) return;
    std::string header = global::fmt_fl.spacing == spacing_loose ? "\n" : "";
    header += name;
    header += " = ";
    write_to_cout(header);
    write_to_cout("\n");
    internal::obj2console_safe<1>(*value, window_width(), 1048576);
}

namespace {

void show_one(pcdata& frame, const ast& node, const value_ptr& value) {
    if (!(node.eval_flags & node_flag_no_ans)) assign_ans(frame, value);
    if (node.out) display_named_value("ans", value);
}

}  // namespace

void display_statement_result(pcdata& frame, const std::shared_ptr<ast>& node, const value_ptr& result) {
    if (!node || !result || !is_statement_level(node.get())) return;
    if (result->type() == ZA_VARIABLE_LIST) {
        for (const auto& element : result->payload<VariableList>().data()) show_one(frame, *node, element);
        return;
    }
    show_one(frame, *node, result);
}

// The name becomes (or stays) a variable of the frame whatever else it would resolve to, so no
// search beyond the frame's table is made.
void assign_variable(pcdata& frame, const char* name, const value_ptr& value) { bind_variable(frame, name, value); }

void assign_ans(pcdata& frame, const value_ptr& value) { assign_variable(frame, "ans", value); }

void display_symbol(const std::shared_ptr<symbol>& sym) {
    if (!sym || sym->type != sym_variable || !sym->value) return;
    display_named_value(sym->name, sym->value);
}

void display_variable(pcdata& frame, const std::string& name) {
    auto sym = internal::lookup_symbol(frame, name, 255, true, false);
    if (sym && sym->type == sym_variable && sym->value) display_named_value(name, sym->value);
}

void erase_symbol(pcdata& frame, const std::string& name) {
    if (!frame.is_valid()) {
        frame.renew_validity();
        frame.update_func_syms();
    }
    if (!frame.symbols) return;
    auto it = frame.symbols->find(name);
    if (it == frame.symbols->end()) return;
    frame.symbols->erase(it);
}

}  // namespace zelv
