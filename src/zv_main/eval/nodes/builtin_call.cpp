// Builtin calls through feval_overload, builtins called by name, variable binding, the truth of
// short-circuit operands and eval nodes.

#include "eval/nodes/evaluator.hpp"
#include "eval/nodes/scalar_code.hpp"
#include "eval/nodes/stop_checks.hpp"
#include "eval/workspace.hpp"
#include "parse/language_scanner.hpp"

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_ast_base/stack_room.hpp>
#include <zelvara/zv_ast_base/numval.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/plugin_config.hpp>
#include <zelvara/zv_core/plugin_manager.hpp>
#include <zelvara/zv_core/raised_error.hpp>
#include <zelvara/zv_core/small_array.hpp>
#include <zelvara/zv_core/thread_object.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/path_loader.hpp>

#include <any>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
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

std::atomic<bool> module_sites_made{false};

bool builtin_reached_directly(const std::string& name, BuiltinFunction fn) {
    BuiltinFunction now = nullptr;
    if (!fn || !lookup_shared_function(name, now) || now != fn) return false;
    const overload_table* classes = get_overload_functions();
    if (classes)
        if (const auto it = classes->find(name); it != classes->end() && !it->second.empty()) return false;
    return !lookup_zvx_function(name) && !global::plugin_mgr().get_function_by_name(name) &&
           !internal::plugin_config_registry::get_instance().overloads.count(name);
}

