// The one entry of node evaluation, the node dispatch, argument lists and the shell escape.

#include "eval/lifecycle.hpp"
#include "eval/nodes/evaluator.hpp"
#include "eval/nodes/member_access.hpp"
#include "eval/nodes/module_site.hpp"
#include "eval/nodes/scalar_code.hpp"
#include "parse/ast_builders.hpp"
#include "parse/language_scanner.hpp"

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/control_request.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_ast_base/numval.hpp>
#include <zelvara/zv_ast_base/stack_room.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/thread_object.hpp>
#include <zelvara/zv_core/variable_list.hpp>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace zelv {

namespace {

// The thread's spare void value.
struct void_spare_tag;

}  // namespace

value_ptr make_void_value() {
    // One void object is handed out again while nothing but this spare holds it and it is still
    // the plain void value: statement lists and loops yield one per pass.
    value_ptr& spare = thread_object<value_ptr, void_spare_tag>::get();
    if (spare && spare.use_count() == 1 && spare->type() == ZA_VOID && spare->payload_use_count() == 1 &&
        spare->payload<za_void_flag>() == 0)
        return spare;
    spare = std::make_shared<za_obj>();
    return spare;
}
value_ptr make_control_value(int code) { return std::make_shared<za_obj>(controlType{code}); }

std::shared_ptr<ast> make_value_node(const value_ptr& value, const ast* where) {
    auto n = std::make_shared<ast>(node_za_obj_ref);
    n->attachment = value;
    if (where) copy_location(*n, *where);
    return n;
}

value_ptr value_node_value(const ast& node) {
    if (node.kind != node_za_obj_ref) return nullptr;
    auto* carried = std::any_cast<value_ptr>(&node.attachment);
    return carried ? *carried : nullptr;
}

void copy_location(ast& to, const ast& from) { to.loc = from.loc; }

std::atomic<node_evaluator_fn> detail::node_evaluator{&dispatch_node};

