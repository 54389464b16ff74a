// Anonymous functions @(x) body, named handles @name, and calls of function-handle values.
//
// An anonymous function's template (its parsed body and captured variables) lives in a
// process-wide table under the handle's text. The table holds the template strongly and the
// handle payloads weakly: once no value refers to the handle any more the entry is dropped.

#include "eval/nodes/call_frames.hpp"
#include "eval/nodes/evaluator.hpp"
#include "eval/nodes/scalar_code.hpp"
#include "eval/workspace.hpp"
#include "parse/ast_builders.hpp"
#include "parse/language_parser.hpp"
#include "parse/language_scanner.hpp"

#include <zelvara/zv_ast_base/ast2str.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace zelv {

namespace {

// Deeper calls report an error instead of exhausting the thread's stack.
constexpr int max_call_depth = 256;

struct anon_entry {
    std::vector<std::string> params;
    std::shared_ptr<pcdata> templ;
    std::shared_ptr<ast> body;
    int min_inputs = 0;
    // The text that messages show for the function, made on its first call.
    std::string display_text;
    // Payloads of the handle values that refer to this entry.
    std::vector<std::weak_ptr<void>> holders;
    // The body as scalar programs' calls run it in place, null when it is not of that form; made
    // on the first such look.
    std::shared_ptr<const scalar_function> in_place;
    bool in_place_checked = false;

    bool referenced() const {
        return std::any_of(holders.begin(), holders.end(), [](const auto& w) { return !w.expired(); });
    }
};

struct anon_table {
    std::unordered_map<std::string, std::shared_ptr<anon_entry>> entries;
    std::size_t sweep_at = 64;

    void sweep() {
        for (auto it = entries.begin(); it != entries.end();)
            it = it->second->referenced() ? std::next(it) : entries.erase(it);
        sweep_at = std::max<std::size_t>(64, entries.size() * 2);
    }
};

anon_table& table() {
    static anon_table t;
    return t;
}

std::string display_text_of(const std::string& key) {
    const std::string marker = "defined by ";
    const auto at = key.find(marker);
    return at == std::string::npos ? key : key.substr(at + marker.size());
}

int list_name_count(const std::shared_ptr<ast>& params) {
    if (!params) return 0;
    if (params->kind == node_list || params->kind == node_horz_list) return static_cast<int>(params->children.size());
    return 1;
}

void collect_names(const std::shared_ptr<ast>& n, std::vector<std::string>& out) {
    if (!n) return;
    if (n->kind == node_name)
        if (auto* r = dynamic_cast<symref*>(n.get())) out.push_back(r->name);
    for (const auto& c : n->children) collect_names(c, out);
}

std::shared_ptr<ast> parse_body(const std::string& text, const std::shared_ptr<pcdata>& templ, const pcdata& definer,
                                int line_offset) {
    yy::scanner sc(text);
    sc.source_name = definer.name;
    sc.line_offset = line_offset;
    sc.body = templ;
    sc.scope = templ.get();
    yy::mparser parser = yy::make_printing_parser(sc);
    for (;;) {
        templ->tree = nullptr;
        if (parser.parse() != 0) return nullptr;
        std::shared_ptr<ast> unit = std::move(templ->tree);
        if (!unit) continue;
        if (unit->kind == node_quib_end_of_string) return nullptr;
        return unit;
    }
}

}  // namespace