namespace {

// The callee's name node; every name a builtin call reaches here with is a symref.
symref* callee_ref(const multipleFuncCall& call) {
    ast* const callee = call.children.size() > 1 ? call.children[1].get() : nullptr;
    if (!callee) return nullptr;
    if (is_exactly<symref>(*callee)) return static_cast<symref*>(callee);
    return dynamic_cast<symref*>(callee);
}

// The callee's name as the text value feval_overload takes first; kept on the name node.
std::shared_ptr<const za_obj> callee_name_value(symref* ref) {
    if (!ref) return std::make_shared<const za_obj>(std::string());
    if (!ref->name_value) ref->name_value = std::make_shared<const za_obj>(ref->name);
    return ref->name_value;
}

// Arguments that nothing else holds once the call is over (literals, temporaries): their double
// scalars go to the spares, which the next literals and new scalars take. Shared literals are
// held by their nodes: inputs that are all such have none to give.
struct spare_arguments {
    input_values& inputs;
    const shared_arguments* shared;
    ~spare_arguments() {
        if (!shared || !shared->all_literals(inputs.size())) keep_spare_doubles(inputs);
    }
};

bool same_table(const std::weak_ptr<symbol_table>& kept, const std::shared_ptr<symbol_table>& table) {
    return !kept.owner_before(table) && !table.owner_before(kept);
}

// Where the frame's table holds the site's name now, unless that is kept already.
void keep_table_entry(site_module& kept, const std::string& name, const pcdata& frame) {
    if (!frame.symbols) {
        kept.slot = nullptr;
        return;
    }
    const symbol_table& table = *frame.symbols;
    if (kept.slot && kept.version == table.version() && same_table(kept.table, frame.symbols)) return;
    const auto& entries = table.entries();
    const auto it = entries.find(name);
    if (it == entries.end()) {
        kept.slot = nullptr;
        return;
    }
    if (!same_table(kept.table, frame.symbols) || kept.table.expired()) kept.table = frame.symbols;
    kept.version = table.version();
    kept.slot = &it->second;
}

// The builtin a plain name reaches, kept on the callee's name node while the resolution
// generation stays: what feval_overload would run once no extension code takes the name.
struct site_builtin {
    std::uint64_t generation = 0;
    BuiltinFunction fn = nullptr;
    // Where the frame's table held the name at the last site call, and the table's version then.
    std::weak_ptr<symbol_table> table;
    std::uint64_t version = 0;
    const std::shared_ptr<symbol>* slot = nullptr;
};

// The search may load a module: borrowed inputs are held before it.
void* module_of_site(symref& ref, const pcdata& frame, input_values& inputs, shared_arguments* shared) {
    const std::uint64_t stamp = zvx_module_stamp();
    auto* kept = std::any_cast<site_module>(&ref.attachment);
    if (kept && kept->stamp == stamp) {
        keep_table_entry(*kept, ref.name, frame);
        return kept->entry;
    }
    if (shared && shared->borrowed) hold_borrowed(inputs, *shared);
    bool lasting = false;
    void* entry = lookup_zvx_function(ref.name, lasting);
    // The slot may hold something else (a replaced callee): then nothing is kept.
    if (kept || !ref.attachment.has_value() || std::any_cast<site_builtin>(&ref.attachment)) {
        if (lasting) {
            module_sites_made.store(true, std::memory_order_relaxed);
            auto& made = ref.attachment.emplace<site_module>();
            made.stamp = stamp;
            made.entry = entry;
            keep_table_entry(made, ref.name, frame);
        } else {
            ref.attachment.reset();
        }
    }
    return entry;
}

// The builtin kept for the call site while the generation stays, null when the call must go by
// name: a plug-in overload of the name is asked on every call, as feval_overload does.
BuiltinFunction builtin_of_site(const symref& ref) {
    const auto* kept = std::any_cast<site_builtin>(&ref.attachment);
    if (!kept || kept->generation != resolution_generation()) return nullptr;
    if (internal::plugin_config_registry::get_instance().overloads.count(ref.name)) return nullptr;
    return kept->fn;
}

// After a call by name: keeps the builtin the name reaches when feval_overload resolves it to that
// builtin alone for the generation read before the checks.
void keep_builtin_of_site(symref& ref) {
    if (ref.attachment.has_value() && !std::any_cast<site_builtin>(&ref.attachment)) return;
    const std::uint64_t generation = resolution_generation();
    BuiltinFunction fn = nullptr;
    if (!lookup_shared_function(ref.name, fn) || !builtin_reached_directly(ref.name, fn)) {
        ref.attachment.reset();
        return;
    }
    site_builtin& made = ref.attachment.emplace<site_builtin>();
    made.generation = generation;
    made.fn = fn;
}

// The process's plug-in manager, found once.
internal::plugin_manager& module_manager() {
    static internal::plugin_manager& manager = global::plugin_mgr();
    return manager;
}

// What feval_overload does for a name that a module provides: the module is asked before any
// other extension code or builtin.
// With none_wanted the gateway is told that no output is wanted; true when it gave one anyway.
bool call_module(void* entry, const input_values& inputs, output_values& outputs, bool none_wanted) {
    const small_array<const za_obj*> args(inputs.size(), [&inputs](std::size_t k) { return inputs[k].get(); });
    return module_manager().apply_function(reinterpret_cast<internal::zx_gateway>(entry),
                                               static_cast<int>(args.size()), const_cast<const za_obj**>(args.data()),
                                               outputs, none_wanted);
}

// Whether counting a call's targets evaluates any (a brace target, as count_lhs_outputs reads it).
bool may_evaluate_targets(const ast* targets) {
    if (!targets) return false;
    if (targets->kind != node_list && targets->kind != node_horz_list) return targets->kind == node_cell_get;
    for (const auto& t : targets->children)
        if (t && t->kind == node_cell_get) return true;
    return false;
}

bool is_eval_name(const std::string& name) {
    // The lengths first: most names are neither.
    return (name.size() == 4 && name == "eval") || (name.size() == 13 && name == "builtin::eval");
}

// single_target_variable for targets known to be one plain name (a planned call site's).
[[gnu::always_inline]] inline symbol* planned_target_variable(pcdata& frame, const ast& targets) {
    const auto& ref = static_cast<const symref&>(*targets.children[0]);
    if (ref.cached_in != &frame) return nullptr;
    symbol* sym = ref.cached.peek();
    return sym && sym->type == sym_variable ? sym : nullptr;
}

// The one variable a call's targets name when that is a plain name bound in frame.
[[gnu::always_inline]] inline symbol* single_target_variable(pcdata& frame, const ast& targets) {
    if (targets.children.size() != 1 || !targets.children[0] || targets.children[0]->kind != node_name ||
        !is_exactly<symref>(*targets.children[0]))
        return nullptr;
    return planned_target_variable(frame, targets);
}

// The store of a call's one result into its one target variable that holds a value, as
// assign_target_error makes it, when the call shows nothing; false when the store needs the
// general path. The value the variable held is moved to `replaced`; with `move`, the result is
// moved into the variable.
[[gnu::always_inline]] inline bool store_single_result(ast& targets, symbol* sym, value_ptr& result,
                                                     value_ptr& replaced, bool move = false) {
    if (!sym || targets.out || (targets.kind != node_list && targets.kind != node_horz_list)) return false;
    if (!result || result->type() == ZA_VOID || !sym->value || sym->value->type() == ZA_VOID) return false;
    targets.children[0]->out = false;
    if (move) replaced = std::exchange(sym->value, std::move(result));
    else replaced = std::exchange(sym->value, result);
    return true;
}

// A call's outputs stored into its targets, the one variable the targets name (or null) first:
// the value a target held goes back to the lists as the next call's result slot. The first
// output is the call's value, or the store's error.
template <class Lists>
[[gnu::always_inline]] inline value_ptr store_call_targets(Lists& lists, yy::scanner& s, pcdata& target,
                                                           const std::shared_ptr<ast>& targets, symbol* sym,
                                                           output_values& outputs) {
    value_ptr replaced;
    if (store_single_result(*targets, sym, outputs[0], replaced)) {
        lists.keep_result_slot(std::move(replaced));
        return std::move(outputs[0]);
    }
    // The store may run statements: the targets are held while it does.
    const std::shared_ptr<ast> held = targets;
    value_ptr first = outputs[0];
    if (sym) replaced = sym->value;
    if (value_ptr error = assign_target_error(s, target, held, outputs)) return error;
    if (replaced) lists.keep_result_slot(std::move(replaced));
    return first;
}

// Offers the call's output list for a raised error while the builtin runs; the calls it makes
// offer their own, and the outer offer is back once it returns. A call that offers nothing needs
// no scope: no builtin holds its output list but the one it calls.
struct raised_offer {
    raised_error& slot = current_raised_error();
    const void* outer;
    explicit raised_offer(const void* outputs) : outer(std::exchange(slot.offered, outputs)) { slot.raised = false; }
    raised_offer(raised_error& thread_slot, const void* outputs)
        : slot(thread_slot), outer(std::exchange(slot.offered, outputs)) {
        slot.raised = false;
    }
    ~raised_offer() {
        slot.offered = outer;
        slot.raised = false;
    }
    raised_offer(const raised_offer&) = delete;
    raised_offer& operator=(const raised_offer&) = delete;
};

}  // namespace

