// Showing results as "name = value", assigning unnamed results to ans, and dropping temporaries.

#include "eval/nodes/evaluator.hpp"
#include "eval/nodes/scalar_code.hpp"
#include "parse/language_scanner.hpp"

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/variable_list.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <utility>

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

void show_one(pcdata& frame, bool show, bool to_ans, const value_ptr& value) {
    if (to_ans) assign_ans(frame, value);
    show_ans(show, value);
}

// Each element of a comma-separated list is a result of its own.
void show_result(pcdata& frame, bool show, bool to_ans, const value_ptr& result) {
    if (result->type() == ZA_VARIABLE_LIST) {
        for (const auto& element : result->payload<VariableList>().data()) show_one(frame, show, to_ans, element);
        return;
    }
    show_one(frame, show, to_ans, result);
}

}  // namespace

void mark_statement_result(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, const value_ptr& result) {
    if (!node || !result || !is_statement_level(node.get())) return;
    const bool show = node->out;
    const bool to_ans = !(node->eval_flags & node_flag_no_ans);
    // A call made outside any node evaluation (a callback run from the loop) has no statement
    // around it to finish it later.
    if (s.evaluating == 0) {
        show_result(frame, show, to_ans, result);
        return;
    }
    s.pending_result = {&frame, result, show, to_ans};
}

void finish_statement(yy::scanner& s, pcdata& frame, const ast& node, const value_ptr& result) {
    if (s.pending_result.frame) {
        const auto marked = std::exchange(s.pending_result, {});
        show_result(*marked.frame, marked.show, marked.to_ans, marked.value);
        return;
    }
    if (!is_statement_level(&node) || result->type() == ZA_ERROR || result->type() == ZA_VOID) return;
    show_result(frame, node.out, !(node.eval_flags & node_flag_no_ans), result);
}

void drop_statement_result(yy::scanner& s) { s.pending_result = {}; }

// The name becomes (or stays) a variable of the frame whatever else it would resolve to, so no
// search beyond the frame's table is made.
void assign_variable(pcdata& frame, const char* name, const value_ptr& value) { bind_variable(frame, name, value); }

symbol* ans_variable(pcdata& frame) {
    static const std::string name = "ans";
    if (!frame.symbols) return nullptr;
    // Read only: the table's version stays.
    const symbol_table& table = *frame.symbols;
    const auto it = table.find(name);
    if (it == table.end() || !it->second || it->second->type != sym_variable) return nullptr;
    return it->second.get();
}

value_ptr store_ans_by_name(pcdata& frame, value_ptr value, bool call) {
    if (!call) {
        assign_variable(frame, "ans", value);
        return nullptr;
    }
    auto ans = internal::lookup_symbol(frame, "ans", 255, true, false);
    if (ans->type != sym_variable) {
        write_to_cerr_flush(kernel_gettext("保留变量 ans 的类型不是变量。\n"));
        return nullptr;
    }
    value_ptr replaced = ans->value;
    set_variable(frame, ans, value);
    return replaced;
}

void assign_ans(pcdata& frame, const value_ptr& value) {
    // A double scalar ans held that nothing else holds serves the next new scalar.
    value_ptr replaced = store_ans(frame, ans_variable(frame), value, false);
    keep_spare_double(replaced);
}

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
