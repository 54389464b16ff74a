// The key "call_in_try_scope": runs a call of another library as the body of a try block, so
// that an error it raises is captured rather than reported, and reaches that library as an
// exception (the extension interface's interpreter calls drop the message).
#include "eval/nodes/evaluator.hpp"

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

namespace zelv {

namespace {

bool key_call_in_try_scope(void* in, void*&) {
    auto* record = static_cast<try_scope_call_record*>(in);
    error_capture_scope capture;
    record->run(record->data);
    return true;
}

const bool registered = [] {
    register_export_function("call_in_try_scope", &key_call_in_try_scope);
    return true;
}();

}  // namespace

}  // namespace zelv