namespace {

using detail::node_evaluator;

std::atomic<node_evaluator_fn> debug_evaluator{nullptr};
std::atomic<int (*)()> debug_state_probe{nullptr};

[[noreturn]] void throw_unsupported(nodeType kind) {
    const char* name = node_type_name(kind);
    throw std::runtime_error(format_message(kernel_gettext("不支持节点类型 [%s] 的求值。"), name ? name : "?"));
}

std::atomic<bool> misplaced_loop_control{false};

// The ':' of a subscript, kept like the void spare: reused while only the spare holds it and it
// is still the one-element text ":".
value_ptr make_colon_value() {
    thread_local value_ptr spare;
    if (spare && spare.use_count() == 1 && spare->type() == ZA_STRING && spare->payload_use_count() == 1) {
        const auto& m = spare->payload<matrix<std::string>>();
        if (m.size() == 1 && m.ndims() == 2 && m.data()[0] == ":") return spare;
    }
    spare = std::make_shared<za_obj>(":");
    return spare;
}


// The 0x0 double of an empty bracket argument, kept like the void spare: handed out again while
// only the spare holds it and it is still that value (a callee that wrote into it in place, or
// kept it, leaves it to a new one).
std::shared_ptr<const za_obj> empty_argument() {
    thread_local value_ptr spare;
    if (spare && spare.use_count() == 1 && spare->type() == ZA_DOUBLE && spare->payload_use_count() == 1) {
        const auto& m = spare->payload<matrix<double>>();
        if (m.ndims() == 2 && m.rows() == 0 && m.cols() == 0) return spare;
    }
    spare = std::make_shared<za_obj>(ZA_DOUBLE, static_cast<const void*>(nullptr));
    return spare;
}

bool is_empty_brackets(const ast* c) {
    return c && (c->kind == node_vert_list || c->kind == node_horz_list) && c->children.empty();
}

// break/continue outside a while or for loop is reported but still yields its control value.
value_ptr loop_control(pcdata& frame, const std::shared_ptr<ast>& node, int code) {
    const ast* n = node.get();
    while (n && n->kind != node_flow_while && n->kind != node_for) n = n->parent;
    if (!n) {
        report_message(frame, node,
                       format_message(kernel_gettext("%s 语句只能用于循环结构。"), code == 0 ? "break" : "continue"),
                       false);
        misplaced_loop_control = true;
    }
    return make_control_value(code);
}

// The status of exit(status) or `exit status`: a whole number, as a real scalar or as its text.
int exit_status_of(const za_obj& v) {
    double x = 0;
    bool whole = false;
    const bool text = (v.type() == ZA_CHAR && v.payload<matrix<char>>().ndims() == 2 && v.payload<matrix<char>>().rows() == 1) ||
                      (v.type() == ZA_STRING && v.payload<matrix<std::string>>().is_scalar());
    if (text) {
        // The whole text a number, as strtod reads it (leading blanks allowed), in range.
        const std::string digits = v.try_as_string().value_or(std::string());
        char* end = nullptr;
        errno = 0;
        x = std::strtod(digits.c_str(), &end);
        whole = end != digits.c_str() && errno != ERANGE && end == digits.c_str() + digits.size();
    } else if (is_real_numeric(v.type()) || v.type() == ZA_LOGICAL) {
        const std::optional<double> number = v.try_as_double();
        whole = number.has_value();
        x = number.value_or(0);
    }
    if (!whole || !std::isfinite(x) || x != std::trunc(x) || std::fabs(x) > 2147483647.0)
        throw std::invalid_argument(kernel_gettext("退出状态必须为整数。"));
    return static_cast<int>(x);
}

// exit and quit end the run from any depth, as a quit request does: the raised flag makes every
// later stop check throw again, so no loop, try or callback can swallow it. The process ends with
// the status given (0 without one). At the debugger's prompt they leave debugging instead.
value_ptr leave_program(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    int status = 0;
    if (!node->children.empty() && node->children[0]) {
        const value_ptr v = run_statement(s, frame, node->children[0]);
        if (v->type() == ZA_ERROR) return v;
        status = exit_status_of(*v);
    }
    if (s.debugger_input) return std::make_shared<za_obj>(ZA_EXIT, static_cast<const void*>(nullptr));
    request_exit_status(status);
    CommandMailbox::instance().set_state_quit(true);
    throw control_request{control_request::quit};
}

value_ptr eval_kind(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    switch (node->kind) {
    case node_nop: return make_void_value();
    case node_exit: return leave_program(s, frame, node);
    case node_quib_end_of_string: return std::make_shared<za_obj>(ZA_END_OF_TEXT, static_cast<const void*>(nullptr));
#define ZV_OPERATOR_CASE(kind, method, text) case kind:
    ZV_BINARY_OPERATOR_ROWS(ZV_OPERATOR_CASE)
    case node_logic_or_short: case node_logic_and_short:
        return eval_binary_op(s, frame, node);
    case node_eval: return eval_eval(s, frame, node);
    case node_za_obj_ref: {
        value_ptr carried = value_node_value(*node);
        if (!carried) carried = make_void_value();
        return carried;
    }
    case node_colon: return eval_colon(s, frame, node);
    case node_magic_end: return eval_magic_end(s, frame, node);
    case node_magic_colon: return make_colon_value();
    case node_asgn: return eval_asgn(s, frame, node);
    case node_class: throw std::runtime_error(kernel_gettext("只能在 M 文件中定义类。"));
    case node_try: return eval_try_catch(s, frame, node);
    case node_throw: return eval_throw(s, frame, node);
    case node_flow_if: return eval_if(s, frame, node);
    case node_flow_switch: return eval_switch(s, frame, node);
    case node_cell: return eval_cell(s, frame, node);
    case node_number: return eval_number(s, frame, node);
    case node_list: case node_runlist: case node_cmdlist: return run_statement_list(s, frame, node);
    case node_horz_list: return eval_horz_list(s, frame, node);
    case node_vert_list: return eval_vert_list(s, frame, node);
    case node_brace_fenhao_list: return eval_brace_fenhao_list(s, frame, node);
    ZV_UNARY_OPERATOR_ROWS(ZV_OPERATOR_CASE)
    case node_post_plus_plus: case node_pre_plus_plus: case node_post_minus_minus: case node_pre_minus_minus:
        return eval_unary_op(s, frame, node);
#undef ZV_OPERATOR_CASE
    case node_name: return eval_name(s, frame, node);
    case node_name_element: return eval_name_element(s, frame, node);
    case node_text: case node_char_mat: return eval_text(s, frame, node);
    case node_flow_while: return eval_while(s, frame, node);
    case node_for: return eval_for(s, frame, node);
    case node_break: return loop_control(frame, node, 0);
    case node_continue: return loop_control(frame, node, 1);
    case node_return: return make_control_value(3);
    case node_placeholder: throw std::runtime_error(kernel_gettext("占位符必须用作左值"));
    case node_multiple_func:
        if (site_module* site = module_site_of(node))
            return call_module_site(s, frame, node, *site, normal_node_evaluation());
        return eval_multiple(s, frame, node, true, true);
    case node_mfile_func: throw std::runtime_error(kernel_gettext("只能在 M 文件中定义函数。"));
    case node_shell: return eval_shell(s, frame, node);
    case node_cell_get: return eval_cell_get(s, frame, node);
    case node_cell_set: return eval_cell_set(s, frame, node);
    // Objects' members are the class machinery's, when it is installed.
    case node_struct_get:
        if (auto fn = evaluator_hooks().member_get) return fn(s, frame, node);
        return eval_struct_get(s, frame, node);
    case node_struct_set:
        if (auto fn = evaluator_hooks().member_set) return fn(s, frame, node);
        return eval_struct_set(s, frame, node);
    case node_anonymous_func: return make_anonymous_function(s, frame, node);
    case node_handle_func: return make_named_function_handle(s, frame, node);
    case node_global: return eval_global(s, frame, node);
    case node_persistent: return eval_persistent(s, frame, node);
    default:
        throw_unsupported(node->kind);
    }
}

}  // namespace

