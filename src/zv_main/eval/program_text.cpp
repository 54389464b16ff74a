// Program text run as if typed (eval, evalin, evalc), indirect calls (feval), and the
// workspace builtins assignin, clear, cd and pwd.

#include "eval/builtin_args.hpp"
#include "eval/classes/class_support.hpp"
#include "eval/feval_site.hpp"
#include "eval/nodes/evaluator.hpp"
#include "eval/stream_capture.hpp"
#include "eval/workspace.hpp"
#include "eval/workspace_keys.hpp"
#include "parse/ast_builders.hpp"
#include "parse/language_parser.hpp"
#include "parse/language_scanner.hpp"
#include "parse/text_scanner.hpp"

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/object_member.hpp>
#include <zelvara/zv_core/object_meta.hpp>
#include <zelvara/zv_main/control_request.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/frontend.hpp>
#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/path_loader.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace zelv {

namespace {

using builtin_args::effective_nargout;
using builtin_args::is_text;
using builtin_args::text_of;

// Parses the text into statements; a syntax error throws its message.
std::vector<std::shared_ptr<ast>> parse_text(const std::string& text) {
    parse::text_scanner_request request;
    request.text = text + "\nQUIB_END_OF_STRING\n";
    request.file_name = ".";
    request.body = std::make_shared<pcdata>();
    request.body->name = ".";
    auto source = parse::make_language_scanner(request);
    yy::custom_parser parser(*source);
    std::vector<std::shared_ptr<ast>> units;
    for (;;) {
        if (parser.parse() != 0) throw std::runtime_error(parser.error_message());
        std::shared_ptr<ast> unit = std::move(request.body->tree);
        if (!unit) continue;
        if (unit->kind == node_quib_end_of_string) break;
        unit->parent = nullptr;
        units.push_back(unit);
    }
    return units;
}

// Runs the statements in the workspace; errors are caught and thrown with their message.
// With count > 0 the last statement must give the values: a call gets `count` output
// variables of its own (erased afterwards), another expression gives one value.
std::vector<value_ptr> eval_string(const std::string& text, int count, int scope, bool silent, bool) {
    pcdata* where = get_pcdata(scope);
    pcdata& frame = where ? *where : base_pcdata();
    std::vector<std::shared_ptr<ast>> units = parse_text(text);
    yy::scanner s("\n", &std::cout);
    std::vector<value_ptr> results;
    text_frame_guard running_in(frame);
    temp_guard guard(frame);
    error_capture_scope capture;
    value_ptr last = make_void_value();
    std::vector<std::shared_ptr<symref>> outs;
    for (std::size_t i = 0; i < units.size(); ++i) {
        auto& unit = units[i];
        const bool is_last = i + 1 == units.size();
        if (silent) {
            unit->out = false;
            unit->eval_flags |= node_flag_no_ans;
        }
        if (is_last && count > 0 && unit->kind == node_multiple_func && !unit->children.empty() && !unit->children[0]) {
            auto list = std::make_shared<ast>(node_list);
            for (int k = 0; k < count; ++k) {
                auto hidden = make_temp_variable(frame, "\x1b" "eval_out_", make_void_value(), unit.get());
                guard.add(hidden.name);
                outs.push_back(hidden.node);
                list->children.push_back(hidden.node);
            }
            list->set_loc();
            unit->children[0] = list;
            unit->adopt_children();
        }
        last = run_statement(s, frame, unit);
        if (is_error(*last)) {
            std::string message = error_message_of(*last);
            while (!message.empty() && message.back() == '\n') message.pop_back();
            throw std::runtime_error(message);
        }
        if (last->type() == ZA_CONTROL || static_cast<int>(last->type()) == ZA_EXIT) break;
    }
    if (count > 0 && !outs.empty()) {
        for (const auto& o : outs) results.push_back(o->get(frame)->value);
    } else {
        results.push_back(last);
    }
    return results;
}

[[noreturn]] void rethrow_as_evaluation_error(const std::exception& e) {
    throw std::runtime_error(format_message(kernel_gettext("执行表达式时出错：%s。"), zelv::internal::error_text(e).c_str()));
}

void store_results(std::vector<value_ptr>&& values, output_values& out, bool silent) {
    if (values.empty() || !values.front() || is_error(*values.front()))
        throw control_request{control_request::system_stop};
    if (silent && is_void(*values.front())) throw std::runtime_error(kernel_gettext("执行的表达式缺少返回值。"));
    for (std::size_t i = 0; i < out.size() && i < values.size(); ++i) out[i] = values[i];
}

void run_eval(const std::string& text, int scope, output_values& out) {
    const int k = effective_nargout(out);
    std::vector<value_ptr> values;
    try {
        values = eval_string(text, k, scope, k != 0, false);
    } catch (const std::exception& e) {
        rethrow_as_evaluation_error(e);
    }
    // As a statement the text's own statements set ans where they should: its last value is not
    // the call's result (an assignment's value must not reach ans).
    if (k == 0 && !values.empty() && values.front() && !is_error(*values.front())) values.front() = make_void_value();
    store_results(std::move(values), out, k != 0);
}

void check_counts(const input_values& in, const output_values& out, std::size_t min_in, std::size_t max_in) {
    if (in.size() < min_in) throw std::invalid_argument(kernel_gettext("输入参数过少。"));
    if (in.size() > max_in) throw std::invalid_argument(kernel_gettext("输入参数过多。"));
    if (out.empty()) throw std::invalid_argument(kernel_gettext("输出参数过少。"));
}

void builtin_eval(input_values& in, output_values& out) {
    check_counts(in, out, 1, 1);
    if (!is_text(*in[0])) throw std::invalid_argument(kernel_gettext("eval 的参数应为字符串类型。"));
    run_eval(text_of(*in[0]), scope_current, out);
}

void builtin_evalin(input_values& in, output_values& out) {
    check_counts(in, out, 2, 2);
    if (!is_text(*in[0])) throw std::invalid_argument(kernel_gettext("参数 ws 必须为字符串。"));
    const std::string ws = text_of(*in[0]);
    int scope = 0;
    if (ws == "base") scope = scope_base;
    else if (ws == "caller") scope = scope_caller;
    else throw std::invalid_argument(kernel_gettext("参数 ws 必须为 'base' 或者 'caller'。"));
    if (!is_text(*in[1])) throw std::invalid_argument(kernel_gettext("求值表达式应该为字符串标量或字符向量。"));
    run_eval(text_of(*in[1]), scope, out);
}

void builtin_evalc(input_values& in, output_values& out) {
    check_counts(in, out, 1, 1);
    std::optional<std::string> given = in[0]->try_as_string();
    if (!given) throw std::invalid_argument(kernel_gettext("输入必须为字符串标量或字符向量。"));
    const std::string text = std::move(*given);
    const int nargout = static_cast<int>(out.size());
    std::string printed, warned;
    std::vector<value_ptr> values;
    {
        stream_capture capture_out(0, printed);
        stream_capture capture_warn(1, warned);
        try {
            values = eval_string(text, nargout - 1, scope_current, nargout != 1, false);
        } catch (const std::exception& e) {
            rethrow_as_evaluation_error(e);
        }
    }
    if (values.empty() || !values.front() || is_error(*values.front()))
        throw control_request{control_request::system_stop};
    if (nargout > 1) {
        if (is_void(*values.front())) throw std::runtime_error(kernel_gettext("执行的表达式缺少返回值。"));
        for (int i = 1; i < nargout && static_cast<std::size_t>(i - 1) < values.size(); ++i)
            out[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(i - 1)];
    }
    out[0] = std::make_shared<za_obj>((printed + warned).c_str(), ZA_CHAR);
}

void builtin_feval(input_values& in, output_values& out) {
    if (in.empty()) throw std::invalid_argument(kernel_gettext("输入参数过少。"));
    if (out.empty()) throw std::invalid_argument(kernel_gettext("输出参数过少。"));
    feval_site site(in[0], in.size() - 1, effective_nargout(out));
    site.run(in, 1, out);
}

void builtin_assignin(input_values& in, output_values& out) {
    check_counts(in, out, 3, 3);
    if (!is_text(*in[0])) throw std::invalid_argument(kernel_gettext("参数 ws 必须为字符串。"));
    const std::string ws = text_of(*in[0]);
    int scope = 0;
    if (ws == "base") scope = scope_base;
    else if (ws == "caller") scope = scope_caller;
    else throw std::invalid_argument(kernel_gettext("参数 ws 必须为 'base' 或者 'caller'。"));
    if (!is_text(*in[1])) throw std::invalid_argument(kernel_gettext("变量名必须为字符串。"));
    const std::string name = text_of(*in[1]);
    if (!is_variable_name(name))
        throw std::invalid_argument(format_message(kernel_gettext("'%s' 不是合法的变量名。"), name.c_str()));
    pcdata* where = get_pcdata(scope);
    bind_variable(where ? *where : base_pcdata(), name, std::make_shared<za_obj>(*in[2]));
}

// Global variables named in the store: the frame's bindings of them go, then the store's entries,
// so that a later global declaration makes a new, empty one.
void clear_globals(symbol_table& table, const std::vector<std::string>& names, bool every) {
    symbol_table& store = InterpreterStore::instance().globals;
    std::vector<std::string> gone;
    if (every) {
        for (const auto& [name, sym] : store) gone.push_back(name);
    } else {
        for (const auto& name : names)
            if (store.find(name) != store.end()) gone.push_back(name);
    }
    for (const auto& name : gone) {
        auto it = table.find(name);
        if (it != table.end() && it->second->type == sym_variable && it->second->is_global) table.erase(it);
        store.erase(name);
    }
}

// Before a frame lets go of its binding of a global variable: when no other frame binds it, the
// store takes a new symbol for the same value, so that the old one dies with the binding and no
// name node of the frame reads the variable through it any longer.
void detach_global(const std::shared_ptr<symbol>& sym) {
    if (!sym || sym->type != sym_variable || !sym->is_global) return;
    symbol_table& store = InterpreterStore::instance().globals;
    auto it = store.find(sym->name);
    // Held by the store, the frame's table and the caller.
    if (it == store.end() || it->second != sym || sym.use_count() > 3) return;
    it->second = std::make_shared<symbol>(*sym);
}

void clear_variables(symbol_table& table) {
    for (auto it = table.begin(); it != table.end();) {
        if (it->second->type != sym_variable) {
            ++it;
            continue;
        }
        detach_global(std::shared_ptr<symbol>(it->second));
        it = table.erase(it);
    }
}

// A name that reaches a file on the search path also takes that file's persistent variables.
void clear_names(pcdata& frame, const std::vector<std::string>& names) {
    for (const auto& name : names) {
        auto found = internal::lookup_symbol(frame, name, lookup_search_path, false, true);
        if (found && (found->type == sym_mfunction || found->type == sym_mscript || found->type == sym_class))
            forget_persistent_variables_of(found->file);
        if (auto it = frame.symbols->find(name); it != frame.symbols->end())
            detach_global(std::shared_ptr<symbol>(it->second));
        frame.symbols->erase(name);
    }
}

void builtin_clear(input_values& in, output_values&) {
    pcdata* active = current_pcdata(true);
    pcdata& frame = active ? *active : base_pcdata();
    std::vector<std::string> names;
    for (const auto& v : in) {
        if (!is_text(*v)) throw std::invalid_argument(kernel_gettext("参数必须为字符串。"));
        names.push_back(text_of(*v));
    }
    const std::string word = names.empty() ? std::string("variables") : names[0];
    if (word == "import") {
        pcdata* current = get_pcdata(scope_current);
        if (!current || !is_base_pcdata(current))
            throw std::runtime_error(kernel_gettext("clear import 的使用无效。请只从命令行调用 clear import。"));
        current->imports.clear();
        current->imported_functions.clear();
        current->import_packages.clear();
        return;
    }
    if (!frame.symbols) frame.symbols = std::make_shared<symbol_table>();
    symbol_table& table = *frame.symbols;
    if (word == "variables" || word == "-v") {
        clear_variables(table);
    } else if (word == "global") {
        clear_globals(table, {names.begin() + 1, names.end()}, names.size() == 1);
    } else if (word == "functions") {
        forget_persistent_variables();
    } else if (word == "all" || word == "-all") {
        clear_variables(table);
        clear_globals(table, {}, true);
        forget_persistent_variables();
    } else {
        clear_names(frame, names);
    }
    // Name nodes may hold the erased bindings.
    pcdata::invalidate_all();
}

// The working folder; the process's own when the runtime has none recorded yet.
bool current_folder(std::string& out) {
    if (get_pwd(out) && !out.empty()) return true;
    std::error_code ec;
    out = std::filesystem::current_path(ec).string();
    return !ec;
}

void builtin_pwd(input_values& in, output_values& out) {
    check_counts(in, out, 0, 0);
    std::string here;
    if (!current_folder(here)) throw std::runtime_error(kernel_gettext("获取当前目录失败。"));
    out[0] = std::make_shared<za_obj>(here.c_str(), ZA_CHAR);
}

void builtin_cd(input_values& in, output_values& out) {
    if (in.size() > 1) throw std::invalid_argument(kernel_gettext("输入参数过多。"));
    if (out.empty()) throw std::invalid_argument(kernel_gettext("输出参数过少。"));
    if (out.size() > 1) throw std::invalid_argument(kernel_gettext("输出参数过多。"));
    std::string folder = " ";
    if (!in.empty()) {
        if (!is_text(*in[0])) throw std::invalid_argument(kernel_gettext("cd 的参数应为目录字符串类型。"));
        folder = text_of(*in[0]);
    }
    std::string here;
    if (effective_nargout(out) > 0) {
        current_folder(here);
        out[0] = std::make_shared<za_obj>(here.c_str(), ZA_CHAR);
    } else if (in.empty()) {
        if (!current_folder(here)) here = kernel_gettext("获取当前目录失败。");
        write_to_cout_flush(here + "\n");
    }
    // A folder that cannot be entered is reported by chdir, which leaves the folder as it was.
    chdir(folder);
}

void builtin_clc(input_values&, output_values&) {
    write_to_cout_flush("");
    write_to_cerr_flush("");
    K2FQuery("clc", nullptr);
}

void builtin_str2func(input_values& in, output_values& out) {
    if (in.empty()) throw std::invalid_argument(kernel_gettext("输入参数过少。"));
    if (in.size() > 1) throw std::invalid_argument(kernel_gettext("输入参数过多。"));
    if (out.empty()) throw std::invalid_argument(kernel_gettext("输出参数过少。"));
    if (out.size() > 1) throw std::invalid_argument(kernel_gettext("输出参数过多。"));
    if (!is_text(*in[0])) throw std::invalid_argument(kernel_gettext("输入参数必须为字符向量或字符串标量。"));
    const std::string text = text_of(*in[0]);
    const std::string failure =
        format_message(kernel_gettext("'%s' 不是合法函数名或匿名函数，无法完成函数句柄定义。"), text.c_str());
    if (text.empty()) throw std::runtime_error(failure);
    std::vector<std::shared_ptr<ast>> units;
    try {
        units = parse_text(text);
        if (units.size() == 1 && (units[0]->kind == node_name || units[0]->kind == node_struct_get))
            units = parse_text("@" + text);
    } catch (const std::exception&) {
        throw std::runtime_error(failure);
    }
    if (units.size() != 1 || (units[0]->kind != node_anonymous_func && units[0]->kind != node_handle_func))
        throw std::runtime_error(failure);
    units[0]->out = false;
    units[0]->eval_flags |= node_flag_no_ans;

    // The handle is made in a workspace of its own below the base workspace.
    pcdata temporary;
    temporary.name = ".";
    temporary.caller = &base_pcdata();
    temporary.hidden_in_traceback = true;
    current_pcdata_guard current(&temporary);
    yy::scanner s("\n", &std::cout);
    value_ptr value = run_statement(s, temporary, units[0]);
    temporary.clear();
    if (!value || is_error(*value) || value->type() != ZA_FUNCTION_HANDLE) throw std::runtime_error(failure);
    out[0] = value;
}

void builtin_isvarname(input_values& in, output_values& out) {
    if (in.empty()) throw std::invalid_argument(kernel_gettext("输入参数过少。"));
    if (in.size() > 1) throw std::invalid_argument(kernel_gettext("输入参数过多。"));
    if (out.empty()) throw std::invalid_argument(kernel_gettext("输出参数过少。"));
    if (out.size() > 1) throw std::invalid_argument(kernel_gettext("输出参数过多。"));
    const bool valid = is_text(*in[0]) && is_variable_name(text_of(*in[0]));
    out[0] = std::make_shared<za_obj>(valid);
}

// narginchk and nargoutchk: the calling function's count of inputs or outputs in [low, high].
void check_count(input_values& in, output_values& out, const char* variable, const char* too_few,
                 const char* too_many) {
    if (in.size() < 2) throw std::invalid_argument(kernel_gettext("输入参数过少。"));
    if (in.size() > 2) throw std::invalid_argument(kernel_gettext("输入参数过多。"));
    if (out.empty()) throw std::invalid_argument(kernel_gettext("输出参数过少。"));
    if (out.size() > 1 || effective_nargout(out) != 0) throw std::invalid_argument(kernel_gettext("输出参数过多。"));
    const std::optional<double> top = in[1]->try_as_double();
    const std::optional<long> low = in[0]->try_as_int();
    const std::optional<long> high =
        top == std::numeric_limits<double>::infinity() ? std::numeric_limits<long>::max() : in[1]->try_as_int();
    if (!top || !low || !high) throw std::invalid_argument(kernel_gettext("参数上界和下界必须都是整数。"));
    pcdata* body = current_pcdata(true);
    if (!body || !body->is_function) throw std::invalid_argument(kernel_gettext("只能在 M 函数中调用 narginchk/nargoutchk。"));
    if (!body->is_valid()) {
        body->renew_validity();
        body->update_func_syms();
    }
    if (!body->symbols) throw std::invalid_argument(kernel_gettext("无法获取 nargin/nargout 的值。"));
    auto it = body->symbols->find(variable);
    if (it == body->symbols->end() || it->second->type != sym_variable || !it->second->value ||
        is_void(*it->second->value))
        throw std::invalid_argument(kernel_gettext("无法获取 nargin/nargout 的值。"));
    const std::optional<long> count = it->second->value->try_as_int();
    if (!count)
        throw std::invalid_argument(kernel_gettext("nargin/nargout 不能转化为整数，可能在脚本中被设置为了其它类型的变量。"));
    if (*count < *low) throw std::runtime_error(kernel_gettext(too_few));
    if (*count > *high) throw std::runtime_error(kernel_gettext(too_many));
}

void builtin_narginchk(input_values& in, output_values& out) {
    check_count(in, out, "nargin", "输入参数过少。", "输入参数过多。");
}

void builtin_nargoutchk(input_values& in, output_values& out) {
    check_count(in, out, "nargout", "输出参数过少。", "输出参数过多。");
}

void builtin_mfilename(input_values& in, output_values& out) {
    if (in.size() > 1) throw std::invalid_argument(kernel_gettext("输入参数过多。"));
    if (out.empty()) throw std::invalid_argument(kernel_gettext("输出参数过少。"));
    if (out.size() > 1) throw std::invalid_argument(kernel_gettext("输出参数过多。"));
    std::string option;
    if (!in.empty()) {
        if (!is_text(*in[0])) throw std::invalid_argument(kernel_gettext("输入参数必须为 'fullpath' 或者 'class'。"));
        option = text_of(*in[0]);
    }
    pcdata* body = current_pcdata(true);
    // The base workspace runs typed or command-line text, which is no file, whatever its source name.
    const std::string file = body && body != &base_pcdata() ? body->name : std::string("stdin");
    std::string result;
    if (option == "class") {
        // A method's body carries its class id, or at least the method it runs.
        int id = body ? body->class_id : -1;
        if (id <= 0 && body)
            if (auto method = body->method.lock()) id = method->classid();
        if (id > 0)
            if (auto meta = class_meta_registry().find_by_id(id)) result = meta->classname();
        if (!result.empty() && result[0] == '@') result.erase(0, 1);
    } else if (file != "stdin" && file != ".") {
        if (option == "fullpath") {
            const auto dot = file.rfind('.');
            result = dot == std::string::npos ? file : file.substr(0, dot);
        } else {
            result = std::filesystem::path(file).stem().string();
        }
    }
    out[0] = std::make_shared<za_obj>(result.c_str(), ZA_CHAR);
}

const bool registered = [] {
    set_eval_string(&eval_string);
    const std::pair<const char*, BuiltinFunction> rows[] = {
        {"eval", builtin_eval},       {"evalin", builtin_evalin}, {"evalc", builtin_evalc},
        {"feval", builtin_feval},     {"assignin", builtin_assignin}, {"clear", builtin_clear},
        {"pwd", builtin_pwd},         {"cd", builtin_cd},         {"clc", builtin_clc},
        {"str2func", builtin_str2func}, {"isvarname", builtin_isvarname},
        {"narginchk", builtin_narginchk}, {"nargoutchk", builtin_nargoutchk}, {"mfilename", builtin_mfilename},
    };
    for (const auto& [name, fn] : rows) {
        register_shared_function(name, fn);
        register_shared_function(("builtin::" + std::string(name)).c_str(), fn);
    }
    return true;
}();

}  // namespace

}  // namespace zelv
