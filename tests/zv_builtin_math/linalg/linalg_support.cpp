/*
 * Captures what the builtins print: the fixture's setup empties one shared record and installs a
 * hook in the core, the hook appends each text to the output or warning string, and teardown
 * removes the hook.
 */
#include "linalg_support.hpp"

namespace linalg_test {

captured_streams& streams() {
    static captured_streams s;
    return s;
}

namespace {

void* capture(std::string const& key, void* arg) {
    if (key == "write_to_cout") streams().out += *static_cast<std::string*>(arg);
    if (key == "write_io_flush") {
        auto* rec = static_cast<zelv::stream_write_record*>(arg);
        (*rec->stream == zelv::ZELV_IO_WARNING ? streams().warn : streams().out) += *rec->text;
    }
    return nullptr;
}

}  // namespace

void StreamCapture::SetUp() {
    streams() = {};
    zelv::global::set_core_query_function(capture, nullptr);
}

void StreamCapture::TearDown() { zelv::global::set_core_query_function(nullptr, nullptr); }

}  // namespace linalg_test
