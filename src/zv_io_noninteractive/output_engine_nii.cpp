// The batch front-end: no input engine, no banner; the output engine drains the kernel's text and
// acknowledges each command until the run ends.
#include <iostream>

#include <zelvara/zv_io_common/frontend_registry.hpp>
#include <zelvara/zv_io_common/output_engine.hpp>

namespace zelv {

using namespace io_frontend;

class OutputEngineNII : public OutputEngineBase {
public:
    void run() override {
        bind_io_text_domain("zelv_io");
        while (!get_state_quit()) {
            // Read before the flags: a change after this point ends the wait below at once.
            const unsigned seen = state_change_count();
            drain_all();
            if (get_state_quit()) break;
            if (!get_state_out()) wait_state_change(seen, 50);
            if (get_state_out()) {
                set_state_out(0);
                if (get_state_quit()) break;
            }
        }
        // What the kernel wrote last, after the quit flag was set.
        drain_all();
        std::cout.flush();
    }
};

OutputEngineBase& output_engine() {
    static OutputEngineNII engine;
    return engine;
}

namespace io_frontend {
namespace {
bool answer_is_nii(void*, void*& out) {
    static bool yes = true;
    out = &yes;
    return true;
}
const frontend_key is_nii_key("is_nii", answer_is_nii);
}  // namespace
}  // namespace io_frontend

}  // namespace zelv

// Exports bound by the kernel under their C++ names.
void start_input_engine() {}
void start_output_engine() { zelv::output_engine().run(); }