value_ptr invoke_builtin_node(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call,
                              input_values& inputs, bool as_node, bool plugin, call_vectors* given,
                              shared_arguments* shared) {
    static const BuiltinFunction feval_overload = find_builtin("feval_overload");
    static const std::string no_name;
    symref* ref = callee_ref(*call);
    const std::string& name = ref ? ref->name : no_name;
    const spare_arguments spares{inputs, shared};
    // A builtin reached by a plain name is called straight from the call site once it is known;
    // only a plain name's site keeps one.
    const BuiltinFunction direct = !plugin && ref ? builtin_of_site(*ref) : nullptr;
    const bool plain_name = direct || (ref && name.find("::") == std::string::npos);
    void* module = plugin && plain_name ? module_of_site(*ref, frame, inputs, shared) : nullptr;
    // Only a module's gateway gets handles of its own: any other callee may write into an input.
    if (shared && shared->any() && !module) own_shared_arguments(inputs, *shared);
    if (!module && !direct) inputs.insert(inputs.begin(), callee_name_value(ref));

    int nargout = 0;
    // Counting brace targets evaluates them.
    if (shared && shared->borrowed && may_evaluate_targets(child(*call, 0).get())) hold_borrowed(inputs, *shared);
    try {
        nargout = count_lhs_outputs(s, frame, call);
    } catch (const std::exception& e) {
        return report_error(frame, call, zelv::internal::error_text(e));
    }
    std::optional<call_vectors> own;
    call_vectors& lists = given && given->out().empty() ? *given : own.emplace();
    output_values& outputs = lists.out();
    // A module call of no outputs whose result would go to ans fills the result slot too; the
    // gateway is still told that no output is wanted.
    const bool to_ans = nargout == 0 && !(call->eval_flags & node_flag_no_ans);
    const bool module_to_ans = module && to_ans;
    // Void flag 1 for a call made as a statement: the callee may give nothing.
    outputs.push_back(module && (nargout == 1 || module_to_ans) ? lists.result_slot()
                                                                : lists.void_output_slot(nargout == 0 ? 1 : 0));
    for (int i = 1; i < nargout; ++i) outputs.push_back(make_void_value());

    if (!module && !feval_overload) throw std::runtime_error(kernel_gettext("内部错误：调用内置函数失败。"));
    // The module found for the call site, or the builtin by name.
    const auto run = [&] {
        if (module) {
            // Given nothing, the call's value is the void of a call that may give nothing.
            if (!call_module(module, inputs, outputs, module_to_ans) && module_to_ans) {
                lists.keep_result_slot(std::move(outputs[0]));
                outputs[0] = lists.void_output_slot(1);
            }
        }
        else if (direct) direct(inputs, outputs);
        else {
            feval_overload(inputs, outputs);
            if (!plugin && plain_name) keep_builtin_of_site(*ref);
        }
    };
    if (as_node) {
        // What dispatch_node's catch does with an error of the builtin, done here: the error
        // raised by value, or thrown and caught before it unwinds through the evaluator's frames.
        const raised_offer offer(&outputs);
        try {
            run();
        } catch (const std::exception& e) {
            drop_statement_result(s);
            return report_error(frame, call, zelv::internal::error_text(e));
        }
        if (offer.slot.raised) [[unlikely]] {
            drop_statement_result(s);
            return report_error(frame, call, offer.slot.text);
        }
    } else {
        run();
    }

    if (nargout == 0 && is_eval_name(name)) call->out = false;
    pcdata& target = call->target_body ? *call->target_body : frame;
    if (const std::shared_ptr<ast>& targets = child(*call, 0); count_asgn_targets(targets) > 0) {
        targets->out = call->out;
        // y = module(...): the object y held before serves the next such call once nothing else holds it.
        symbol* const sym = module && nargout == 1 ? single_target_variable(target, *targets) : nullptr;
        return store_call_targets(lists, s, target, targets, sym, outputs);
    }
    value_ptr r = std::move(outputs[0]);
    if (r->type() != ZA_VOID && r->type() != ZA_EXIT && to_ans) {
        // A module's double scalar that ans held serves as the next such call's result slot.
        value_ptr replaced = store_ans(target, target.is_valid() ? ans_variable(target) : nullptr, r, true);
        if (module) lists.keep_result_slot(std::move(replaced));
        show_ans(call->out, r);
    }
    return r;
}