value_ptr make_anonymous_function(yy::scanner&, pcdata& definer, const std::shared_ptr<ast>& node) {
    auto templ = std::make_shared<pcdata>();
    templ->name = ".";
    templ->caller = &definer;
    templ->class_id = definer.class_id;
    templ->imports = definer.imports;
    templ->import_packages = definer.import_packages;

    const std::shared_ptr<ast> params = child(*node, 0);
    const int n = list_name_count(params);
    auto entry = std::make_shared<anon_entry>();
    for (int i = 0; i < n; ++i) entry->params.push_back(lhs_target_name(params, i));
    const std::shared_ptr<ast> body = child(*node, 1);
    if (!body) throw std::runtime_error(kernel_gettext("匿名函数的函数表达式必须是一个简单表达式，且不能为空。"));

    const std::string text = ast2str(body, ast2str_mode::display) + (body->out ? " \n" : ";\n");
    std::string display = "@(";
    for (int i = 0; i < n; ++i) display += (i ? "," : "") + entry->params[static_cast<std::size_t>(i)];
    display += ")" + ast2str(body, ast2str_mode::compact);

    entry->body = parse_body(text, templ, definer, std::max(node->loc.begin.line - 1, 1));
    if (!entry->body) throw std::runtime_error(kernel_gettext("词法或语法解析遇到错误，无法完成匿名函数定义。"));
    entry->body->parent = nullptr;
    // The body's frame ends with the call: an ans made in it could never be read.
    entry->body->eval_flags |= node_flag_no_ans;
    // The defining frame may end long before the handle does.
    templ->caller = nullptr;

    // Variables are captured by value now; other names are resolved when the body runs.
    std::vector<std::string> names;
    collect_names(entry->body, names);
    auto captured = std::make_shared<symbol_table>();
    for (const auto& name : names) {
        auto p = std::find(entry->params.begin(), entry->params.end(), name);
        if (p != entry->params.end()) {
            const int pos = static_cast<int>(p - entry->params.begin());
            if (!(name == "varargin" && pos == n - 1)) entry->min_inputs = std::max(entry->min_inputs, pos + 1);
            continue;
        }
        if (captured->count(name)) continue;
        auto sym = internal::lookup_symbol(definer, name, 255, true, true);
        if (sym && sym->type == sym_variable && sym->value && !is_void(*sym->value)) {
            auto copy = std::make_shared<symbol>(name, std::make_shared<za_obj>(*sym->value));
            (*captured)[name] = copy;
        }
    }
    templ->symbols = captured;
    entry->templ = templ;

    const std::string key = unique_name("匿名函数_") + " ) defined by " + display;
    auto value = std::make_shared<za_obj>(function_handle(FH_ANONYMOUS, key));
    entry->holders.push_back(value->payload_ptr());
    auto& t = table();
    if (t.entries.size() >= t.sweep_at) t.sweep();
    t.entries[key] = entry;
    return value;
}

value_ptr make_named_function_handle(yy::scanner&, pcdata& frame, const std::shared_ptr<ast>& node) {
    if (node->children.size() != 1 || !node->children[0]) throw std::runtime_error(kernel_gettext("生成句柄出错。"));
    const auto& c = node->children[0];
    if (c->kind == node_name_chain) {
        std::string text = ast2str(node, ast2str_mode::compact);
        if (!text.empty() && text[0] == '@') text.erase(0, 1);
        return std::make_shared<za_obj>(function_handle(FH_UNRESOLVED, text));
    }
    if (c->kind != node_name) throw std::runtime_error(kernel_gettext("函数句柄内容非法。"));
    const std::string name = static_cast<symref*>(c.get())->name;
    auto sym = internal::lookup_symbol(frame, name, 255, true, false);
    fh_type kind = FH_UNRESOLVED;
    switch (sym->type) {
    case sym_variable:
        if (sym->value && !is_void(*sym->value)) {
            return report_error(frame, node, format_message(kernel_gettext("'%s' 是变量，无法做取句柄操作。"), name.c_str()));
        }
        break;
    case sym_mfunction: case sym_class: kind = FH_FUNCTION; break;
    case sym_mscript: kind = FH_SCRIPT; break;
    case sym_builtin: case sym_plugin: kind = FH_BUILTIN; break;
    default: throw std::runtime_error(kernel_gettext("不支持对此种类型的变量取函数句柄。"));
    }
    auto value = std::make_shared<za_obj>(function_handle(kind, name));
    // Bound now: a variable or file of the same name made later does not change the target.
    if (kind == FH_FUNCTION || kind == FH_SCRIPT) bind_function_handle(*value, sym);
    return value;
}