void set_debug_node_evaluator(node_evaluator_fn fn) { debug_evaluator.store(fn); }

void set_debug_evaluation(bool debug) {
    node_evaluator_fn dbg = debug_evaluator.load();
    node_evaluator.store(debug && dbg ? dbg : &dispatch_node);
}

void set_debug_state_probe(int (*probe)()) { debug_state_probe.store(probe); }

int current_debug_state() {
    auto probe = debug_state_probe.load(std::memory_order_relaxed);
    return probe ? probe() : 0;
}

namespace {
CommandMailbox& stop_mailbox = CommandMailbox::instance();

void stop_if_requested(CommandMailbox& mailbox);

// Raised flags are rare: the common case is three loads and no call.
inline void check_stops(yy::scanner& s) {
    ensure_stack_room();
    if (s.no_stop_checks) return;
    CommandMailbox& mailbox = stop_mailbox;
    if (mailbox.get_state_quit() || mailbox.get_sigint() || mailbox.get_system_stop()) stop_if_requested(mailbox);
}

__attribute__((noinline, cold)) void stop_if_requested(CommandMailbox& mailbox) {
    if (mailbox.get_state_quit()) throw control_request{control_request::quit};
    if (mailbox.get_sigint()) {
        mailbox.set_sigint(false);
        throw control_request{control_request::interrupt};
    }
    if (mailbox.get_system_stop()) {
        mailbox.set_system_stop(false);
        throw control_request{control_request::system_stop};
    }
    // Lowered again in between: nothing to stop for.
}

}  // namespace

void check_stop_requests(yy::scanner& s) { check_stops(s); }

value_ptr run_statement(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    if (!node) return make_void_value();
    check_stops(s);
    const node_evaluator_fn fn = node_evaluator.load(std::memory_order_relaxed);
    if (fn == &dispatch_node) return dispatch_node(s, frame, node);
    return fn(s, frame, node);
}

value_ptr eval_operand(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    // Only in normal evaluation: the debugger sees every node.
    if (node && node->kind == node_name && normal_node_evaluation()) {
        auto* ref = static_cast<symref*>(node.get());
        if (ref->cached_in == &frame)
            if (symbol* sym = ref->cached.peek();
                sym && sym->type == sym_variable && sym->value && sym->value->type() != ZA_VOID) {
                // A variable read cannot fail: the node need not become the frame's current one.
                check_stops(s);
                return sym->value;
            }
    }
    return run_statement(s, frame, node);
}

