// Query keys of the source checks: "check_grammar", "check_symbol" and "check_message".
#include "eval/checks/source_checks.hpp"
#include "eval/builtin_args.hpp"

#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include <zelvara/zv_main/query_records.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <stdexcept>
#include <string>
#include <utility>

namespace zelv {

namespace {

// Hands a text back in one of two ways: moved into the caller's string when out is set, otherwise
// left in the key's static string with out pointing at it. In the second case the text lasts only
// until the key next stores an answer.
bool answer(std::string& stored, std::string text, void*& out) {
    stored = std::move(text);
    if (out) {
        *static_cast<std::string*>(out) = std::move(stored);
        // A moved-from string has an unspecified value, so it is emptied explicitly.
        stored.clear();
    } else {
        out = &stored;
    }
    return true;
}

// The answer is "OK" or the error report. Nothing is collected, so the parsed units are dropped as
// the parse goes on.
bool key_check_grammar(void* in, void*& out) {
    static std::string stored;
    source_check check;
    run_source_check(check, static_cast<const char*>(in), ".");
    return answer(stored, std::move(check.result), out);
}

bool key_check_symbol(void* in, void*& out) {
    static std::string stored;
    source_check check;
    // collect keeps the parsed tree, which the name search below walks; declare_names is passed on
    // to the scanner as its check_names flag.
    check.collect = true;
    check.declare_names = true;
    // An error report is marked by a leading "-", which cannot start a variable name, so callers
    // can tell it from a list. builtin_check_symbol relies on this mark.
    if (run_source_check(check, static_cast<const char*>(in), ".") != 0)
        return answer(stored, "-" + check.result, out);
    std::string names;
    for (const auto& n : collect_variable_names(*check.body, check.root)) {
        // The comma goes before every name but the first: a, b and c give "a,b,c", and no names
        // give an empty text.
        if (!names.empty()) names += ',';
        names += n;
    }
    return answer(stored, std::move(names), out);
}

bool key_check_message(void* in, void*& out) {
    const auto* request = static_cast<const check_message_record*>(in);
    auto* reply = static_cast<check_message_answer*>(out);
    // A request without a place for both the table and the status is accepted and ignored; it
    // still counts as served.
    if (!request || !reply || !reply->table || !reply->status) return true;
    source_check check;
    check.collect = true;
    *reply->status = "OK";
    const std::string file = request->file ? request->file : "";
    // On a syntax error the status carries the report and the table is left as the caller passed
    // it.
    if (run_source_check(check, request->text, file) != 0) {
        *reply->status = check.result;
        return true;
    }
    *reply->table = collect_message_calls(check.root);
    return true;
}

// The one text input of the two check builtins.
std::string check_text(const builtin_args::inputs& in, const builtin_args::outputs& out) {
    // Checks the counts before in[0] is read, then the kind of the value, so text_of sees only
    // text.
    if (in.empty()) throw std::invalid_argument(kernel_gettext("输入参数过少。"));
    if (in.size() > 1) throw std::invalid_argument(kernel_gettext("输入参数过多。"));
    if (out.size() > 1) throw std::invalid_argument(kernel_gettext("输出参数过多。"));
    if (!builtin_args::is_text(*in[0])) throw std::invalid_argument(kernel_gettext("输入必须为字符串标量或字符向量。"));
    return builtin_args::text_of(*in[0]);
}

// check_grammar(text): "OK", or the report of the text's syntax error.
void builtin_check_grammar(builtin_args::inputs& in, builtin_args::outputs& out) {
    const std::string text = check_text(in, out);
    // slot points at the local result, so the key moves its answer there instead of leaving it in
    // its static string.
    std::string result;
    void* slot = &result;
    key_check_grammar(const_cast<char*>(text.c_str()), slot);
    out[0] = std::make_shared<za_obj>(result.c_str(), ZA_CHAR);
}

// check_symbol(text): the names the text uses, joined by ","; a syntax error is raised.
void builtin_check_symbol(builtin_args::inputs& in, builtin_args::outputs& out) {
    const std::string text = check_text(in, out);
    std::string result;
    void* slot = &result;
    key_check_symbol(const_cast<char*>(text.c_str()), slot);
    // Turns the key's "-" mark back into an exception, with the mark cut off: "-msg" is raised as
    // "msg".
    if (!result.empty() && result[0] == '-') throw std::runtime_error(result.substr(1));
    out[0] = std::make_shared<za_obj>(result.c_str(), ZA_CHAR);
}

// Registration runs while this object's static variables are initialised, before any key can be
// looked up. check_message gets a query key only; the other two are also builtins.
const bool keys_registered = [] {
    register_export_function("check_grammar", key_check_grammar);
    register_export_function("check_symbol", key_check_symbol);
    register_export_function("check_message", key_check_message);
    const std::pair<const char*, BuiltinFunction> rows[] = {
        {"check_grammar", builtin_check_grammar},
        {"check_symbol", builtin_check_symbol},
    };
    // Each builtin is entered under two names, for example "check_symbol" and
    // "builtin::check_symbol".
    for (const auto& [name, fn] : rows) {
        register_shared_function(name, fn);
        register_shared_function(("builtin::" + std::string(name)).c_str(), fn);
    }
    return true;
}();

}  // namespace

}  // namespace zelv