namespace {

// Handle bindings by payload address. The payload is held weakly: an entry whose handle is gone
// is never matched (a new payload at the same address is another handle) and is swept later.
struct binding_entry {
    std::weak_ptr<void> payload;
    std::shared_ptr<symbol> target;
};

struct binding_table {
    std::unordered_map<const void*, binding_entry> entries;
    std::size_t sweep_at = 256;
};

binding_table& bindings() {
    static binding_table t;
    return t;
}

bool same_owner(const std::weak_ptr<void>& a, const std::shared_ptr<void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

void bind_function_handle(const za_obj& handle, std::shared_ptr<symbol> target) {
    auto& t = bindings();
    if (t.entries.size() >= t.sweep_at) {
        std::erase_if(t.entries, [](const auto& e) { return e.second.payload.expired(); });
        t.sweep_at = std::max<std::size_t>(256, t.entries.size() * 2);
    }
    t.entries.insert_or_assign(handle.payload_ptr().get(), binding_entry{handle.payload_ptr(), std::move(target)});
}

std::shared_ptr<symbol> function_handle_binding(const za_obj& handle) {
    auto& t = bindings();
    auto it = t.entries.find(handle.payload_ptr().get());
    if (it == t.entries.end() || it->second.payload.expired() || !same_owner(it->second.payload, handle.payload_ptr()))
        return nullptr;
    return it->second.target;
}

namespace {

std::shared_ptr<const scalar_function> anonymous_scalar_function(anon_entry& entry, std::size_t inputs);

// Notes a handle value as one that refers to the entry (a handle made elsewhere, as by load).
void note_holder(anon_entry& entry, const za_obj& handle) {
    const auto& payload = handle.payload_ptr();
    if (std::none_of(entry.holders.begin(), entry.holders.end(),
                     [&](const auto& w) { return !w.owner_before(payload) && !payload.owner_before(w); }))
        entry.holders.push_back(payload);
}

// Hands an anonymous function's results to the call's targets, or as the statement's result.
value_ptr deliver_anonymous(yy::scanner& s, pcdata& caller, const std::shared_ptr<multipleFuncCall>& call,
                            output_values outputs) {
    value_ptr r = outputs.front();
    const auto& targets = child(*call, 0);
    if (targets) {
        pcdata& out_frame = call->target_body ? *call->target_body : caller;
        targets->out = call->out;
        try {
            if (value_ptr error = assign_target_error(s, out_frame, targets, std::move(outputs))) return error;
        } catch (const std::exception& e) {
            return report_error(out_frame, call, zelv::internal::error_text(e));
        }
        // A statement's value is not used. A double scalar the store copied into an element is
        // held here only: it serves the next new scalar.
        outputs.clear();
        keep_spare_double(r);
        if (!r) return make_void_value();
    } else if (!is_void(*r)) {
        mark_statement_result(s, caller, call, r);
    }
    return r;
}

value_ptr call_anonymous(yy::scanner& s, pcdata& caller, const value_ptr& handle,
                         const std::shared_ptr<multipleFuncCall>& call) {
    const std::string& key = handle->payload<function_handle>().data();
    auto& t = table();
    auto found = t.entries.find(key);
    if (found == t.entries.end())
        throw std::runtime_error(format_message(kernel_gettext("没有找到匿名函数 %s"), key.c_str()));
    std::shared_ptr<anon_entry> entry = found->second;
    note_holder(*entry, *handle);

    if (caller.depth + 1 > max_call_depth)
        throw std::runtime_error(format_message(kernel_gettext("递归调用的深度超过了上限 %d。"), max_call_depth));

    call_vectors lists;
    input_values& args = lists.in();
    if (value_ptr error = child_values_error(s, caller, child(*call, 2), args, 0)) return error;
    const int nargs = static_cast<int>(args.size());
    const int nparams = static_cast<int>(entry->params.size());

    // A body of double scalar arithmetic on double scalars runs in place, without a frame.
    double in_place = 0;
    // Counted once per call: by the in-place try when it gets that far.
    int counted = -1;
    if (normal_node_evaluation())
        if (const auto f = anonymous_scalar_function(*entry, args.size());
            f && (counted = count_lhs_outputs(s, caller, call)) <= 1 && run_in_place(*f, args.size(), args, in_place)) {
            // Arguments nothing else holds (literals, elements, results) serve the next new scalars:
            // the result first.
            keep_spare_doubles(args);
            return deliver_anonymous(s, caller, call, call_frames::single_output(spare_double(in_place)));
        }

    call_frames::pooled_frame pooled;
    pcdata& frame = pooled.get();
    call_frames::pooled_release release{frame, pooled, {}, {}};
    current_pcdata_guard current(&frame);
    frame.name = caller.name;
    frame.function_name.clear();
    if (entry->display_text.empty()) entry->display_text = display_text_of(key);
    frame.anonymous_text = entry->display_text;
    frame.depth = caller.depth + 1;
    frame.caller = &caller;
    frame.class_id = caller.class_id;
    frame.imports = entry->templ->imports;
    frame.import_packages = entry->templ->import_packages;
    frame.symbols = call_frames::fresh_table();
    for (const auto& [name, sym] : *entry->templ->symbols)
        if (std::find(entry->params.begin(), entry->params.end(), name) == entry->params.end())
            (*frame.symbols)[name] = sym;

    const bool packing = nparams >= 1 && entry->params.back() == "varargin";
    const int fixed = packing ? nparams - 1 : nparams;
    auto fail_at_body = [&](const char* text) {
        return report_error(frame, entry->body, kernel_gettext(text));
    };
    if (nargs < entry->min_inputs) return fail_at_body("输入参数的数目不足。");
    if (!packing && nparams < nargs) return fail_at_body("输入参数过多。");
    for (int i = 0; i < std::min(fixed, nargs); ++i) {
        if (!args[static_cast<std::size_t>(i)] || is_error(*args[static_cast<std::size_t>(i)]))
            return fail_at_body("输入实参赋值给输入形参时出错。");
        pooled.bind_entry(entry->params[static_cast<std::size_t>(i)],
                          call_frames::argument_value(args[static_cast<std::size_t>(i)]));
    }
    if (packing) {
        const int extra = std::max(0, nargs - fixed);
        auto cell = new cell_array(extra > 0 ? 1 : 0, extra);
        for (int j = 0; j < extra; ++j)
            cell->data().data()[j] = std::make_shared<za_obj>(*args[static_cast<std::size_t>(fixed + j)]);
        pooled.bind_entry("varargin", std::make_shared<za_obj>(static_cast<int>(ZA_CELL), cell));
    }

    const int nargout = counted >= 0 ? counted : count_lhs_outputs(s, caller, call);
    const std::shared_ptr<ast>& shared_body = entry->body;
    // The body node is shared by every call, recursive ones included: a call with outputs runs
    // a copy of it whose target list names this frame's own output variables.
    std::shared_ptr<ast> body = shared_body;
    std::vector<std::shared_ptr<symref>> outs;
    auto* body_call = dynamic_cast<multipleFuncCall*>(shared_body.get());
    if (body_call) {
        if (nargout >= 1) {
            auto copy = std::make_shared<multipleFuncCall>(*body_call);
            auto list = std::make_shared<ast>(node_list);
            for (int k = 0; k < nargout; ++k) {
                auto hidden = make_temp_variable(frame, "\x1b" "anon_out_param", make_void_value(), call.get());
                outs.push_back(hidden.node);
                list->children.push_back(hidden.node);
            }
            list->set_loc();
            list->parent = copy.get();
            copy->children[0] = list;
            copy->adopt_children();
            body = copy;
        }
    } else if (nargout > 1) {
        return report_error(caller, call, kernel_gettext("输出参数过多。"));
    }
    relink_guard relink_body(shared_body.get());
    release.nargin = pooled.bind_entry("nargin", call_frames::count_value(nargs));
    release.nargout = pooled.bind_entry("nargout", call_frames::count_value(nargout));
    pooled.drop_unbound();

    value_ptr r = run_statement(s, frame, body);
    if (is_error(*r) || static_cast<int>(r->type()) == ZA_EXIT) return r;

    output_values outputs;
    if (!outs.empty()) {
        for (std::size_t i = 0; i < outs.size(); ++i) {
            value_ptr v = outs[i]->get(frame)->value;
            if (!v || is_error(*v)) return make_error_value();
            if (is_void(*v)) {
                std::string name = child(*call, 0) ? get_ast_sym_name(child(*call, 0), static_cast<int>(i)) : "ans";
                return report_error(caller, call,
                                    format_message(kernel_gettext("输出参数 '%s' 在函数执行中没有被赋值。"), name.c_str()));
            }
            outputs.push_back(v);
        }
        r = outputs.front();
    } else {
        outputs.push_back(r);
    }
    return deliver_anonymous(s, caller, call, std::move(outputs));
}

// The anonymous function's in-place form: its parameters all passed, its other names captured
// double scalars (nargin and nargout are the call's own).
std::shared_ptr<const scalar_function> anonymous_scalar_function(anon_entry& entry, std::size_t inputs) {
    if (!entry.in_place_checked) {
        entry.in_place_checked = true;
        // A repeated parameter takes the last of its arguments in a general call.
        bool distinct = false;
        call_frames::entry_names_of(entry.params, distinct);
        const bool plain =
            distinct && std::find(entry.params.begin(), entry.params.end(), "varargin") == entry.params.end();
        std::vector<std::pair<std::string, double>> captured;
        if (entry.templ && entry.templ->symbols)
            for (const auto& [name, sym] : *entry.templ->symbols) {
                if (name == "nargin" || name == "nargout" || !sym || !sym->value) continue;
                const value_ptr& v = sym->value;
                if (v->type() == ZA_DOUBLE && v->payload<matrix<double>>().size() == 1)
                    captured.emplace_back(name, v->payload<matrix<double>>().data()[0]);
            }
        if (plain && entry.body) entry.in_place = make_scalar_expression(entry.body, entry.params, captured);
    }
    if (!entry.in_place || entry.params.size() != inputs) return nullptr;
    return entry.in_place;
}

}  // namespace

std::unique_ptr<bound_function> handle_scalar_function(const za_obj& handle, pcdata& frame, std::size_t inputs,
                                                       bool& lasting) {
    lasting = true;
    const auto& fh = handle.payload<function_handle>();
    if (fh.type() == FH_ANONYMOUS) {
        // Past the depth limit the general call reports it.
        if (frame.depth + 1 > max_call_depth) {
            lasting = false;
            return nullptr;
        }
        auto found = table().entries.find(fh.data());
        if (found == table().entries.end()) return nullptr;
        auto f = anonymous_scalar_function(*found->second, inputs);
        if (!f) return nullptr;
        note_holder(*found->second, handle);
        auto bound = std::make_unique<bound_function>();
        bound->f = std::move(f);
        return bound;
    }
    if (fh.type() == FH_BUILTIN) {
        // As the handle's call makes it: the builtin of the name.
        symbol sym(fh.data(), sym_builtin);
        sym.file = fh.data();
        if (!lookup_shared_function(fh.data(), sym.builtin)) return nullptr;
        return builtin_scalar_function(sym, inputs);
    }
    if (fh.type() != FH_FUNCTION) return nullptr;
    const auto target = function_handle_binding(handle);
    if (!target) return nullptr;
    return file_scalar_function(*target, frame, inputs, lasting);
}

const std::string* builtin_handle_name(const za_obj& v) {
    if (v.type() != ZA_FUNCTION_HANDLE || !v.has_payload()) return nullptr;
    const auto& fh = v.payload<function_handle>();
    return fh.type() == FH_BUILTIN ? &fh.data() : nullptr;
}

namespace {

// A call of a named handle: the call node with the handle's name as its callee.
value_ptr call_named(yy::scanner& s, pcdata& caller, const std::string& name,
                     const std::shared_ptr<multipleFuncCall>& call) {
    auto callee = std::make_shared<symref>(name);
    if (child(*call, 1)) copy_location(*callee, *child(*call, 1));
    auto copy = std::make_shared<multipleFuncCall>(*call);
    copy->children[1] = callee;
    copy->adopt_children();
    copy->parent = call->parent;
    relink_guard restore(call.get());
    return eval_multiple(s, caller, copy);
}

// The call node with a name node for the symbol as its callee; shares the target and argument
// lists, whose parent links the caller restores.
std::shared_ptr<multipleFuncCall> forward_call(const std::shared_ptr<multipleFuncCall>& call,
                                               const std::shared_ptr<symbol>& target) {
    auto callee = make_symref(target);
    if (child(*call, 1)) {
        copy_location(*callee, *child(*call, 1));
        callee->out = child(*call, 1)->out;
    }
    auto copy = std::make_shared<multipleFuncCall>(*call);
    copy->children[1] = callee;
    copy->adopt_children();
    copy->parent = call->parent;
    return copy;
}

// Calls the symbol a handle is bound to; the caller's names play no part in finding it.
value_ptr call_bound(yy::scanner& s, pcdata& caller, const std::shared_ptr<symbol>& target,
                     const std::shared_ptr<multipleFuncCall>& call) {
    auto& hooks = evaluator_hooks();
    relink_guard restore(call.get());
    auto forwarded = forward_call(call, target);
    if (target->type == sym_mscript) {
        // A script runs in the caller's workspace; the call's arguments are not used.
        if (!hooks.eval_script) throw std::runtime_error(kernel_gettext("暂时没有处理的类型。"));
        return hooks.eval_script(s, caller, forwarded->children[1], target);
    }
    input_values inputs;
    if (value_ptr error = child_values_error(s, caller, child(*forwarded, 2), inputs, 0)) return error;
    // A method of the first object argument's class still takes precedence.
    if (hooks.object_call)
        if (value_ptr r = hooks.object_call(s, caller, forwarded, &inputs)) return r;
    switch (target->type) {
    case sym_mfunction:
        if (!hooks.run_mfile_function) throw std::runtime_error(kernel_gettext("暂时没有处理的类型。"));
        target->validate_zpfile();
        return hooks.run_mfile_function(s, caller, forwarded, target, inputs);
    case sym_class:
        if (!hooks.construct_class) throw std::runtime_error(kernel_gettext("暂时没有处理的类型。"));
        return hooks.construct_class(s, caller, forwarded, target, inputs);
    default:
        return invoke_builtin_node(s, caller, forwarded, inputs);
    }
}

// The forwarded node refilled from the call it stands for: the call's fields and children, the
// callee put in by the caller. No new node, no new child list.
void refill_forwarded(multipleFuncCall& forwarded, const multipleFuncCall& call) {
    forwarded.kind = call.kind;
    forwarded.out = call.out;
    forwarded.loc = call.loc;
    forwarded.eval_flags = call.eval_flags;
    forwarded.callee = call.callee;
    forwarded.command_syntax = call.command_syntax;
    forwarded.mfc_type = call.mfc_type;
    forwarded.target_body = call.target_body;
    forwarded.children.resize(call.children.size());
    for (std::size_t k = 0; k < call.children.size(); ++k)
        if (k != 1) forwarded.children[k] = call.children[k];
    forwarded.nchildren = static_cast<std::int32_t>(forwarded.children.size());
}

// A builtin handle's call, as call_bound makes it; the forwarded node and its callee are kept for
// the call node that made them last (a loop's call or a per-element builtin's site calls again),
// so that the callee keeps the builtin the name reached and no node is copied per call. Only the
// callee is held past the call: the forwarded node lets go of the call's other children (and so
// of the values a site's argument nodes carry) when the call is over. A call made while the kept
// node is in use (the same call node reached again from inside the call) forwards a copy.
value_ptr call_builtin_handle(yy::scanner& s, pcdata& caller, const std::string& name,
                              const std::shared_ptr<multipleFuncCall>& call) {
    struct kept_callee {
        std::weak_ptr<ast> call;
        std::string name;
        std::shared_ptr<symbol> target;
        std::shared_ptr<ast> callee;
        std::shared_ptr<multipleFuncCall> forwarded;
        bool busy = false;
    };
    thread_local kept_callee kept;
    const std::shared_ptr<ast>& was = child(*call, 1);
    if (!kept.callee || kept.call.owner_before(call) || call.owner_before(kept.call) || kept.name != name ||
        (was && kept.callee->out != was->out)) {
        auto target = std::make_shared<symbol>(name, sym_builtin);
        target->file = name;
        auto callee = make_symref(target);
        if (was) {
            copy_location(*callee, *was);
            callee->out = was->out;
        }
        kept = {call, name, std::move(target), std::move(callee), nullptr, false};
    }
    // Held here: a call made by this one may keep another.
    const std::shared_ptr<symbol> target = kept.target;
    relink_guard restore(call.get());
    std::shared_ptr<multipleFuncCall> forwarded;
    if (kept.busy) {
        forwarded = std::make_shared<multipleFuncCall>(*call);
    } else {
        if (kept.forwarded) refill_forwarded(*kept.forwarded, *call);
        else kept.forwarded = std::make_shared<multipleFuncCall>(*call);
        kept.busy = true;
        forwarded = kept.forwarded;
    }
    // Runs before the relink: the call's children are the call's again once this one is over.
    struct release_forwarded {
        kept_callee& kept;
        const std::shared_ptr<multipleFuncCall>& forwarded;
        ~release_forwarded() {
            if (forwarded != kept.forwarded) return;
            kept.busy = false;
            for (std::size_t k = 0; k < forwarded->children.size(); ++k)
                if (k != 1) forwarded->children[k] = nullptr;
        }
    } release{kept, forwarded};
    forwarded->children[1] = kept.callee;
    forwarded->adopt_children();
    forwarded->parent = call->parent;
    call_vectors lists;
    input_values& inputs = lists.in();
    if (value_ptr error = child_values_error(s, caller, child(*forwarded, 2), inputs, 0)) return error;
    // A method of the first object argument's class still takes precedence.
    auto& hooks = evaluator_hooks();
    if (hooks.object_call)
        if (value_ptr r = hooks.object_call(s, caller, forwarded, &inputs)) return r;
    return invoke_builtin_node(s, caller, forwarded, inputs, false, false, &lists);
}

// Every source but the caller's variables and its file's local functions.
constexpr int unbound_lookup = 255 & ~lookup_table & ~lookup_local_functions;

value_ptr invoke_function_handle(yy::scanner& s, pcdata& caller, const value_ptr& handle,
                                 const std::shared_ptr<multipleFuncCall>& call) {
    if (call->children.size() < 3) throw std::runtime_error(kernel_gettext("函数句柄求值出错。"));
    const auto& fh = handle->payload<function_handle>();
    const std::string& name = fh.data();
    switch (fh.type()) {
    case FH_ANONYMOUS: return call_anonymous(s, caller, handle, call);
    case FH_BUILTIN: return call_builtin_handle(s, caller, name, call);
    case FH_FUNCTION:
    case FH_SCRIPT:
        if (auto target = function_handle_binding(*handle)) return call_bound(s, caller, target, call);
        // A handle that carries no binding (made outside this evaluator) is resolved as an
        // unbound one.
        [[fallthrough]];
    case FH_UNRESOLVED: {
        // Dotted names (package functions, static methods) go through the ordinary call.
        if (name.find('.') != std::string::npos) return call_named(s, caller, name, call);
        // Not cached in the caller's table: a variable of that name stays what it is.
        auto target = internal::lookup_symbol(caller, name, unbound_lookup, false, true);
        // The name may reach a file written into the working folder during this command.
        if (!target && internal::working_folder_refreshed(caller, name))
            target = internal::lookup_symbol(caller, name, unbound_lookup, false, true);
        if (!target)
            throw std::runtime_error(format_message(kernel_gettext("未定义的函数 '%s'。"), name.c_str()));
        if (target->type == sym_mfunction || target->type == sym_class || target->type == sym_mscript)
            bind_function_handle(*handle, target);
        return call_bound(s, caller, target, call);
    }
    default: throw std::runtime_error(kernel_gettext("无法处理的函数句柄类型。"));
    }
}

const bool installed = [] {
    auto& hooks = evaluator_hooks();
    hooks.invoke_function_handle = &invoke_function_handle;
    return true;
}();

}  // namespace

}  // namespace zelv