namespace {

// x = <expression> with a plain name target evaluates its right side first, and nothing before
// that can report: the right side becomes the current node straight away (in normal
// evaluation; the debugger keeps seeing every node become current).
bool right_side_first(const ast& node) {
    return node.kind == node_asgn && node.children.size() == 2 && node.children[0] && node.children[1] &&
           node.children[0]->kind == node_name && is_exactly<symasgn>(node) && normal_node_evaluation();
}

// The kinds whose value, as a statement, is always the statement's result (no mark needed).
struct result_kinds {
    bool by_kind[node_kind_count] = {};
    constexpr result_kinds() {
#define ZV_RESULT_KIND(kind, method, text) by_kind[kind] = true;
        ZV_BINARY_OPERATOR_ROWS(ZV_RESULT_KIND)
        ZV_UNARY_OPERATOR_ROWS(ZV_RESULT_KIND)
#undef ZV_RESULT_KIND
        for (nodeType kind : {node_logic_or_short, node_logic_and_short, node_post_plus_plus, node_pre_plus_plus,
                              node_post_minus_minus, node_pre_minus_minus, node_number, node_text, node_char_mat,
                              node_cell, node_brace_fenhao_list, node_horz_list, node_vert_list, node_colon,
                              node_name_element, node_cell_get, node_anonymous_func, node_handle_func})
            by_kind[kind] = true;
    }
};
constexpr result_kinds result_kind_table;

value_ptr evaluate_node_aside(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);

// What `make` gives, made straight in the caller's slot. An exception ends the node's evaluation,
// reported (or passed on); `failed` then tells the caller it is over.
template <class Make>
[[gnu::always_inline]] inline value_ptr made_or_reported(yy::scanner& s, pcdata& frame,
                                                         const std::shared_ptr<ast>& node, bool& failed, Make make) {
    try {
        return make();
    } catch (const std::exception& e) {
        failed = true;
        --s.evaluating;
        s.pending_result = {};
        return report_error(frame, node, zelv::internal::error_text(e));
    } catch (...) {
        --s.evaluating;
        s.pending_result = {};
        throw;
    }
}

// The void value of a node that yielded none.
__attribute__((noinline, cold)) value_ptr void_for_none(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node,
                                                       bool& failed) {
    return made_or_reported(s, frame, node, failed, [] { return make_void_value(); });
}

// A node made current evaluated. Every return is of `result`, made in the caller's slot.
[[gnu::always_inline]] inline value_ptr evaluate_current(yy::scanner& s, pcdata& frame,
                                                         const std::shared_ptr<ast>& node) {
    ++s.evaluating;
    bool failed = false;
    value_ptr result = made_or_reported(s, frame, node, failed, [&] { return eval_kind(s, frame, node); });
    if (!failed && !result) [[unlikely]]
        result = void_for_none(s, frame, node, failed);
    if (failed) [[unlikely]]
        return result;
    --s.evaluating;
    if (s.pending_result.frame || result_kind_table.by_kind[node->kind]) finish_statement(s, frame, *node, result);
    return result;
}

}  // namespace

// The statement result marked while a node runs (mark_statement_result) is finished when that
// node's evaluation ends; a failed evaluation drops it.
value_ptr dispatch_node(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    if (!node) [[unlikely]]
        return make_void_value();
    if (s.pending_result.frame) [[unlikely]]
        return evaluate_node_aside(s, frame, node);
    // Loops make the same node current pass after pass: no new hold then.
    if (frame.current != node && !right_side_first(*node) && current_debug_state() != 2) frame.make_current(node);
    return evaluate_current(s, frame, node);
}

namespace {

// A module call site made current before, with no statement result to finish: its stored result
// need not come back.
[[gnu::noinline]] value_ptr dispatch_site_dropping(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    if (!node || node->kind != node_multiple_func || s.pending_result.frame || frame.current != node ||
        result_kind_table.by_kind[node_multiple_func])
        return dispatch_node(s, frame, node);
    site_module* site = module_site_of(node);
    if (!site) return dispatch_node(s, frame, node);
    // What evaluate_current does for the node.
    ++s.evaluating;
    bool failed = false;
    value_ptr result = made_or_reported(s, frame, node, failed, [&] {
        return call_module_site(s, frame, node, *site, normal_node_evaluation(), true);
    });
    if (failed) [[unlikely]]
        return result;
    --s.evaluating;
    if (s.pending_result.frame) [[unlikely]] {
        if (!result) result = void_for_none(s, frame, node, failed);
        if (failed) return result;
        finish_statement(s, frame, *node, result);
    }
    return result;
}

}  // namespace

value_ptr dispatch_dropping(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    // Until some site keeps a module, no site is asked.
    if (!module_sites_made.load(std::memory_order_relaxed)) return dispatch_node(s, frame, node);
    return dispatch_site_dropping(s, frame, node);
}