namespace {

// pcdata::is_valid with its common case read here: the epoch unmoved and the token alive.
[[gnu::always_inline]] inline bool frame_is_valid(const pcdata& frame) {
    return (frame.validity_epoch == pcdata::g_epoch.load(std::memory_order_acquire) && !frame.validity.expired()) ||
           frame.is_valid();
}

[[gnu::always_inline]] inline const std::shared_ptr<symbol>* kept_entry(const site_module* kept,
                                                                         const pcdata& frame) {
    if (!kept || !kept->slot || !frame.symbols || frame.symbols->version() != kept->version ||
        !same_table(kept->table, frame.symbols) || !frame_is_valid(frame))
        return nullptr;
    // The version stayed: the entry was neither erased nor replaced through the table. One
    // replaced through a handle given out before is read here as the lookup would read it.
    const std::shared_ptr<symbol>& entry = *kept->slot;
    if (!entry || symbol_table::absent(entry)) return nullptr;
    return &entry;
}

// Whether the n bytes at p and q are equal, for n from sizeof(W) to 2 * sizeof(W): their first
// and last words compared.
template <class W>
[[gnu::always_inline]] inline bool same_ends(const char* p, const char* q, std::size_t n) {
    W p0, p1, q0, q1;
    std::memcpy(&p0, p, sizeof(W));
    std::memcpy(&p1, p + n - sizeof(W), sizeof(W));
    std::memcpy(&q0, q, sizeof(W));
    std::memcpy(&q1, q + n - sizeof(W), sizeof(W));
    return ((p0 ^ q0) | (p1 ^ q1)) == 0;
}

// Whether two texts are equal; those of 4 to 16 bytes compared by words.
[[gnu::always_inline]] inline bool same_text(const std::string& a, const std::string& b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n - 8 <= 8) return same_ends<std::uint64_t>(a.data(), b.data(), n);
    if (n - 4 <= 3) return same_ends<std::uint32_t>(a.data(), b.data(), n);
    return std::memcmp(a.data(), b.data(), n) == 0;
}

// The most inputs a module call site passes without building an input list.
constexpr std::size_t site_call_inputs = 16;

// The output list and result slot of a thread's module call sites, for one call at a time: a
// call made while another is under way on the thread (from inside its gateway) takes
// call_vectors instead. Between calls the list keeps its one slot, empty.
struct site_lists {
    output_values out;
    value_ptr result_slot;
    bool busy = false;
    // The thread's raised-error slot and the plug-in manager, found once.
    raised_error* raised = &current_raised_error();
    internal::plugin_manager* manager = &module_manager();
};

struct site_lists_tag;

// Left with anything but its one empty slot: emptied to that.
[[gnu::noinline]] void drop_outputs(output_values& out) {
    out.clear();
    out.resize(1);
}

// The thread's site lists held for one call, with call_vectors' reading of the result slot.
class held_site_lists {
public:
    explicit held_site_lists(site_lists& lists) : l_(lists) { l_.busy = true; }
    [[gnu::always_inline]] ~held_site_lists() {
        if (l_.out.size() != 1 || l_.out[0]) [[unlikely]]
            drop_outputs(l_.out);
        l_.busy = false;
    }
    held_site_lists(const held_site_lists&) = delete;
    held_site_lists& operator=(const held_site_lists&) = delete;
    raised_error& raised_slot() { return *l_.raised; }
    internal::plugin_manager& manager() { return *l_.manager; }
    // The output list of one slot, the result slot in it (as call_vectors::result_slot gives
    // it). The slot is empty between calls: the kept result slot is swapped in, leaving none kept.
    output_values& one_output() {
        if (l_.out.size() != 1) [[unlikely]]
            l_.out.resize(1);
        value_ptr& slot = l_.out[0];
        slot.swap(l_.result_slot);
        if (!slot || slot.use_count() != 1) [[unlikely]]
            slot = za_obj::make_void(0);
        return l_.out;
    }
    static value_ptr void_output_slot(int flag) { return za_obj::make_void(flag != 0); }
    // v is left with what was kept before, if anything.
    void keep_result_slot(value_ptr&& v) {
        if (v && v.use_count() == 1 && v->type() == ZA_DOUBLE && v->has_payload() &&
            v->payload<matrix<double>>().size() == 1)
            l_.result_slot.swap(v);
    }

private:
    site_lists& l_;
};

