// Calls of functions defined in source files (function files and their local functions) and
// runs of scripts. A file is parsed once and kept until it changes on disk; every call runs in
// a frame of its own built from the shared definition.

#include "eval/nodes/arguments_block.hpp"
#include "eval/nodes/call_frames.hpp"
#include "eval/nodes/evaluator.hpp"
#include "eval/nodes/scalar_code.hpp"
#include "eval/nodes/scalar_reuse.hpp"
#include "eval/workspace.hpp"

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/path_loader.hpp>
#include <zelvara/zv_worker/query_registry.hpp>
#include <zelvara/zv_main/mfile.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>

namespace zelv {

namespace {

// Deeper calls report an error instead of exhausting the thread's stack.
constexpr int max_call_depth = 256;

// Modification time in nanoseconds, 0 for a file that cannot be read. Asked once per command
// (or statement line) for a file in use, so straight from stat without building a path object.
using file_stamp = long long;

// The argument names of a definition, read from its tree once.
struct call_shape {
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
    bool packing = false;  // trailing varargin
    bool spread = false;   // trailing varargout
    // The inputs, then nargin and nargout: the variables bound on entry.
    std::vector<std::string> entry_names;
    bool distinct = false;
    // Frames of ended calls of this definition.
    mutable call_frames::definition_frames frames;
    // The body as a scalar program's calls run it in place, null when it is not of that form;
    // made on the first such look.
    mutable std::shared_ptr<const scalar_function> in_place;
    mutable bool in_place_checked = false;
};

struct parsed_file {
    file_stamp stamp = 0;
    // The recheck round in which the stamp was last read.
    unsigned long checked = 0;
    std::vector<std::shared_ptr<pcdata>> bodies;
    // Per body, made on its first call.
    std::vector<std::shared_ptr<const call_shape>> shapes;
    // Parsed from a registered internal script rather than a file.
    bool internal = false;
};

// Files are stat'ed again once the round moves on.
std::atomic<unsigned long> recheck_round{1};

file_stamp stamp_of(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return static_cast<file_stamp>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

std::unordered_map<std::string, parsed_file>& parse_cache() {
    static std::unordered_map<std::string, parsed_file> cache;
    return cache;
}

// The cached file while it is unchanged (its stamp read again only in a new recheck round), else
// null. An internal script has no file to stamp: its registered text may change under one name,
// so it is never taken from the cache.
parsed_file* unchanged_file(const std::string& path, file_stamp& stamp) {
    auto& cache = parse_cache();
    const unsigned long round = recheck_round.load(std::memory_order_relaxed);
    auto it = cache.find(path);
    const bool cached = it != cache.end() && !it->second.internal;
    if (cached && it->second.checked == round) return &it->second;
    stamp = stamp_of(path);
    if (cached && it->second.stamp == stamp) {
        it->second.checked = round;
        return &it->second;
    }
    return nullptr;
}

// The parsed file, from the cache while the file is unchanged. No bodies after a failure, with
// `error` set (left empty when the parser has reported already).
parsed_file& parsed(const std::string& path, bool script, std::string& error) {
    auto& cache = parse_cache();
    const unsigned long round = recheck_round.load(std::memory_order_relaxed);
    file_stamp stamp = 0;
    if (parsed_file* kept = unchanged_file(path, stamp)) return *kept;
    parsed_file file;
    file.stamp = stamp;
    file.checked = round;
    file.internal = has_export_function("is_internal_script_tl") &&
                    *static_cast<const bool*>(F2KQuery("is_internal_script_tl", const_cast<char*>(path.c_str())));
    file.bodies = script ? mfile::parse_script_file(path, error) : mfile::parse_function_file(path, error);
    if (file.bodies.empty()) {
        static parsed_file none;
        none.bodies.clear();
        cache.erase(path);
        return none;
    }
    file.shapes.resize(file.bodies.size());
    return cache.insert_or_assign(path, std::move(file)).first->second;
}

// The parsed file and body a function symbol's last call ran, for the next call of the same
// symbol in the same recheck round: a cached file stays in place for the whole round, so the
// lookup by path is not made again. Internal scripts are never remembered (they are parsed at
// every call). The symbol is watched, never held.
struct definition_memo {
    std::weak_ptr<symbol> sym;
    const symbol* at = nullptr;
    unsigned long round = 0;
    const std::string* path = nullptr;  // the cache's key of the file
    parsed_file* file = nullptr;
    std::size_t index = 0;
};

definition_memo& memo_of(const symbol* sym) {
    static definition_memo memos[8];
    return memos[(reinterpret_cast<std::uintptr_t>(sym) >> 4) & 7];
}

// The remembered file and body index of the symbol, else null.
parsed_file* remembered_file(const symbol& sym, std::size_t& index) {
    const definition_memo& m = memo_of(&sym);
    if (m.at != &sym || m.round != recheck_round.load(std::memory_order_relaxed) || m.sym.expired() ||
        *m.path != sym.file)
        return nullptr;
    index = m.index;
    return m.file;
}

void remember_file(const std::shared_ptr<symbol>& sym, parsed_file& file, std::size_t index) {
    if (file.internal) return;
    auto it = parse_cache().find(sym->file);
    if (it == parse_cache().end() || &it->second != &file) return;
    definition_memo& m = memo_of(sym.get());
    m.sym = sym;
    m.at = sym.get();
    m.round = file.checked;
    m.path = &it->first;
    m.file = &file;
    m.index = index;
}

std::vector<std::string> list_names(const std::shared_ptr<ast>& list) {
    std::vector<std::string> names;
    const int n = count_asgn_targets(list);
    for (int i = 0; i < n; ++i) names.push_back(lhs_target_name(list, i));
    return names;
}

// The body a function file's symbol names: a function file is called by its file name whatever
// its first function is named.
std::size_t body_index(const parsed_file& file, const symbol& sym) {
    std::size_t index = 0;
    for (std::size_t i = 0; i < file.bodies.size(); ++i)
        if (file.bodies[i]->function_name == sym.name) index = i;
    return index;
}

std::shared_ptr<const call_shape> shape_of(const pcdata& def) {
    auto shape = std::make_shared<call_shape>();
    shape->inputs = list_names(child(*def.tree, 2));
    shape->outputs = list_names(child(*def.tree, 0));
    const auto v = std::find(shape->inputs.begin(), shape->inputs.end(), "varargin");
    shape->packing = v != shape->inputs.end() && v == shape->inputs.end() - 1;
    shape->spread = !shape->outputs.empty() && shape->outputs.back() == "varargout";
    shape->entry_names = call_frames::entry_names_of(shape->inputs, shape->distinct);
    return shape;
}

// The name of the callee as written at the call.
std::string callee_text(const std::shared_ptr<multipleFuncCall>& call, const std::string& fallback) {
    const auto& c = child(*call, 1);
    if (c && c->kind == node_name) return static_cast<symref*>(c.get())->name;
    return fallback;
}


value_ptr variable_value(pcdata& frame, const std::string& name) {
    auto it = frame.symbols->find(name);
    if (it == frame.symbols->end() || it->second->type != sym_variable || !it->second->value) return make_void_value();
    return it->second->value;
}

value_ptr deliver_results(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call,
                          output_values& values, int nargout, value_ptr* replaced);

// A value let go at the end of a call, once the callee's frame no longer shares its element:
// a double scalar then serves the next new scalar variable.
struct spare_after_call {
    value_ptr value;
    ~spare_after_call() {
        if (value) keep_spare_double(value);
    }
};

// The definition's body as calls run it in place, made on the first look; null when it is not of
// that form.
const std::shared_ptr<const scalar_function>& in_place_of(const pcdata& def, const call_shape& sh) {
    if (!sh.in_place_checked) {
        sh.in_place_checked = true;
        const auto& tree = def.tree;
        // Validated, variable-count or class-bound functions take the general call.
        const bool unvalidated = !def.validators || (def.validators->inputs.empty() && def.validators->required_count == 0);
        const bool plain = tree && !child(*tree, 4) && unvalidated && def.method.expired() && !def.ctor_info &&
                           !sh.packing && !sh.spread && sh.distinct && !sh.outputs.empty();
        if (plain && child(*tree, 3)) sh.in_place = make_scalar_function(*child(*tree, 3), sh.inputs, sh.outputs[0]);
    }
    return sh.in_place;
}

// `counted` is the call's output count when the caller has counted it already, else -1: the
// targets are counted once per call.
value_ptr call_definition(yy::scanner& s, pcdata& caller, const std::shared_ptr<multipleFuncCall>& call,
                          const std::shared_ptr<pcdata>& def, const call_shape& shape, input_values& args,
                          int counted) {
    if (caller.depth + 1 > max_call_depth) {
        return report_error(caller, call,
                            format_message(kernel_gettext("递归调用的深度超过了上限 %d。"), max_call_depth));
    }
    const std::shared_ptr<ast>& tree = def->tree;
    const std::vector<std::string>& inputs = shape.inputs;
    const std::vector<std::string>& outputs = shape.outputs;
    // Only the messages name the callee.
    auto callee_name = [&] { return callee_text(call, def->function_name); };

    // Declared before the frame: let go after it.
    spare_after_call replaced;
    call_frames::kept_frame kept(shape.frames, def, shape.entry_names, shape.distinct,
                                 recheck_round.load(std::memory_order_relaxed));
    pcdata& frame = kept.get();
    // The outputs' storage is the frame's; what it holds is let go once they are delivered (or
    // the call fails), before the frame.
    output_values& values = kept.outputs();
    struct let_go_outputs {
        output_values& v;
        ~let_go_outputs() { v.clear(); }
    } let_go{values};
    frame.caller = &caller;
    frame.depth = caller.depth + 1;

    const int nargin = static_cast<int>(args.size());
    const int nargout = counted >= 0 ? counted : count_lhs_outputs(s, caller, call);
    const int nformal = static_cast<int>(inputs.size());
    const bool packing = shape.packing;
    if (!packing && nargin > nformal) {
        return report_error(caller, call, format_message(kernel_gettext("错误使用 %s\n输入参数过多。"), callee_name().c_str()));
    }
    const int fixed = packing ? nformal - 1 : nformal;
    for (int i = 0; i < std::min(nargin, fixed); ++i)
        kept.bind_argument(static_cast<std::size_t>(i), args[static_cast<std::size_t>(i)], true);
    if (packing) {
        const int extra = std::max(0, nargin - fixed);
        auto cell = new cell_array(extra > 0 ? 1 : 0, extra);
        for (int j = 0; j < extra; ++j)
            cell->data().data()[j] = call_frames::argument_value(args[static_cast<std::size_t>(fixed + j)]);
        kept.bind_entry(static_cast<std::size_t>(fixed), std::make_shared<za_obj>(static_cast<int>(ZA_CELL), cell));
    }
    kept.bind_count(static_cast<std::size_t>(nformal), nargin);
    kept.bind_count(static_cast<std::size_t>(nformal) + 1, nargout);
    kept.drop_unbound();
    // The callee holds its inputs now: the caller's copies are let go (a variable the result
    // replaces is then held by nothing else).
    args.clear();
    frame.validators = def->validators;
    if (frame.validators)
        if (value_ptr error = validators_error(s, frame, nargin)) return error;

    if (const auto& body = child(*tree, 3)) {
        current_pcdata_guard current(&frame);
        // A body of one statement is that statement, not a list.
        if (!(assignment_kind(*body) && normal_node_evaluation() && run_scalar_assignment(s, frame, *body))) {
            value_ptr r = run_statement(s, frame, body);
            if (is_error(*r) || static_cast<int>(r->type()) == ZA_EXIT) return r;
        }
    }

    // Outputs: the ordinary ones, then the elements of a trailing varargout.
    const int nfo = static_cast<int>(outputs.size());
    const bool spread = shape.spread;
    const int plain = spread ? nfo - 1 : nfo;
    if (!spread && nargout > nfo) {
        return report_error(caller, call, format_message(kernel_gettext("错误使用 %s\n输出参数过多。"), callee_name().c_str()));
    }
    const int wanted_plain = spread ? plain : std::min(nargout, plain);
    for (int i = 0; i < wanted_plain; ++i) {
        value_ptr value = variable_value(frame, outputs[static_cast<std::size_t>(i)]);
        if (is_void(*value)) {
            if (i >= nargout) break;
            return report_error(caller, call,
                                format_message(kernel_gettext("输出参数 '%1$s' 在函数 '%2$s' 执行中没有被赋值。"),
                                               outputs[static_cast<std::size_t>(i)].c_str(), callee_name().c_str()));
        }
        values.push_back(value);
    }
    if (spread) {
        value_ptr rest = variable_value(frame, "varargout");
        int available = plain;
        if (rest->type() == ZA_CELL) {
            available += static_cast<int>(rest->payload<cell_array>().data().size());
        } else if (!is_void(*rest)) {
            return report_error(frame, child(*tree, 0), kernel_gettext("变长输出参数 varargout 必须赋值为 cell 类型。"));
        }
        if (nargout > available) {
            return report_error(caller, call,
                                format_message(kernel_gettext("变长输出参数 varargout{%1$d}（以及其后面的元素）在函数 '%2$s' "
                                                              "执行中没有赋值，无法为输出实参赋值。"),
                                               available - plain + 1, callee_name().c_str()));
        }
        if (rest->type() == ZA_CELL) {
            const auto e = rest->payload<cell_array>().data().contiguous();
            const int take = std::max(nargout - plain, values.empty() && nargout == 0 && e.size() > 0 ? 1 : 0);
            for (int j = 0; j < take; ++j) {
                const auto& el = e.data()[j];
                if (!el || is_void(*el)) {
                    return report_error(caller, call, kernel_gettext("varargout 中存在空值。"));
                }
                values.push_back(el);
            }
        }
        if (static_cast<int>(values.size()) > std::max(nargout, 1)) values.resize(static_cast<std::size_t>(std::max(nargout, 1)));
    }
    if (values.empty() && nargout == 0 && nfo > 0 && !spread) {
        value_ptr first = variable_value(frame, outputs[0]);
        if (!is_void(*first)) values.push_back(first);
    }

    return deliver_results(s, caller, call, values, nargout, &replaced.value);
}

value_ptr run_mfile_function(yy::scanner& s, pcdata& caller, const std::shared_ptr<multipleFuncCall>& call,
                             const std::shared_ptr<symbol>& sym, input_values& args) {
    std::size_t index = 0;
    parsed_file* known = remembered_file(*sym, index);
    if (!known) {
        std::string error;
        parsed_file& file = parsed(sym->file, false, error);
        if (file.bodies.empty()) {
            if (!error.empty()) return report_error(caller, call, error);
            return make_error_value();
        }
        index = body_index(file, *sym);
        remember_file(sym, file, index);
        known = &file;
    }
    parsed_file& file = *known;
    const auto& bodies = file.bodies;
    auto& shape = file.shapes[index];
    if (!shape) shape = shape_of(*bodies[index]);
    // Held for the whole call: a changed file replaces the cache entry, never this definition.
    std::shared_ptr<pcdata> keep = bodies[index];
    std::shared_ptr<const call_shape> keep_shape = shape;
    if (value_ptr error = compile_arguments_blocks(s, caller, *keep)) return error;
    // A body of double scalar arithmetic without calls, on double scalars, runs in place.
    int nargout = -1;
    if (normal_node_evaluation() && caller.depth + 1 <= max_call_depth)
        if (const auto& f = in_place_of(*keep, *keep_shape)) {
            double result = 0;
            nargout = count_lhs_outputs(s, caller, call);
            if (nargout <= 1 && run_in_place(*f, keep_shape->inputs.size(), args, result)) {
                spare_after_call replaced;
                args.clear();
                output_values values = call_frames::single_output(spare_double(result));
                return deliver_results(s, caller, call, values, nargout, &replaced.value);
            }
        }
    return call_definition(s, caller, call, keep, *keep_shape, args, nargout);
}

value_ptr eval_script(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, const std::shared_ptr<symbol>& sym) {
    std::string error;
    const auto& bodies = parsed(sym->file, true, error).bodies;
    if (bodies.empty()) {
        if (!error.empty()) return report_error(frame, node, error);
        return make_error_value();
    }
    std::shared_ptr<pcdata> script = bodies.front();
    if (frame.depth + 1 > max_call_depth) {
        return report_error(frame, node, format_message(kernel_gettext("递归调用的深度超过了上限 %d。"), max_call_depth));
    }
    // The script's statements run in the caller's variables, under the script's own name.
    pcdata run;
    if (!frame.symbols) frame.symbols = std::make_shared<symbol_table>();
    run.symbols = frame.symbols;
    run.name = sym->file;
    run.caller = &frame;
    run.depth = frame.depth + 1;
    run.is_script = true;
    run.class_id = frame.class_id;
    run.local_functions = std::make_shared<symbol_table>(*script->local_functions);
    // The script's own import statements took effect on its parsed body.
    run.imports = script->imports;
    run.import_packages = script->import_packages;
    run.imported_functions = script->imported_functions;
    run.tree = script->tree;
    current_pcdata_guard current(&run);
    value_ptr r = run_statement(s, run, script->tree);
    if (is_error(*r) || static_cast<int>(r->type()) == ZA_EXIT) return r;
    return make_void_value();
}

const bool installed = [] {
    auto& hooks = evaluator_hooks();
    hooks.run_mfile_function = &run_mfile_function;
    hooks.eval_script = &eval_script;
    return true;
}();

}  // namespace

std::unique_ptr<bound_function> scalar_function_of(pcdata& frame, const std::string& name, std::size_t inputs,
                                                   bool& lasting) {
    lasting = false;
    if (frame.depth + 1 > max_call_depth) return nullptr;
    // As the call resolves it, but an unknown name leaves no placeholder behind.
    const auto sym = internal::lookup_symbol(frame, name, 255, true, true);
    if (!sym) return nullptr;
    if (sym->type == sym_variable) {
        lasting = true;
        if (!sym->value || sym->value->type() != ZA_FUNCTION_HANDLE) return nullptr;
        return handle_scalar_function(*sym->value, frame, inputs, lasting);
    }
    if (sym->type == sym_builtin) {
        lasting = true;
        return builtin_scalar_function(*sym, inputs);
    }
    return file_scalar_function(*sym, frame, inputs, lasting);
}

namespace {

// The definitions whose calls are being bound, outermost first: a function reaching itself
// again takes the general call.
std::vector<const call_shape*>& binding_now() {
    thread_local std::vector<const call_shape*> shapes;
    return shapes;
}

struct binding_scope {
    explicit binding_scope(const call_shape* sh) { binding_now().push_back(sh); }
    binding_scope(const binding_scope&) = delete;
    binding_scope& operator=(const binding_scope&) = delete;
    ~binding_scope() { binding_now().pop_back(); }
};

}  // namespace

std::unique_ptr<bound_function> file_scalar_function(const symbol& sym, pcdata& frame, std::size_t inputs,
                                                     bool& lasting) {
    lasting = false;
    if (frame.depth + 1 > max_call_depth) return nullptr;
    lasting = true;
    if (sym.type != sym_mfunction || sym.is_zpfile) return nullptr;
    std::size_t index = 0;
    parsed_file* file = remembered_file(sym, index);
    if (!file) {
        file_stamp stamp = 0;
        file = unchanged_file(sym.file, stamp);
        if (!file) {
            // The call parses it (or reports why it cannot).
            lasting = false;
            return nullptr;
        }
        index = body_index(*file, sym);
    }
    auto& shape = file->shapes[index];
    if (!shape) shape = shape_of(*file->bodies[index]);
    const std::shared_ptr<const call_shape> keep_shape = shape;
    const std::shared_ptr<pcdata> def = file->bodies[index];
    const call_shape& sh = *keep_shape;
    if (!in_place_of(*def, sh) || sh.inputs.size() != inputs) return nullptr;
    auto bound = std::make_unique<bound_function>();
    bound->f = sh.in_place;
    if (sh.in_place->calls.empty()) return bound;
    auto& now = binding_now();
    if (std::find(now.begin(), now.end(), &sh) != now.end()) return nullptr;
    // The body's calls are looked up as a call of it would look them up, from one of its frames.
    call_frames::kept_frame kept(sh.frames, def, sh.entry_names, sh.distinct,
                                 recheck_round.load(std::memory_order_relaxed));
    pcdata& callee = kept.get();
    callee.caller = &frame;
    callee.depth = frame.depth + 1;
    const binding_scope scope(&sh);
    bound->inner.resize(sh.in_place->local_of_name.size());
    for (const auto& c : sh.in_place->calls) {
        bound->inner[c.name] = scalar_function_of(callee, c.callee, c.inputs, lasting);
        if (!bound->inner[c.name]) return nullptr;
        bound->may_fault = bound->may_fault || bound->inner[c.name]->may_fault;
    }
    return bound;
}

value_ptr call_frames::deliver_reusing_replaced(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call,
                                              output_values values, int nargout) {
    spare_after_call replaced;
    // Let go before `replaced`, as the results always are.
    output_values held = std::move(values);
    return deliver_results(s, frame, call, held, nargout, &replaced.value);
}

unsigned long call_frames::source_round() { return recheck_round.load(std::memory_order_relaxed); }

void recheck_source_files() {
    recheck_round.fetch_add(1, std::memory_order_relaxed);
    recheck_zvx_modules();
}

// Delivers call results: to the call's output targets, or, for a statement, to ans with display.
value_ptr deliver_call_results(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call,
                               output_values values, int nargout) {
    output_values held = std::move(values);
    return deliver_results(s, frame, call, held, nargout, nullptr);
}

namespace {

// deliver_call_results; for x = f(...), the value x held before is left in `replaced`.
value_ptr deliver_results(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call,
                          output_values& values, int nargout, value_ptr* replaced) {
    value_ptr result = values.empty() || !values.front() ? make_void_value() : values.front();
    const auto& targets = child(*call, 0);
    if (targets && nargout > 0) {
        pcdata& out_frame = call->target_body ? *call->target_body : frame;
        targets->out = call->out;
        values.resize(static_cast<std::size_t>(nargout));
        if (replaced && targets->children.size() == 1 && targets->children[0] &&
            targets->children[0]->kind == node_name && is_exactly<symref>(*targets->children[0])) {
            const auto& ref = static_cast<const symref&>(*targets->children[0]);
            if (ref.cached_in == &out_frame)
                if (symbol* sym = ref.cached.peek(); sym && sym->type == sym_variable) *replaced = sym->value;
        }
        try {
            if (value_ptr error = assign_target_error(s, out_frame, targets, values)) return error;
        } catch (const std::exception& e) {
            return report_error(out_frame, call, zelv::internal::error_text(e));
        }
        if (replaced && result->type() == ZA_DOUBLE && result->payload<matrix<double>>().size() == 1) {
            // A statement's value is not used. A double scalar the store copied into an element
            // then serves the next new scalar: here, or at the end of the call once the callee's
            // frame lets it go.
            values.clear();
            keep_spare_double(result);
            return make_void_value();
        }
    } else if (nargout == 0 && !is_void(*result)) {
        mark_statement_result(s, frame, call, result);
    }
    return result;
}


}  // namespace

}  // namespace zelv