namespace {

// A mark still waiting when another evaluation starts (one run by a callee's cleanup after the
// call marked its value) is set aside meanwhile, so that neither sees the other's.
__attribute__((noinline, cold)) value_ptr evaluate_node_aside(yy::scanner& s, pcdata& frame,
                                                             const std::shared_ptr<ast>& node) {
    auto outer = std::exchange(s.pending_result, {});
    value_ptr result;
    try {
        result = dispatch_node(s, frame, node);
    } catch (...) {
        s.pending_result = std::move(outer);
        throw;
    }
    s.pending_result = std::move(outer);
    return result;
}

}  // namespace

value_ptr child_values_error(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, input_values& out,
                             int first, shared_arguments* shared) {
    if (!node || first >= static_cast<int>(node->children.size())) return nullptr;
    try {
        const std::size_t n = node->children.size();
        out.reserve(out.size() + n - static_cast<std::size_t>(first));
        spare_double_source spare;
        // Whether the reads below may skip evaluation; only an evaluated argument can change it.
        bool plain = !s.pending_result.frame && normal_node_evaluation();
        for (std::size_t i = static_cast<std::size_t>(first); i < n; ++i) {
            const ast* c = node->children[i].get();
            // A double literal converted before cannot fail: as a variable read in eval_operand,
            // it need not become the frame's current node.
            if (c && c->kind == node_number && plain) {
                if (shared && out.size() < 64) {
                    // The value made before is read here; the first use makes it.
                    const auto* made = is_exactly<numval>(*c) ? &static_cast<const numval*>(c)->shared_value : nullptr;
                    if (const auto* value = made && *made ? made : shared_double_literal(node->children[i].get())) {
                        check_stops(s);
                        shared->literals |= std::uint64_t{1} << out.size();
                        // Not held: the literal's node keeps the value, and the call keeps its
                        // node until it returns (no count changes a call).
                        out.emplace_back(std::shared_ptr<const za_obj>(), value->get());
                        continue;
                    }
                }
                if (const double* x = converted_double_literal(c)) {
                    check_stops(s);
                    out.push_back(spare(*x));
                    continue;
                }
            }
            if (c && c->kind == node_number_row) {
                // packed literals: one scalar each
                for (double x : static_cast<const number_row*>(c)->values) out.push_back(spare(x));
                continue;
            }
            // A variable read cannot fail either (as in eval_operand): shared, it is the variable's handle.
            if (shared && c && c->kind == node_name && !c->out && out.size() < 64 && plain) {
                auto* ref = static_cast<symref*>(node->children[i].get());
                if (ref->cached_in == &frame)
                    if (symbol* sym = ref->cached.peek();
                        sym && sym->type == sym_variable && sym->value && sym->value->type() != ZA_VOID) {
                        check_stops(s);
                        const std::uint64_t bit = std::uint64_t{1} << out.size();
                        shared->variables |= bit;
                        shared->borrowed |= bit;
                        out.emplace_back(std::shared_ptr<const za_obj>(), sym->value.get());
                        continue;
                    }
            }
            // [] cannot fail either.
            if (is_empty_brackets(c) && plain) {
                check_stops(s);
                out.push_back(empty_argument());
                continue;
            }
            // The argument may change the variables read before it.
            if (shared && shared->borrowed) hold_borrowed(out, *shared);
            value_ptr v = run_statement(s, frame, node->children[i]);
            plain = !s.pending_result.frame && normal_node_evaluation();
            switch (v->type()) {
            case ZA_ERROR: return v;
            case ZA_VOID: return report_error(frame, node, kernel_gettext("存在返回空值的分支，无法完成运算。"));
            case ZA_VARIABLE_LIST:
                for (const auto& e : v->payload<VariableList>().data()) out.push_back(e);
                break;
            default: out.push_back(std::move(v));
            }
        }
    } catch (const std::exception& e) {
        return report_error(frame, node, zelv::internal::error_text(e));
    }
    // Stop requests pass on: Ctrl-C during f(g()) must end the command.
    return nullptr;
}

void hold_borrowed(input_values& inputs, shared_arguments& shared) {
    for (std::size_t k = 0; k < inputs.size() && k < 64; ++k) {
        const std::uint64_t bit = std::uint64_t{1} << k;
        if (!(shared.borrowed & bit)) continue;
        inputs[k] = std::make_shared<za_obj>(*inputs[k]);
        shared.variables &= ~bit;
    }
    shared.borrowed = 0;
}