[[gnu::always_inline]] inline output_values& one_output(held_site_lists& lists) { return lists.one_output(); }
[[gnu::always_inline]] inline raised_error& raised_slot(held_site_lists& lists) { return lists.raised_slot(); }
[[gnu::always_inline]] inline internal::plugin_manager& manager_of(held_site_lists& lists) { return lists.manager(); }
[[gnu::always_inline]] inline raised_error& raised_slot(call_vectors&) { return current_raised_error(); }
[[gnu::always_inline]] inline internal::plugin_manager& manager_of(call_vectors&) { return module_manager(); }

[[gnu::always_inline]] inline output_values& one_output(call_vectors& lists) {
    output_values& outputs = lists.out();
    outputs.push_back(lists.result_slot());
    return outputs;
}

// ans_variable(frame), the entry's place kept on the site while the frame's table stays.
[[gnu::always_inline]] inline symbol* site_ans_variable(site_module* site, pcdata& frame) {
    if (!site || !frame.symbols) return ans_variable(frame);
    const symbol_table& table = *frame.symbols;
    if (!site->ans_slot || site->ans_version != table.version() || !same_table(site->ans_table, frame.symbols))
        [[unlikely]] {
        static const std::string name = "ans";
        const auto it = table.entries().find(name);
        if (it == table.entries().end()) return nullptr;
        if (!same_table(site->ans_table, frame.symbols) || site->ans_table.expired()) site->ans_table = frame.symbols;
        site->ans_version = table.version();
        site->ans_slot = &it->second;
    }
    const std::shared_ptr<symbol>& entry = *site->ans_slot;
    if (!entry || symbol_table::absent(entry) || entry->type != sym_variable) return nullptr;
    return entry.get();
}

// The gateway called for a module call site's one output, stored as invoke_builtin_node stores it.
template <class Lists>
value_ptr run_site_call(Lists& lists, yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node,
                        const site_module& site, const za_obj** in, bool dropped) {
    auto& call = static_cast<multipleFuncCall&>(*node);
    const auto gateway = reinterpret_cast<internal::zx_gateway>(site.entry);
    const int n = site.inputs;
    const bool to_ans = !call.children[0];
    output_values& outputs = one_output(lists);
    {
        // The module's error reported at the call, as invoke_builtin_node reports it. To ans,
        // the gateway is told that no output is wanted; given nothing, the call's value is the
        // void of a call that may give nothing.
        const raised_offer offer(raised_slot(lists), &outputs);
        try {
            if (!manager_of(lists).apply_function(gateway, n, in, outputs, to_ans) && to_ans) {
                lists.keep_result_slot(std::move(outputs[0]));
                outputs[0] = lists.void_output_slot(1);
            }
        } catch (const std::exception& e) {
            drop_statement_result(s);
            return report_error(frame, node, zelv::internal::error_text(e));
        }
        if (offer.slot.raised) [[unlikely]] {
            drop_statement_result(s);
            return report_error(frame, node, offer.slot.text);
        }
    }

    // The gateway may have run code: the targets are read again.
    pcdata& target = call.target_body ? *call.target_body : frame;
    const std::shared_ptr<ast>& targets = child(call, 0);
    if (to_ans) {
        value_ptr r = std::move(outputs[0]);
        if (r->type() != ZA_VOID && r->type() != ZA_EXIT) {
            // The site is read again: the gateway's code may have replaced it.
            auto* kept = std::any_cast<site_module>(&call.children[1]->attachment);
            symbol* own = frame_is_valid(target) ? site_ans_variable(kept, target) : nullptr;
            // A module's double scalar that ans held serves as the next such call's result slot.
            if (own && dropped && !call.out && !s.pending_result.frame) {
                lists.keep_result_slot(store_ans(target, own, std::move(r), true));
                return nullptr;
            }
            lists.keep_result_slot(store_ans(target, own, r, true));
            show_ans(call.out, r);
        }
        return r;
    }
    targets->out = call.out;
    symbol* const sym = planned_target_variable(target, *targets);
    if (dropped && !s.pending_result.frame) {
        value_ptr replaced;
        if (store_single_result(*targets, sym, outputs[0], replaced, true)) {
            lists.keep_result_slot(std::move(replaced));
            return nullptr;
        }
    }
    return store_call_targets(lists, s, target, targets, sym, outputs);
}

