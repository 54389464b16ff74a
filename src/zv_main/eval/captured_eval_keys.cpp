// Command text run for front-ends and other libraries with its output, warnings and errors
// captured apart: the routine evalc_internal_impl and the keys "evalc_internal",
// "evalc_internal_mo" and "evalc_internal_destroy".

#include "eval/captured_eval.hpp"

#include "eval/nodes/evaluator.hpp"
#include "eval/stream_capture.hpp"
#include "eval/workspace_keys.hpp"

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/variable_list.hpp>
#include <zelvara/zv_core/workspace_lock.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_main/query_records.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <mutex>
#include <stdexcept>

namespace zelv {

namespace {

// Serialises every captured evaluation, from the first attach to the last detach; recursive,
// since a captured evaluation may run another (str2num inside str2num). Taken after the
// workspace lock, never before it.
std::recursive_mutex evaluation_mutex;

// The null test comes first because building a std::string from a null pointer is undefined.
// run_key takes this copy before it asks for the workspace, so a null text fails before anything
// is held and the evaluation works on its own copy.
std::string copy_text(const char* text) {
    if (!text) throw std::logic_error("evalc_internal: null command text");
    return text;
}

// Allocates each field of the answer on the heap, to be deleted later by key_evalc_destroy. A null
// value is stored as a default za_obj, so answer.value points to an object even when the
// evaluation gave none. The three strings are moved from, so the caller must not read them
// afterwards.
void fill_answer(evalc_answer& answer, const std::shared_ptr<za_obj>& value, std::string& output,
                 std::string& warnings, std::string& errors) {
    answer.value = new za_obj(value ? *value : za_obj());
    answer.output = new std::string(std::move(output));
    answer.warnings = new std::string(std::move(warnings));
    answer.errors = new std::string(std::move(errors));
}

// Unserved (the GUI thread found the workspace held, or the process quits): false, no answer.
bool run_key(const char* text, int count, std::int32_t scope, evalc_answer& process_answer, void*& out) {
    const std::string command = copy_text(text);
    workspace_hold hold;
    // An unserved request leaves both out and the answer records untouched; the caller learns of
    // it only from the false result.
    if (!hold) return false;
    std::shared_ptr<za_obj> value;
    std::string output, warnings, errors;
    evalc_internal_impl(command, count, scope, value, output, warnings, errors);
    // The answer goes into the caller's record when out is set, otherwise into the calling
    // thread's own record, and out is then pointed at that one.
    evalc_answer& answer = out ? *static_cast<evalc_answer*>(out) : process_answer;
    fill_answer(answer, value, output, warnings, errors);
    if (!out) out = &answer;
    return true;
}

// Asks for 0 results, and takes a missing scope as 1. The fallback record is thread_local, so
// threads that pass no record of their own do not overwrite each other's answers; the next such
// call on the same thread does reuse it.
bool key_evalc(void* in, void*& out) {
    thread_local evalc_answer process_answer{};
    const auto* rec = static_cast<const evalc_record*>(in);
    if (!rec) throw std::logic_error("evalc_internal: null argument");
    return run_key(rec->text, 0, rec->scope ? *rec->scope : 1, process_answer, out);
}

bool key_evalc_mo(void* in, void*& out) {
    thread_local evalc_answer process_answer{};
    const auto* rec = static_cast<const evalc_mo_record*>(in);
    if (!rec) throw std::logic_error("evalc_internal_mo: null argument");
    // Unlike key_evalc, this key lets the caller choose how many results it wants; a missing count
    // means 0.
    return run_key(rec->text, rec->count ? *rec->count : 0, rec->scope ? *rec->scope : 1, process_answer, out);
}

// Deletes what the record points to but not the record itself, which may be a thread's own or the
// caller's. Resetting the fields afterwards keeps a second call on the same record from deleting
// the same pointers again.
bool key_evalc_destroy(void* in, void*&) {
    auto* answer = static_cast<evalc_answer*>(in);
    if (!answer) return true;
    delete answer->value;
    delete answer->output;
    delete answer->warnings;
    delete answer->errors;
    *answer = evalc_answer{};
    return true;
}

const bool registered = [] {
    register_export_function("evalc_internal", &key_evalc);
    register_export_function("evalc_internal_mo", &key_evalc_mo);
    register_export_function("evalc_internal_destroy", &key_evalc_destroy);
    return true;
}();

}  // namespace

void evalc_internal_impl(std::string text, int count, std::int32_t scope, std::shared_ptr<za_obj>& result,
                         std::string& output, std::string& warnings, std::string& errors) {
    // Taken again although run_key holds the workspace already, since other code can call this
    // routine directly. When it is refused, only result is set and the three texts stay as they
    // were.
    workspace_hold hold;
    if (!hold) {
        result = make_error_value();
        return;
    }
    std::lock_guard lock(evaluation_mutex);
    // Declared after the lock, so it is destroyed first: the streams are detached before another
    // thread's evaluation can attach its own.
    stream_capture capture(output, warnings, errors);
    const eval_string_fn evaluate = get_eval_string();
    try {
        if (!evaluate) throw std::runtime_error("evalc_internal: no evaluator installed");
        std::vector<std::shared_ptr<za_obj>> values = evaluate(text, count, scope, true, true);
        // Exactly one value is handed back bare. No values give an empty variable list, and two or
        // more give a list of them in order.
        if (values.size() == 1)
            result = values.front();
        else
            result = std::make_shared<za_obj>(ZA_VARIABLE_LIST, new VariableList(std::move(values)));
    } catch (const std::exception& e) {
        result = make_error_value();
        errors += zelv::internal::error_text(e);
    }
}

}  // namespace zelv
