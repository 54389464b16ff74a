// Builtin calls through feval_overload, builtins called by name, variable binding, the truth of
// short-circuit operands and eval nodes.

#include "eval/nodes/evaluator.hpp"
#include "eval/nodes/scalar_code.hpp"
#include "eval/workspace.hpp"

#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/raised_error.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace zelv {

call_hooks& evaluator_hooks() {
    static call_hooks hooks;
    return hooks;
}

BuiltinFunction find_builtin(const char* name) {
    BuiltinFunction fn = nullptr;
    return lookup_shared_function(name, fn) ? fn : nullptr;
}

void invoke_builtin_by_name(const char* name, input_values& inputs, output_values& outputs) {
    BuiltinFunction fn = find_builtin(name);
    if (!fn) throw std::runtime_error(format_message(kernel_gettext("内部错误：'%s' 函数没有实现。"), name));
    fn(inputs, outputs);
}

namespace {

// The callee's name node; every name a builtin call reaches here with is a symref.
symref* callee_ref(const multipleFuncCall& call) {
    const auto& callee = call.children.size() > 1 ? call.children[1] : nullptr;
    if (!callee) return nullptr;
    if (typeid(*callee) == typeid(symref)) return static_cast<symref*>(callee.get());
    return dynamic_cast<symref*>(callee.get());
}

// The callee's name as the text value feval_overload takes first; kept on the name node.
std::shared_ptr<const za_obj> callee_name_value(symref* ref) {
    if (!ref) return std::make_shared<const za_obj>(std::string());
    if (!ref->name_value) ref->name_value = std::make_shared<const za_obj>(ref->name);
    return ref->name_value;
}

// The first output slot of a call: void flag 1 for a call made as a statement (the callee may
// give nothing), else 0. One object per flag is handed out again while nothing else holds it and
// it is still that value (a callee that fills the slot in place makes it the result).
template <za_void_flag flag>
value_ptr first_output_slot() {
    thread_local value_ptr spare;
    if (spare && spare.use_count() == 1 && spare->type() == ZA_VOID && spare->payload_use_count() == 1 &&
        spare->payload<za_void_flag>() == flag)
        return spare;
    spare = za_obj::make_void(flag);
    return spare;
}

// Arguments that nothing else holds once the call is over (literals, temporaries): their double
// scalars go to the spares, which the next literals and new scalars take.
struct spare_arguments {
    input_values& inputs;
    ~spare_arguments() {
        for (auto& in : inputs) {
            if (!in || in.use_count() != 1 || in->type() != ZA_DOUBLE || in->payload_use_count() != 1) continue;
            value_ptr v = std::const_pointer_cast<za_obj>(std::move(in));
            keep_spare_double(v);
        }
    }
};

// Offers the call's output list for a raised error while the builtin runs; the calls it makes
// offer their own, and the outer offer is back once it returns. A call that offers nothing needs
// no scope: no builtin holds its output list but the one it calls.
struct raised_offer {
    raised_error& slot = current_raised_error();
    const void* outer;
    explicit raised_offer(const void* outputs) : outer(std::exchange(slot.offered, outputs)) { slot.raised = false; }
    ~raised_offer() {
        slot.offered = outer;
        slot.raised = false;
    }
    raised_offer(const raised_offer&) = delete;
    raised_offer& operator=(const raised_offer&) = delete;
};

}  // namespace

value_ptr invoke_builtin_node(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call,
                              input_values& inputs, bool as_node) {
    static const BuiltinFunction feval_overload = find_builtin("feval_overload");
    static const std::string no_name;
    symref* ref = callee_ref(*call);
    const std::string& name = ref ? ref->name : no_name;
    const spare_arguments spares{inputs};
    inputs.insert(inputs.begin(), callee_name_value(ref));

    int nargout = 0;
    try {
        nargout = count_lhs_outputs(s, frame, call);
    } catch (const std::exception& e) {
        return report_error(frame, call, e.what());
    }
    call_vectors lists;
    output_values& outputs = lists.out();
    outputs.resize(nargout > 0 ? static_cast<std::size_t>(nargout) : 1);
    outputs[0] = nargout == 0 ? first_output_slot<1>() : first_output_slot<0>();
    for (std::size_t i = 1; i < outputs.size(); ++i) outputs[i] = make_void_value();

    if (!feval_overload) throw std::runtime_error(kernel_gettext("内部错误：调用内置函数失败。"));
    if (as_node) {
        // What evaluate_node's catch does with an error of the builtin, done here: the error
        // raised by value, or thrown and caught before it unwinds through the evaluator's frames.
        const raised_offer offer(&outputs);
        try {
            feval_overload(inputs, outputs);
        } catch (const std::exception& e) {
            drop_statement_result(s);
            return report_error(frame, call, e.what());
        }
        if (offer.slot.raised) [[unlikely]] {
            drop_statement_result(s);
            return report_error(frame, call, offer.slot.text);
        }
    } else {
        feval_overload(inputs, outputs);
    }

    if (nargout == 0 && (name == "eval" || name == "builtin::eval")) call->out = false;
    pcdata& target = call->target_body ? *call->target_body : frame;
    const std::shared_ptr<ast>& targets = call->children.empty() ? nullptr : call->children[0];
    if (count_asgn_targets(targets) > 0) {
        targets->out = call->out;
        value_ptr first = outputs[0];
        if (value_ptr error = assign_target_error(s, target, targets, outputs)) return error;
        return first;
    }
    value_ptr r = outputs[0];
    if (r->type() != ZA_VOID && r->type() != ZA_EXIT && nargout == 0 && !(call->eval_flags & node_flag_no_ans)) {
        auto ans = internal::lookup_symbol(target, "ans", 255, true, false);
        if (ans->type != sym_variable)
            write_to_cerr_flush(kernel_gettext("保留变量 ans 的类型不是变量。\n"));
        else
            set_variable(target, ans, r);
        if (call->out) display_named_value("ans", r);
    }
    return r;
}