bool site_call_shape(const ast& node, unsigned char& inputs, std::uint16_t& numbers) {
    if (!is_exactly<multipleFuncCall>(node)) return false;
    const auto& call = static_cast<const multipleFuncCall&>(node);
    const ast* const callee = child(call, 1).get();
    if (!callee || callee->kind != node_name || !is_exactly<symref>(*callee)) return false;
    if (const ast* const targets = child(call, 0).get()) {
        if ((targets->kind != node_list && targets->kind != node_horz_list) || targets->children.size() != 1 ||
            !targets->children[0] || targets->children[0]->kind != node_name ||
            !is_exactly<symref>(*targets->children[0]))
            return false;
    } else if ((call.eval_flags & node_flag_no_ans) || !is_statement_level(&call) ||
               is_eval_name(static_cast<const symref*>(callee)->name)) {
        return false;
    }
    const ast* const args = child(call, 2).get();
    if (!args || args->children.size() > site_call_inputs) return false;
    inputs = static_cast<unsigned char>(args->children.size());
    for (std::size_t k = 0; k < args->children.size(); ++k) {
        const ast* c = args->children[k].get();
        if (c && c->kind == node_number && is_exactly<numval>(*c)) numbers |= std::uint16_t(1u << k);
        else if (!c || c->kind != node_name) return false;
    }
    return true;
}

}  // namespace

void plan_site_call(const std::shared_ptr<ast>& node, site_module& site) {
    site.inputs = 0;
    site.numbers = 0;
    site.shape = site_call_shape(*node, site.inputs, site.numbers) ? 1 : -1;
    site.planned = node;
}

value_ptr call_module_site(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, site_module& site,
                           bool normal, bool dropped) {
    auto& call = static_cast<multipleFuncCall&>(*node);
    auto& ref = static_cast<symref&>(*call.children[1]);
    const auto general = [&] { return eval_multiple(s, frame, node, true, true); };
    if (call.out) return general();
    // The node's shape is the plan's: one output to a plain name, or none from a statement at
    // statement level whose result goes to ans (eval's statements are eval_multiple's).
    const ast* const targets = call.children[0].get();
    if (!targets && (call.eval_flags & node_flag_no_ans)) return general();
    // Inputs read without evaluation: real double literals made before and variables of the
    // frame holding a value (no object, whose class may take the call), as child_values_error
    // shares them.
    const std::size_t n = site.inputs;
    const std::shared_ptr<ast>* const args = n ? call.children[2]->children.data() : nullptr;
    const za_obj* in[site_call_inputs];
    for (std::size_t i = 0; i < n; ++i) {
        const ast* c = args[i].get();
        if (site.numbers & (1u << i)) {
            const za_obj* value = static_cast<const numval*>(c)->shared_value.get();
            if (!value) return general();
            in[i] = value;
            continue;
        }
        if (c->out) return general();
        const auto* name = static_cast<const symref*>(c);
        if (name->cached_in != &frame) return general();
        const symbol* sym = name->cached.peek();
        if (!sym || sym->type != sym_variable || !sym->value) return general();
        const int type = sym->value->type();
        if (type == ZA_VOID || type == ZA_HANDLE || type == ZA_CLASS) return general();
        in[i] = sym->value.get();
    }
    // (A dropped call's caller has just seen no pending result.)
    if ((!dropped && s.pending_result.frame) || !normal) return general();
    // A variable of that name is indexed.
    if (ref.cached_in == &frame)
        if (const symbol* bound = ref.cached.peek();
            bound && bound->type == sym_variable && bound->value && bound->value->type() != ZA_VOID)
            return general();
    // The frame's table holds the name: no method that an object argument reached before is
    // tried first (eval_multiple does that only for a name the table does not hold).
    const std::shared_ptr<symbol>* entry = kept_entry(&site, frame);
    if (!entry || (*entry)->type != sym_plugin || !((*entry)->file.empty() || same_text((*entry)->file, ref.name)) ||
        site.stamp != zvx_module_stamp())
        return general();
    // The target a variable that holds a value.
    if (targets)
        if (const symbol* sym = planned_target_variable(call.target_body ? *call.target_body : frame, *targets);
            !sym || !sym->value || sym->value->type() == ZA_VOID)
            return general();
    // The stop checks of reading the arguments, made once: the reads change nothing in between.
    // A dropped call's loop pass has just made them, and checked the stack's room from its frame.
    if (n && !dropped) {
        ensure_stack_room();
        check_raised_stops(s);
    }
    site_lists& own = thread_object<site_lists, site_lists_tag>::get();
    if (!own.busy) [[likely]] {
        held_site_lists lists(own);
        return run_site_call(lists, s, frame, node, site, in, dropped);
    }
    call_vectors lists;
    return run_site_call(lists, s, frame, node, site, in, dropped);
}

