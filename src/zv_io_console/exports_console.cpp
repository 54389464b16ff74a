// The terminal front-end's exports and the keys it answers.
#include <string>

#include <zelvara/zv_io_common/frontend_registry.hpp>
#include <zelvara/zv_io_common/output_engine.hpp>
#include "input_engine.hpp"
#include "line_editor.hpp"

namespace zelv::io_frontend {
namespace {

bool answer_clc(void*, void*&) {
    output_engine().clear_screen();
    return true;
}

bool answer_preload(void* in, void*& out) {
    static int accepted = 1;
    if (!in) return false;
    console::line_editor().set_preload(static_cast<const char*>(in));
    out = &accepted;
    return true;
}

bool answer_call_me(void* in, void*& out) {
    static std::string echo;
    if (!in) return false;
    echo = std::string("call_me called with text ") + '"' + static_cast<const char*>(in) + '"' + '.';
    out = &echo;
    return true;
}

const frontend_key clc_key("clc", answer_clc);
const frontend_key preload_key("preload", answer_preload);
const frontend_key call_me_key("call_me", answer_call_me);

}  // namespace
}  // namespace zelv::io_frontend

// Exports bound by the kernel under their C++ names; both engines return normally.
void start_input_engine() { zelv::console::run_input_engine(zelv::console::line_editor()); }
void start_output_engine() { zelv::output_engine().run(); }