value_ptr eval_builtin_call(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call) {
    input_values inputs;
    if (value_ptr error = child_values_error(s, frame, child(*call, 2), inputs, 0)) return error;
    return invoke_builtin_node(s, frame, call, inputs);
}

std::shared_ptr<symbol> bind_variable(pcdata& frame, const std::string& name, const value_ptr& value) {
    // Only a variable of the frame's own table is kept: whatever else the name would resolve to
    // (a function, a script, nothing), the name becomes a variable of this frame and hides it, so
    // the search beyond the table is not made.
    if (!frame.symbols) frame.symbols = std::make_shared<symbol_table>();
    std::shared_ptr<symbol>& entry = (*frame.symbols)[name];
    if (!entry || entry->type != sym_variable) entry = std::make_shared<symbol>(name, value);
    else entry->value = value;
    return entry;
}

void set_variable(pcdata& frame, std::shared_ptr<symbol>& sym, const value_ptr& value) {
    sym = bind_variable(frame, sym->name, value);
}

void asgn_name_binding(pcdata& frame, const std::shared_ptr<ast>& name_node, const value_ptr& value) {
    auto* ref = static_cast<symref*>(name_node.get());
    auto sym = ref->get(frame);
    if (sym->type == sym_variable && sym->value && sym->value->type() != ZA_VOID) {
        sym->value = value;
        return;
    }
    sym = bind_variable(frame, ref->name, value);
    ref->cached = sym;
    ref->cached_in = &frame;
    if (name_node->out) display_named_value(ref->name, value);
}

void assign_to_name(pcdata& frame, const std::shared_ptr<ast>& node, const value_ptr& value) {
    if (!node || node->kind != node_name || !dynamic_cast<symref*>(node.get()))
        throw std::runtime_error(kernel_gettext("赋值的对象不是变量名。"));
    asgn_name_binding(frame, node, value);
}

bool value_to_logical_scalar(const std::shared_ptr<const za_obj>& value) {
    if (value->type() == ZA_EXTERN) {
        input_values in{std::make_shared<const za_obj>("to_logical_scalar"), value};
        output_values out{make_void_value()};
        invoke_builtin_by_name("feval_overload", in, out);
        if (out[0]->type() != ZA_LOGICAL || !out[0]->payload<matrix<bool>>().is_scalar())
            throw std::invalid_argument("");
        return out[0]->as_bool();
    }
    if (value->type() == ZA_CHAR) {
        const auto& m = value->payload<matrix<char>>();
        if (m.size() != 1) throw std::invalid_argument("");
        return m.data()[0] != 0;
    }
    return value->as_bool();
}

namespace {

// Puts the frame's last parsed tree back when the evaluation ends.
struct tree_restore {
    pcdata& frame;
    std::shared_ptr<ast> saved;
    ~tree_restore() { frame.tree = std::move(saved); }
};

}  // namespace

value_ptr eval_eval(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    auto* e = dynamic_cast<eval_node*>(node.get());
    if (!e) throw std::runtime_error(format_message(kernel_gettext("不支持节点类型 [%s] 的求值。"), "node_eval"));
    if (!e->catch_text.empty()) throw std::runtime_error(e->catch_text);
    pcdata* scope = get_pcdata(e->mode);
    pcdata& where = scope ? *scope : frame;
    tree_restore restore{where, where.tree};
    text_frame_guard running_in(where);
    std::shared_ptr<ast> statement = e->children.empty() ? nullptr : e->children[0];
    if (statement && e->parent && !is_statement_level(e)) {
        statement->eval_flags |= node_flag_no_ans;
        statement->out = false;
    }
    if (statement && e->flag) {
        statement->out = e->out;
        if (auto* a = dynamic_cast<symasgn*>(statement.get())) a->target_body = &frame;
        if (auto* c = dynamic_cast<multipleFuncCall*>(statement.get())) c->target_body = &frame;
    }
    return run_statement(s, where, statement);
}

}  // namespace zelv