void own_shared_arguments(input_values& inputs, shared_arguments& shared) {
    for (std::size_t k = 0; k < inputs.size() && k < 64; ++k) {
        const std::uint64_t bit = std::uint64_t{1} << k;
        if (shared.literals & bit) inputs[k] = spare_double(inputs[k]->payload<matrix<double>>().data()[0]);
        else if (shared.variables & bit) inputs[k] = std::make_shared<za_obj>(*inputs[k]);
    }
    shared = {};
}

void run_shell_command(const char* command) {
    FILE* pipe = ::popen(command, "r");
    if (!pipe) throw std::runtime_error(kernel_gettext("shell 进程创建失败。"));
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe)) write_io_line(0, buffer);
    ::pclose(pipe);
}

value_ptr eval_shell(yy::scanner&, pcdata&, const std::shared_ptr<ast>& node) {
    std::string command;
    if (!node->children.empty() && node->children[0]) command = text_of(node->children[0]);
    command += " 2>&1";
    run_shell_command(command.c_str());
    return make_void_value();
}

// Per thread: evaluation runs on the interpreter thread, but tests and helpers may evaluate on
// others.
struct call_vectors::pool {
    std::vector<std::unique_ptr<buffers>> owned;
    std::vector<buffers*> free;
};

namespace {

// The pool through a plain pointer in the static TLS block: one load a use, where the object
// itself (constructed on first use, destroyed at thread exit) takes a TLS lookup call.
constinit thread_local __attribute__((tls_model("initial-exec"))) call_vectors::pool* t_pool = nullptr;

[[gnu::noinline]] call_vectors::pool& make_thread_pool() {
    thread_local call_vectors::pool p;
    t_pool = &p;
    return p;
}

call_vectors::pool& this_thread_pool() {
    call_vectors::pool* p = t_pool;
    return p ? *p : make_thread_pool();
}

}  // namespace

call_vectors::call_vectors() : pool_(&this_thread_pool()) {
    if (pool_->free.empty()) {
        pool_->owned.push_back(std::make_unique<buffers>());
        b_ = pool_->owned.back().get();
    } else {
        b_ = pool_->free.back();
        pool_->free.pop_back();
    }
}

call_vectors::~call_vectors() {
    b_->in.clear();
    b_->out.clear();
    pool_->free.push_back(b_);
}

value_ptr call_vectors::void_output_slot(int flag) {
    value_ptr& spare = b_->output_slots[flag != 0];
    const za_void_flag want = flag != 0;
    if (spare && spare.use_count() == 1 && spare->type() == ZA_VOID && spare->payload_use_count() == 1 &&
        spare->payload<za_void_flag>() == want)
        return spare;
    spare = za_obj::make_void(want);
    return spare;
}

value_ptr call_vectors::result_slot() {
    value_ptr kept = std::move(b_->result_slot);
    if (kept && kept.use_count() == 1) return kept;
    return void_output_slot(0);
}

void call_vectors::keep_result_slot(value_ptr v) {
    // The void slot a call filled in place is that call's result now: no longer a spare.
    if (v && b_->output_slots[0] == v) b_->output_slots[0].reset();
    if (v && v.use_count() == 1 && v->type() == ZA_DOUBLE && v->has_payload() &&
        v->payload<matrix<double>>().size() == 1)
        b_->result_slot = std::move(v);
}

std::shared_ptr<symbol> resolve_name(pcdata& frame, symref& name) {
    if (name.cached_in == &frame)
        if (auto s = name.cached.lock(); s && s->type == sym_variable && s->value && s->value->type() != ZA_VOID)
            return s;
    return name.get(frame);
}

struct function_handle_cache::impl {
    std::unordered_map<std::uint64_t, std::shared_ptr<symbol>> map;
};

function_handle_cache& function_handle_cache::instance() {
    static function_handle_cache cache;
    return cache;
}

function_handle_cache::impl& function_handle_cache::table() const {
    if (!impl_) const_cast<function_handle_cache*>(this)->impl_ = std::make_shared<impl>();
    return *impl_;
}

std::shared_ptr<symbol> function_handle_cache::find(std::uint64_t key) const {
    auto& m = table().map;
    auto it = m.find(key);
    return it == m.end() ? nullptr : it->second;
}

void function_handle_cache::insert_or_assign(std::uint64_t key, std::shared_ptr<symbol> value) {
    table().map.insert_or_assign(key, std::move(value));
}

void function_handle_cache::clear() { table().map.clear(); }

bool take_misplaced_loop_control() { return misplaced_loop_control.exchange(false); }

}  // namespace zelv