const std::shared_ptr<symbol>* kept_table_symbol(const symref& callee, const pcdata& frame) {
    if (!module_sites_made.load(std::memory_order_relaxed)) return nullptr;
    return kept_entry(std::any_cast<site_module>(&callee.attachment), frame);
}



namespace {

// The leading arguments that are converted double literals or variables of the frame holding a
// value, read as child_values_error reads them (the stop checks; a variable's node made current,
// and a value of its own sharing the variable's payload); the count read.
// The frame's entry for the site's name when it is the builtin under its own name, as the name's
// lookup finds it first; where the table holds it is kept on the site while the version stays.
const symbol* builtin_entry(site_builtin& kept, const std::string& name, const pcdata& frame) {
    const symbol_table& table = *frame.symbols;
    if (!kept.slot || kept.version != table.version() || !same_table(kept.table, frame.symbols)) {
        const auto it = table.find(name);
        if (it == table.end()) return nullptr;
        kept.slot = &it->second;
        kept.version = table.version();
        if (!same_table(kept.table, frame.symbols) || kept.table.expired()) kept.table = frame.symbols;
    }
    const std::shared_ptr<symbol>& entry = *kept.slot;
    if (!entry || symbol_table::absent(entry) || entry->type != sym_builtin ||
        !(entry->file.empty() || entry->file == name))
        return nullptr;
    return entry.get();
}

// Targets of one plain name.
bool one_name_target(const ast& targets) {
    if ((targets.kind != node_list && targets.kind != node_horz_list) || targets.children.size() != 1) return false;
    const ast* t = targets.children[0].get();
    return t && t->kind == node_name && is_exactly<symref>(*t);
}

// Value objects of variable arguments that the call let go, each emptied, for the next site
// call's variable arguments.
constinit thread_local __attribute__((tls_model("initial-exec"))) std::vector<std::shared_ptr<za_obj>>* t_spare_shells =
    nullptr;

[[gnu::noinline]] std::vector<std::shared_ptr<za_obj>>& make_spare_shells() {
    thread_local std::vector<std::shared_ptr<za_obj>> shells;
    t_spare_shells = &shells;
    return shells;
}

// Through a pointer in the static TLS block, as the thread's spare doubles.
std::vector<std::shared_ptr<za_obj>>& spare_shells() {
    std::vector<std::shared_ptr<za_obj>>* shells = t_spare_shells;
    return shells ? *shells : make_spare_shells();
}

// A value of its own sharing v's payload, as std::make_shared<za_obj>(v) makes it.
value_ptr shell_copy(std::vector<std::shared_ptr<za_obj>>& shells, const za_obj& v) {
    if (shells.empty()) return std::make_shared<za_obj>(v);
    std::shared_ptr<za_obj> shell = std::move(shells.back());
    shells.pop_back();
    *shell = v;
    return shell;
}

// At the end of a site call: the inputs that nothing else holds and whose payload is held
// elsewhere too (a variable's) give their value objects back; letting their payload go then
// frees nothing.
struct shells_back {
    input_values& inputs;
    ~shells_back() {
        std::vector<std::shared_ptr<za_obj>>* shells = nullptr;
        for (auto& in : inputs) {
            if (!in || in.use_count() != 1 || in->payload_use_count() < 2) continue;
            if (!shells) shells = &spare_shells();
            if (shells->size() >= 16) return;
            auto shell = std::const_pointer_cast<za_obj>(std::move(in));
            shell->destroy();
            shells->push_back(std::move(shell));
        }
    }
};

std::size_t read_plain_arguments(yy::scanner& s, pcdata& frame, const ast& args, input_values& out) {
    if (s.pending_result.frame || !normal_node_evaluation()) return 0;
    spare_double_source spare;
    std::vector<std::shared_ptr<za_obj>>* shells = nullptr;
    std::size_t i = 0;
    for (const std::size_t n = args.children.size(); i < n; ++i) {
        const std::shared_ptr<ast>& c = args.children[i];
        if (!c) break;
        if (const double* x = converted_double_literal(c.get())) {
            check_stop_requests(s);
            out.push_back(spare(*x));
            continue;
        }
        // A text literal cannot fail either: a value of its own sharing the literal's payload.
        const za_obj* value = shared_char_literal(c.get());
        if (value) check_stop_requests(s);
        else value = read_variable_argument(s, frame, c);
        if (!value) break;
        if (!shells) shells = &spare_shells();
        out.push_back(shell_copy(*shells, *value));
    }
    return i;
}

}  // namespace

