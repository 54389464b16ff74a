// Query keys of the source checks: "check_grammar", "check_symbol" and "check_message".
#include "eval/checks/source_checks.hpp"

#include <zelvara/zv_main/query_records.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <string>

namespace zelv {

namespace {

bool answer(std::string& stored, std::string text, void*& out) {
    stored = std::move(text);
    if (out) {
        *static_cast<std::string*>(out) = std::move(stored);
        stored.clear();
    } else {
        out = &stored;
    }
    return true;
}

bool key_check_grammar(void* in, void*& out) {
    static std::string stored;
    source_check check;
    run_source_check(check, static_cast<const char*>(in), ".");
    return answer(stored, std::move(check.result), out);
}

bool key_check_symbol(void* in, void*& out) {
    static std::string stored;
    source_check check;
    check.collect = true;
    check.declare_names = true;
    if (run_source_check(check, static_cast<const char*>(in), ".") != 0)
        return answer(stored, "-" + check.result, out);
    std::string names;
    for (const auto& n : collect_variable_names(*check.body, check.root)) {
        if (!names.empty()) names += ',';
        names += n;
    }
    return answer(stored, std::move(names), out);
}

bool key_check_message(void* in, void*& out) {
    const auto* request = static_cast<const check_message_record*>(in);
    auto* reply = static_cast<check_message_answer*>(out);
    if (!request || !reply || !reply->table || !reply->status) return true;
    source_check check;
    check.collect = true;
    *reply->status = "OK";
    const std::string file = request->file ? request->file : "";
    if (run_source_check(check, request->text, file) != 0) {
        *reply->status = check.result;
        return true;
    }
    *reply->table = collect_message_calls(check.root);
    return true;
}

const bool keys_registered = [] {
    register_export_function("check_grammar", key_check_grammar);
    register_export_function("check_symbol", key_check_symbol);
    register_export_function("check_message", key_check_message);
    return true;
}();

}  // namespace

}  // namespace zelv