bool builtin_site_call(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, value_ptr& result) {
    ast* const callee = node->children.size() > 1 ? node->children[1].get() : nullptr;
    if (!callee || callee->kind != node_name || !is_exactly<symref>(*callee)) return false;
    // The debugger sees every node the general path evaluates.
    if (!normal_node_evaluation()) return false;
    auto& ref = static_cast<symref&>(*callee);
    auto* kept = std::any_cast<site_builtin>(&ref.attachment);
    if (!kept || kept->generation != resolution_generation() || is_eval_name(ref.name)) return false;
    // A variable of that name is indexed.
    if (ref.cached_in == &frame)
        if (const symbol* bound = ref.cached.peek();
            bound && bound->type == sym_variable && bound->value && bound->value->type() != ZA_VOID)
            return false;
    auto& hooks = evaluator_hooks();
    if (hooks.reached_method && hooks.reached_method(ref)) return false;
    // What the name's lookup gives first: the frame's entry for the builtin, under its own name.
    if (!frame.symbols || !frame.is_valid() || !builtin_entry(*kept, ref.name, frame)) return false;

    auto call = std::static_pointer_cast<multipleFuncCall>(node);
    call_vectors lists;
    input_values& inputs = lists.in();
    if (const std::shared_ptr<ast>& args = child(*call, 2)) {
        inputs.reserve(args->children.size() + 1);
        const int first = static_cast<int>(read_plain_arguments(s, frame, *args, inputs));
        if (value_ptr error = child_values_error(s, frame, args, inputs, first)) {
            result = std::move(error);
            return true;
        }
    }
    if (hooks.object_call && has_object_input(inputs))
        if (value_ptr r = hooks.object_call(s, frame, call, &inputs)) {
            result = std::move(r);
            return true;
        }
    // The arguments may have run code: the site is read again.
    const BuiltinFunction fn = builtin_of_site(ref);
    const std::shared_ptr<ast>& targets = child(*call, 0);
    if (!fn || (targets && !one_name_target(*targets))) {
        result = invoke_builtin_node(s, frame, call, inputs, true, false, &lists);
        return true;
    }
    // From here as invoke_builtin_node calls a builtin of the site and stores its one output.
    const shells_back shells{inputs};
    const spare_arguments spares{inputs, nullptr};
    const int nargout = targets || !is_statement_level(call.get()) ? 1 : 0;
    output_values& outputs = lists.out();
    outputs.push_back(lists.void_output_slot(nargout == 0 ? 1 : 0));
    {
        const raised_offer offer(&outputs);
        try {
            fn(inputs, outputs);
        } catch (const std::exception& e) {
            drop_statement_result(s);
            result = report_error(frame, call, zelv::internal::error_text(e));
            return true;
        }
        if (offer.slot.raised) [[unlikely]] {
            drop_statement_result(s);
            result = report_error(frame, call, offer.slot.text);
            return true;
        }
    }
    pcdata& target = call->target_body ? *call->target_body : frame;
    if (targets) {
        targets->out = call->out;
        symbol* const sym = planned_target_variable(target, *targets);
        value_ptr replaced;
        if (store_single_result(*targets, sym, outputs[0], replaced)) {
            // The double scalar the variable held serves the next new scalar.
            keep_spare_double(replaced);
            result = std::move(outputs[0]);
            return true;
        }
        result = store_call_targets(lists, s, target, targets, sym, outputs);
        return true;
    }
    value_ptr r = std::move(outputs[0]);
    if (r->type() != ZA_VOID && r->type() != ZA_EXIT && nargout == 0 && !(call->eval_flags & node_flag_no_ans)) {
        store_ans(target, target.is_valid() ? ans_variable(target) : nullptr, r, true);
        show_ans(call->out, r);
    }
    result = std::move(r);
    return true;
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

std::optional<bool> value_to_logical_scalar(const std::shared_ptr<const za_obj>& value) {
    if (value->type() == ZA_EXTERN) {
        input_values in{std::make_shared<const za_obj>("to_logical_scalar"), value};
        output_values out{make_void_value()};
        invoke_builtin_by_name("feval_overload", in, out);
        if (out[0]->type() != ZA_LOGICAL || !out[0]->payload<matrix<bool>>().is_scalar()) return std::nullopt;
        return out[0]->try_as_bool();
    }
    if (value->type() == ZA_CHAR) {
        const auto& m = value->payload<matrix<char>>();
        if (m.size() != 1) return std::nullopt;
        return m.data()[0] != 0;
    }
    return value->try_as_bool();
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
